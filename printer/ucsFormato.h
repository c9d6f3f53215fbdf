#pragma once
// Page 3: the choice between "Su più righe" and "Su più colonne".
#include "ucsPagina.h"

#include <QLabel>

// A picture showing a small sketch of one layout; clicking it (or the label
// on it), or Space or Enter while it has the focus, chooses that layout.
class ImmagineFormato : public QWidget {
    Q_OBJECT
public:
    ImmagineFormato(int nIndice, QWidget* pGenitore);
    void ImpostaSfondo(const QColor& colore);
    QColor Sfondo() const { return m_sfondo; }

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
