/*
 * Shows the end of the wizard and what the build left behind. Enter reads the builder's list of
 * shown documents, lists every path and decides which buttons appear. The folder and PDF buttons
 * both work on the last document of that list. SalvaPdf asks for a target, locks the walk buttons
 * while ConvertiInPdf runs, moves the bar from its callback and restores the controls before
 * reporting.
 */
#include "ucsFine.h"

#include "CStampario.h"
#include "ConversionePdf.h"
#include "ModGlobalStampario.h"
#include "Piattaforma.h"
#include "ProgressSlider.h"
#include "Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

ucsFine::ucsFine(QWidget* pGenitore) : ucsPagina(pGenitore) {
    Titolo(QStringLiteral("Operazione conclusa!"));
    Testo(QStringLiteral("Clicca su \"Fine\" per uscire dal programma."), 780, 1170, 6600, 420);
    // Starts hidden with empty text. Enter fills and shows it only when some document was saved,
    // and SalvaPdf reuses it for the PDF path.
    lbDocumento = Testo(QString(), 780, 1770, 6600, 1200);
    lbDocumento->setFont(QFont(QStringLiteral("Arial"), 10));
    lbDocumento->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbDocumento->hide();
    cmdCartella = new QPushButton(QStringLiteral("Apri la cartella"), this);
    PosizionaTwips(cmdCartella, 780, 3060, 2100, 435);
    cmdCartella->hide();
    connect(cmdCartella, &QPushButton::clicked, this, &ucsFine::ApriCartella);
    cmdPdf = new QPushButton(QStringLiteral("Salva come PDF..."), this);
    PosizionaTwips(cmdPdf, 3000, 3060, 2100, 435);
    cmdPdf->hide();
    connect(cmdPdf, &QPushButton::clicked, this, &ucsFine::SalvaPdf);
    // Shown only while a PDF conversion runs.
    slider = new ProgressSlider(this);
    slider->move(Twips(780, this), Twips(3560, this));
    slider->hide();
}

// The document this run wrote, or empty after a failed build.
QString ucsFine::DocumentoCreato() const {
    if (!ModGlobalStampario::oStampario) {
        return {};
    }
    const auto documenti = ModGlobalStampario::oStampario->DocumentiMostrati();
    // Several documents may be listed; the last one is the one returned.
    return documenti.empty() ? QString() : documenti.back().sPercorso;
}

// Where the document is, in every case: the program that should show it may
// not have.
void ucsFine::Enter() {
    QStringList salvati;
    if (ModGlobalStampario::oStampario) {
        for (const auto& doc : ModGlobalStampario::oStampario->DocumentiMostrati()) {
            salvati.append(QDir::toNativeSeparators(doc.sPercorso));
        }
    }
    if (!salvati.isEmpty()) {
        lbDocumento->setText(QStringLiteral("Il documento è stato salvato in:\n") +
                             salvati.join(QLatin1Char('\n')));
    }
    lbDocumento->setVisible(!salvati.isEmpty());
    cmdCartella->setVisible(!salvati.isEmpty());
    // The PDF button needs both a created document and a non-empty LibreOffice program path.
    cmdPdf->setVisible(!DocumentoCreato().isEmpty() && !ProgrammaLibreOffice().isEmpty());
    window()->activateWindow();
}

void ucsFine::ApriCartella() {
    const QString sDocumento = DocumentoCreato();
    // An empty document does nothing at all; only a failed attempt to open an existing folder is
    // reported.
    if (!sDocumento.isEmpty() &&
        !Piattaforma().ApriCartella(QFileInfo(sDocumento).absolutePath())) {
        Piattaforma().MsgBox(window(),
                             QStringLiteral("Impossibile aprire la cartella:\r\n") +
                                 QDir::toNativeSeparators(QFileInfo(sDocumento).absolutePath()),
                             eBottoni::OK, eIcona::Avviso, QStringLiteral("Attenzione!"));
    }
}

void ucsFine::SalvaPdf() {
    const QString sDocx = DocumentoCreato();
    RichiestaFile richiesta;
    richiesta.sTitolo = QStringLiteral("Salva come PDF");
    richiesta.sCartella =
        sDocx.isEmpty() ? CartellaDocumentiUtente() : QFileInfo(sDocx).absolutePath();
    richiesta.sNomeIniziale = QStringLiteral("Stampario.pdf");
    richiesta.sFiltro = QStringLiteral("Documenti PDF (*.pdf)");
    richiesta.sEstensione = QStringLiteral("pdf");
    const QString sPdf = Piattaforma().FileDaSalvare(window(), richiesta);
    // The dialog opens even without a document, but nothing is converted unless a target was
    // picked and a document exists.
    if (sPdf.isEmpty() || sDocx.isEmpty()) {
        return;
    }

    // LibreOffice says nothing of its progress: the bar moves while it
    // works, and the window stays alive; nothing else can be pressed.
    ModGlobalStampario::EnableWalkButtons(false, false, false);
    cmdPdf->setEnabled(false);
    slider->SetBarUpper(100);
    slider->SetBarValue(0);
    slider->show();
    int nPasso = 0;
    QString sErrore;
    const bool bFatto = ConvertiInPdf(sDocx, sPdf, sErrore, [this, &nPasso] {
        // Fills quickly at first, then ever more slowly, never quite full.
        ++nPasso;
        // Integer arithmetic: the first call gives 100 - 10000/101 = 1, the 100th gives 100 - 50 =
        // 50 and the 900th gives 100 - 10 = 90.
        slider->SetBarValue(100 - 10000 / (100 + nPasso));
    });
    if (bFatto) {
        slider->SetBarValue(100);
    }
    slider->hide();
    cmdPdf->setEnabled(true);
    // Only the forward button comes back on, whether or not the conversion worked, and this
    // happens before any error is shown.
    ModGlobalStampario::EnableWalkButtons(false, true, false);
    // Every control was disabled meanwhile, so the focus went nowhere and
    // the keys would do nothing: it comes back to the button pressed.
    cmdPdf->setFocus();
    if (!bFatto) {
        Piattaforma().MsgBox(window(),
                             QStringLiteral("Impossibile salvare il documento come PDF: ") +
                                 sErrore + QLatin1Char('.'),
                             eBottoni::OK, eIcona::Errore, QStringLiteral("Attenzione!"));
        return;
    }
    lbDocumento->setText(QStringLiteral("Il PDF è stato salvato in:\n") +
                         QDir::toNativeSeparators(sPdf));
    lbDocumento->show();
}
