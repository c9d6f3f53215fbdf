// Session files: the writer's bytes and the reader of both layouts, with
// its refusals and failures, on a small bank of two topics.
#include "Conversioni.h"
#include "Finestre.h"
#include "ModFunzioni.h"
#include "PiattaformaScriptata.h"
#include "Sessione.h"
#include "Traduzioni.h"
#include "test_frmmain_banca.h"

#include <QFileDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeView>

#include <map>

namespace {

// Tests the session writer and reader against a five-question bank written fresh before each test,
// and also tests the Italian file dialog. init writes the bank with PreparaBanca and then gives
// the ModGlobal globals marker values with StatoIniziale. A test then writes a session file or
// calls RegistraSessione, and runs CaricaSessione with a PiattaformaScriptata alive that records
// each message shown. It then checks the globals, the question list oQuesitiTest and the recorded
// messages. kBanca names both the bank written here and the bank StatoIniziale selects, so
// sessions that name it match the current bank.
const QString kBanca = QStringLiteral("sess.dat");
// Start of every unexpected-load failure message; the tests append the reason.
const QString kErrore = QStringLiteral("Errore inaspettato nel caricamento della sessione: ");

// Codice n has answers "qn r1" to "qn r4"; the correct one is kCorretta[n].
const std::map<int, int> kCorretta = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}};

// Codes 1 and 2 go to the first topic and codes 3 to 5 to the second, which the Ripasso test
// relies on. The first field, 10 plus the code, is what the quiz window shows: for example,
// "codice 13" for code 3.
QString PreparaBanca() {
    const QString sCartella = NuovaCartellaProgramma(QStringLiteral("programma"));
    std::vector<QuesitoProva> quesiti;
    for (const auto& [nCodice, nCorretta] : kCorretta) {
        QStringList risposte;
        for (int r = 1; r <= 4; ++r) {
            risposte << QStringLiteral("q%1 r%2").arg(nCodice).arg(r);
        }
        quesiti.push_back({10 + nCodice, nCodice <= 2 ? 1 : 2, 1, nCorretta,
                           QStringLiteral("Domanda %1?").arg(nCodice), risposte});
    }
    ScriviFile(sCartella + '/' + kBanca, BancaProva({"Uno", "Due"}, 4, quesiti));
    return sCartella;
}

// The state of the set-up screen before a load, with marks that show what
// the load changed.
void StatoIniziale() {
    using namespace ModGlobal;
    // The marker values 77 for the topic and 9 for the order, and the null oQuesitiTest, are
    // checked after refusals to prove that the shared state was left alone.
    sFileBanca = kBanca;
    sFileConcorso = kBanca;
    nArgomento = 77;
    sArgomento.clear();
    nOre = 3;
    nMinuti = 4;
    nOrdine = 9;
    nNumeroQuesiti = 30;
    nNumeroIniziale = 1;
    oQuesitiTest.reset();
}

// Each call overwrites the same prova.test in the program folder.
QString FileSessione(const QByteArray& contenuto) {
    const QString sFile = NelProgramma(QStringLiteral("prova.test"));
    ScriviFile(sFile, contenuto);
    return sFile;
}

// Current layout, field order taken from the writer test: the date, topic 0, the bank, order 6,
// then sCampo4 where the writer puts nNumeroQuesiti, the two flags, hours, minutes and the first
// number. After that come one line each for the place, the codes, the given answers and the
// correct letters.
QByteArray Attuale(const QByteArray& sCampo4, const QByteArray& sPosizione,
                   const QByteArray& sCodici, const QByteArray& sDate,
                   const QByteArray& sCorrette) {
    return "quivaronet ATA3 SaveFile\r\n03/04/2024 10:00:00|0|sess.dat|6|" + sCampo4 +
           "|True|False|2|30|1\r\n" + sPosizione + "\r\n" + sCodici + "\r\n" + sDate + "\r\n" +
           sCorrette + "\r\n";
}

