// The wizard driven headless through its pages.
#include "AiutiStampa.h"
#include "ConsegnaStampa.h"
#include "ConversionePdf.h"
#include "DocumentiTemporanei.h"
#include "LimiteFile.h"
#include "ModGlobalStampario.h"
#include "PiattaformaScriptata.h"
#include "ProgramFolder.h"
#include "frmMain.h"
#include "ucsFine.h"
#include "ucsFormato.h"
#include "ucsOpzioni1.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>

namespace {

// Back, forward and exit buttons as "1" (enabled) or "0".
QString Bottoni(const frmMain& w) {
    QString s;
    // Fixed order back, forward, exit: on the welcome page "011" means back is off while forward
    // and exit are on.
    for (const QPushButton* b : {w.cmdWalk[0], w.cmdWalk[1], w.cmdEsci}) {
        s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return s;
}

// cmdWalk[1] is the forward button and cmdWalk[0] the back one; a mouse click goes through the
// same path as a user's.
void Avanti(frmMain& w) {
    QTest::mouseClick(w.cmdWalk[1], Qt::LeftButton);
}
void Indietro(frmMain& w) {
    QTest::mouseClick(w.cmdWalk[0], Qt::LeftButton);
}

// Step 3 is the layout page; the cast holds only while Pagina(3) is a ucsFormato.
ucsFormato* Formato(const frmMain& w) {
    return static_cast<ucsFormato*>(w.Pagina(3));
}

// A session of nQuanti questions in the program folder, named qvprint.tmp.
void SessioneNelProgramma(int nQuanti) {
    const QString sSessione =
        PreparaSessione(QStringLiteral("programma"), QuesitiGenerati(nQuanti));
    const QString sDestinazione =
        QFile::decodeName(ProgramFolder().c_str()) + QStringLiteral("/qvprint.tmp");
    // QFile::copy does not overwrite, so a session left by an earlier test is removed first.
    QFile::remove(sDestinazione);
    QFile::copy(sSessione, sDestinazione);
}

// Starts the wizard on the hand-off file and waits for the welcome page.
bool Avvia(frmMain& w, const QString& sRiga = QStringLiteral("*qvprint.tmp")) {
    // An asterisk followed by a bare name: as rigaDiComando shows, the asterisk turns on answer
    // shuffling and the name is completed to the program folder.
    if (!w.Form_Load(sRiga)) {
        return false;
    }
    w.show();
    // The session loads after show; the helper gives false if Form_Load refuses the line or step 2
    // is not reached within 5000 ms.
    return QTest::qWaitFor([&] { return w.CurrentStep() == 2; }, 5000);
}

} // namespace

class TestWizard : public QObject {
    Q_OBJECT

private slots:
    // A new scripted platform for each test, so its recorded messages, queued answers and opened
    // documents never carry over from the test before.
    void init() { mPiattaforma = std::make_unique<PiattaformaScriptata>(); }
    void cleanup() { mPiattaforma.reset(); }

    void rigaDiComando_data() {
        QTest::addColumn<QString>("sRiga");
        QTest::addColumn<bool>("bMischia");
        QTest::addColumn<QString>("sPercorso");
        // A leading asterisk sets bMischiaRisposte and is dropped together with the spaces round
        // the path.
        QTest::newRow("asterisco") << "*/tmp/qvprint.tmp" << true << "/tmp/qvprint.tmp";
        QTest::newRow("asterisco e spazi") << "*  /tmp/q.tmp  " << true << "/tmp/q.tmp";
        // Only an asterisk in the very first character counts: here the line is trimmed, but the
        // asterisk stays in the path and shuffling stays off.
        QTest::newRow("spazio prima dell'asterisco") << " */tmp/q.tmp" << false << "*/tmp/q.tmp";
        // Spaces inside the path are kept.
        QTest::newRow("senza asterisco") << "/tmp/con spazio.tmp" << false << "/tmp/con spazio.tmp";
    }
    void rigaDiComando() {
        QFETCH(QString, sRiga);
        QFETCH(bool, bMischia);
        QFETCH(QString, sPercorso);
        ModGlobalStampario::ReadCommandLine(sRiga);
        QCOMPARE(ModGlobalStampario::bMischiaRisposte, bMischia);
        QCOMPARE(ModGlobalStampario::sPercorsoSessione, sPercorso);
        // An absolute path comes back unchanged, while a bare name such as qvprint.tmp is joined
        // to the program folder.
        QCOMPARE(ModGlobalStampario::CompletaPercorsoSessione(sPercorso), sPercorso);
        QCOMPARE(ModGlobalStampario::CompletaPercorsoSessione(QStringLiteral("qvprint.tmp")),
                 QFile::decodeName(ProgramFolder().c_str()) + QStringLiteral("/qvprint.tmp"));
    }

