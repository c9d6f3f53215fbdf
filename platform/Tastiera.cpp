#include "Tastiera.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>

namespace {

bool Invio(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool PremiBottone(QPushButton* b) {
    if (!b->isEnabled() || !b->isVisible()) {
        return false;
    }
    b->click();
    return true;
}

// The row the key points to in a list without selection, or -1.
int RigaIniziale(const QAbstractItemView* v, int nTasto) {
    const QAbstractItemModel* m = v->model();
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
    qApp->installEventFilter(new FiltroTastiera(qApp));
}
