#pragma once
// A desktop that answers by script: tests queue the answers to message boxes
// and file dialogs, and read back what the program asked.
#include "Piattaforma.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

struct MessaggioVisto {
    QString sTesto;
    eBottoni eBot;
    eIcona eIco;
    QString sTitolo;
    eRisposta ePredefinito;
};

class PiattaformaScriptata final : public IPiattaforma {
public:
    // Installs itself for its lifetime.
    PiattaformaScriptata();
    ~PiattaformaScriptata() override;

    // Answers for the next message boxes; when none is queued the default
    // button is pressed.
    QQueue<eRisposta> risposte;
    // Paths for the next file dialogs; when none is queued the dialog is
    // cancelled.
    QQueue<QString> file;

    QList<MessaggioVisto> messaggi;
    // Called with each message while it is open, before it is answered.
    std::function<void(const MessaggioVisto&)> alMessaggio;
    QList<RichiestaFile> dialoghi;
    QList<QStringList> programmiAvviati; // executable first, then arguments
    QStringList documentiAperti;
    QStringList cartelleAperte;
    bool bAvvioRiesce = true;
    bool bAperturaRiesce = true;

    eRisposta MsgBox(QWidget* pGenitore, const QString& sTesto, eBottoni eBot, eIcona eIco,
                     const QString& sTitolo, eRisposta ePredefinito) override;
    QString FileDaAprire(QWidget* pGenitore, const RichiestaFile& richiesta) override;
    QString FileDaSalvare(QWidget* pGenitore, const RichiestaFile& richiesta) override;
    bool AvviaProgramma(const QString& sEseguibile, const QStringList& argomenti) override;
    bool ApriDocumento(const QString& sPercorso) override;
    bool ApriCartella(const QString& sCartella) override;

    // Texts of the messages seen so far.
    QStringList Testi() const;
};