    void rigaVuotaNonApreNulla() {
        frmMain w;
        // A blank line is refused before any window, step or message exists.
        QVERIFY(!w.Form_Load(QStringLiteral("   ")));
        QVERIFY(!w.isVisible());
        QCOMPARE(w.CurrentStep(), 0);
        QVERIFY(mPiattaforma->messaggi.isEmpty());
    }

    // The whole walk: buttons as each page settles, the layout choice, the
    // options, the build and the end.
    void percorsoCompleto() {
        SessioneNelProgramma(12);
        frmMain w;
        QVERIFY(w.Form_Load(QStringLiteral("*qvprint.tmp")));
        w.show();
        // Step 1 is the wait while the session loads: every button is off, and both close and
        // Escape are ignored, so the window stays up.
        QCOMPARE(w.CurrentStep(), 1);
        QCOMPARE(Bottoni(w), QStringLiteral("000"));
        QCOMPARE(w.lbHeader->text(), QStringLiteral("Attendere!"));
        w.close();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());

        // QTRY_COMPARE polls while the event loop runs, since loading finishes only after show.
        QTRY_COMPARE(w.CurrentStep(), 2);
        QCOMPARE(Bottoni(w), QStringLiteral("011"));
        QCOMPARE(w.cmdWalk[1]->text(), QStringLiteral("&Avanti  >"));
        // All 12 questions of the session are in the shared stamper.
        QCOMPARE(ModGlobalStampario::oStampario->Quesiti().Count(), 12);

        Avanti(w);
        QCOMPARE(w.CurrentStep(), 3);
        // On the layout page forward stays off until a picture is chosen.
        QCOMPARE(Bottoni(w), QStringLiteral("101"));
        QTest::mouseClick(Formato(w)->picFormat[1], Qt::LeftButton);
        QCOMPARE(Bottoni(w), QStringLiteral("111"));
        // The second picture gives Formato 2 and, just below, the first one's label gives 1.
        QCOMPARE(ModGlobalStampario::Formato, 2);
        // The label chooses like its picture.
        QTest::mouseClick(Formato(w)->lbHeaderFormato[0], Qt::LeftButton);
        QCOMPARE(ModGlobalStampario::Formato, 1);
        // The chosen picture turns green and the other grey, and the chosen one's label turns
        // bold.
        QCOMPARE(Formato(w)->picFormat[0]->Sfondo(), QColor(128, 255, 160));
        QCOMPARE(Formato(w)->picFormat[1]->Sfondo(), QColor(128, 128, 128));
        QVERIFY(Formato(w)->lbHeaderFormato[0]->font().bold());

        // Back to the welcome page and forward: the choice is still there.
        Indietro(w);
        // Back on the welcome page forward is on again, as that page needs no choice.
        QCOMPARE(w.CurrentStep(), 2);
        QCOMPARE(Bottoni(w), QStringLiteral("011"));
        Avanti(w);
        QCOMPARE(Bottoni(w), QStringLiteral("111"));
        QCOMPARE(Formato(w)->picFormat[0]->Sfondo(), QColor(128, 255, 160));

        Avanti(w);
        QCOMPARE(w.CurrentStep(), 4);
        QCOMPARE(Bottoni(w), QStringLiteral("111"));
        auto* pOpzioni = static_cast<ucsOpzioni1*>(w.Pagina(4));
        // On the options page the first two boxes start visible and checked, while ckDifficolta is
        // hidden and off.
        QVERIFY(pOpzioni->ckArgomenti->isVisible() && pOpzioni->ckArgomenti->isChecked());
        QVERIFY(pOpzioni->ckNumeri->isVisible() && pOpzioni->ckNumeri->isChecked());
        QVERIFY(!pOpzioni->ckDifficolta->isVisible() && !pOpzioni->ckDifficolta->isChecked());
        pOpzioni->ckNumeri->setChecked(false);

