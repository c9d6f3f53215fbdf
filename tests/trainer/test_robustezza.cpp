// The trainer under hostile conditions: a full disk, a folder without write
// rights, a save or a run killed half way, statistics files of odd lengths,
// hostile banks and hostile session files. Some cases run this program again
// as a child process (QUIVARO_ROBUST_FIGLIO names the child's job).
#include "AmbienteTest.h"
#include "BancaDiProva.h"
#include "Finestre.h"
#include "LimiteFile.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "ModelloStatistiche.h"
#include "PiattaformaScriptata.h"
#include "RecordDiProva.h"
#include "Sessione.h"
#include "TestInterrotto.h"
#include "frmMain.h"
#include "frmMessage.h"
#include "frmStart.h"
#include "frmStatistiche.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

using namespace ModGlobal;

namespace {

const QString kBanca = QStringLiteral("robusta.dat");
const char* const kVariabileFiglio = "QUIVARO_ROBUST_FIGLIO";
const QString kErroreRegistrazione =
    QStringLiteral("Errore inaspettato nella registrazione della sessione: ");
const QString kErroreCaricamento =
    QStringLiteral("Errore inaspettato nel caricamento della sessione: ");

// The shared state of a test on the bank in the program folder, in bank
// order with the answers as in the bank (every correct answer is A).
void ImpostaStato(const QString& sBanca = kBanca) {
    sFileBanca = sBanca;
    sFileConcorso = sBanca;
    sTitoloConcorso = QStringLiteral("Prova");
    nArgomento = 0;
    nOrdine = -1;
    nNumeroQuesiti = 0;
    nNumeroIniziale = 1;
    bNonMischiare = true;
    bRegistraErrate = true;
    bMinuscole = false;
    nOre = 0;
    nMinuti = 0;
    nRipresa = -1;
    nRipresaEsatte = 0;
}

// The fifteen questions of the test bank, answers A to D, every correct one A.
QString PreparaCartella(const QString& sNome = QStringLiteral("programma")) {
    const QString sCartella = NuovaCartellaProgramma(sNome);
    ScriviFileDiProva(sCartella + '/' + kBanca, TestoBanca(kArgomentiDiProva, kDomandeDiProva));
    return sCartella;
}

// Every file under a folder (hidden ones too) with its bytes.
std::map<QString, QByteArray> Istantanea(const QString& sCartella) {
    std::map<QString, QByteArray> file;
    QDirIterator it(sCartella, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString s = it.next();
        file[s] = LeggiFileDiProva(s);
    }
    return file;
}

QStringList NomiFile(const QString& sCartella) {
    return QDir(sCartella).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void ChiudiFinestre() {
    for (int nGiro = 0; nGiro < 5; ++nGiro) {
        bool bAperte = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                bAperte = true;
                w->close();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!bAperte) {
            break;
        }
    }
}

template <typename T> T* Finestra() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) {
            return f;
        }
    }
    return nullptr;
}

// Closes every answer-outcome message as soon as it shows.
class ChiudiEsiti : public QObject {
public:
    ChiudiEsiti() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* m = qobject_cast<frmMessage*>(QApplication::activeModalWidget())) {
                ++nVisti;
                m->accept();
            }
        });
        m_timer.start();
    }
    int nVisti = 0;

private:
    QTimer m_timer;
};

// This program again as a child doing sLavoro.
class Figlio {
public:
    Figlio(const QString& sLavoro, const QStringList& argomenti) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVariabileFiglio), sLavoro);
        env.insert(QStringLiteral("QUIVARO_PROGRAM_DIR"),
                   QString::fromStdString(ProgramFolder().string()));
        m_processo.setProcessEnvironment(env);
        m_processo.setProcessChannelMode(QProcess::SeparateChannels);
        m_processo.start(QCoreApplication::applicationFilePath(), argomenti);
        m_processo.waitForStarted(30000);
    }
    ~Figlio() {
        if (m_processo.state() != QProcess::NotRunning) {
            Uccidi();
        }
    }
    // The next line the child prints; empty when it ends or takes too long.
    QByteArray Riga(int nMs = 120000) {
        QElapsedTimer t;
        t.start();
        while (!m_processo.canReadLine()) {
            if (m_processo.state() == QProcess::NotRunning ||
                !m_processo.waitForReadyRead(
                    static_cast<int>(std::max<qint64>(1, nMs - t.elapsed())))) {
                if (!m_processo.canReadLine()) {
                    qWarning() << "child:" << m_processo.readAllStandardError().right(4000);
                    return {};
                }
            }
        }
        return m_processo.readLine().trimmed();
    }
    void Uccidi() {
        ::kill(static_cast<pid_t>(m_processo.processId()), SIGKILL);
        m_processo.waitForFinished(30000);
    }
    bool Finito(int nMs = 60000) { return m_processo.waitForFinished(nMs); }
    int CodiceUscita() const { return m_processo.exitCode(); }