QList<int> Codici(const cQuesiti& q) {
    QList<int> codici;
    for (const QuesitoPtr& p : q) {
        codici << p->Codice;
    }
    return codici;
}

// Every answered question shows its bank's correct text at its correct letter.
void VerificaRisposteCorrette(const cQuesiti& q) {
    // Matches the correct letter loaded for each answered question to the bank's text, so a letter
    // that disagrees with the bank fails the test.
    for (const QuesitoPtr& p : q) {
        if (p->RispostaData != 0) {
            QCOMPARE(DaCp1252(p->VisualRisposta(p->RispostaCorretta)),
                     QStringLiteral("q%1 r%2").arg(p->Codice).arg(kCorretta.at(p->Codice)));
        }
    }
}

} // namespace

class TestSessione : public QObject {
    Q_OBJECT

private slots:
    // The file dialogs of Qt's own write dates and sizes in Italian and their
    // buttons are Italian, whatever the system's language.
    void dialogoFileInItaliano() {
        // The non-native dialog is used so that its "treeView" child can be found and its model
        // read.
        InstallaTraduzioniItaliane();
        const QString sCartella = NuovaCartellaProgramma(QStringLiteral("dialogo"));
        QFile file(sCartella + QStringLiteral("/prova.test"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'x'));
        file.close();
        const QDateTime quando(QDate(2026, 12, 13), QTime(20, 45));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is reopened before setFileTime, which needs an open file, so that the date
        // shown is fixed.
        QVERIFY(file.setFileTime(quando, QFileDevice::FileModificationTime));
        file.close();

        QFileDialog dlg(nullptr, QStringLiteral("Carica"), sCartella);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        ItalianizzaDialogoFile(dlg);
        dlg.show();
        auto* pVista = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(pVista);
        QAbstractItemModel* pModello = pVista->model();
        QModelIndex riga;
        // The file system model fills its rows in the background, so the first row is polled until
        // it exists.
        QTRY_VERIFY((riga = pModello->index(0, 0, pVista->rootIndex())).isValid());
        QCOMPARE(riga.data().toString(), QStringLiteral("prova.test"));
        const QLocale italiano(QLocale::Italian, QLocale::Italy);
        QCOMPARE(riga.siblingAtColumn(3).data().toString(),
                 italiano.toString(quando, QLocale::ShortFormat));
        QCOMPARE(riga.siblingAtColumn(1).data().toString(), italiano.formattedDataSize(2048));
        QStringList bottoni;
        for (const QPushButton* b : dlg.findChildren<QPushButton*>()) {
            bottoni << b->text();
        }
        QVERIFY2(bottoni.contains(QStringLiteral("Annulla")), qPrintable(bottoni.join(',')));
        dlg.close();
    }

    void init() {
        PreparaBanca();
        StatoIniziale();
    }