        Avanti(w);
        QCOMPARE(w.CurrentStep(), 5);
        QCOMPARE(Bottoni(w), QStringLiteral("111"));
        Indietro(w);
        // Going back to step 4 keeps the box unchecked.
        QVERIFY(!pOpzioni->ckNumeri->isChecked());
        Avanti(w);
        // From step 4 these two clicks reach 5 and then 6, where the build runs with every button
        // off and close ignored.
        Avanti(w);
        QCOMPARE(w.CurrentStep(), 6);
        QCOMPARE(Bottoni(w), QStringLiteral("000"));
        w.close();
        QVERIFY(w.isVisible());

        // The build reaches step 7 by itself; only forward, now labelled &Fine, stays on, and
        // close is still ignored there.
        QTRY_COMPARE(w.CurrentStep(), 7);
        QCOMPARE(Bottoni(w), QStringLiteral("010"));
        QCOMPARE(w.cmdWalk[1]->text(), QStringLiteral("&Fine"));
        QVERIFY(mPiattaforma->messaggi.isEmpty());
        w.close();
        QVERIFY(w.isVisible());

        // The document went to a new file of the user's documents folder, was
        // opened, and the end page says where it is and opens its folder.
        QCOMPARE(mPiattaforma->documentiAperti.size(), 1);
        const QString sDoc = mPiattaforma->documentiAperti.front();
        QVERIFY(sDoc.endsWith(QStringLiteral(".docx")) && QFile::exists(sDoc));
        const QString sCartellaUtente =
            CartellaRadiceTest() + QStringLiteral("/Documenti/Quivaro ATA");
        QCOMPARE(QFileInfo(sDoc).absolutePath(), sCartellaUtente);
        QVERIFY2(QFileInfo(sDoc).fileName().startsWith(QStringLiteral("Test ")), qPrintable(sDoc));
        auto* pFine = static_cast<ucsFine*>(w.Pagina(7));
        QVERIFY(pFine->lbDocumento->isVisible());
        QCOMPARE(pFine->lbDocumento->text(),
                 QStringLiteral("Il documento è stato salvato in:\n") + sDoc);
        QVERIFY(pFine->cmdCartella->isVisible());
        QCOMPARE(pFine->cmdCartella->text(), QStringLiteral("Apri la cartella"));
        QTest::mouseClick(pFine->cmdCartella, Qt::LeftButton);
        QCOMPARE(mPiattaforma->cartelleAperte, QStringList{sCartellaUtente});
        const QJsonArray corpo = LeggiDocx(sDoc).value(QStringLiteral("corpo")).toArray();
        // 64 body elements for 12 questions: the count is written as 1 + 12 * 5 + 3, five per
        // question plus four more.
        QCOMPARE(corpo.size(), 1 + 12 * 5 + 3);
        // The second element is the first question, numbered and followed by its topic in
        // parentheses.
        QVERIFY(corpo[1]
                    .toObject()
                    .value(QStringLiteral("testo"))
                    .toString()
                    .startsWith(QStringLiteral("1. Testo della domanda 1?  (Argomento 1)")));

        // Forward on the end page closes the window, after which Chiusura reports true.
        Avanti(w);
        QVERIFY(!w.isVisible());
        QVERIFY(w.Chiusura());
    }

