// Every fixed text box of the trainer's windows, each with its longest text,
// shows that text whole: with the fonts the set-up installs (and then at the
// layout's own size), and on a machine that has only DejaVu Sans (ctest runs
// this program a second time with such a fontconfig).
#include "Finestre.h"
#include "ModGlobal.h"
#include "ModalProcess.h"
#include "PiattaformaScriptata.h"
#include "TestiNeiRiquadri.h"
#include "frmModal.h"
#include "frmSelConcorso.h"
#include "frmStart.h"
#include "frmStatistiche.h"
#include "test_frmmain_banca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// The prepared bank's file name, used both to write the bank and to point the windows at it.
const QString kBanca = QStringLiteral("quiz5.dat");

// Five answers, so that the box of "E" shows.
void PreparaBanca() {
    const QString sCartella = NuovaCartellaProgramma(QStringLiteral("programma"));
    // Two questions, each with five answer texts, under two subjects.
    ScriviFile(sCartella + '/' + kBanca,
               BancaProva({QStringLiteral("Diritto amministrativo"), QStringLiteral("Contabilità")},
                          5,
                          {{11000,
                            1,
                            3,
                            5,
                            QStringLiteral("Quale atto chiude il procedimento?"),
                            {"Il decreto", "La nota", "Il verbale", "La delibera", "Il contratto"}},
                           {11001,
                            2,
                            1,
                            1,
                            QStringLiteral("Chi tiene il registro?"),
                            {"Il DSGA", "Il dirigente", "Nessuno", "Il revisore", "Il docente"}}}));
}

// Looks up a child of f by object name through Controllo; the name is read as Latin-1, and T
// defaults to QWidget.
template <typename T = QWidget> T* Figlio(QWidget* f, const char* sNome) {
    return Controllo<T>(f, QString::fromLatin1(sNome));
}

// Every text is set before the window is shown, so the check sees the window as it looks with its
// longest texts. All boxes are checked and their defects are gathered, so one failure lists every
// box that does not fit, one per line, and not only the first.
void Verifica(QWidget* pFinestra, const QList<RigaRiquadro>& righe) {
    for (const RigaRiquadro& r : righe) {
        MettiTesto(r);
    }
    pFinestra->show();
    QTest::qWait(20); // the window repaints, and the net runs before it does
    QStringList difetti;
    for (const RigaRiquadro& r : righe) {
        const QString d = DifettoRiquadro(r);
        if (!d.isEmpty()) {
            difetti << r.sNome + QStringLiteral(": ") + d;
        }
    }
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
}

// A modal process that always allows abort and does nothing when aborted. Execute only runs
// fnLavoro, which must be set first, because calling an empty std::function throws.
class Processo final : public IModalProcess {
public:
    std::function<void()> fnLavoro;
    bool AbortAllowed() const override { return true; }
    QString WindowCaption() const override { return QString(); }
    QString WindowText() const override { return QStringLiteral("Estrazione quesiti in corso..."); }
    void Execute() override { fnLavoro(); }
    void Abort() override {}
};

} // namespace

class TestTestiRiquadri : public QObject {
    Q_OBJECT

