#include "AnelloFocus.h"

#include "Contrasto.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusFrame>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

const QString kNomeAnello = QStringLiteral("anelloFocus");

// Drawn in the control's window, above everything, so that no container
// clips it; the pointer goes through it. A focus frame, so that a screen
// reader leaves it out of the window's controls.
class Anello final : public QFocusFrame {
public:
    explicit Anello(QWidget* pFinestra) : QFocusFrame(pFinestra) {
        setObjectName(kNomeAnello);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    QColor colore;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect();
        const int k = kSpessoreAnello;
        p.fillRect(QRect(r.left(), r.top(), r.width(), k), colore);
        p.fillRect(QRect(r.left(), r.bottom() - k + 1, r.width(), k), colore);
        p.fillRect(QRect(r.left(), r.top(), k, r.height()), colore);
        p.fillRect(QRect(r.right() - k + 1, r.top(), k, r.height()), colore);
    }
};

// The colour the control is drawn on: that of the nearest container that
// paints its background.
QColor SfondoIntorno(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->autoFillBackground() || p->isWindow()) {
            return p->palette().color(p->backgroundRole());
        }
    }
    return w->palette().color(QPalette::Window);
}

// The line edit of a spin box or of a drop-down one can type in.
bool ParteDiControllo(const QWidget* w) {
    const QWidget* pGenitore = w->parentWidget();
    return pGenitore && pGenitore->focusProxy() == w &&
           (qobject_cast<const QAbstractSpinBox*>(pGenitore) ||
            qobject_cast<const QComboBox*>(pGenitore));
}

class GestoreAnello final : public QObject {
public:
    using QObject::QObject;

    void Segui(QWidget* pNuovo) {
        for (const QPointer<QWidget>& w : m_seguiti) {
            if (w) {
                w->removeEventFilter(this);
            }
        }
        m_seguiti.clear();
        if (m_pAnello) {
            m_pAnello->hide();
        }
        // The line edit of a spin box or an editable drop-down stands for
        // the whole control.
        while (pNuovo && !pNuovo->isWindow() && ParteDiControllo(pNuovo)) {
            pNuovo = pNuovo->parentWidget();
        }
        m_pControllo = pNuovo;
        m_pAnello = nullptr;
        if (!pNuovo || pNuovo->isWindow()) {
            return;
        }
        QWidget* pFinestra = pNuovo->window();
        m_pAnello = static_cast<Anello*>(
            pFinestra->findChild<QWidget*>(kNomeAnello, Qt::FindDirectChildrenOnly));
        if (!m_pAnello) {
            m_pAnello = new Anello(pFinestra);
        }
        // The control moves with every container up to its window (a layout
        // placing a dialog's buttons).
        for (QWidget* w = pNuovo; w && !w->isWindow(); w = w->parentWidget()) {
            w->installEventFilter(this);
            m_seguiti.append(w);
        }
        Disponi();
    }

protected:
    bool eventFilter(QObject* pOggetto, QEvent* e) override {
        if (pOggetto->isWidgetType()) {
            switch (e->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::PaletteChange:
                Disponi();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    void Disponi() {
        if (!m_pControllo || !m_pAnello) {
            return;
        }
        if (!m_pControllo->isVisible()) {
            m_pAnello->hide();
            return;
        }
        QWidget* pFinestra = m_pAnello->parentWidget();
        const QRect controllo(m_pControllo->mapTo(pFinestra, QPoint(0, 0)), m_pControllo->size());
        const int k = kSpessoreAnello;
        const QRect anello = controllo.adjusted(-k, -k, k, k);
        m_pAnello->colore = ColoreAnello(SfondoIntorno(m_pControllo));
        m_pAnello->setGeometry(anello);
        m_pAnello->raise();
        m_pAnello->show();
        m_pAnello->update();
    }

    QPointer<QWidget> m_pControllo;
    QList<QPointer<QWidget>> m_seguiti; // the control and its containers
    QPointer<Anello> m_pAnello;
};

} // namespace

QColor ColoreAnello(const QColor& sfondo) {
    const QColor nero(0, 0, 0);
    const QColor giallo(255, 255, 0);
    return RapportoContrasto(nero, sfondo) >= RapportoContrasto(giallo, sfondo) ? nero : giallo;
}

void InstallaAnelloFocus() {
    auto* pGestore = new GestoreAnello(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, pGestore,
                     [pGestore](QWidget*, QWidget* pNuovo) { pGestore->Segui(pNuovo); });
}