    void documentoGrande_data() {
        QTest::addColumn<int>("nQuesiti");
        QTest::addColumn<int>("nImmagine");
        QTest::addColumn<bool>("bChiede");
        // The warning comes at 500 questions in the rows layout but not at 499, and not at 500 in
        // the columns layout.
        QTest::newRow("499 su più righe") << 499 << 0 << false;
        QTest::newRow("500 su più righe") << 500 << 0 << true;
        QTest::newRow("500 su più colonne") << 500 << 1 << false;
    }
    void documentoGrande() {
        QFETCH(int, nQuesiti);
        QFETCH(int, nImmagine);
        QFETCH(bool, bChiede);
        SessioneNelProgramma(nQuesiti);
        frmMain w;
        QVERIFY(Avvia(w));
        Avanti(w);
        QTest::mouseClick(Formato(w)->picFormat[nImmagine], Qt::LeftButton);
        // Two answers are queued: No for the first warning, which keeps step 3, then Yes for the
        // second forward. Rows that never warn leave them unused, and cleanup discards them.
        mPiattaforma->risposte << eRisposta::No << eRisposta::Si;
        Avanti(w);
        if (!bChiede) {
            QCOMPARE(w.CurrentStep(), 4);
            QVERIFY(mPiattaforma->messaggi.isEmpty());
            return;
        }
        // The No answer kept the wizard on the layout page.
        QCOMPARE(w.CurrentStep(), 3);
        QCOMPARE(mPiattaforma->messaggi.size(), 1);
        const MessaggioVisto& m = mPiattaforma->messaggi.front();
        QCOMPARE(m.sTesto, QStringLiteral("Per il formato selezionato e il numero di quesiti da "
                                          "stampare, l'operazione potrebbe richiedere alcuni "
                                          "minuti.\r\nSi vuole proseguire?"));
        QCOMPARE(m.sTitolo, QStringLiteral("Attenzione!"));
        QCOMPARE(m.eBot, eBottoni::SiNo);
        QCOMPARE(m.eIco, eIcona::Avviso);
        QCOMPARE(m.ePredefinito, eRisposta::No);
        // The queued Yes answers this second warning and the wizard moves on to the options.
        Avanti(w);
        QCOMPARE(w.CurrentStep(), 4);
    }

    void domandaDiUscita() {
        SessioneNelProgramma(3);
        frmMain w;
        QVERIFY(Avvia(w));
        // No answer is queued yet, and the window stays on step 2 afterwards.
        QTest::mouseClick(w.cmdEsci, Qt::LeftButton);
        QCOMPARE(mPiattaforma->messaggi.size(), 1);
        const MessaggioVisto& m = mPiattaforma->messaggi.front();
        QCOMPARE(m.sTesto, QStringLiteral("Vuoi uscire da Stampario.ATA?"));
        QCOMPARE(m.sTitolo, QStringLiteral("Stampario.ATA"));
        QCOMPARE(m.eBot, eBottoni::SiNo);
        QCOMPARE(m.eIco, eIcona::Domanda);
        QCOMPARE(m.ePredefinito, eRisposta::No);
        QVERIFY(w.isVisible());
        QCOMPARE(w.CurrentStep(), 2);
        // Escape presses the exit button.
        mPiattaforma->risposte << eRisposta::Si;
        // The Yes queued just before answers this second exit question, so the window closes.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(mPiattaforma->messaggi.size(), 2);
        QVERIFY(!w.isVisible());
    }

    // Enter presses the button that has the focus, as a click would.
    void invioSulBottoneConFuoco() {
        SessioneNelProgramma(3);
        frmMain w;
        QVERIFY(Avvia(w));
        Avanti(w);
        QCOMPARE(w.CurrentStep(), 3);
        w.activateWindow();
        w.cmdWalk[0]->setFocus();
        // Return on the focused back button goes from step 3 to step 2, as a click would.
        QTest::keyClick(w.cmdWalk[0], Qt::Key_Return);
        QCOMPARE(w.CurrentStep(), 2);
        w.cmdEsci->setFocus();
        // On the exit button Return asks the same exit question as a click; Testi lists the texts
        // of the messages shown.
        QTest::keyClick(w.cmdEsci, Qt::Key_Return);
        QCOMPARE(mPiattaforma->Testi(), QStringList{"Vuoi uscire da Stampario.ATA?"});
        QVERIFY(w.isVisible()); // the default answer is No
    }

