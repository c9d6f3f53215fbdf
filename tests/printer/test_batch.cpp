// Batch printing from the command line, without windows.
#include "AiutiStampa.h"
#include "ConversionePdf.h"
#include "ProgramFolder.h"
#include "StampaBatch.h"

#include <QDir>
#include <QFileInfo>

// Drives EseguiBatch in-process and, at the end, the built StamparioATA executable, checking exit
// codes and which files appear.
class TestBatch : public QObject {
    Q_OBJECT

private slots:
    // One session over four generated questions and one output path serve every test. Each test
    // removes the output first, so that its existence reflects only that run.
    void initTestCase() {
        mSessione = PreparaSessione(QStringLiteral("programma"), QuesitiGenerati(4));
        mUscita = CartellaRadiceTest() + QStringLiteral("/batch.docx");
    }

    // Batch mode is recognised by --output. A path prefixed with "*" is the wizard's way of naming
    // a session, and an empty command line is not batch either.
    void riconosciuta() {
        QVERIFY(RigaComandoBatch({QStringLiteral("--output"), QStringLiteral("x.docx")}));
        QVERIFY(!RigaComandoBatch({QStringLiteral("*/tmp/qvprint.tmp")}));
        QVERIFY(!RigaComandoBatch({}));
    }

    // Exit codes are 2 for a malformed command line (no --output, unknown layout, zero or two
    // sessions, unknown option), 3 for a session that cannot be read, 4 for an output folder that
    // does not exist, and 0 for success.
    void codiciDiUscita_data() {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("nCodice");
        QTest::newRow("senza --output") << QStringList{"--layout", "righe", "SESSIONE"} << 2;
        QTest::newRow("formato sconosciuto")
            << QStringList{"--output", "OUT", "--layout", "tabella", "SESSIONE"} << 2;
        QTest::newRow("senza sessione") << QStringList{"--output", "OUT", "--layout", "righe"} << 2;
        QTest::newRow("due sessioni")
            << QStringList{"--output", "OUT", "--layout", "righe", "SESSIONE", "SESSIONE"} << 2;
        QTest::newRow("opzione sconosciuta")
            << QStringList{"--output", "OUT", "--layout", "righe", "--pdf", "SESSIONE"} << 2;
        QTest::newRow("sessione mancante")
            << QStringList{"--output", "OUT", "--layout", "righe", "/non/esiste.tmp"} << 3;
        QTest::newRow("cartella di uscita mancante")
            << QStringList{"--output", "/non/esiste/x.docx", "--layout", "righe", "SESSIONE"} << 4;
        QTest::newRow("righe") << QStringList{"--output", "OUT", "--layout", "righe", "SESSIONE"}
                               << 0;
        QTest::newRow("colonne, senza dettagli, mescolate")
            << QStringList{"--output",       "OUT",         "--layout",  "colonne",
                           "--no-argomenti", "--no-codici", "--shuffle", "SESSIONE"}
            << 0;
    }
    void codiciDiUscita() {
        QFETCH(QStringList, argomenti);
        QFETCH(int, nCodice);
        QFile::remove(mUscita);
        // SESSIONE and OUT are placeholders in the table, swapped here for the real paths.
        argomenti.replaceInStrings(QStringLiteral("SESSIONE"), mSessione);
        argomenti.replaceInStrings(QStringLiteral("OUT"), mUscita);
        QCOMPARE(EseguiBatch(argomenti), nCodice);
        // The document exists exactly when the exit code is 0, so a failing run leaves no partial
        // file behind.
        QCOMPARE(QFileInfo::exists(mUscita), nCodice == 0);
    }

