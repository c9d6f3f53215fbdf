// The running test kept in the user's data folder: written after every answer
// and put-off, one file for each bank, offered by the set-up screen, removed
// when the test ends or is saved; and the real trainer killed after its fifth
// answer, whose test the next start resumes at the sixth question.
#include "CartellaDati.h"
#include "DesktopVirtuale.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "PiattaformaScriptata.h"
#include "frmStart.h"
#include "test_frmmain_banca.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

#include <csignal>
#include <functional>
#include <memory>

namespace {

DesktopVirtuale* g_pDesktop = nullptr;
QString g_sDisplay; // the private X display, empty when it did not start
QString g_sMotivo;  // why it did not

QString Interrotto(const QString& sBanca) {
    return QFile::decodeName(PercorsoTestInterrotto(sBanca.toStdString()).c_str());
}

QList<QByteArray> Righe(const QString& sPercorso) {
    QList<QByteArray> righe = LeggiFile(sPercorso).split('\n');
    for (QByteArray& r : righe) {
        if (r.endsWith('\r')) {
            r.chop(1);
        }
    }
    return righe;
}

QString AvvisoAtteso(const QString& sPercorso) {
    return QStringLiteral("Un test interrotto il ") +
           QString::fromLatin1(Righe(sPercorso).value(1).split('|').value(0)) +
           QStringLiteral(" può essere ripreso con \"Carica un test in sospeso\".");
}

// n questions of one topic, the answer A right for the odd ones.
void PreparaBanca(const QString& sBanca, int nQuesiti) {
    std::vector<QuesitoProva> quesiti;
    for (int n = 1; n <= nQuesiti; ++n) {
        quesiti.push_back({100 + n,
                           1,
                           1,
                           n % 2 == 1 ? 1 : 2,
                           QStringLiteral("Domanda %1?").arg(n),
                           {QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre"),
                            QStringLiteral("quattro")}});
    }
    ScriviFile(NelProgramma(sBanca), BancaProva({QStringLiteral("Argomento")}, 4, quesiti));
}

frmStart* SchermataIniziale(const QString& sBanca) {
    // A quiz window closed brings a set-up screen back: none stays behind.
    ChiudiFinestre();
    ChiudiFinestre();
    // As after the competition choice: the screen sets the bank in use.
    ModGlobal::sFileBanca.clear();
    ModGlobal::sFileConcorso = sBanca;
    ModGlobal::sTitoloConcorso = QStringLiteral("Prova");
    MostraFrmStart();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<frmStart*>(w); s && s->isVisible()) {
            return s;
        }
    }
    return nullptr;
}

// A new test of the bank in its quiz window, as the set-up screen starts it.
frmMain* NuovoTest(const QString& sBanca) {
    PreparaTest(sBanca);
    MostraFrmMain();
    return FinestraQuiz();
}

// Resumes the bank's interrupted test from the set-up screen.
frmMain* Riprendi(const QString& sBanca, PiattaformaScriptata& piattaforma) {
    frmStart* s = SchermataIniziale(sBanca);
    if (!s) {
        return nullptr;
    }
    piattaforma.file.enqueue(Interrotto(sBanca));
    QTest::mouseClick(s->cmdCarica, Qt::LeftButton);
    QTest::qWait(1);
    return FinestraQuiz();
}

bool Attendi(const std::function<bool()>& fnCondizione, int nMillisecondi = 30000) {
    QElapsedTimer t;
    t.start();
    while (!fnCondizione()) {
        if (t.elapsed() > nMillisecondi) {
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

// xdotool on the private display; its standard output.
QString XDoTool(const QStringList& argomenti) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), g_sDisplay);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), argomenti);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The windows whose title is exactly sTitolo (no character of a regular
// expression in it), with their widths.
QList<QPair<QString, int>> Finestre(const QString& sTitolo) {
    QList<QPair<QString, int>> finestre;
    const QString sElenco =
        XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), QLatin1Char('^') + sTitolo + QLatin1Char('$')});
    for (const QString& sId : sElenco.split('\n', Qt::SkipEmptyParts)) {
        const QString sGeometria =
            XDoTool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), sId});
        const auto m = QRegularExpression(QStringLiteral("WIDTH=(\\d+)")).match(sGeometria);
        finestre.append({sId, m.hasMatch() ? m.captured(1).toInt() : 0});
    }
    return finestre;
}