    // Without a mouse: each page starts on a control that can be seen and
    // pressed, and the layout is chosen with the arrows and Space.
    void soloTastiera() {
        SessioneNelProgramma(3);
        frmMain w;
        QVERIFY(Avvia(w));
        // The welcome page opens with forward focused, so Return alone moves on.
        QCOMPARE(w.focusWidget(), w.cmdWalk[1]);
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        QCOMPARE(w.CurrentStep(), 3);
        ucsFormato* f = Formato(w);
        // The layout page puts focus on the first picture; the arrow keys move focus between
        // pictures without choosing, so forward stays off until Space chooses.
        QCOMPARE(w.focusWidget(), f->picFormat[0]);
        QTest::keyClick(w.focusWidget(), Qt::Key_Right);
        QCOMPARE(w.focusWidget(), f->picFormat[1]);
        QVERIFY(!w.cmdWalk[1]->isEnabled());
        QTest::keyClick(w.focusWidget(), Qt::Key_Space);
        QCOMPARE(ModGlobalStampario::Formato, CStampario::kFormatoColonne);
        QVERIFY(w.cmdWalk[1]->isEnabled());
        QTest::keyClick(w.focusWidget(), Qt::Key_Left);
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        // Return on a picture both chooses it and moves focus to forward without leaving the page;
        // the next Return then goes to step 4.
        QCOMPARE(ModGlobalStampario::Formato, CStampario::kFormatoRighe);
        QCOMPARE(w.CurrentStep(), 3);
        QCOMPARE(w.focusWidget(), w.cmdWalk[1]);
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        QCOMPARE(w.CurrentStep(), 4);
    }

    // A document that cannot be written (a full disk) says why, still ends on
    // the end page, and leaves no half document behind.
    void costruzioneFallita() {
        SessioneNelProgramma(3);
        frmMain w;
        QVERIFY(Avvia(w));
        // Columns layout, then the next two clicks reach step 4 and step 5, the last page before
        // the build.
        Avanti(w);
        QTest::mouseClick(Formato(w)->picFormat[1], Qt::LeftButton);
        Avanti(w);
        Avanti(w);
        const QString sCartella = CartellaDocumentiUtenteStampario();
        // Hidden files are listed too, so a temporary file left by the failed build would show up
        // in the final comparison.
        const QStringList prima = QDir(sCartella).entryList(QDir::Files | QDir::Hidden);
        {
            // The limit is scoped to this block; the build starts and reaches step 7 inside it.
            LimiteFile limite(64);
            Avanti(w);
            QTRY_COMPARE(w.CurrentStep(), 7);
        }
        QCOMPARE(Bottoni(w), QStringLiteral("010"));
        QCOMPARE(w.cmdWalk[1]->text(), QStringLiteral("&Fine"));
        QCOMPARE(mPiattaforma->messaggi.size(), 1);
        const MessaggioVisto& m = mPiattaforma->messaggi.front();
        // The message names the documents folder and the system's text for EFBIG, the error for a
        // file grown past the allowed size.
        QCOMPARE(m.sTesto, QStringLiteral("Impossibile creare il documento: scrittura nella "
                                          "cartella %1 non riuscita (%2).")
                               .arg(sCartella, QString::fromStdString(
                                                   std::generic_category().message(EFBIG))));
        QCOMPARE(m.eIco, eIcona::Errore);
        QCOMPARE(m.sTitolo, QStringLiteral("Attenzione!"));
        // Nothing is opened after a failed build.
        QVERIFY(mPiattaforma->documentiAperti.isEmpty());
        QCOMPARE(QDir(sCartella).entryList(QDir::Files | QDir::Hidden), prima);
    }

    // No program can open the document: the advice to install a word
    // processor, and the end page tells where the document was saved.
    void documentoNonAperto() {
        SessioneNelProgramma(3);
        // The opening fails, yet the attempt is still recorded in documentiAperti, which gives the
        // path the label and message are compared against.
        mPiattaforma->bAperturaRiesce = false;
        frmMain w;
        QVERIFY(Avvia(w));
        Avanti(w);
        QTest::mouseClick(Formato(w)->picFormat[0], Qt::LeftButton);
        Avanti(w);
        Avanti(w);
        Avanti(w);
        QTRY_COMPARE(w.CurrentStep(), 7);
        QCOMPARE(mPiattaforma->documentiAperti.size(), 1);
        const QLabel* pDove = static_cast<ucsFine*>(w.Pagina(7))->lbDocumento;
        QVERIFY(pDove->isVisible());
        QVERIFY2(pDove->text().contains(mPiattaforma->documentiAperti.front()),
                 qPrintable(pDove->text()));
        // The warning joins its paragraphs with CR LF and ends with the saved path.
        QCOMPARE(mPiattaforma->Testi(),
                 QStringList{"Il documento è stato creato, ma non è stato possibile aprirlo: sul "
                             "PC non è presente un programma di videoscrittura.\r\n\r\n"
                             "Accertarsi che sul PC sia presente un'installazione funzionante di "
                             "LibreOffice Writer (pacchetto libreoffice-writer).\r\n\r\nIl "
                             "documento è stato salvato in:\r\n" +
                             mPiattaforma->documentiAperti.front()});
        QCOMPARE(mPiattaforma->messaggi.front().eIco, eIcona::Avviso);
    }