    // Only the two kinds of document it writes: Word bytes under another
    // name would open as garbage.
    void estensioniRifiutate_data() {
        QTest::addColumn<QString>("sNome");
        QTest::addColumn<int>("nCodice");
        // Only the final suffix counts, and it is compared without regard to case: ".docx.bak" is
        // refused while ".DOCX" is accepted.
        QTest::newRow(".odt") << "uscita.odt" << 2;
        QTest::newRow(".txt") << "uscita.txt" << 2;
        QTest::newRow("senza estensione") << "uscita" << 2;
        QTest::newRow(".docx.bak") << "uscita.docx.bak" << 2;
        QTest::newRow(".DOCX") << "uscita.DOCX" << 0;
    }
    void estensioniRifiutate() {
        QFETCH(QString, sNome);
        QFETCH(int, nCodice);
        const QString sUscita = CartellaRadiceTest() + QStringLiteral("/estensioni/") + sNome;
        // A fresh, empty folder per row, so that its emptiness afterwards tells whether anything
        // was written.
        QDir(QFileInfo(sUscita).path()).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(sUscita).path()));
        QCOMPARE(EseguiBatch({QStringLiteral("--output"), sUscita, QStringLiteral("--layout"),
                              QStringLiteral("righe"), mSessione}),
                 nCodice);
        QCOMPARE(QDir(QFileInfo(sUscita).path()).isEmpty(), nCodice != 0);
    }

    // A session that is not whole is refused: no document, a failing exit.
    void sessioniOstili_data() {
        QTest::addColumn<QByteArray>("contenuto");
        // Only the bytes of each hostile session are used here; the reason fragment is not checked
        // in batch mode.
        for (const SessioneOstile& s : SessioniOstili()) {
            QTest::newRow(s.sNome) << s.contenuto;
        }
    }
    void sessioniOstili() {
        QFETCH(QByteArray, contenuto);
        // The same file is truncated and rewritten for every row.
        const QString sSessione = CartellaRadiceTest() + QStringLiteral("/ostile.tmp");
        QFile f(sSessione);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenuto);
        f.close();
        QFile::remove(mUscita);
        // Every malformed session ends with 3, the same code as a missing session.
        QCOMPARE(EseguiBatch({QStringLiteral("--output"), mUscita, QStringLiteral("--layout"),
                              QStringLiteral("righe"), sSessione}),
                 3);
        QVERIFY(!QFileInfo::exists(mUscita));
    }

    void opzioniNelDocumento() {
        QCOMPARE(
            EseguiBatch({QStringLiteral("--output"), mUscita, QStringLiteral("--layout"),
                         QStringLiteral("colonne"), QStringLiteral("--no-argomenti"), mSessione}),
            0);
        const QJsonArray corpo = LeggiDocx(mUscita).value(QStringLiteral("corpo")).toArray();
        // The second body element holds the column layout's table. Its second row, second cell is
        // question 1 followed by official number 101 (100 + 1 in QuesitiGenerati), because codes
        // stay on.
        const QJsonArray righe = corpo[1].toObject().value(QStringLiteral("righe")).toArray();
        QCOMPARE(TestiRiga(righe[1].toArray())[1],
                 QStringLiteral("Testo della domanda 1?  (n.101)"));
    }

    // An output ending in ".pdf" is converted by LibreOffice; without it,
    // one line naming the package to install, status 4 and no file.
    void pdf() {
        const QString sPdf = CartellaRadiceTest() + QStringLiteral("/pdf_batch.pdf");
        const QStringList argomenti{QStringLiteral("--output"), sPdf, QStringLiteral("--layout"),
                                    QStringLiteral("righe"), mSessione};
        const QByteArray path = qgetenv("PATH");
        // PATH points at an empty folder so that LibreOffice cannot be found. The folder is
        // created only after PATH is set, which does not matter for the lookup.
        qputenv("PATH", QFile::encodeName(CartellaRadiceTest() + QStringLiteral("/vuota")));
        QDir().mkpath(CartellaRadiceTest() + QStringLiteral("/vuota"));
        const int nSenza = EseguiBatch(argomenti);
        // PATH is restored before any check, so a failing comparison cannot leave later tests
        // without a PATH.
        qputenv("PATH", path);
        QCOMPARE(nSenza, 4);
        QVERIFY(!QFileInfo::exists(sPdf));

        // The successful conversion needs a real LibreOffice, so that half is skipped when it is
        // absent.
        if (ProgrammaLibreOffice().isEmpty()) {
            QSKIP("LibreOffice is not installed");
        }
        QCOMPARE(EseguiBatch(argomenti), 0);
        QFile f(sPdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // "%PDF-" is the fixed start of every PDF file.
        QVERIFY(f.read(5) == "%PDF-");
        // Nothing is left beside it: the document was built elsewhere.
        QCOMPARE(QDir(CartellaRadiceTest()).entryList({QStringLiteral("pdf_batch*")}),
                 QStringList{QStringLiteral("pdf_batch.pdf")});
    }

    // The program itself, started as a shell would.
    void programma() {
        const QString sProgramma = QStringLiteral(QUIVARO_BIN_DIR "/StamparioATA");
        if (!QFileInfo::exists(sProgramma)) {
            QSKIP("StamparioATA is not built");
        }
        QFile::remove(mUscita);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child process finds banca.dat through this variable, which ProgramFolder consults
        // when nothing is set explicitly.
        env.insert(QStringLiteral("QUIVARO_PROGRAM_DIR"),
                   QFile::decodeName(ProgramFolder().c_str()));
        p.setProcessEnvironment(env);
        p.start(sProgramma, {QStringLiteral("--output"), mUscita, QStringLiteral("--layout"),
                             QStringLiteral("righe"), mSessione});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QFileInfo::exists(mUscita));
        p.start(sProgramma, {QStringLiteral("--output"), mUscita, QStringLiteral("--layout"),
                             QStringLiteral("righe"), QStringLiteral("/non/esiste.tmp")});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY(p.exitCode() != 0);
        // The failure message names the session file that is missing.
        QVERIFY(p.readAllStandardError().contains("esiste.tmp"));

        // Another kind of document: refused, naming the two it writes.
        const QString sOdt = CartellaRadiceTest() + QStringLiteral("/batch.odt");
        p.start(sProgramma, {QStringLiteral("--output"), sOdt, QStringLiteral("--layout"),
                             QStringLiteral("righe"), mSessione});
        QVERIFY(p.waitForFinished(60000));
        // An unsupported extension is a command-line error, exit 2, like the other usage mistakes.
        QCOMPARE(p.exitCode(), 2);
        const QByteArray sRifiuto = p.readAllStandardError();
        QVERIFY2(sRifiuto.contains(".docx") && sRifiuto.contains(".pdf"), sRifiuto.constData());
        QVERIFY(!QFileInfo::exists(sOdt));

        // Correct answers the grid cannot letter: printed all the same, and
        // each noted, in the order of the document.
        auto quesiti = QuesitiGenerati(3);
        // With four answers, 6 and 0 both fall outside 1 to 4.
        quesiti[1].nCorretta = 6;
        quesiti[2].nCorretta = 0;
        const QString sInvalide = PreparaSessione(QStringLiteral("invalide"), quesiti);
        QProcessEnvironment envInvalide = env;
        envInvalide.insert(QStringLiteral("QUIVARO_PROGRAM_DIR"),
                           QFile::decodeName(ProgramFolder().c_str()));
        p.setProcessEnvironment(envInvalide);
        p.start(sProgramma, {QStringLiteral("--output"), mUscita, QStringLiteral("--layout"),
                             QStringLiteral("righe"), sInvalide});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // The exact stderr: one line per bad question, in document order, with their official
        // numbers 102 and 103, while the exit code stays 0.
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                 QStringLiteral("StamparioATA: quesito 2 (n.102): risposta corretta 6 fuori da 1 "
                                "a 4, stampata come \"?\" nella griglia.\n"
                                "StamparioATA: quesito 3 (n.103): risposta corretta 0 fuori da 1 "
                                "a 4, stampata come \"?\" nella griglia.\n"));
        // Restores the plain environment for the runs that follow.
        p.setProcessEnvironment(env);

        // Without LibreOffice: the message is one line naming the package.
        QProcessEnvironment senza = env;
        // A PATH naming a folder that does not exist hides LibreOffice from the child.
        senza.insert(QStringLiteral("PATH"), QStringLiteral("/nessuna/cartella"));
        p.setProcessEnvironment(senza);
        p.start(sProgramma, {QStringLiteral("--output"), CartellaRadiceTest() + "/p.pdf",
                             QStringLiteral("--layout"), QStringLiteral("righe"), mSessione});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 4);
        const QByteArray errore = p.readAllStandardError();
        // Exactly one newline means the message is a single line.
        QVERIFY2(errore.contains("libreoffice-writer-nogui") && errore.count('\n') == 1,
                 errore.constData());
        QVERIFY(!QFileInfo::exists(CartellaRadiceTest() + "/p.pdf"));
    }

private:
    QString mSessione;
    QString mUscita;
};

QUIVARO_TEST_MAIN(TestBatch)
#include "test_batch.moc"
