/*
 * Keyboard handling and painting for one answer box. The box takes focus by Tab or click. Enter,
 * Return or Space emit Premuto with the box's index, and the arrow keys move focus among its
 * visible sibling boxes in index order. Every focus change repaints the box so the dashed focus
 * ring appears or goes, and ImpostaBordo adds an optional coloured border drawn beneath that ring.
 */
#include "RiquadroRisposta.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

RiquadroRisposta::RiquadroRisposta(int nIndice, QWidget* pGenitore)
    : QFrame(pGenitore), m_nIndice(nIndice) {
    // Strong focus lets the box be reached both by Tab and by click, which keyboard answering
    // depends on.
    setFocusPolicy(Qt::StrongFocus);
}

void RiquadroRisposta::keyPressEvent(QKeyEvent* e) {
    // The keypad flag is masked out so the keypad's Enter and arrow keys count as unmodified. Any
    // other modifier, such as Shift or Ctrl, sends the key on to QFrame untouched.
    const bool bSenzaModificatori = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!bSenzaModificatori) {
        QFrame::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit Premuto(m_nIndice);
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        Sposta(-1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        Sposta(1);
        return;
    default:
        QFrame::keyPressEvent(e);
    }
}

// To the next visible box in the direction, round from the last to the first.
void RiquadroRisposta::Sposta(int nVerso) {
    // Siblings are gathered again on every move, so boxes hidden since the last move are skipped.
    // They are ordered by Indice rather than by creation order.
    QList<RiquadroRisposta*> riquadri =
        parentWidget()->findChildren<RiquadroRisposta*>(Qt::FindDirectChildrenOnly);
    riquadri.removeIf([](const RiquadroRisposta* r) { return !r->isVisible(); });
    std::sort(riquadri.begin(), riquadri.end(),
              [](const RiquadroRisposta* a, const RiquadroRisposta* b) {
                  return a->Indice() < b->Indice();
              });
    const qsizetype n = riquadri.size();
    const qsizetype i = riquadri.indexOf(this);
    // For example, with n = 4, i = 0 and nVerso = -1, the next index is (0 - 1 + 4) % 4 = 3, the
    // last box. Adding n keeps the dividend non-negative, because % of a negative number is
    // negative in C++. A lone box, or one that is itself hidden, moves nothing.
    if (n > 1 && i >= 0) {
        riquadri.at((i + nVerso + n) % n)->setFocus(Qt::TabFocusReason);
    }
}

void RiquadroRisposta::focusInEvent(QFocusEvent* e) {
    QFrame::focusInEvent(e);
    // Repaints so paintEvent adds or drops the focus ring.
    update();
}

void RiquadroRisposta::focusOutEvent(QFocusEvent* e) {
    QFrame::focusOutEvent(e);
    update();
}

void RiquadroRisposta::ImpostaBordo(const QColor& colore) {
    // Repaints only when the colour actually changes.
    if (m_bordo != colore) {
        m_bordo = colore;
        update();
    }
}

// The focused box wears a dark dashed ring along its edges.
void RiquadroRisposta::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    if (m_bordo.isValid()) {
        constexpr int kSpessore = 4;
        p.setPen(QPen(m_bordo, kSpessore, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so insetting by half the 4-pixel width, adjusted(2, 2, -2,
        // -2), keeps the whole stroke inside the widget.
        p.drawRect(rect().adjusted(kSpessore / 2, kSpessore / 2, -kSpessore / 2, -kSpessore / 2));
    }
    if (!hasFocus()) {
        return;
    }
    // Painted after the coloured border, so the focus ring lies on top of it.
    p.setPen(QPen(QColor(0, 0, 128), 3, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}
