#pragma once
// Page 3: the choice between "Su più righe" and "Su più colonne".
#include "Accessibilita.h"
#include "ucsPagina.h"

#include <QLabel>

// A picture showing a small sketch of one layout; clicking it (or the label
// on it), or Space or Enter while it has the focus, chooses that layout.
// A screen reader sees a radio button named by the layout, checked when
// chosen, whose press action chooses it.
class ImmagineFormato : public QWidget, public IControlloAccessibile {
    Q_OBJECT
public:
    ImmagineFormato(int nIndice, QWidget* pGenitore);
    void ImpostaSfondo(const QColor& colore);
    QColor Sfondo() const { return m_sfondo; }
    void ImpostaScelta(bool bScelta);

    QAccessible::Role RuoloAccessibile() const override { return QAccessible::RadioButton; }
    bool Premibile() const override { return true; }
    void PremiDaLettore() override { emit Cliccata(m_nIndice); }
    std::optional<bool> Scelto() const override { return m_bScelta; }

signals:
    void Cliccata(int nIndice);
    void Spostata(int nIndice); // the arrow keys: the picture to move to
    void Confermata();          // Enter: chosen, go on

protected:
    void mousePressEvent(QMouseEvent* pEvento) override;
    void keyPressEvent(QKeyEvent* pEvento) override;
    void focusInEvent(QFocusEvent* pEvento) override;
    void focusOutEvent(QFocusEvent* pEvento) override;
    void paintEvent(QPaintEvent* pEvento) override;

private:
    int m_nIndice;
    bool m_bScelta = false;
    QColor m_sfondo{128, 128, 128};
};

// The name of a layout under its picture; a click on it chooses the layout.
class ImmagineFormatoEtichetta : public QLabel {
    Q_OBJECT
public:
    ImmagineFormatoEtichetta(int nIndice, const QString& sTesto, QWidget* pGenitore);

signals:
    void Cliccata(int nIndice);

protected:
    void mousePressEvent(QMouseEvent* pEvento) override;

private:
    int m_nIndice;
};

class ucsFormato : public ucsPagina {
    Q_OBJECT
public:
    explicit ucsFormato(QWidget* pGenitore = nullptr);
    QString AHeader() const override { return QStringLiteral("Formato di stampa"); }
    QString ADescription() const override {
        return QStringLiteral("Selezionare il formato di stampa dei quesiti");
    }
    bool ForwardOnly() const override { return false; }
    void Initialize() override;
    void Enter() override;
    // Asks before a long "Su più righe" document of 500 questions or more.
    bool Validate() override;

    // Chooses layout nIndice + 1, as a click on its picture does.
    void Scegli(int nIndice);

    ImmagineFormato* picFormat[2] = {};
    QLabel* lbHeaderFormato[2] = {};
};