    // The writer: six lines with CR LF, every code followed by ";".
    void writerBytes() {
        using namespace ModGlobal;
        // Each value set here appears in the expected second line, in the order the writer uses.
        nArgomento = 2;
        nOrdine = 3;
        nNumeroQuesiti = 0;
        bNonMischiare = true;
        bRegistraErrate = false;
        nOre = 1;
        nMinuti = 15;
        nNumeroIniziale = 250;
        oQuesitiTest = std::make_shared<cQuesiti>();
        for (const auto& [nCodice, nData, nCorretta] :
             {std::tuple{5, 2, 2}, std::tuple{3, 0, 4}, std::tuple{1, 1, 3}}) {
            const QuesitoPtr q = oQuesitiTest->Add(nCodice);
            q->RispostaData = nData;
            q->RispostaCorretta = nCorretta;
        }
        const QString sFile = NelProgramma(QStringLiteral("scritto.test"));
        // Starting from a longer file proves the writer replaces the whole file and leaves no old
        // tail.
        ScriviFile(sFile, "un file piu' lungo di quello nuovo, che viene sostituito per intero");
        PiattaformaScriptata piattaforma;
        QVERIFY(RegistraSessione(sFile, 2));
        const QByteArray dati = LeggiFile(sFile);
        // The date field holds the current clock. It is cut out from just after the first CR LF up
        // to the next "|" before the bytes are compared.
        const qsizetype nInizioData = dati.indexOf("\r\n") + 2;
        const qsizetype nFineData = dati.indexOf('|', nInizioData);
        QVERIFY(nFineData > nInizioData);
        QCOMPARE(dati.left(nInizioData) + dati.mid(nFineData),
                 QByteArray("quivaronet ATA3 SaveFile\r\n|2|sess.dat|3|0|True|False|1|15|250\r\n"
                            "2\r\n5;3;1;\r\n201\r\n243\r\n"));

        // A folder that does not exist makes the write fail. The result is false and one error
        // message that carries the system's text.
        QVERIFY(!RegistraSessione(NelProgramma(QStringLiteral("manca/scritto.test")), 2));
        QCOMPARE(piattaforma.messaggi.size(), 1);
        QCOMPARE(piattaforma.messaggi.at(0).sTesto,
                 QStringLiteral("Errore inaspettato nella registrazione della sessione: No such "
                                "file or directory."));
        QCOMPARE(piattaforma.messaggi.at(0).eIco, eIcona::Errore);
        QCOMPARE(piattaforma.messaggi.at(0).sTitolo, QStringLiteral("Quivaronet"));
    }

    void legacyLayout() {
        PiattaformaScriptata piattaforma;
        int nChiamate = 0;
        // The callback records how many times it runs and the topic number in force when it runs.
        // The check that follows shows the loader sets nArgomento to 2 before calling it, once.
        const auto fnAggiorna = [&nChiamate] {
            ++nChiamate;
            ModGlobal::sArgomento = QStringLiteral("argomento %1").arg(ModGlobal::nArgomento);
        };
        // A fixed seed makes the legacy load repeatable; it is cleared at once so later tests draw
        // freely.
        ImpostaSemeFisso(5);
        const bool bCaricato = CaricaSessione(
            FileSessione(
                "__qv_dummyATA3 SaveFile\r\nsess.dat\r\n2\r\n3\r\n5;3;4\r\n200\r\n213\r\n"),
            nullptr, fnAggiorna);
        ImpostaSemeFisso(std::nullopt);
        QVERIFY(bCaricato);
        QVERIFY(piattaforma.messaggi.isEmpty());
        QCOMPARE(nChiamate, 1);
        QCOMPARE(ModGlobal::sArgomento, QStringLiteral("argomento 2"));
        // Places are saved counting from one and loaded counting from zero: the legacy place 3
        // gives nRipresa 2, where code 4 is still unanswered.
        QCOMPARE(ModGlobal::nRipresa, 2);
        QCOMPARE(ModGlobal::nOrdine, 0);
        QCOMPARE(ModGlobal::nNumeroQuesiti, 0);
        QCOMPARE(ModGlobal::bNonMischiare, false);
        QCOMPARE(ModGlobal::bRegistraErrate, true);
        QCOMPARE(ModGlobal::nOre + ModGlobal::nMinuti, 0);
        QCOMPARE(Codici(*ModGlobal::oQuesitiTest), QList<int>({5, 3, 4}));
        QCOMPARE(ModGlobal::oQuesitiTest->RisposteDate(), "200");
        QCOMPARE(ModGlobal::oQuesitiTest->Item(1)->RispostaCorretta, 2);
        // Only code 5 was answered, with "2", matching its saved correct letter "2", so one answer
        // is right.
        QCOMPARE(ModGlobal::nRipresaEsatte, 1);
        VerificaRisposteCorrette(*ModGlobal::oQuesitiTest);
    }

