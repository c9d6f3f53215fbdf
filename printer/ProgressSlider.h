#pragma once
// A fixed-size progress bar: an inner bar that grows inside an outer one.
#include "Accessibilita.h"

#include <QWidget>

class QFrame;

// A screen reader sees a progress bar with its value and upper bound.
class ProgressSlider : public QWidget, public IControlloAccessibile {
    Q_OBJECT
public:
    explicit ProgressSlider(QWidget* pGenitore = nullptr);

    void SetBarUpper(int nUpper);
    // Inner width = minimum + (maximum - minimum) / upper * value; repaints
    // at once. Ignored while the upper bound is 0.
    void SetBarValue(int nValue);

    QAccessible::Role RuoloAccessibile() const override { return QAccessible::ProgressBar; }
    std::optional<Valore> ValoreAttuale() const override { return Valore{0, m_nUpper, m_nValore}; }
    QFrame* barOuter = nullptr;
    QFrame* barInner = nullptr;

protected:
    void resizeEvent(QResizeEvent* pEvento) override;

private:
    int m_nMinimo = 15;    // twips
    int m_nMassimo = 5925; // twips
    int m_nUpper = 100;
    int m_nValore = 0;
};