private:
    QProcess m_processo;
};

// Two tests of different sizes and answers: a save is whole when the file is
// exactly one of them (the date of the settings line aside).
QuesitiPtr TestDiProva(int nQuesiti, int nPasso, char cData) {
    auto q = std::make_shared<cQuesiti>();
    for (int i = 0; i < nQuesiti; ++i) {
        const QuesitoPtr o = q->Add(1 + (i * nPasso) % 20011);
        o->RispostaCorretta = 1 + i % 4;
        o->RispostaData = cData == '0' ? 0 : 1 + (i + cData) % 4;
    }
    return q;
}
const QuesitiPtr& TestA() {
    static const QuesitiPtr q = TestDiProva(3000, 7, '1');
    return q;
}
const QuesitiPtr& TestB() {
    static const QuesitiPtr q = TestDiProva(5000, 13, '2');
    return q;
}

// The lines 3 to 6 a save of oTest at nPosizione writes.
QByteArray CodaAttesa(const QuesitiPtr& oTest, int nPosizione) {
    QByteArray b = QByteArray::number(nPosizione) + "\r\n";
    for (const QuesitoPtr& q : *oTest) {
        b += QByteArray::number(q->Codice) + ';';
    }
    b += "\r\n" + QByteArray::fromStdString(oTest->RisposteDate()) + "\r\n" +
         QByteArray::fromStdString(oTest->RisposteCorrette()) + "\r\n";
    return b;
}

// 'A' or 'B' for a whole save of one of the two tests, '?' for anything else.
char TipoSalvataggio(const QByteArray& dati) {
    static const QRegularExpression kIntestazione(
        QStringLiteral("^quivaronet ATA3 SaveFile\r\n[^\r\n|]*\\|0\\|robusta\\.dat\\|-1\\|0\\|"
                       "True\\|True\\|0\\|0\\|1\r\n"));
    const auto m = kIntestazione.match(QString::fromLatin1(dati));
    if (!m.hasMatch()) {
        return '?';
    }
    const QByteArray coda = dati.mid(m.capturedLength());
    if (coda == CodaAttesa(TestA(), 7)) {
        return 'A';
    }
    if (coda == CodaAttesa(TestB(), 9)) {
        return 'B';
    }
    return '?';
}

// --- the child's jobs --------------------------------------------------------

// Saves the two tests in turn, for ever; says "pronto" after the first round.
int FiglioSalva(const QString& sPercorso) {
    ImpostaStato();
    PiattaformaScriptata piattaforma;
    bool bDetto = false;
    for (;;) {
        oQuesitiTest = TestA();
        RegistraSessione(sPercorso, 7);
        oQuesitiTest = TestB();
        RegistraSessione(sPercorso, 9);
        if (!bDetto) {
            bDetto = true;
            std::printf("pronto\n");
            std::fflush(stdout);
        }
    }
}

// Saves the test once with the rights of "nobody" when run as root, and
// prints the messages shown.
int FiglioSalvaSenzaDiritti(const QString& sPercorso) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::printf("setuid non riuscito\n");
        std::fflush(stdout);
        std::_Exit(3);
    }
    ImpostaStato();
    oQuesitiTest = TestA();
    PiattaformaScriptata piattaforma;
    const bool bRiuscito = RegistraSessione(sPercorso, 7);
    std::printf("%s\n", bRiuscito ? "riuscito" : "fallito");
    for (const MessaggioVisto& m : piattaforma.messaggi) {
        std::printf("%s|%d|%s\n", m.sTesto.toUtf8().constData(), static_cast<int>(m.eIco),
                    m.sTitolo.toUtf8().constData());
    }
    std::fflush(stdout);
    std::_Exit(0);
}