int RisposteNelLog(const QString& sLog) {
    int n = 0;
    for (const QByteArray& r : Righe(sLog)) {
        n += r.count('|') == 2 ? 1 : 0;
    }
    return n;
}

} // namespace

class TestInterrotto : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { AzzeraImpostazioniTest(); }
    void cleanup() {
        ChiudiFinestre();
        QDir(QFile::decodeName(CartellaDatiUtente().c_str())).removeRecursively();
    }

    // Each answer and put-off rewrites the bank's file; another bank has its
    // own; closing the window keeps it; the set-up screen names it and its
    // dialog opens on it; the resumed test, once finished or saved, removes it.
    void unFilePerBancaFinoAllaFineDelTest() {
        NuovaCartellaProgramma(QStringLiteral("interrotto"));
        PreparaBanca(QStringLiteral("aa.dat"), 3);
        PreparaBanca(QStringLiteral("at.dat"), 2);
        const QString sAA = Interrotto(QStringLiteral("aa.dat"));
        const QString sAT = Interrotto(QStringLiteral("at.dat"));
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;

        frmMain* f = NuovoTest(QStringLiteral("aa.dat"));
        QVERIFY(f);
        QVERIFY(!QFile::exists(sAA));
        QTest::keyClick(f, Qt::Key_A); // right
        QCOMPARE(Righe(sAA).mid(2, 4), QList<QByteArray>({"1", "1;2;3;", "100", "121"}));
        QTest::keyClick(f, Qt::Key_F3); // question 2 put off: question 3 on screen
        QCOMPARE(Righe(sAA).mid(2, 3), QList<QByteArray>({"3", "1;2;3;", "100"}));
        ChiudiFinestre();
        QVERIFY(QFile::exists(sAA));

        PreparaTest(QStringLiteral("at.dat"));
        const QByteArray primoAA = LeggiFile(sAA);
        MostraFrmMain();
        f = FinestraQuiz();
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_B); // wrong
        QCOMPARE(Righe(sAT).value(4), QByteArray("20"));
        QCOMPARE(LeggiFile(sAA), primoAA);
        ChiudiFinestre();

        frmStart* s = SchermataIniziale(QStringLiteral("aa.dat"));
        QVERIFY(s);
        QCOMPARE(s->Label11->text(), AvvisoAtteso(sAA));
        QVERIFY(QRegularExpression(QStringLiteral("^Un test interrotto il \\d\\d/\\d\\d/\\d{4} "
                                                  "\\d\\d:\\d\\d:\\d\\d può"))
                    .match(s->Label11->text())
                    .hasMatch());
        // No key reaches the notice: a screen reader says it with the topic
        // list, where the keyboard starts, after the plan, and with the
        // button that resumes the test.
        QCOMPARE(s->lstArgomenti->accessibleDescription(),
                 s->lbPiano->text() + QStringLiteral(". ") + s->Label11->text());
        QCOMPARE(s->cmdCarica->accessibleDescription(), s->Label11->text());
        ChiudiFinestre();
        f = Riprendi(QStringLiteral("aa.dat"), piattaforma);
        QVERIFY(f);
        QCOMPARE(piattaforma.dialoghi.constLast().sCartella,
                 QFile::decodeName(CartellaDatiUtente().c_str()));
        QCOMPARE(piattaforma.dialoghi.constLast().sNomeIniziale,
                 QStringLiteral("aa-interrotto.test"));
        QCOMPARE(TestoDi(f, QStringLiteral("lbContaRisposte")),
                 QStringLiteral("Risposte esatte: 1 su 2  (50%)"));
        QTest::keyClick(f, Qt::Key_A);
        QVERIFY(QFile::exists(sAA));
        QTest::keyClick(f, Qt::Key_A); // the last: the test is over
        QVERIFY(!QFile::exists(sAA));
        QVERIFY(piattaforma.Testi().constLast().contains(QStringLiteral("TEST COMPLETATO")));
        ChiudiFinestre();

        // Without a file the screen keeps its usual notice and the dialog its folder.
        s = SchermataIniziale(QStringLiteral("aa.dat"));
        QVERIFY(s);
        QVERIFY(!s->Label11->text().startsWith(QStringLiteral("Un test interrotto il ")));
        QCOMPARE(s->cmdCarica->accessibleDescription(), QString());
        ChiudiFinestre();

        f = Riprendi(QStringLiteral("at.dat"), piattaforma);
        QVERIFY(f);
        const QString sSalvato = NelProgramma(QStringLiteral("mio.test"));
        piattaforma.file.enqueue(sSalvato);
        QTest::mouseClick(Controllo<QWidget>(f, QStringLiteral("cmdSalva")), Qt::LeftButton);
        QVERIFY(QFile::exists(sSalvato));
        QVERIFY(!QFile::exists(sAT));
    }

    // Another test takes the interrupted one's place only when the user says
    // so: a new test and a loaded saved test ask first (No the default);
    // loading the interrupted test itself asks nothing.
    void unAltroTestChiedePrimaDiPrendereIlPosto() {
        NuovaCartellaProgramma(QStringLiteral("interrotto"));
        PreparaBanca(QStringLiteral("aa.dat"), 3);
        const QString sAA = Interrotto(QStringLiteral("aa.dat"));
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;
        frmMain* f = NuovoTest(QStringLiteral("aa.dat"));
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_A);
        const QString sSalvato = NelProgramma(QStringLiteral("salvato.test"));
        piattaforma.file.enqueue(sSalvato);
        QTest::mouseClick(Controllo<QWidget>(f, QStringLiteral("cmdSalva")), Qt::LeftButton);
        ChiudiFinestre();
        f = NuovoTest(QStringLiteral("aa.dat"));
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_A);
        ChiudiFinestre();
        const QByteArray interrotto = LeggiFile(sAA);
        QVERIFY(!interrotto.isEmpty());
        const QString sDomanda =
            QStringLiteral("Il test interrotto il ") +
            QString::fromLatin1(Righe(sAA).value(1).split('|').value(0)) +
            QStringLiteral(" non potrà più essere ripreso: al suo posto verrà conservato il test "
                           "che si sta per iniziare.\r\n\r\nContinuare?");

        frmStart* s = SchermataIniziale(QStringLiteral("aa.dat"));
        QVERIFY(s);
        piattaforma.messaggi.clear();
        QTest::mouseClick(s->cmdInizia, Qt::LeftButton);
        QCOMPARE(piattaforma.Testi(), QStringList{sDomanda});
        QCOMPARE(piattaforma.messaggi.at(0).ePredefinito, eRisposta::No);
        QVERIFY(!FinestraQuiz());
        piattaforma.file.enqueue(sSalvato);
        QTest::mouseClick(s->cmdCarica, Qt::LeftButton);
        QCOMPARE(piattaforma.Testi(), QStringList({sDomanda, sDomanda}));
        QVERIFY(!FinestraQuiz());
        QCOMPARE(LeggiFile(sAA), interrotto);

        piattaforma.risposte.enqueue(eRisposta::Si);
        QTest::mouseClick(s->cmdInizia, Qt::LeftButton);
        QTest::qWait(1);
        QVERIFY(FinestraQuiz());
        ChiudiFinestre();
        piattaforma.messaggi.clear();
        f = Riprendi(QStringLiteral("aa.dat"), piattaforma);
        QVERIFY(f);
        QVERIFY(piattaforma.Testi().isEmpty());
    }

    // The real trainer on a private desktop, driven by keys, killed with
    // SIGKILL once its fifth answer is in; the next start offers the test
    // and resumes it at the sixth question with the score of five answers.
    void uccisoDopoLaQuintaRisposta() {
        if (g_sDisplay.isEmpty()) {
            if (g_pDesktop->EsitoSenzaDesktop(g_sMotivo) == kTestSaltato) {
                QSKIP(qPrintable(g_sMotivo));
            }
            QFAIL(qPrintable(g_sMotivo));
        }
        const QString sCartella = NuovaCartellaProgramma(QStringLiteral("ucciso"));
        PreparaBanca(QStringLiteral("ata3_aa.dat"), 10);
        SaveSetting(QStringLiteral("CodConcorso"), QStringLiteral("AA"));
        const QString sLog = sCartella + QStringLiteral("/ata3_aa.log");
        const QString sFile = Interrotto(QStringLiteral("ata3_aa.dat"));

        QProcess trainer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), g_sDisplay);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QUIVARO_PROGRAM_DIR"), sCartella);
        trainer.setProcessEnvironment(env);
        trainer.setProcessChannelMode(QProcess::ForwardedChannels);
        trainer.start(QStringLiteral(QUIVARO_BIN_DIR "/Quivaro_ATA"), {});
        QVERIFY(trainer.waitForStarted());
        const auto Chiudi = qScopeGuard([&trainer] {
            trainer.kill();
            trainer.waitForFinished(10000);
        });

        // The competition remembered is chosen with Enter.
        QList<QPair<QString, int>> finestre;
        QVERIFY(Attendi([&] {
            return !(finestre = Finestre(QStringLiteral("Selezione del concorso"))).isEmpty();
        }));
        XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), finestre[0].first});
        XDoTool({QStringLiteral("key"), QStringLiteral("Return")});

        // "> INIZIA NUOVO TEST <", at its place in twips on the set-up screen.
        const QString sTitolo =
            QStringLiteral("Quivaronet - Seconda posizione economica ATA - ATA - Assistenti "
                           "Amministrativi");
        QVERIFY(Attendi([&] { return !(finestre = Finestre(sTitolo)).isEmpty(); }));
        const double dScala = finestre[0].second / 10890.0;
        XDoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), finestre[0].first,
                 QString::number(qRound((5340 + 2895 / 2) * dScala)),
                 QString::number(qRound((4140 + 495 / 2) * dScala)), QStringLiteral("click"),
                 QStringLiteral("1")});

        // The quiz window fills the screen.
        QString sQuiz;
        QVERIFY(Attendi([&] {
            for (const auto& [sId, nLarghezza] : Finestre(sTitolo)) {
                if (nLarghezza >= 1000) {
                    sQuiz = sId;
                }
            }
            return !sQuiz.isEmpty();
        }));
        for (int n = 1; n <= 5; ++n) {
            XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), sQuiz});
            XDoTool({QStringLiteral("key"), QStringLiteral("a")});
            QVERIFY2(Attendi([&] { return RisposteNelLog(sLog) == n; }),
                     qPrintable(QStringLiteral("risposta %1").arg(n)));
            if (n == 5) {
                break;
            }
            QVERIFY(Attendi([&] {
                return !(finestre = Finestre(QStringLiteral("Esito risposta"))).isEmpty();
            }));
            XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), finestre[0].first});
            XDoTool({QStringLiteral("key"), QStringLiteral("Return")});
            QVERIFY(Attendi([&] { return Finestre(QStringLiteral("Esito risposta")).isEmpty(); }));
        }
        QVERIFY(Attendi([&] { return Righe(sFile).value(4).count('0') == 5; }));
        ::kill(static_cast<pid_t>(trainer.processId()), SIGKILL);
        QVERIFY(trainer.waitForFinished(10000));
        QCOMPARE(trainer.exitStatus(), QProcess::CrashExit);

        int nEsatte = 0;
        for (const QByteArray& r : Righe(sLog)) {
            nEsatte += r.count('|') == 2 && r.endsWith("|1") ? 1 : 0;
        }
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;
        frmStart* s = SchermataIniziale(QStringLiteral("ata3_aa.dat"));
        QVERIFY(s);
        QCOMPARE(s->Label11->text(), AvvisoAtteso(sFile));
        ChiudiFinestre();
        frmMain* f = Riprendi(QStringLiteral("ata3_aa.dat"), piattaforma);
        QVERIFY(f);
        QCOMPARE(piattaforma.dialoghi.constLast().sNomeIniziale,
                 QStringLiteral("ata3_aa-interrotto.test"));
        QVERIFY(TestoDi(f, QStringLiteral("lbNumero"))
                    .startsWith(QStringLiteral("Quesito n.6 su 10 totali")));
        QCOMPARE(TestoDi(f, QStringLiteral("lbContaRisposte")),
                 QStringLiteral("Risposte esatte: %1 su 5  (%2%)").arg(nEsatte).arg(nEsatte * 20));
    }
};

int main(int argc, char** argv) {
    PreparaAmbienteTest();
    // The trainer killed runs on a private desktop; the windows of this
    // program stay headless.
    DesktopVirtuale desktop;
    g_pDesktop = &desktop;
    if (desktop.Avvia(g_sMotivo)) {
        g_sDisplay = qEnvironmentVariable("DISPLAY");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PreparaDesktop();
    TestInterrotto test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_interrotto.moc"
