/*
 * Installs one application-wide key filter. It lets Enter press a focused push button, and lets
 * the first navigation key in a list without selection select a row. It also orders a window's Tab
 * chain by screen position in two columns. The filter returns true only when it acted, so every
 * other key reaches its widget as usual.
 */
#include "Tastiera.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

bool Invio(const QKeyEvent* e) {
    // Keypad Enter counts too, since only the keypad flag may come with the key. Shift+Enter and
    // Ctrl+Enter pass through.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool PremiBottone(QPushButton* b) {
    // A disabled or hidden button lets the key pass on, so the window can still handle it.
    if (!b->isEnabled() || !b->isVisible()) {
        return false;
    }
    b->click();
    return true;
}

// The row the key points to in a list without selection, or -1.
int RigaIniziale(const QAbstractItemView* v, int nTasto) {
    const QAbstractItemModel* m = v->model();
    // A list with no model or no rows at its root selects nothing.
    if (!m || m->rowCount(v->rootIndex()) == 0) {
        return -1;
    }
    switch (nTasto) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Home:
    case Qt::Key_Space:
        return 0;
    case Qt::Key_End:
        return m->rowCount(v->rootIndex()) - 1;
    default:
        return -1;
    }
}

bool SelezionaDaZero(QAbstractItemView* v, const QKeyEvent* e) {
    // This acts only on unmodified keys, and only while nothing is selected in a list that allows
    // selection. Otherwise Qt's own handling runs.
    if (e->modifiers() != Qt::NoModifier || !v->selectionModel() ||
        v->selectionModel()->hasSelection() ||
        v->selectionMode() == QAbstractItemView::NoSelection) {
        return false;
    }
    const int nRiga = RigaIniziale(v, e->key());
    if (nRiga < 0) {
        return false;
    }
    const QModelIndex i = v->model()->index(nRiga, 0, v->rootIndex());
    // The current index and the selection move together over the whole row, so later keys move
    // from the row that is shown.
    v->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    v->scrollTo(i);
    return true;
}

class FiltroTastiera final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Installed on the application, the filter sees key presses for every object, and objects
        // that are not widgets are left alone.
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) {
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        auto* w = static_cast<QWidget*>(o);
        if (auto* b = qobject_cast<QPushButton*>(w); b && Invio(k)) {
            return PremiBottone(b);
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            return SelezionaDaZero(v, k);
        }
        return false;
    }
};

} // namespace

void InstallaRegoleTastiera() {
    // Parented to qApp, which owns the filter and deletes it.
    qApp->installEventFilter(new FiltroTastiera(qApp));
}

namespace {

bool ParteDiControllo(const QWidget* w, const QWidget* pFinestra) {
    // Walks up to the window. A widget inside a combo box, spin box, item view or any widget with
    // a focus proxy belongs to that control and is left out, so the control is ordered as one.
    for (const QWidget* a = w->parentWidget(); a && a != pFinestra; a = a->parentWidget()) {
        if (a->focusProxy() || qobject_cast<const QComboBox*>(a) ||
            qobject_cast<const QAbstractSpinBox*>(a) || qobject_cast<const QAbstractItemView*>(a)) {
            return true;
        }
    }
    return false;
}

} // namespace

void OrdineTabComeSchermo(QWidget* pFinestra, int nConfine) {
    struct Voce {
        QWidget* w;
        int nColonna;
        QPoint pos;
    };
    std::vector<Voce> voci;
    for (QWidget* w : pFinestra->findChildren<QWidget*>()) {
        // Only widgets of this window itself, not of windows parented to it, and only those that
        // take Tab focus.
        if (w->window() != pFinestra || !(w->focusPolicy() & Qt::TabFocus) ||
            ParteDiControllo(w, pFinestra)) {
            continue;
        }
        const QPoint pos = w->mapTo(pFinestra, QPoint(0, 0));
        // The column comes from the position in window coordinates: with nConfine 300, x 320 is
        // the right column and x 299 the left.
        voci.push_back({w, pos.x() >= nConfine ? 1 : 0, pos});
    }
    // Sorted by column, then y, then x. The stable sort keeps findChildren's order for widgets at
    // the same point.
    std::stable_sort(voci.begin(), voci.end(), [](const Voce& a, const Voce& b) {
        return std::tuple(a.nColonna, a.pos.y(), a.pos.x()) <
               std::tuple(b.nColonna, b.pos.y(), b.pos.x());
    });
    for (std::size_t i = 1; i < voci.size(); ++i) {
        // Chaining each neighbouring pair gives one Tab sequence in sorted order. With fewer than
        // two widgets nothing changes.
        QWidget::setTabOrder(voci[i - 1].w, voci[i].w);
    }
}