// Builds a test on the bank of the program folder, answers the first question
// right, closes its outcome message, answers the second wrong and says
// "esito" while that message is on screen.
int FiglioQuiz(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    PiattaformaScriptata piattaforma;
    ImpostaStato();
    ModFunzioni::CostruisciTest();
    MostraFrmMain();
    frmMain* f = Finestra<frmMain>();
    if (!f || f->QuesitoCorrente() != 1) {
        std::_Exit(4);
    }
    int nEsiti = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&nEsiti] {
        auto* m = qobject_cast<frmMessage*>(QApplication::activeModalWidget());
        if (!m || !m->isVisible()) {
            return;
        }
        if (++nEsiti == 1) {
            m->accept();
        } else if (nEsiti == 2) {
            std::printf("esito\n");
            std::fflush(stdout);
        }
    });
    timer.start();
    QTest::keyClick(f, Qt::Key_A); // right
    QTest::keyClick(f, Qt::Key_C); // wrong; waits in the message until killed
    std::_Exit(5);
}

int LavoroDelFiglio(const QString& sLavoro, int argc, char** argv) {
    if (sLavoro == QLatin1String("salva") && argc > 1) {
        return FiglioSalva(QString::fromLocal8Bit(argv[1]));
    }
    if (sLavoro == QLatin1String("senzadiritti") && argc > 1) {
        return FiglioSalvaSenzaDiritti(QString::fromLocal8Bit(argv[1]));
    }
    if (sLavoro == QLatin1String("quiz")) {
        return FiglioQuiz(argc, argv);
    }
    return 2;
}

} // namespace

