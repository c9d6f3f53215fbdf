#pragma once
// One answer box of the quiz window, usable without a mouse: it takes the
// focus, Enter or Space gives its answer, the arrows move to the box above
// or below; a screen reader sees a button named "A: <answer>" whose press
// action answers. In an exam the box is a choice instead: a radio button,
// checked while its answer is the one given.
#include "Accessibilita.h"

#include <QFrame>

class RiquadroRisposta final : public QFrame, public IControlloAccessibile {
    Q_OBJECT
public:
    RiquadroRisposta(int nIndice, QWidget* pGenitore);
    int Indice() const noexcept { return m_nIndice; }
    // A border of this colour inside the box's edges; none when invalid.
    void ImpostaBordo(const QColor& colore);

    QAccessible::Role RuoloAccessibile() const override {
        return m_bSceltaPossibile ? QAccessible::RadioButton : QAccessible::Button;
    }
    bool Premibile() const override { return true; }
    void PremiDaLettore() override { emit Premuto(m_nIndice); }
    std::optional<bool> Scelto() const override {
        return m_bSceltaPossibile ? std::optional<bool>(m_bScelto) : std::nullopt;
    }
    void ImpostaSceltaPossibile(bool b) { m_bSceltaPossibile = b; }
    void ImpostaScelta(bool b) { m_bScelto = b; }

signals:
    void Premuto(int nIndice);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Sposta(int nVerso);

    int m_nIndice;
    bool m_bSceltaPossibile = false;
    bool m_bScelto = false;
    QColor m_bordo;
};