    // Old documents go when the wizard starts; only the wizard's own
    // documents, and never anything behind a symbolic link.
    void documentiScaduti() {
        // Removes what earlier tests left, so the listing below holds only the entries made here;
        // CartellaDocumenti is then asked again for the folder and must give a path.
        QDir(CartellaDocumenti()).removeRecursively(); // the documents of earlier tests
        const QString sCartella = CartellaDocumenti();
        QVERIFY(!sCartella.isEmpty());
        // Last written nGiorni days ago; a link itself, not what it points to.
        const auto invecchia = [](const QString& sPercorso, int nGiorni) {
            // The access time is left as it is (UTIME_OMIT) and the modification time is set
            // nGiorni * 86400 seconds back, so 31 days is 2678400 seconds.
            const struct timespec tempi[2] = {{0, UTIME_OMIT},
                                              {std::time(nullptr) - nGiorni * 86400L, 0}};
            return ::utimensat(AT_FDCWD, QFile::encodeName(sPercorso).constData(), tempi,
                               AT_SYMLINK_NOFOLLOW) == 0;
        };
        const auto crea = [&](const QString& sNome, int nGiorni) {
            const QString sPercorso = sCartella + QLatin1Char('/') + sNome;
            // Opening for writing creates an empty file, closed again when the temporary QFile is
            // destroyed.
            QFile(sPercorso).open(QIODevice::WriteOnly);
            return invecchia(sPercorso, nGiorni);
        };
        // Of the entries made, only this one is expected to go. Stampario-recent differs from it
        // by age, 29 days against 31; lungo12 has seven characters after the dash; a.c-de has six
        // that include a dot and a dash; appunti lacks the prefix.
        QVERIFY(crea(QStringLiteral("Stampario-aB3xZ9.docx"), 31));
        QVERIFY(crea(QStringLiteral("Stampario-recent.docx"), 29));
        QVERIFY(crea(QStringLiteral("Stampario-lungo12.docx"), 60));
        QVERIFY(crea(QStringLiteral("Stampario-a.c-de.docx"), 60));
        QVERIFY(crea(QStringLiteral("appunti.docx"), 60));
        // A folder and a symbolic link under matching names, both aged 60 days, must also stay,
        // and the file outside the folder that the link points to must survive.
        QVERIFY(QDir(sCartella).mkdir(QStringLiteral("Stampario-cartel.docx")));
        QVERIFY(invecchia(sCartella + QStringLiteral("/Stampario-cartel.docx"), 60));
        const QString sFuori = CartellaRadiceTest() + QStringLiteral("/fuori.docx");
        QFile(sFuori).open(QIODevice::WriteOnly);
        QVERIFY(invecchia(sFuori, 60));
        QVERIFY(QFile::link(sFuori, sCartella + QStringLiteral("/Stampario-legame.docx")));
        QVERIFY(invecchia(sCartella + QStringLiteral("/Stampario-legame.docx"), 60));

        RimuoviDocumentiScaduti();

        QStringList rimasti =
            QDir(sCartella).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        rimasti.sort();
        QCOMPARE(rimasti, (QStringList{"Stampario-a.c-de.docx", "Stampario-cartel.docx",
                                       "Stampario-legame.docx", "Stampario-lungo12.docx",
                                       "Stampario-recent.docx", "appunti.docx"}));
        QVERIFY(QFile::exists(sFuori));
        QDir(sCartella).removeRecursively();
    }