    // Current layout: codes are skipped as the rebuilt pool decides, and each
    // question kept takes the answers saved for it.
    void currentLayout_data() {
        QTest::addColumn<QByteArray>("sCampo4");
        QTest::addColumn<QByteArray>("sCodici");
        QTest::addColumn<QByteArray>("sDate");
        QTest::addColumn<QByteArray>("sCorrette");
        QTest::addColumn<QList<int>>("codici");
        QTest::addColumn<QString>("sRisposteDate");
        QTest::addColumn<int>("nEsatte");
        QTest::addColumn<int>("nRipresa"); // saved at the second place
        // Trace of the first row: the entries 4, 99, 2, empty, 4, x and 1 take the given answers
        // 1, 5, 0, 2, 0, 0 and 4. Only the first 4, the 2 and the 1 are kept, giving "104". The
        // saved place 2 falls on the dropped 99, so the test resumes at code 2, index 1. Codes 4
        // and 1 match their saved letters, giving two right answers.
        QTest::newRow("missing, empty, repeated and non-numeric codes skipped")
            << QByteArray("7") << QByteArray("4;99;2;;4;x;1;") << QByteArray("1502004")
            << QByteArray("1324134") << QList<int>{4, 2, 1} << "104" << 2 << 1;
        // With a pool of five, only five entries are read, 9, 1, 2, 3 and 4, even though 9 is
        // dropped. So code 5 is never reached and only code 4's "1" matches its saved "1".
        QTest::newRow("at most as many codes as the pool has")
            << QByteArray("0") << QByteArray("9;1;2;3;4;5;") << QByteArray("123412")
            << QByteArray("111111") << QList<int>{1, 2, 3, 4} << "2341" << 1 << 0;
        // A field 4 of 2 reads only "3" and "1". The saved place 2 then lands on code 1, which is
        // unanswered, at index 1.
        QTest::newRow("field 4 limits the codes read")
            << QByteArray("2") << QByteArray("3;1;2;") << QByteArray("000") << QByteArray("342")
            << QList<int>{3, 1} << "00" << 0 << 1;
    }
    void currentLayout() {
        QFETCH(QByteArray, sCampo4);
        QFETCH(QByteArray, sCodici);
        QFETCH(QByteArray, sDate);
        QFETCH(QByteArray, sCorrette);
        QFETCH(QList<int>, codici);
        QFETCH(QString, sRisposteDate);
        QFETCH(int, nEsatte);
        QFETCH(int, nRipresa);
        PiattaformaScriptata piattaforma;
        QVERIFY(CaricaSessione(FileSessione(Attuale(sCampo4, "2", sCodici, sDate, sCorrette)),
                               nullptr, {}));
        QVERIFY(piattaforma.messaggi.isEmpty());
        QCOMPARE(Codici(*ModGlobal::oQuesitiTest), codici);
        QCOMPARE(QString::fromStdString(ModGlobal::oQuesitiTest->RisposteDate()), sRisposteDate);
        QCOMPARE(ModGlobal::nRipresaEsatte, nEsatte);
        VerificaRisposteCorrette(*ModGlobal::oQuesitiTest);
        QCOMPARE(ModGlobal::nArgomento, 0);
        QCOMPARE(ModGlobal::nRipresa, nRipresa);
        QCOMPARE(ModGlobal::nOrdine, 6);
        QCOMPARE(ModGlobal::nNumeroQuesiti, 0);
        QCOMPARE(ModGlobal::bNonMischiare, true);
        QCOMPARE(ModGlobal::bRegistraErrate, false);
        QCOMPARE(ModGlobal::nOre + ModGlobal::nMinuti, 0);
    }

