// The wizard's reading of a session: which questions, from which bank, and
// the sessions and banks it refuses.
#include "AiutiStampa.h"
#include "CartellaDati.h"
#include "ProgramFolder.h"

namespace {

// Lists the codes of the loaded questions in the order the stamper holds them, so one QCOMPARE
// checks both which questions were taken and their order.
QList<int> Codici(const CStampario& s) {
    QList<int> codici;
    for (const QuesitoPtr& q : s.Quesiti()) {
        codici.append(q->Codice);
    }
    return codici;
}

// Truncate matters because a path such as codici.tmp is rewritten for each data row; without it a
// shorter row would keep the tail of a longer earlier one.
void Scrivi(const QString& sPercorso, const QByteArray& dati) {
    QFile f(sPercorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

} // namespace

class TestSessione : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test. Sessions that name banca.dat are read against the bank of 15
    // generated questions set up here, so codes such as 12 fit in it while 99 is refused as
    // absent; mSessione keeps the session's path for quesitiDellaBanca.
    void initTestCase() {
        mSessione = PreparaSessione(QStringLiteral("programma"), QuesitiGenerati(15));
    }

    void codiciInOrdine_data() {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QList<int>>("attesi");
        QTest::newRow("in ordine di test, zeri davanti")
            << QByteArray("quivaronet ATA3 SaveFile\r\nx|3| banca.dat |0\r\n0\r\n"
                          "12;7;009;\r\n000\r\n111\r\n")
            << QList<int>{12, 7, 9};
        QTest::newRow("righe chiuse da LF")
            << QByteArray("quivaronet ATA3 SaveFile\nx|3|banca.dat\n0\n"
                          "3;1;2;\n")
            << QList<int>{3, 1, 2};
        // The position and the answers are not the printer's business.
        QTest::newRow("righe 3, 5 e 6 ignorate")
            << QByteArray("quivaronet ATA3 SaveFile\r\nx|3|banca.dat\r\nabc\r\n"
                          "5;4;\r\n8.0\r\n;x\r\n")
            << QList<int>{5, 4};
    }
    void codiciInOrdine() {
        QFETCH(QByteArray, contenuto);
        QFETCH(QList<int>, attesi);
        const QString sPercorso = CartellaRadiceTest() + QStringLiteral("/codici.tmp");
        Scrivi(sPercorso, contenuto);
        CStampario s;
        s.CaricaQuesitiDaSessione(sPercorso, false);
        QCOMPARE(Codici(s), attesi);
        // Every row expects 4 answers whatever its later lines hold, so none of the lines after
        // the codes changes this count.
        QCOMPARE(s.NumRisposte(), 4);
    }

    // The questions are the bank's own, answers in bank order unless shuffled.
    void quesitiDellaBanca() {
        CStampario s;
        s.CaricaQuesitiDaSessione(mSessione, false);
        QCOMPARE(s.Quesiti().Count(), 15);
        // Item counts from 1, as the single-question load in
        // bancaDellUtentePrimaDiQuellaDelProgramma reads with Item(1); this is the fourth
        // question.
        const QuesitoPtr q = s.Quesiti().Item(4);
        QCOMPARE(q->IDGazzetta, 104);
        QCOMPARE(q->VisualRisposta(1), std::string("GIUSTA 4.1"));
        // The expected value is 4 * 3 % 4 + 1 = 12 % 4 + 1 = 1, which agrees with the first answer
        // shown being the correct one while answers keep bank order.
        QCOMPARE(q->RispostaCorretta, 4 * 3 % 4 + 1);
        QVERIFY(q->Argomento());
    }

    // Sessions and banks that cannot be used end the load with a reason,
    // and never read a file outside the program folder.
    void rifiutati_data() {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("frammento");
        // Builds a session of a header, a second line of the form x|0|bank|0, a third line of 0
        // and the codes, so each row varies only the bank name or the codes.
        const auto sessione = [](const QByteArray& sBanca, const QByteArray& sCodici = "1;2;") {
            return "quivaronet ATA3 SaveFile\r\nx|0|" + sBanca + "|0\r\n0\r\n" + sCodici + "\r\n";
        };
        QTest::newRow("banca in un'altra cartella")
            << sessione("../altra/banca.dat") << QStringLiteral("\"../altra/banca.dat\"");
        QTest::newRow("percorso assoluto")
            << sessione("/etc/passwd") << QStringLiteral("/etc/passwd");
        QTest::newRow("barra rovescia") << sessione("..\\banca.dat") << QStringLiteral("banca.dat");
        QTest::newRow("cartella superiore") << sessione("..") << QStringLiteral("\"..\"");
        // Two spaces are trimmed to an empty name, which the message shows as "".
        QTest::newRow("nome vuoto") << sessione("  ") << QStringLiteral("\"\"");
        QTest::newRow("banca mancante") << sessione("manca.dat") << QStringLiteral("manca.dat");
        // 99 lies outside the 15 questions of the bank prepared in initTestCase.
        QTest::newRow("codice assente") << sessione("banca.dat", "1;99;") << QStringLiteral("99");
        QTest::newRow("codice ripetuto")
            << sessione("banca.dat", "2;3;2;") << QStringLiteral("due volte");
        QTest::newRow("riga dei codici mancante")
            << QByteArray("quivaronet ATA3 SaveFile\r\nx|0|banca.dat|0\r\n0\r\n")
            << QStringLiteral("incompleto");
        QTest::newRow("nome della banca mancante")
            << QByteArray("quivaronet ATA3 SaveFile\r\nx|0\r\n0\r\n1;\r\n")
            << QStringLiteral("banca dati");
        // The same hostile sessions feed test_wizard's sessioneInutilizzabile, so each must be
        // refused both by the loader here and by the wizard there.
        for (const SessioneOstile& s : SessioniOstili()) {
            QTest::newRow(s.sNome) << s.contenuto << s.sFrammento;
        }
    }
    void rifiutati() {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, frammento);
        // A valid bank beside the program folder that a path could reach.
        QDir(CartellaRadiceTest()).mkpath(QStringLiteral("altra"));
        // With a readable bank at altra/banca.dat, the "../altra/banca.dat" row fails by the path
        // rule and not because the file is absent. QFile::copy does not overwrite, so rows after
        // the first leave this copy as it is.
        QFile::copy(QFile::decodeName(ProgramFolder().c_str()) + QStringLiteral("/banca.dat"),
                    CartellaRadiceTest() + QStringLiteral("/altra/banca.dat"));
        const QString sPercorso = CartellaRadiceTest() + QStringLiteral("/rifiutata.tmp");
        Scrivi(sPercorso, contenuto);
        CStampario s;
        try {
            s.CaricaQuesitiDaSessione(sPercorso, true);
            // Reached only if the load returns without throwing.
            QFAIL("the session was accepted");
        } catch (const ErroreSessione& e) {
            QVERIFY2(e.Testo().contains(frammento), qPrintable(e.Testo()));
        }
        // A load that throws leaves no questions behind, even in rows such as codice assente where
        // a valid code 1 comes before the bad one.
        QCOMPARE(s.Quesiti().Count(), 0);
    }

