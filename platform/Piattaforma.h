#pragma once
// Everything the programs ask of the desktop that a test must be able to
// answer without a person: message boxes, file dialogs, starting another
// program, opening a document. Programs call Piattaforma(); tests install a
// scripted implementation with ImpostaPiattaforma.
#include <QString>
#include <QStringList>

class QWidget;

enum class eIcona { Nessuna, Informazione, Avviso, Errore, Domanda };
enum class eBottoni { OK, OKAnnulla, SiNo, SiNoAnnulla };
enum class eRisposta { OK, Annulla, Si, No };

struct RichiestaFile {
    QString sTitolo;
    QString sCartella;     // folder the dialog starts in
    QString sNomeIniziale; // file name proposed
    QString sFiltro;       // Qt filter, e.g. "Test salvati (*.test)"
    QString sEstensione;   // default suffix without dot, added when missing
};

// The folder a save dialog starts in: the user's documents folder, or the
// home folder when there is none (a dialog given a missing folder opens
// wherever the program happened to start).
QString CartellaDocumentiUtente();
// The name proposed for a file saved for the user: sInizio, the date and
// time of now ("13-12-2026 20.45") and the extension, without the characters
// a file name cannot hold.
QString NomeFileLeggibile(const QString& sInizio, const QString& sEstensione);

class IPiattaforma {
public:
    virtual ~IPiattaforma() = default;
    // A modal message box; the result is the button pressed.
    virtual eRisposta MsgBox(QWidget* pGenitore, const QString& sTesto, eBottoni eBot, eIcona eIco,
                             const QString& sTitolo, eRisposta ePredefinito = eRisposta::OK) = 0;
    // An open or save dialog; empty when cancelled. The save dialog asks
    // before replacing an existing file.
    virtual QString FileDaAprire(QWidget* pGenitore, const RichiestaFile& richiesta) = 0;
    virtual QString FileDaSalvare(QWidget* pGenitore, const RichiestaFile& richiesta) = 0;
    // Starts a program without waiting; false when it cannot start.
    virtual bool AvviaProgramma(const QString& sEseguibile, const QStringList& argomenti) = 0;
    // Opens a document with the desktop's default application.
    virtual bool ApriDocumento(const QString& sPercorso) = 0;
    // Shows a folder in the desktop's file manager.
    virtual bool ApriCartella(const QString& sCartella) = 0;
};

// sPercorso with "." and sEstensione added when it has no suffix: what a
// save dialog returns for a name typed without one.
QString ConEstensione(QString sPercorso, const QString& sEstensione);

IPiattaforma& Piattaforma();
// Installs another implementation (not owned); nullptr restores the desktop.
void ImpostaPiattaforma(IPiattaforma* pPiattaforma);