    // A "Ripasso" test comes back whole even when the memory would now pick
    // other questions: its pool is the topic's usable questions.
    void ripassoRipresoPerIntero() {
        using namespace ModGlobal;
        nArgomento = 2; // codes 3, 4 and 5
        nOrdine = 6;
        nNumeroQuesiti = 2;
        bNonMischiare = true;
        nGiornoEsame.reset();
        // The Ripasso build over topic 2 with two questions takes codes 3 and 4; the second is
        // then marked answered right before saving at place 2.
        ModFunzioni::CostruisciTest();
        QCOMPARE(Codici(*oQuesitiTest), (QList<int>{3, 4})); // never answered: bank order
        oQuesitiTest->Item(1)->RispostaData = oQuesitiTest->Item(1)->RispostaCorretta;
        const QString sFile = NelProgramma(QStringLiteral("ripasso.test"));
        PiattaformaScriptata piattaforma;
        QVERIFY(RegistraSessione(sFile, 2));

        // Both answered right today: a new test starts with the one never seen.
        const QByteArray sOra = DataOraCorrente().toLatin1();
        // Log lines record codes 3 and 4 as answered right today, which changes what a fresh build
        // picks, as the next check shows.
        ScriviFile(NelProgramma(QStringLiteral("sess.log")),
                   "DOM:" + sOra + "|3|1\r\nDOM:" + sOra + "|4|1\r\n");
        ModFunzioni::CostruisciTest();
        QCOMPARE(Codici(*oQuesitiTest), (QList<int>{5, 3}));

        StatoIniziale();
        // The loader keeps the saved codes 3 and 4 in place of the fresh {5, 3} and keeps the one
        // right answer.
        QVERIFY(CaricaSessione(sFile, nullptr, {}));
        QVERIFY(piattaforma.messaggi.isEmpty());
        QCOMPARE(Codici(*oQuesitiTest), (QList<int>{3, 4}));
        QCOMPARE(nRipresaEsatte, 1);
        QCOMPARE(nOrdine, 6);
    }

    // An exam simulation comes back as it was saved, whatever a new draw of
    // its plan (here two questions of five) would pick: its questions in
    // their order, their answers, and the place it was left at.
    void simulazioneRipresaPerIntero() {
        using namespace ModGlobal;
        // An exam plan of one set of two questions is installed; the scope guard clears it again
        // even if a check fails.
        ModFunzioni::AzzeraPianoEsame();
        ModFunzioni::AggiungiSetEsame(0, 0, 2);
        const auto ripristina = qScopeGuard([] { ModFunzioni::AzzeraPianoEsame(); });
        PiattaformaScriptata piattaforma;
        QVERIFY(CaricaSessione(FileSessione("quivaronet ATA3 SaveFile\r\n03/04/2024 "
                                            "10:00:00|0|sess.dat|5|60|True|True|0|0|1\r\n"
                                            "4\r\n5;1;3;2;4;\r\n12400\r\n11423\r\n"),
                               nullptr, {}));
        QVERIFY(piattaforma.messaggi.isEmpty());
        // All five saved codes return in saved order although the plan draws two. Place 4 falls on
        // code 2, which is unanswered, giving nRipresa 3, and codes 5 and 3 match their saved
        // letters.
        QCOMPARE(Codici(*oQuesitiTest), (QList<int>{5, 1, 3, 2, 4}));
        QCOMPARE(oQuesitiTest->RisposteDate(), "12400");
        QCOMPARE(nRipresa, 3);
        QCOMPARE(nRipresaEsatte, 2); // code 1 was answered wrong
        QCOMPARE(nOrdine, 5);
        VerificaRisposteCorrette(*oQuesitiTest);
    }