class TestRobustezza : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() {
        ChiudiFinestre();
        // A test left open here would be asked about by the next case's start.
        RimuoviTestInterrotto();
        oQuesitiTest.reset();
        oDocumento.reset();
        oRecordBase.reset();
    }

    // A save that finds the disk full shows the message and leaves the
    // earlier session file as it was, with no temporary file beside it.
    void salvataggioSuDiscoPieno() {
        const QString sCartella = PreparaCartella();
        ImpostaStato();
        ModFunzioni::CostruisciTest();
        PiattaformaScriptata piattaforma;
        const QString sFile = sCartella + "/sospeso.test";
        QVERIFY(RegistraSessione(sFile, 3));
        const QByteArray prima = LeggiFileDiProva(sFile);
        const QStringList nomiPrima = NomiFile(sCartella);

        oQuesitiTest->Item(1)->RispostaData = 2;
        bool bRiuscito = true;
        {
            LimiteFile limite(static_cast<rlim_t>(prima.size() / 2));
            bRiuscito = RegistraSessione(sFile, 4);
        }
        QVERIFY(!bRiuscito);
        QCOMPARE(piattaforma.Testi(), QStringList{kErroreRegistrazione + "File too large."});
        QCOMPARE(piattaforma.messaggi.at(0).eIco, eIcona::Errore);
        QCOMPARE(piattaforma.messaggi.at(0).sTitolo, QStringLiteral("Quivaronet"));
        QCOMPARE(LeggiFileDiProva(sFile), prima);
        QCOMPARE(NomiFile(sCartella), nomiPrima);
    }

    // A save into a folder without write rights (as a user without them, even
    // when the tests run as root) shows the message; the earlier file stays.
    void salvataggioInCartellaSenzaDiritti() {
        QTemporaryDir radice(QStringLiteral("/tmp/quivaro-robusta-XXXXXX"));
        QVERIFY(radice.isValid());
        const QString sCartella = radice.filePath(QStringLiteral("sessioni"));
        QVERIFY(QDir().mkpath(sCartella));
        const QString sFile = sCartella + "/sospeso.test";
        ScriviFileDiProva(sFile, "quivaronet ATA3 SaveFile\r\nsessione precedente\r\n");
        const auto tutti = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                           QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        QFile::setPermissions(radice.path(), tutti | QFileDevice::WriteOwner);
        QFile::setPermissions(sCartella, tutti);
        QFile::setPermissions(sFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther);

        Figlio figlio(QStringLiteral("senzadiritti"), {sFile});
        QCOMPARE(figlio.Riga(), QByteArray("fallito"));
        QCOMPARE(QString::fromUtf8(figlio.Riga()),
                 kErroreRegistrazione + "Permission denied.|" +
                     QString::number(static_cast<int>(eIcona::Errore)) + "|Quivaronet");
        QVERIFY(figlio.Finito());
        QFile::setPermissions(sCartella, tutti | QFileDevice::WriteOwner);
        QCOMPARE(LeggiFileDiProva(sFile),
                 QByteArray("quivaronet ATA3 SaveFile\r\nsessione precedente\r\n"));
        QCOMPARE(NomiFile(sCartella), QStringList{"sospeso.test"});
    }

    // A save killed at random moments leaves the earlier or the new session
    // file whole, never a mix of the two.
    void salvataggioUccisoAMeta() {
        const QString sCartella = PreparaCartella();
        const QString sFile = sCartella + "/sospeso.test";
        QElapsedTimer ciclo;
        ciclo.start();
        ImpostaStato();
        for (const auto& [oTest, nPos] : {std::pair{TestA(), 7}, std::pair{TestB(), 9}}) {
            oQuesitiTest = oTest;
            QVERIFY(RegistraSessione(sFile, nPos));
        }
        const qint64 nCicloUs = std::max<qint64>(200, ciclo.nsecsElapsed() / 1000);
        QCOMPARE(TipoSalvataggio(LeggiFileDiProva(sFile)), 'B');

        std::map<char, int> esiti;
        constexpr int kVolte = 25;
        for (int i = 0; i < kVolte; ++i) {
            Figlio figlio(QStringLiteral("salva"), {sFile});
            QCOMPARE(figlio.Riga(), QByteArray("pronto"));
            ::usleep(static_cast<useconds_t>(QRandomGenerator::global()->bounded(3 * nCicloUs)));
            figlio.Uccidi();
            const char cTipo = TipoSalvataggio(LeggiFileDiProva(sFile));
            QVERIFY2(cTipo != '?', qPrintable(QStringLiteral("kill %1 left a mixed file").arg(i)));
            ++esiti[cTipo];
        }
        qInfo("kills: %d left the first test, %d the second", esiti['A'], esiti['B']);
    }

    // The answers of a run are in the statistics file and the log the moment
    // the outcome message shows: a run killed there has lost nothing.
    void risposteSulDiscoAllEsito() {
        const QString sCartella = PreparaCartella();
        ScriviFileDiProva(sCartella + '/' + kBanca + ".rec",
                          FileStatistiche(15, {{2, {5, 3, 4, 1, 1}}}));
        Figlio figlio(QStringLiteral("quiz"), {});
        QCOMPARE(figlio.Riga(), QByteArray("esito"));
        figlio.Uccidi();

        const QByteArray rec = LeggiFileDiProva(sCartella + '/' + kBanca + ".rec");
        QCOMPARE(rec.size(), 15 * 20);
        QCOMPARE(rec.mid(0, 20), Record({1, 0, 1, 0, 0}));
        QCOMPARE(rec.mid(20, 20), Record({6, 3, 4, 2, 2}));
        QCOMPARE(rec.mid(40), QByteArray(13 * 20, '\0'));
        const QList<QByteArray> log = LeggiFileDiProva(sCartella + "/robusta.log").split('\n');
        QCOMPARE(log.size(), 3);
        QVERIFY(log.at(0).startsWith("DOM:") && log.at(0).endsWith("|1|1\r"));
        QVERIFY(log.at(1).startsWith("DOM:") && log.at(1).endsWith("|2|0\r"));
    }

    // Statistics files of odd lengths: bytes missing read as zeros, records
    // beyond the bank are left alone, and only the records counted change.
    void statisticheDiLunghezzaStrana_data() {
        QTest::addColumn<QByteArray>("rec");
        const QByteArray pieno = FileStatistiche(15, {{1, {3, 7, 2, 1, 2}}, {2, {9, 0, 9, 0, 0}}});
        QTest::newRow("vuoto") << QByteArray();
        QTest::newRow("un byte") << QByteArray(1, '\x05');
        QTest::newRow("tronco a meta del primo record") << pieno.left(11);
        QTest::newRow("tronco a meta del secondo record") << pieno.left(33);
        QTest::newRow("lunghezza dispari") << pieno.left(7 * 20 + 9);
        QTest::newRow("piu lungo della banca")
            << pieno + FileStatistiche(40, {{40, {1, 1, 1, 1, 1}}}) + QByteArray(3, '\x7f');
    }
    void statisticheDiLunghezzaStrana() {
        QFETCH(QByteArray, rec);
        const QString sCartella = PreparaCartella();
        const QString sRec = sCartella + '/' + kBanca + ".rec";
        ScriviFileDiProva(sRec, rec);
        ImpostaStato();
        PiattaformaScriptata piattaforma;

        // The statistics window lists what the bytes say.
        {
            auto finestra = std::make_unique<frmStatistiche>();
            finestra->CaricaElenco();
            const cModelloStatistiche& m = finestra->Modello();
            QCOMPARE(m.rowCount(), 13); // the annulled questions are not listed
            std::map<int, int> codici;  // official number -> code
            for (std::size_t c = 0; c < kDomandeDiProva.size(); ++c) {
                codici[kDomandeDiProva[c].nIDGazzetta] = static_cast<int>(c) + 1;
            }
            for (int r = 0; r < m.rowCount(); ++r) {
                const int nCodice = codici.at(m.Cella(r, kColCodice).trimmed().toInt());
                QByteArray atteso = rec.mid((nCodice - 1) * 20, 20);
                atteso.append(QByteArray(20 - atteso.size(), '\0'));
                const auto Intero = [&atteso](int k) {
                    return QString::number(qFromLittleEndian<qint32>(atteso.constData() + 4 * k));
                };
                QCOMPARE(m.Cella(r, kColVisualizzate).trimmed(), Intero(0));
                QCOMPARE(m.Cella(r, kColEsatte).trimmed(), Intero(2));
                QCOMPARE(m.Cella(r, kColSbagliate).trimmed(), Intero(3));
            }
        }
        QCOMPARE(LeggiFileDiProva(sRec), rec);

        // A run: the first question is shown and answered wrong.
        ModFunzioni::CostruisciTest();
        ChiudiEsiti esiti;
        MostraFrmMain();
        frmMain* f = Finestra<frmMain>();
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_B);
        QCOMPARE(esiti.nVisti, 1);
        QCOMPARE(f->QuesitoCorrente(), 2);
        ChiudiFinestre();

        QByteArray atteso = rec;
        const auto Conta = [&atteso](int nCodice, const std::function<void(cRecordSpec&)>& fn) {
            // The record as it stands, zeros where the file ends before it.
            std::array<char, 20> b{};
            const QByteArray parte = atteso.mid((nCodice - 1) * 20, 20);
            std::copy(parte.cbegin(), parte.cend(), b.begin());
            const auto Campo = [&b](int nPosizione) {
                qint32 n = 0;
                std::memcpy(&n, b.data() + nPosizione, sizeof n);
                return qFromLittleEndian(n);
            };
            cRecordSpec r{Campo(0), Campo(4), Campo(8), Campo(12), Campo(16)};
            fn(r);
            if (atteso.size() < nCodice * 20) {
                atteso.append(QByteArray(nCodice * 20 - atteso.size(), '\0'));
            }
            atteso.replace((nCodice - 1) * 20, 20, Record(r));
        };
        Conta(1, [](cRecordSpec& r) {
            ++r.nVisualizzate;
            ++r.nSbagliate;
            r.bnUltimoEsito = 2;
        });
        Conta(2, [](cRecordSpec& r) { ++r.nVisualizzate; });
        QCOMPARE(LeggiFileDiProva(sRec), atteso);
    }

    // Banks that are garbage, empty or made of megabyte lines: the set-up
    // screen and the builder give their message, or the run works; the bank
    // and the statistics file are never written to.
    void bancheOstili_data() {
        QTest::addColumn<QByteArray>("banca");
        QTest::addColumn<bool>("bQuesiti");
        QByteArray spazzatura(1 << 20, '\0');
        QRandomGenerator gen(99);
        for (char& c : spazzatura) {
            c = static_cast<char>(gen.generate() & 0xFF);
        }
        QTest::newRow("vuota") << QByteArray() << false;
        QTest::newRow("spazzatura") << spazzatura << false;
        QTest::newRow("solo argomenti lunghi")
            << "AM:" + QByteArray(1 << 18, 'a') + "\r\nAM:b" << false;
        QTest::newRow("righe di megabyte")
            << "AM:" + QByteArray(1 << 18, 'T') + "\r\nAM:Due\r\nQI:1,1,1,1\r\nQD:" +
                   QByteArray::fromStdString(CodificaTesto(std::string(1 << 20, 'x') + " y")) +
                   "\r\nR1:" + QByteArray::fromStdString(CodificaTesto(std::string(1 << 19, 'z'))) +
                   "\r\nR2:b\r\nQI:2,2,1,1\r\nQD:" + QByteArray(3 << 20, '-') + "\r\n"
            << true;
    }
    void bancheOstili() {
        QFETCH(QByteArray, banca);
        QFETCH(bool, bQuesiti);
        const QString sCartella = NuovaCartellaProgramma(QStringLiteral("ostile"));
        ScriviFileDiProva(sCartella + '/' + kBanca, banca);
        ScriviFileDiProva(sCartella + '/' + kBanca + ".rec", QByteArray(40, '\0'));
        ImpostaStato();
        AzzeraImpostazioniTest();
        PiattaformaScriptata piattaforma;

        MostraFrmStart();
        frmStart* s = Finestra<frmStart>();
        QVERIFY(s);
        const auto prima = Istantanea(sCartella);
        QTest::mouseClick(s->cmdInizia, Qt::LeftButton);
        QTest::qWait(50);
        if (bQuesiti) {
            frmMain* f = Finestra<frmMain>();
            QVERIFY(f);
            QVERIFY(f->QuesitoCorrente() >= 1);
            QVERIFY(piattaforma.Testi().isEmpty());
        } else {
            QVERIFY(!Finestra<frmMain>());
            QCOMPARE(piattaforma.Testi(),
                     QStringList{"Nessun quesito trovato per i filtri impostati!"});
        }
        ChiudiFinestre();
        const auto dopo = Istantanea(sCartella);
        QCOMPARE(dopo.at(sCartella + '/' + kBanca), banca);
        if (!bQuesiti) {
            QCOMPARE(dopo.at(sCartella + '/' + kBanca + ".rec"), QByteArray(40, '\0'));
        }
        // Besides the activity log, nothing else was written.
        for (const auto& [sNome, dati] : dopo) {
            if (!sNome.endsWith(QLatin1String(".log")) && !sNome.endsWith(QLatin1String(".rec"))) {
                QVERIFY2(prima.count(sNome) && prima.at(sNome) == dati, qPrintable(sNome));
            }
        }
    }

    // Hostile session files: each gives its message, or the reader's silent
    // skip; reading one writes nothing, and a test that loads runs.
    void sessioniOstili_data() {
        QTest::addColumn<QByteArray>("sessione");
        QTest::addColumn<QString>("sMessaggio"); // empty: loads
        QTest::addColumn<QList<int>>("codici");  // of the resumed test
        const QByteArray kTesta = "quivaronet ATA3 SaveFile\r\n01/01/2024 10:00:00|0|robusta.dat|";
        const QString kNessuno = QStringLiteral("Nessun quesito trovato per i filtri impostati!");

        QTest::newRow("codici inesistenti")
            << kTesta + "-1|0|True|True|0|0|1\r\n2\r\n99;100000;-5;abc;;2;2;7\r\n00000000\r\n"
                        "11111111\r\n"
            << QString() << QList<int>{2, 7};
        QTest::newRow("solo codici inesistenti")
            << kTesta + "-1|0|True|True|0|0|1\r\n1\r\n0;16;2147483647;-2147483648;\r\n0\r\n1\r\n"
            << kNessuno << QList<int>{};
        QTest::newRow("risposte di due cifre")
            << kTesta + "-1|0|True|True|0|0|1\r\n1\r\n1;2;3;\r\n102030\r\n101010\r\n"
            << QString() << QList<int>{1, 2, 3};
        QTest::newRow("risposte oltre le lettere")
            << kTesta + "-1|0|True|True|0|0|1\r\n1\r\n1;2;\r\n79\r\n11\r\n"
            << QString() << QList<int>{1, 2};
        QTest::newRow("corretta oltre le lettere")
            << kTesta + "-1|0|True|True|0|0|1\r\n1\r\n1;2;\r\n30\r\n91\r\n"
            << kErroreCaricamento + "Indice risposta fuori intervallo: 9." << QList<int>{};
        QTest::newRow("lettere al posto delle cifre")
            << kTesta + "-1|0|True|True|0|0|1\r\n1\r\n1;2;\r\nAB\r\n11\r\n"
            << kErroreCaricamento + "Carattere non valido nella stringa delle risposte."
            << QList<int>{};
        QTest::newRow("posizione enorme")
            << kTesta + "-1|0|True|True|0|0|1\r\n2147483647\r\n1;2;3;\r\n100\r\n111\r\n"
            << QString() << QList<int>{1, 2, 3};
        QTest::newRow("posizione negativa")
            << kTesta + "-1|0|True|True|0|0|1\r\n-2147483647\r\n1;2;3;\r\n000\r\n111\r\n"
            << QString() << QList<int>{1, 2, 3};
        QTest::newRow("posizione oltre 32 bit")
            << kTesta + "-1|0|True|True|0|0|1\r\n99999999999\r\n1;2;\r\n00\r\n11\r\n"
            << kErroreCaricamento + "Tipo non corrispondente." << QList<int>{};
        QTest::newRow("numero di quesiti negativo")
            << kTesta + "-1|-2147483648|True|True|0|0|1\r\n1\r\n1;2;\r\n00\r\n11\r\n"
            << kNessuno << QList<int>{};
        QTest::newRow("argomento enorme")
            << QByteArray("quivaronet ATA3 SaveFile\r\nx|2147483647|robusta.dat|-1|0|True|True\r\n"
                          "1\r\n1;2;\r\n00\r\n11\r\n")
            << kNessuno << QList<int>{};
        QTest::newRow("campi mancanti")
            << QByteArray("quivaronet ATA3 SaveFile\r\nx|0|robusta.dat\r\n1\r\n1;\r\n0\r\n1\r\n")
            << kErroreCaricamento + "Indice non compreso nell'intervallo." << QList<int>{};
        QTest::newRow("righe mancanti")
            << kTesta + "-1|0|True|True|0|0|1\r\n1\r\n1;2;\r\n"
            << kErroreCaricamento + "Input oltre la fine del file." << QList<int>{};
        QTest::newRow("vecchio formato con codice inesistente")
            << QByteArray("__qv_dummyATA3 SaveFile\r\nrobusta.dat\r\n0\r\n1\r\n1;2;99;\r\n000\r\n"
                          "111\r\n")
            << kErroreCaricamento + "Il quesito 99 non è nella banca dati." << QList<int>{};
        QTest::newRow("vuoto") << QByteArray()
                               << kErroreCaricamento + "Input oltre la fine del file."
                               << QList<int>{};
        QTest::newRow("spazzatura")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
            << QStringLiteral("Il file selezionato non è una sessione creata con questo programma!")
            << QList<int>{};
        QTest::newRow("un milione di codici")
            << kTesta + "-1|0|True|True|0|0|1\r\n1\r\n" + QByteArray(1000000, ';') + "3;\r\n" +
                   QByteArray(1000001, '0') + "\r\n" + QByteArray(1000001, '1') + "\r\n"
            << kNessuno << QList<int>{};
    }
    void sessioniOstili() {
        QFETCH(QByteArray, sessione);
        QFETCH(QString, sMessaggio);
        QFETCH(QList<int>, codici);
        const QString sCartella = PreparaCartella();
        ScriviFileDiProva(sCartella + '/' + kBanca + ".rec", FileStatistiche(15, {}));
        const QString sFile = sCartella + "/ostile.test";
        ScriviFileDiProva(sFile, sessione);
        ImpostaStato();
        PiattaformaScriptata piattaforma;
        const auto prima = Istantanea(sCartella);

        const bool bCaricato = CaricaSessione(sFile, nullptr, {});
        QCOMPARE(Istantanea(sCartella) == prima, true);
        QCOMPARE(bCaricato, sMessaggio.isEmpty());
        QCOMPARE(piattaforma.Testi(),
                 sMessaggio.isEmpty() ? QStringList() : QStringList{sMessaggio});
        if (!bCaricato) {
            return;
        }
        QList<int> caricati;
        for (const QuesitoPtr& q : *oQuesitiTest) {
            caricati.append(q->Codice);
        }
        QCOMPARE(caricati, codici);

        // The quiz window takes the resumed test, whatever its position.
        ChiudiEsiti esiti;
        MostraFrmMain();
        if (frmMain* f = Finestra<frmMain>()) {
            QVERIFY(f->QuesitoCorrente() >= 1 && f->QuesitoCorrente() <= codici.size());
        } else {
            QVERIFY(piattaforma.Testi().last().startsWith(QLatin1String("  TEST COMPLETATO!")));
        }
    }
};

int main(int argc, char** argv) {
    if (const char* pLavoro = std::getenv(kVariabileFiglio)) {
        return LavoroDelFiglio(QString::fromLatin1(pLavoro), argc, argv);
    }
    PreparaAmbienteTest();
    QApplication app(argc, argv);
    TestRobustezza test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_robustezza.moc"
