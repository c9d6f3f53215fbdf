/*
 * Implements the platform interface over Qt's message boxes, file dialogs, QProcess and
 * QDesktopServices. The enum mappings translate the interface's buttons and icons into Qt's and
 * map the pressed button back. Piattaforma() hands out the installed implementation when one is
 * set, otherwise a single desktop object made on first use. Helpers pick a start folder and
 * propose a timestamped file name.
 */
#include "Piattaforma.h"

#include "Traduzioni.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

QString ConEstensione(QString sPercorso, const QString& sEstensione) {
    // Only the last path component's suffix is checked, so "a.b/test" with "test" gives
    // "a.b/test.test", while "prova.bak" stays as it is. An empty path or extension comes back
    // unchanged.
    if (!sPercorso.isEmpty() && !sEstensione.isEmpty() && QFileInfo(sPercorso).suffix().isEmpty()) {
        sPercorso += QLatin1Char('.') + sEstensione;
    }
    return sPercorso;
}

namespace {

QMessageBox::Icon IconaQt(eIcona eIco) {
    switch (eIco) {
    case eIcona::Informazione:
        return QMessageBox::Information;
    case eIcona::Avviso:
        return QMessageBox::Warning;
    case eIcona::Errore:
        return QMessageBox::Critical;
    case eIcona::Domanda:
        return QMessageBox::Question;
    case eIcona::Nessuna:
        break;
    }
    // Nessuna, and any value outside the enum, shows no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton BottoneQt(eRisposta eRis) {
    switch (eRis) {
    case eRisposta::OK:
        return QMessageBox::Ok;
    case eRisposta::Annulla:
        return QMessageBox::Cancel;
    case eRisposta::Si:
        return QMessageBox::Yes;
    case eRisposta::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons BottoniQt(eBottoni eBot) {
    switch (eBot) {
    case eBottoni::OKAnnulla:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case eBottoni::SiNo:
        return QMessageBox::Yes | QMessageBox::No;
    case eBottoni::SiNoAnnulla:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case eBottoni::OK:
        break;
    }
    // OK, and any value outside the enum, shows a lone Ok button.
    return QMessageBox::Ok;
}

class PiattaformaDesktop final : public IPiattaforma {
public:
    eRisposta MsgBox(QWidget* pGenitore, const QString& sTesto, eBottoni eBot, eIcona eIco,
                     const QString& sTitolo, eRisposta ePredefinito) override {
        QMessageBox box(IconaQt(eIco), sTitolo, sTesto, BottoniQt(eBot), pGenitore);
        box.setDefaultButton(BottoneQt(ePredefinito));
        switch (box.exec()) {
        case QMessageBox::Cancel:
            return eRisposta::Annulla;
        case QMessageBox::Yes:
            return eRisposta::Si;
        case QMessageBox::No:
            return eRisposta::No;
        default:
            return eBot == eBottoni::OK          ? eRisposta::OK
                   : eBot == eBottoni::OKAnnulla ? eRisposta::Annulla
                                                 : eRisposta::No;
        }
    }

    QString FileDaAprire(QWidget* pGenitore, const RichiestaFile& r) override {
        QFileDialog dlg(pGenitore, r.sTitolo, PercorsoIniziale(r), r.sFiltro);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        // The Italian proxy model must be in place before exec, so that the listing shows Italian
        // sizes and dates from the start.
        ItalianizzaDialogoFile(dlg);
        // Cancelling, or accepting with nothing selected, gives the empty string the interface
        // reads as cancelled.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
            return {};
        }
        return dlg.selectedFiles().constFirst();
    }

    QString FileDaSalvare(QWidget* pGenitore, const RichiestaFile& r) override {
        // The dialog itself adds the default suffix and asks before
        // replacing a file, so the name checked is the name written.
        QFileDialog dlg(pGenitore, r.sTitolo, PercorsoIniziale(r), r.sFiltro);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setDefaultSuffix(r.sEstensione);
        ItalianizzaDialogoFile(dlg);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
            return {};
        }
        // ConEstensione leaves a name the dialog already completed unchanged, and adds sEstensione
        // only to one still without a suffix.
        return ConEstensione(dlg.selectedFiles().constFirst(), r.sEstensione);
    }

    bool AvviaProgramma(const QString& sEseguibile, const QStringList& argomenti) override {
        // The program is detached, so it outlives this one and no exit status is awaited. The
        // result is false only when it could not be started.
        return QProcess::startDetached(sEseguibile, argomenti);
    }

    bool ApriDocumento(const QString& sPercorso) override {
        // The local path becomes a file URL and the desktop chooses the application. The result
        // tells only whether the desktop accepted the request.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(sPercorso));
    }

    bool ApriCartella(const QString& sCartella) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(sCartella));
    }

private:
    // With folder "/home/u" and name "x.test" this gives "/home/u/x.test". A name alone is passed
    // as it is, and both empty gives an empty path.
    static QString PercorsoIniziale(const RichiestaFile& r) {
        if (r.sNomeIniziale.isEmpty()) {
            return r.sCartella;
        }
        return r.sCartella.isEmpty() ? r.sNomeIniziale : r.sCartella + '/' + r.sNomeIniziale;
    }
};

// Made on the first call and kept until exit, so the reference Piattaforma() returns stays valid.
PiattaformaDesktop& Desktop() {
    static PiattaformaDesktop desktop;
    return desktop;
}

// Not owned: whoever installs an object must keep it alive while it is set.
IPiattaforma* g_pPiattaforma = nullptr;

} // namespace

QString CartellaDocumentiUtente() {
    const QString sDocumenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents location that is empty, or that does not exist on disk, falls back to the home
    // folder.
    return !sDocumenti.isEmpty() && QDir(sDocumenti).exists() ? sDocumenti : QDir::homePath();
}

QString NomeFileLeggibile(const QString& sInizio, const QString& sEstensione) {
    QString sNome = sInizio.trimmed() + QLatin1Char(' ') +
                    QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy HH.mm"));
    // Slash, backslash, colon, wildcard, quote, angle brackets, pipe and control characters each
    // become "-", including any typed into sInizio, so "A/B" becomes "A-B". The dots of the time
    // stay.
    static const QRegularExpression vietati(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    sNome.replace(vietati, QStringLiteral("-"));
    return sNome + QLatin1Char('.') + sEstensione;
}

IPiattaforma& Piattaforma() {
    // An installed implementation wins. After ImpostaPiattaforma(nullptr), calls go back to the
    // desktop object.
    return g_pPiattaforma ? *g_pPiattaforma : Desktop();
}

void ImpostaPiattaforma(IPiattaforma* pPiattaforma) {
    g_pPiattaforma = pPiattaforma;
}
