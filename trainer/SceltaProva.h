#pragma once
// The set-up screen's choice between "Allenamento" and "Prova d'esame", and
// the exam's marking rule ("Esatta", "Errata", "Non data", "Soglia"); kept
// for each competition like the exam date.
#include "ProvaEsame.h"

#include <QObject>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class cSceltaProva final : public QObject {
    Q_OBJECT
public:
    // Creates the controls on the screen pSchermata.
    explicit cSceltaProva(QWidget* pSchermata);

    bool InProva() const;
    // The rule fields are shown in exam mode only.
    void AggiornaControlli();
    void Carica();
    void Salva() const;
    // The rule of the fields; nothing after telling the user which field is
    // wrong (and putting the keyboard on it).
    std::optional<RegolaPunteggio> LeggiRegola() const;

    QLabel* lbModalita = nullptr;
    QComboBox* cbModalita = nullptr;
    QLabel* lbEsatta = nullptr;
    QLineEdit* txtEsatta = nullptr;
    QLabel* lbErrata = nullptr;
    QLineEdit* txtErrata = nullptr;
    QLabel* lbNonData = nullptr;
    QLineEdit* txtNonData = nullptr;
    QLabel* lbSoglia = nullptr;
    QLineEdit* txtSoglia = nullptr;

signals:
    void ModalitaCambiata();

private:
    QWidget* m_pSchermata;
};