    std::unique_ptr<PiattaformaScriptata> piattaforma;

private slots:
    // Runs once for the whole program. The platform, the registered competitions and the bank on
    // disk are shared by every test.
    void initTestCase() {
        piattaforma = std::make_unique<PiattaformaScriptata>();
        ModGlobal::RegistraConcorsi();
        PreparaBanca();
        // In the run limited to DejaVu, the program checks that Liberation Sans is really absent.
        // Without that check the second run could pass on the first run's fonts.
        if (qEnvironmentVariableIsSet("QUIVARO_SOLO_DEJAVU")) {
            QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")),
                     "the fontconfig of the test still offers other families");
        }
    }

    // Closes the windows each test opened, so the next one finds only its own.
    void cleanup() { ChiudiFinestre(); }

    // Each Windows family the layouts name gets its packaged substitute.
    void caratteriSostituiti() {
        // The substitutes are checked only where they are installed. In the run limited to DejaVu
        // this test is skipped, not failed.
        if (!SostitutiInstallati()) {
            QSKIP("only DejaVu Sans on this machine");
        }
        const QList<QPair<QString, QString>> attesi = {
            {"Arial", "Liberation Sans"},
            {"Arial Black", "Liberation Sans"},
            {"Times New Roman", "Liberation Serif"},
            {"Courier New", "Liberation Mono"},
            {"Tahoma", "Liberation Sans"},
            {"MS Sans Serif", "Liberation Sans Narrow"},
            {"Verdana", "DejaVu Sans Condensed"},
        };
        for (const auto& [sWindows, sAtteso] : attesi) {
            // QFontInfo reports the family the font actually resolved to, not the one requested,
            // so this compares the substitution itself.
            QCOMPARE(QFontInfo(QFont(sWindows)).family(), sAtteso);
        }
    }

    void selezioneConcorso() {
        auto* f = new frmSelConcorso();
        Verifica(f, {{"OK", f->cmdOK, QString(), 8.25}, {"Esci", f->cmdAnnulla, QString(), 8.25}});
    }

    void schermataIniziale() {
        // The bank and the competition are both the prepared file, so the window opens on the bank
        // with five answers.
        ModGlobal::sFileBanca = kBanca;
        ModGlobal::sFileConcorso = kBanca;
        ModGlobal::sTitoloConcorso = QStringLiteral("Seconda posizione economica ATA - Prova");
        MostraFrmStart();
        frmStart* s = nullptr;
        // Keeps the last frmStart among the top-level widgets, whether visible or not.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* c = qobject_cast<frmStart*>(w)) {
                s = c;
            }
        }
        QVERIFY(s);
        // Lets the window finish appearing before its controls are changed.
        QTest::qWait(1);
        s->cbOrdine->setCurrentIndex(3); // shows the starting number
        s->ckAbilitaTempo->click();      // shows the time box
        // Each row names the box, the control, a text (empty for the control's own) and a number.
        // Some rows also give a neighbouring control.
        Verifica(s, {
                        {"Label1", s->Label1, QString(), 27.75, s->Label14},
                        {"Label14", s->Label14, QString(), 8.25},
                        {"Label6", s->Label6, QString(), 11.25},
                        {"Label8", s->Label8, QString(), 11.25},
                        {"Label7", s->Label7, QString(), 9.75},
                        {"Label9", s->Label9, QString(), 12},
                        {"Label10", s->Label10, QString(), 14.25},
                        {"Label12", s->Label12, QString(), 8.25, s->cbOrdine},
                        {"Label13", s->Label13, QString(), 8.25, s->cbNumero},
                        {"lbHdrNumeroIniziale", s->lbHdrNumeroIniziale, QString(), 8.25,
                         s->txtNumeroIniziale},
                        {"ckDontMixAnswers", s->ckDontMixAnswers, QString(), 8.25},
                        {"ckRecordBad", s->ckRecordBad, QString(), 8.25},
                        {"Label2", s->Label2, QString(), 14.25, s->picBack},
                        {"Label3", s->Label3, QString(), 8.25},
                        {"Label4", s->Label4, QString(), 8.25},
                        {"Label5", s->Label5, QString(), 12},
                        {"lbArgomenti", s->lbArgomenti, QString(), 12},
                        {"lbDataEsame", s->lbDataEsame, QString(), 8.25, s->txtDataEsame},
                        {"lbPiano", s->lbPiano,
                         QStringLiteral("Oggi: 20000 da ripassare, 20000 nuovi \u00b7 all'esame: "
                                        "100% dei quesiti ricordati"),
                         8.25},
                        {"cmdNessunaData", s->cmdNessunaData, QString(), 8.25},
                        {"cmdInizia", s->cmdInizia, QString(), 9.75},
                        {"cmdStampa", s->cmdStampa, QString(), 9.75},
                        {"cmdCarica", s->cmdCarica, QString(), 8.25},
                        {"cmdStatistiche", s->cmdStatistiche, QString(), 8.25},
                        {"cmdEsci", s->cmdEsci, QString(), 8.25},
                        {"cmdAndamento", s->cmdAndamento, QString(), 9.75},
                        {"Label11", s->Label11, QString(), 8.25},
                    });
        // The date box fits its longest text, its own "non indicata" included.
        QVERIFY2(s->txtDataEsame->sizeHint().width() <= s->txtDataEsame->width(),
                 qPrintable(QStringLiteral("txtDataEsame: %1 in %2")
                                .arg(s->txtDataEsame->sizeHint().width())
                                .arg(s->txtDataEsame->width())));
        // The notice that takes its place when the bank has an interrupted test.
        Verifica(s, {{"Label11", s->Label11,
                      QStringLiteral("Un test interrotto il 31/12/2026 23:59:59 può essere ripreso "
                                     "con \"Carica un test in sospeso\"."),
                      8.25}});
    }

    void finestraQuiz() {
        PreparaTest(kBanca);
        // Ninety-nine hours is the widest count the countdown starts from. The "100:00:00" given
        // to lbTempo below is wider still.
        ModGlobal::nOre = 99; // the countdown starts at 99:00:00
        MostraFrmMain();
        // Stops the test when the quiz window did not open, before any child is looked up.
        frmMain* f = FinestraQuiz();
        QVERIFY(f);
        QTest::qWait(1);
        // The quiz window's controls are reached by object name, so each row looks them up with
        // Figlio.
        const auto L = [f](const char* s) { return Figlio(f, s); };
        // Counts and codes use the widest values the labels are checked with, such as 99999 and
        // code 11000, the first question's code.
        Verifica(f,
                 {
                     {"Label2", L("Label2"), QString(), 12.75, L("lbNumero")},
                     {"lbNumero", L("lbNumero"),
                      QStringLiteral("Quesito n.1000 su 1100 totali - (codice 11000)"), 9.75,
                      L("lbDifficolta")},
                     {"lbDifficolta", L("lbDifficolta"), QStringLiteral("difficile"), 8.25},
                     {"lbContaRisposte", L("lbContaRisposte"),
                      QStringLiteral("Risposte esatte: 1000 su 1099  (90%)"), 9.75},
                     {"lbTempo", L("lbTempo"), QStringLiteral("100:00:00"), 18.75},
                     {"lbHdrTempo", L("lbHdrTempo"), QString(), 9.75},
                     {"Label1", L("Label1"), QString(), 9},
                     {"lbnVisual", L("lbnVisual"), QStringLiteral("99999"), 11.25},
                     {"Label4", L("Label4"), QString(), 9, L("Label6")},
                     {"lbnEsatte", L("lbnEsatte"), QStringLiteral("99999"), 11.25, L("lbnErrate")},
                     {"Label6", L("Label6"), QString(), 9},
                     {"lbnErrate", L("lbnErrate"), QStringLiteral("99999"), 11.25},
                     {"cmdRispostaCorretta", L("cmdRispostaCorretta"), QString(), 8.25},
                     {"cmdSalva", L("cmdSalva"), QString(), 8.25},
                     {"cmdRispDopo", L("cmdRispDopo"), QString(), 8.25},
                     {"lbDaRipetere", L("lbDaRipetere"),
                      QStringLiteral("Questa domanda è contrassegnata come \"ERRATA\"."), 9},
                     {"cmdAddRipetere", L("cmdAddRipetere"), QString(), 8.25},
                     {"lbLetter4", L("lbLetter4"), QString(), 33.75},
                 });
        // The ERRATA mark's other caption, in its shorter button.
        Figlio<QPushButton>(f, "cmdAddRipetere")->click();
        // The click changes the caption, so only this button is checked again, now with the
        // caption that removes the mark.
        Verifica(f, {{"cmdAddRipetere", L("cmdAddRipetere"),
                      QStringLiteral("Clicca qui per rimuoverla dalla lista"), 8.25}});
    }

    void messaggioEsito_data() {
        QTest::addColumn<int>("nCorretta");
        QTest::addColumn<int>("nData");
        // The correct answer is the fifth and the given one the first, so the message for a wrong
        // answer has to name E.
        QTest::newRow("errata, la E") << 5 << 1;
        // The given answer matches the correct one, so this row checks the message for a right
        // answer.
        QTest::newRow("esatta") << 3 << 3;
    }
    void messaggioEsito() {
        QFETCH(int, nCorretta);
        QFETCH(int, nData);
        // Built with no parent and freed on close, so closing the windows after the test also
        // deletes it.
        auto* m = new frmMessage(nullptr, nCorretta, nData);
        m->setAttribute(Qt::WA_DeleteOnClose);
        Verifica(m, {{"lbRiga1", Figlio(m, "lbRiga1"), QString(), 14.25},
                     {"lbRiga2", Figlio(m, "lbRiga2"), QString(), 8.25},
                     {"cmdOK", Figlio(m, "cmdOK"), QString(), 0}});
    }

    // The globals are set before the window is built: the prepared bank, topic 0 and the name
    // given for all topics.
    void statistiche() {
        ModGlobal::sFileBanca = kBanca;
        ModGlobal::nArgomento = 0;
        ModGlobal::sArgomento = QStringLiteral("TUTTI GLI ARGOMENTI");
        auto* f = new frmStatistiche();
        f->setAttribute(Qt::WA_DeleteOnClose);
        const auto L = [f](const char* s) { return Figlio(f, s); };
        Verifica(f, {
                        {"Label2", L("Label2"), QString(), 8.25, L("cbArgomenti")},
                        {"Label1", L("Label1"), QString(), 9},
                        {"Label4", L("Label4"), QString(), 8.25, L("Label3")},
                        {"Label3", L("Label3"), QString(), 8.25},
                        {"cmdAzzeraRispErrate", L("cmdAzzeraRispErrate"), QString(), 8.25},
                        {"cmdAzzera", L("cmdAzzera"), QString(), 8.25},
                        {"cmdChiudi", L("cmdChiudi"), QString(), 8.25},
                    });
    }

    // The progress window is visible only while the process runs, so the check happens inside the
    // work itself.
    void avanzamento() {
        Processo p;
        bool bFatto = false;
        p.fnLavoro = [&] {
            // Every visible frmModal is checked. bFatto records that at least one was found.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* f = qobject_cast<frmModal*>(w); f && f->isVisible()) {
                    Verifica(f, {{"lbText", f->lbText, QString(), 11.25},
                                 {"cmdAnnulla", f->cmdAnnulla, QString(), 0}});
                    bFatto = true;
                }
            }
        };
        EseguiProcessoModale(p);
        // Fails if the work never ran or never found a visible progress window.
        QVERIFY(bFatto);
    }
};

QUIVARO_TEST_MAIN(TestTestiRiquadri)

#include "test_testi_riquadri.moc"
