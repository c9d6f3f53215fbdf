/*
 * Draws a progress bar from two coloured frames, the inner one inside the outer, both placed and
 * sized in twips. SetBarUpper stores the bound that SetBarValue divides by. SetBarValue turns a
 * value into the inner frame's width, tells a screen reader, and repaints at once. resizeEvent
 * keeps the widget at the outer frame's size.
 */
#include "ProgressSlider.h"

#include "Twips.h"

#include <QCoreApplication>
#include <QFrame>

#include <cmath>

namespace {
QFrame* Barra(QWidget* pGenitore, const QColor& colore) {
    auto* pBarra = new QFrame(pGenitore);
    QPalette p = pBarra->palette();
    p.setColor(QPalette::Window, colore);
    pBarra->setPalette(p);
    pBarra->setAutoFillBackground(true);
    return pBarra;
}
} // namespace

ProgressSlider::ProgressSlider(QWidget* pGenitore) : QWidget(pGenitore) {
    barOuter = Barra(this, QColor(224, 224, 224));
    barInner = Barra(barOuter, QColor(192, 192, 255));
    // The inner frame starts 30 twips in, and its full width of 5925 is what m_nMassimo holds.
    PosizionaTwips(barOuter, 0, 0, 6015, 375);
    PosizionaTwips(barInner, 30, 30, 5925, 285);
    m_nMassimo = 5925;
    // Empty until the first value comes.
    barInner->setFixedWidth(Twips(m_nMinimo, this));
    setFixedSize(barOuter->size());
    NomeAccessibile(this, QStringLiteral("Avanzamento"));
}

void ProgressSlider::SetBarUpper(int nUpper) {
    m_nUpper = nUpper;
}

void ProgressSlider::SetBarValue(int nValue) {
    if (m_nUpper == 0) {
        return;
    }
    // With an upper bound of 100 and a value of 50, the width is 15 + 5910 / 100 × 50 = 2970
    // twips.
    const double dLarghezza =
        m_nMinimo + static_cast<double>(m_nMassimo - m_nMinimo) / m_nUpper * nValue;
    if (!std::isfinite(dLarghezza)) {
        return;
    }
    // The clamp keeps a negative or huge result within the range of lround and int.
    const int nLarghezza = static_cast<int>(std::lround(std::clamp(dLarghezza, 0.0, 1e6)));
    m_nValore = nValue;
    AnnunciaValore(this, nValue);
    barInner->setFixedWidth(Twips(nLarghezza, this));
    barInner->repaint();
    // Handles pending events so the new width is drawn even while the caller keeps the event loop
    // busy.
    QCoreApplication::processEvents();
}

void ProgressSlider::resizeEvent(QResizeEvent* pEvento) {
    QWidget::resizeEvent(pEvento);
    // Puts the widget back to the outer frame's size, so a layout cannot stretch or shrink it.
    if (size() != barOuter->size()) {
        resize(barOuter->size());
    }
}