    // Codes the rebuild drops take neither the place shown nor the score:
    // the test resumes at the first unanswered question kept at or after the
    // saved place. Codes 97 to 99 are not in the bank.
    void resumedAmongKeptQuestions_data() {
        QTest::addColumn<QByteArray>("sCodici");
        QTest::addColumn<QByteArray>("sDate");
        QTest::addColumn<QByteArray>("sPosizione");
        QTest::addColumn<QString>("sNumero");
        QTest::addColumn<QString>("sPunteggio");
        QTest::newRow("nothing dropped")
            << QByteArray("1;2;3;4;5;") << QByteArray("12000") << QByteArray("3")
            << "Quesito n.3 su 5 totali - (codice 13)"
            << "Risposte esatte: 2 su 2  (100%)";
        QTest::newRow("only the answered ones dropped")
            << QByteArray("97;98;1;2;3;") << QByteArray("31000") << QByteArray("3")
            << "Quesito n.1 su 3 totali - (codice 11)"
            << "Risposte esatte: 0 su 0";
        // Trace: the entries 1, 97, 2, 98, 3 and 4 are saved, and 97 and 98 are dropped. The saved
        // place 5 is code 3, unanswered, which sits third of the four kept. Codes 1 and 2 were
        // answered with their correct letters, giving 2 of 2.
        QTest::newRow("dropped before the saved place")
            << QByteArray("1;97;2;98;3;4;") << QByteArray("132100") << QByteArray("5")
            << "Quesito n.3 su 4 totali - (codice 13)"
            << "Risposte esatte: 2 su 2  (100%)";
        QTest::newRow("saved place dropped, the next kept answered")
            << QByteArray("1;2;97;3;4;5;") << QByteArray("120300") << QByteArray("3")
            << "Quesito n.4 su 5 totali - (codice 14)"
            << "Risposte esatte: 3 su 3  (100%)";
        QTest::newRow("nothing kept at or after the saved place")
            << QByteArray("1;2;97;98;") << QByteArray("0100") << QByteArray("4")
            << "Quesito n.1 su 2 totali - (codice 11)"
            << "Risposte esatte: 0 su 2  (0%)";
    }
    void resumedAmongKeptQuestions() {
        QFETCH(QByteArray, sCodici);
        QFETCH(QByteArray, sDate);
        QFETCH(QByteArray, sPosizione);
        QFETCH(QString, sNumero);
        QFETCH(QString, sPunteggio);
        // Every answer given in the data rows counts as right exactly when it equals the bank's
        // letter.
        QByteArray sCorrette; // the bank's correct letters; 1 for codes not in it
        for (const QByteArray& sCodice : sCodici.split(';')) {
            if (!sCodice.isEmpty()) {
                const auto it = kCorretta.find(sCodice.toInt());
                sCorrette += QByteArray::number(it == kCorretta.end() ? 1 : it->second);
            }
        }
        PiattaformaScriptata piattaforma;
        // Field 4 is the number of entries, so every saved code is read and none is cut off by the
        // limit.
        QVERIFY(CaricaSessione(FileSessione(Attuale(QByteArray::number(sDate.size()), sPosizione,
                                                    sCodici, sDate, sCorrette)),
                               nullptr, {}));
        ModGlobal::sTitoloConcorso = QStringLiteral("Prova");
        MostraFrmMain();
        frmMain* f = FinestraQuiz();
        QVERIFY(f);
        QCOMPARE(TestoDi(f, QStringLiteral("lbNumero")), sNumero);
        QCOMPARE(TestoDi(f, QStringLiteral("lbContaRisposte")), sPunteggio);
        ChiudiFinestre();
        QVERIFY(piattaforma.messaggi.isEmpty());
    }