    // The end page offers a PDF copy when LibreOffice is installed: saved
    // where the user says, or a message saying why not.
    void salvaComePdf() {
        SessioneNelProgramma(3);
        frmMain w;
        QVERIFY(Avvia(w));
        Avanti(w);
        QTest::mouseClick(Formato(w)->picFormat[0], Qt::LeftButton);
        Avanti(w);
        Avanti(w);
        Avanti(w);
        QTRY_COMPARE(w.CurrentStep(), 7);
        auto* pFine = static_cast<ucsFine*>(w.Pagina(7));
        // The button is offered only when ProgrammaLibreOffice finds the program; without it the
        // rest cannot run, so the test is skipped.
        if (ProgrammaLibreOffice().isEmpty()) {
            QVERIFY(!pFine->cmdPdf->isVisible());
            QSKIP("LibreOffice is not installed");
        }
        QVERIFY(pFine->cmdPdf->isVisible());
        QCOMPARE(pFine->cmdPdf->text(), QStringLiteral("Salva come PDF..."));

        const QString sPdf = CartellaRadiceTest() + QStringLiteral("/fine.pdf");
        // The queued path is what the scripted save dialog answers with.
        mPiattaforma->file.enqueue(sPdf);
        pFine->cmdPdf->setFocus();
        // Space presses the focused button.
        QTest::keyClick(pFine->cmdPdf, Qt::Key_Space);
        QCOMPARE(mPiattaforma->dialoghi.back().sEstensione, QStringLiteral("pdf"));
        // The dialog opens on a folder that is there.
        QVERIFY(QDir(mPiattaforma->dialoghi.back().sCartella).exists());
        // The keys go on where they were, not nowhere.
        QCOMPARE(w.focusWidget(), pFine->cmdPdf);
        QFile f(sPdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file starts with the bytes %PDF-.
        QVERIFY(f.read(5) == "%PDF-");
        QVERIFY(mPiattaforma->messaggi.isEmpty());
        // After a save the end page's label also names the PDF, and the buttons are unchanged.
        QVERIFY(pFine->lbDocumento->text().contains(sPdf));
        QCOMPARE(Bottoni(w), QStringLiteral("010"));

        const QString sAltrove = CartellaRadiceTest() + QStringLiteral("/non/esiste/fine.pdf");
        // A path in a folder that does not exist makes the save fail: no file, one error message,
        // and focus stays on the button.
        mPiattaforma->file.enqueue(sAltrove);
        pFine->cmdPdf->click();
        QVERIFY(!QFile::exists(sAltrove));
        QCOMPARE(mPiattaforma->messaggi.size(), 1);
        QCOMPARE(w.focusWidget(), pFine->cmdPdf);
        QVERIFY2(mPiattaforma->messaggi.front().sTesto.startsWith(
                     QStringLiteral("Impossibile salvare il documento come PDF: ")),
                 qPrintable(mPiattaforma->messaggi.front().sTesto));
        QCOMPARE(Bottoni(w), QStringLiteral("010"));

        // The dialog cancelled: nothing happens.
        pFine->cmdPdf->click();
        // The count stays at the one message from the failed save.
        QCOMPARE(mPiattaforma->messaggi.size(), 1);

        // Without LibreOffice the button is not offered.
        const QByteArray path = qgetenv("PATH");
        // With PATH pointing nowhere, Enter re-runs the page's set-up and no longer finds
        // LibreOffice; PATH is restored at once for the tests that follow.
        qputenv("PATH", "/nessuna/cartella");
        pFine->Enter();
        qputenv("PATH", path);
        QVERIFY(!pFine->cmdPdf->isVisible());
    }

    // The trainer's hand-off is removed once read; a test saved anywhere
    // else, even under a hand-off's name, stays.
    void consegnaRimossaDopoLaLettura_data() {
        QTest::addColumn<QString>("sCaso");
        QTest::addColumn<bool>("bRimossa");
        QTest::newRow("consegna del programma") << "consegna" << true;
        QTest::newRow("test registrato") << "registrato" << false;
        QTest::newRow("nome di consegna altrove") << "altrove" << false;
    }
    void consegnaRimossaDopoLaLettura() {
        QFETCH(QString, sCaso);
        QFETCH(bool, bRimossa);
        const QString sSessione = PreparaSessione(QStringLiteral("consegna"), QuesitiGenerati(3));
        QString sPercorso;
        if (sCaso == QLatin1String("consegna")) {
            // NuovoFileConsegna gives a fresh hand-off path; the file there is removed so
            // QFile::copy, which does not overwrite, can put the session in its place.
            sPercorso = NuovoFileConsegna();
            QVERIFY(!sPercorso.isEmpty());
            QVERIFY(QFile::remove(sPercorso));
        } else {
            // The other two cases use the test root: a saved test, and a name in the hand-off form
            // that lies outside where hand-offs are made.
            sPercorso = CartellaRadiceTest() + (sCaso == QLatin1String("registrato")
                                                    ? QStringLiteral("/registrato.test")
                                                    : QStringLiteral("/qvprint-abc123.tmp"));
            QFile::remove(sPercorso);
        }
        QVERIFY(QFile::copy(sSessione, sPercorso));
        frmMain w;
        QVERIFY(Avvia(w, QStringLiteral("*") + sPercorso));
        QCOMPARE(ModGlobalStampario::oStampario->Quesiti().Count(), 3);
        // The file is gone only in the hand-off case, and only after its 3 questions were read.
        QCOMPARE(!QFileInfo::exists(sPercorso), bRimossa);
        QVERIFY(mPiattaforma->messaggi.isEmpty());
    }

    // A session the wizard cannot use ends it with a message.
    void sessioneInutilizzabile_data() {
        QTest::addColumn<QString>("sRiga");
        QTest::addColumn<QString>("sFrammento");
        // An absolute path that does not exist; the message must name the file.
        QTest::newRow("file mancante") << "*/non/esiste.tmp"
                                       << "esiste.tmp";
        // No asterisk, so the bare name is completed to the program folder, where senzabanca.tmp
        // names a bank altra.dat that the message must name.
        QTest::newRow("banca mancante") << "senzabanca.tmp"
                                        << "altra.dat";
        for (const SessioneOstile& s : SessioniOstili()) {
            // Each hostile session is written to ostile.tmp in the program folder before its run.
            QTest::newRow(s.sNome) << QStringLiteral("*ostile.tmp") << s.sFrammento;
        }
    }
    void sessioneInutilizzabile() {
        QFETCH(QString, sRiga);
        QFETCH(QString, sFrammento);
        PreparaSessione(QStringLiteral("vuota"), QuesitiGenerati(3));
        // Written on every row, though only the senzabanca.tmp row reads it.
        ScriviSessioneCodici(ProgramFolder() / "senzabanca.tmp", "altra.dat", "1;");
        // Looks up the hostile session whose name is the current row's tag; for the two fixed rows
        // none matches and nothing is written.
        const auto pOstile =
            std::find_if(mOstili.cbegin(), mOstili.cend(), [](const SessioneOstile& s) {
                return qstrcmp(s.sNome, QTest::currentDataTag()) == 0;
            });
        if (pOstile != mOstili.cend()) {
            QFile f(QFile::decodeName((ProgramFolder() / "ostile.tmp").c_str()));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pOstile->contenuto);
        }
        frmMain w;
        // Form_Load accepts the line; the failure comes while loading, after show.
        QVERIFY(w.Form_Load(sRiga));
        w.show();
        // The wizard ends itself: QTRY_VERIFY waits until Chiusura reports it closed, then the
        // window must be hidden with one error message and no document opened.
        QTRY_VERIFY(w.Chiusura());
        QVERIFY(!w.isVisible());
        QCOMPARE(mPiattaforma->messaggi.size(), 1);
        QVERIFY(mPiattaforma->messaggi.front().sTesto.contains(sFrammento));
        QCOMPARE(mPiattaforma->messaggi.front().eIco, eIcona::Errore);
        QCOMPARE(mPiattaforma->messaggi.front().sTitolo, QStringLiteral("Attenzione!"));
        QVERIFY(mPiattaforma->documentiAperti.isEmpty());
    }

private:
    // Created in init and destroyed in cleanup, once per test.
    std::unique_ptr<PiattaformaScriptata> mPiattaforma;
    // A copy of the hostile sessions held by the test, so sessioneInutilizzabile can find a row's
    // contents by its data tag.
    const QList<SessioneOstile> mOstili = SessioniOstili();
};

QUIVARO_TEST_MAIN(TestWizard)
#include "test_wizard.moc"