    // A bank of the same name in the user's data folder is the one printed
    // from, as the trainer uses it.
    void bancaDellUtentePrimaDiQuellaDelProgramma() {
        const std::filesystem::path personale = CartellaDatiUtente() / "banca.dat";
        std::filesystem::create_directories(personale.parent_path());
        std::vector<QuesitoChiaro> quesiti = QuesitiGenerati(3);
        // Index 1 is the second generated question, the one the session picks with code 2.
        quesiti[1].sTesto = "Domanda della banca personale";
        ScriviBanca(personale, ArgomentiGenerati(), quesiti);
        const QString sPercorso = CartellaRadiceTest() + QStringLiteral("/personale.tmp");
        ScriviSessioneCodici(sPercorso.toStdString(), "banca.dat", "2;");
        CStampario s;
        s.CaricaQuesitiDaSessione(sPercorso, false);
        // The personal bank is removed before the checks, since a failing QCOMPARE returns at once
        // and would otherwise leave it to shadow the program's bank in later tests.
        std::filesystem::remove(personale);
        QCOMPARE(s.Quesiti().Count(), 1);
        QCOMPARE(QString::fromStdString(s.Quesiti().Item(1)->VisualDescrizione()),
                 QStringLiteral("Domanda della banca personale"));
    }

    void sessioneIlleggibile() {
        CStampario s;
        const QString sPercorso = CartellaRadiceTest() + QStringLiteral("/non-esiste.tmp");
        try {
            s.CaricaQuesitiDaSessione(sPercorso, false);
            QFAIL("a missing session was accepted");
        } catch (const ErroreSessione& e) {
            // The message names the file that could not be read.
            QVERIFY2(e.Testo().contains(QStringLiteral("non-esiste.tmp")), qPrintable(e.Testo()));
        }
    }

private:
    QString mSessione;
};

QUIVARO_TEST_MAIN(TestSessione)
#include "test_sessione.moc"