    // Refusals and failures: one message each, false, and for the refusals
    // nothing of the shared state changed.
    void rejected_data() {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("sTesto");
        QTest::addColumn<int>("eIcona");
        QTest::addColumn<QString>("sTitolo");
        const QString kNonSessione =
            QStringLiteral("Il file selezionato non è una sessione creata con questo programma!");
        const QString kAltraBanca =
            QStringLiteral("Il file selezionato non è relativo alla lingua straniera selezionata.");
        const QString kAttenzione = QStringLiteral("Attenzione!");
        const QString kQuivaronet = QStringLiteral("Quivaronet");
        const int nErrore = int(eIcona::Errore);
        const int nAvviso = int(eIcona::Avviso);
        // The header must match exactly, so a change of letter case or one trailing blank is a
        // refusal, not a failure.
        QTest::newRow("header in other letter case")
            << QByteArray("Quivaronet ATA3 SaveFile\r\n") << kNonSessione << nErrore << kAttenzione;
        QTest::newRow("header with a trailing blank")
            << Attuale("0", "1", "1;", "0", "1").replace("SaveFile", "SaveFile ") << kNonSessione
            << nErrore << kAttenzione;
        // The bank name must equal the selected one, and in the legacy layout "SESS.DAT" against
        // "sess.dat" is also refused.
        QTest::newRow("another bank")
            << Attuale("0", "1", "1;", "0", "1").replace("sess.dat", "ata3_aa.dat") << kAltraBanca
            << nAvviso << kAttenzione;
        QTest::newRow("another bank, legacy")
            << QByteArray("__qv_dummyATA3 SaveFile\r\nSESS.DAT\r\n0\r\n1\r\n") << kAltraBanca
            << nAvviso << kAttenzione;
        QTest::newRow("empty file")
            << QByteArray() << kErrore + "Input oltre la fine del file." << nErrore << kQuivaronet;
        QTest::newRow("position not a number")
            << Attuale("0", "tre", "1;", "0", "1") << kErrore + "Tipo non corrispondente."
            << nErrore << kQuivaronet;
        // chopped(6) removes the last two lines, "0\r\n" and "1\r\n", so reading runs past the
        // end.
        QTest::newRow("answer lines missing")
            << Attuale("0", "1", "1;", "0", "1").chopped(6)
            << kErrore + "Input oltre la fine del file." << nErrore << kQuivaronet;
        // The legacy layout does not skip codes the way the current one does: three codes for a
        // pool of five fail on an index, and an unknown code 99 fails by name.
        QTest::newRow("legacy code list shorter than the pool")
            << QByteArray(
                   "__qv_dummyATA3 SaveFile\r\nsess.dat\r\n0\r\n1\r\n1;2;3\r\n000\r\n111\r\n")
            << kErrore + "Indice non compreso nell'intervallo." << nErrore << kQuivaronet;
        QTest::newRow("legacy code not in the bank")
            << QByteArray("__qv_dummyATA3 SaveFile\r\nsess.dat\r\n0\r\n1\r\n1;2;3;4;99\r\n00000\r\n"
                          "11111\r\n")
            << kErrore + "Il quesito 99 non è nella banca dati." << nErrore << kQuivaronet;
        // Every saved code is missing from the bank, so the rebuilt test is empty and the load
        // stops with a warning.
        QTest::newRow("no saved code left")
            << Attuale("0", "1", "98;99;", "00", "11")
            << QStringLiteral("Nessun quesito trovato per i filtri impostati!") << nAvviso
            << kAttenzione;
    }
    void rejected() {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, sTesto);
        QFETCH(int, eIcona);
        QFETCH(QString, sTitolo);
        PiattaformaScriptata piattaforma;
        QVERIFY(!CaricaSessione(FileSessione(contenuto), nullptr, {}));
        QCOMPARE(piattaforma.Testi(), QStringList{sTesto});
        QCOMPARE(int(piattaforma.messaggi.at(0).eIco), eIcona);
        QCOMPARE(piattaforma.messaggi.at(0).sTitolo, sTitolo);
        // The empty-result warning is left out because that load has already changed the shared
        // state before it is refused.
        if (sTitolo == QStringLiteral("Attenzione!") && !sTesto.startsWith("Nessun")) {
            QCOMPARE(ModGlobal::nArgomento, 77);
            QCOMPARE(ModGlobal::nOrdine, 9);
            QVERIFY(!ModGlobal::oQuesitiTest);
        }
    }

    void missingFile() {
        PiattaformaScriptata piattaforma;
        QVERIFY(!CaricaSessione(NelProgramma(QStringLiteral("assente.test")), nullptr, {}));
        // A missing file fails with the system's text after the usual prefix.
        QCOMPARE(piattaforma.Testi(), QStringList{kErrore + "No such file or directory."});
    }
};

QUIVARO_TEST_MAIN(TestSessione)
#include "test_sessione.moc"
