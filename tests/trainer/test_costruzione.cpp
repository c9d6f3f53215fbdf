// The test builder, the settings line and the activity log, on a small bank
// with a prepared statistics file.
#include "AmbienteTest.h"
#include "AvvisiModello.h"
#include "BancaDiProva.h"
#include "DataOra.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "ModRandom.h"
#include "PiattaformaScriptata.h"

#include <QDir>
#include <QRegularExpression>

#include <map>
#include <set>
#include <vector>

using namespace ModGlobal;

namespace {

// Bank file name written into each case's fresh program folder by init; the statistics file beside
// it takes this name plus ".rec", and the log takes its stem, as prova.log below shows.
const QString kBanca = QStringLiteral("prova.dat");

// Codes 3 and 10 are annulled. On the wrong-answer list: 2 (wrong 3 times)
// and 1 (once); 3 is on it too but annulled; 4 was taken off it.
const std::map<int, cRecordSpec> kStatistiche = {
    {1, {4, 0, 3, 1, 2}}, {2, {2, 0, 0, 3, 2}}, {3, {9, 0, 0, 5, 2}},
    {4, {1, 0, 0, 1, 1}}, {7, {6, 0, 6, 0, 0}},
};
// The fifteen codes, less those with a statistics record (1, 2, 3, 4, 7) and the annulled 10,
// leave these nine; the statistics-based orders are expected to place them as one block, in any
// order.
const std::set<int> kMaiVisti = {5, 6, 8, 9, 11, 12, 13, 14, 15};

// Collects the built test's codes in the order the test holds them, so the checks below can
// compare positions.
std::vector<int> Codici() {
    std::vector<int> v;
    for (const QuesitoPtr& q : *oQuesitiTest) {
        v.push_back(q->Codice);
    }
    return v;
}

// The test holds exactly these groups of codes one after the other, each
// group in any order.
bool PerGruppi(const std::vector<std::set<int>>& gruppi) {
    // Walks the test once: for each group it takes the next g.size() codes as a set and needs it
    // to equal the group, so order inside a group is free but the order of the blocks is not; a
    // repeated code shrinks the slice's set and fails.
    const std::vector<int> v = Codici();
    std::size_t i = 0;
    for (const std::set<int>& g : gruppi) {
        // The size check comes first, so the slice never reads past the end when the test is
        // shorter than the groups.
        if (i + g.size() > v.size() ||
            std::set<int>(v.begin() + i, v.begin() + i + g.size()) != g) {
            qWarning() << "test order" << v;
            return false;
        }
        i += g.size();
    }
    // Also rejects a test longer than all the groups together. Example: groups {2},{1} on codes 2,
    // 1, 5 pass both slices, then fail here because 2 codes were used of 3. This case prints no
    // order; only a mismatch inside the loop does.
    return i == v.size();
}

// Sets every global the builder reads, so each case states its whole setting; it also clears
// bNonMischiare and points back at the small bank, so a case that changed either does not carry it
// into the next build. In these cases 0 for topic or count leaves the test unrestricted, as the
// first build below shows.
void Imposta(int nOrdineTest, int nArgomentoTest = 0, int nNumero = 0, int nIniziale = 1) {
    nOrdine = nOrdineTest;
    nArgomento = nArgomentoTest;
    nNumeroQuesiti = nNumero;
    nNumeroIniziale = nIniziale;
    bNonMischiare = false;
    sFileBanca = kBanca;
}

} // namespace

class TestCostruzione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallaAvvisiModello(); }

    void init() {
        // Each case starts from a new program folder holding the bank and a statistics file of 15
        // records built from kStatistiche, so a case that deletes or replaces either leaves the
        // others untouched.
        NuovaCartellaProgramma(QStringLiteral("costruzione"));
        ScriviFileDiProva(NelProgrammaDiProva(kBanca),
                          TestoBanca(kArgomentiDiProva, kDomandeDiProva));
        ScriviFileDiProva(NelProgrammaDiProva(kBanca + ".rec"), FileStatistiche(15, kStatistiche));
        // The exam plan is emptied and registered again, so a case that edits colPianoEsame or
        // adds rows with AggiungiSetEsame does not leave them to the next case.
        ModFunzioni::AzzeraPianoEsame();
        RegistraPianoEsame();
        ImpostaSemeFisso(std::nullopt);
    }

    void casualeSenzaAnnullati() {
        Imposta(0);
        ModFunzioni::CostruisciTest();
        // Order 0 over the whole bank: every code except the annulled 3 and 10, in any order.
        QVERIFY(PerGruppi({{1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15}}));
        // Item is counted from 1 here: the first entry must be the bank's own question with that
        // code, as ItemByCodice finds it.
        QCOMPARE(oQuesitiTest->Item(1), oDocumento->Quesiti()->ItemByCodice(Codici()[0]));

        // Topic 2 has only five usable codes, so asking for 30 yields just those five.
        Imposta(0, 2, 30); // more asked for than the topic has
        ModFunzioni::CostruisciTest();
        QVERIFY(PerGruppi({{7, 8, 9, 11, 12}}));

        // A count of 4 cuts the 13 usable codes to 4.
        Imposta(0, 0, 4);
        ModFunzioni::CostruisciTest();
        QCOMPARE(oQuesitiTest->Count(), 4);
    }

    void risposteMescolateOppureNo() {
        Imposta(0);
        // Set after Imposta, which clears it: every question keeps its answers in bank order, so
        // the correct one stays first.
        bNonMischiare = true;
        ModFunzioni::CostruisciTest();
        for (const QuesitoPtr& q : *oQuesitiTest) {
            QCOMPARE(q->RispostaCorretta, 1);
            QCOMPARE(q->VisualRisposta(2), std::string("risposta 2"));
        }

        Imposta(0);
        ModFunzioni::CostruisciTest();
        int nSpostate = 0;
        for (const QuesitoPtr& q : *oQuesitiTest) {
            // Wherever the correct answer moved, its text is still the first one written in the
            // bank, and no answer is marked as given.
            QCOMPARE(q->VisualRisposta(q->RispostaCorretta), std::string("risposta 1"));
            QCOMPARE(q->RispostaData, 0);
            nSpostate += q->RispostaCorretta != 1;
        }
        // At least one of the 13 questions must have its correct answer moved, so a build that
        // never shuffles fails.
        QVERIFY(nSpostate > 0);
    }

    void ordiniDelleStatistiche() {
        // Order 1: the wrong-answer list first, most often wrong first (2 before 1) and the
        // annulled 3 left out, then the never-seen block, then 4, then 7.
        Imposta(1);
        ModFunzioni::CostruisciTest();
        QVERIFY(PerGruppi({{2}, {1}, kMaiVisti, {4}, {7}}));

        // Order 2 puts the never-seen block first, then 4, 2, 1 and 7.
        Imposta(2);
        ModFunzioni::CostruisciTest();
        QVERIFY(PerGruppi({kMaiVisti, {4}, {2}, {1}, {7}}));

        // Order 4 gives only the wrong-answer list, without the annulled 3.
        Imposta(4);
        ModFunzioni::CostruisciTest();
        QVERIFY(PerGruppi({{2}, {1}}));

        // Neither 1 nor 2 is in topic 3, so the test is empty rather than filled from other
        // questions.
        Imposta(4, 3); // no wrong answer in that topic
        ModFunzioni::CostruisciTest();
        QCOMPARE(oQuesitiTest->Count(), 0);
    }

    // Each row gives the topic, the start number asked, the codes expected in order, and the start
    // number the builder is expected to write back into nNumeroIniziale.
    void originaleDallaGazzetta_data() {
        QTest::addColumn<int>("nArg");
        QTest::addColumn<int>("nDa");
        QTest::addColumn<QList<int>>("attesi");
        QTest::addColumn<int>("nDaCorretto");
        const QList<int> tutti = {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15};
        QTest::newRow("da 1") << 0 << 1 << tutti << 1;
        QTest::newRow("da 0") << 0 << 0 << tutti << 0;
        QTest::newRow("da 104") << 0 << 104 << QList<int>{11, 12, 13, 14, 15} << 104;
        // A start past the end yields an empty test and leaves the start as asked.
        QTest::newRow("oltre la fine") << 0 << 250 << QList<int>{} << 250;
        // A start below topic 2's first number is raised to 103; one inside the topic, 105, is
        // kept.
        QTest::newRow("argomento, numero sotto il primo") << 2 << 3 << QList<int>{9, 11, 12} << 103;
        QTest::newRow("argomento, numero dentro") << 2 << 105 << QList<int>{11, 12} << 105;
        QTest::newRow("argomento 1 da 4") << 1 << 4 << QList<int>{4, 5, 6} << 4;
    }
    void originaleDallaGazzetta() {
        QFETCH(int, nArg);
        QFETCH(int, nDa);
        QFETCH(QList<int>, attesi);
        QFETCH(int, nDaCorretto);
        Imposta(3, nArg, 0, nDa);
        ModFunzioni::CostruisciTest();
        const std::vector<int> v = Codici();
        QCOMPARE(QList<int>(v.begin(), v.end()), attesi);
        // Checks the value the builder wrote back, not the one passed in.
        QCOMPARE(nNumeroIniziale, nDaCorretto);
    }

    void simulazioneEsame() {
        // Order 5 with the plan registered by init takes all 13 usable codes, whatever topic is
        // set.
        Imposta(5, 2); // the topic does not count
        ModFunzioni::CostruisciTest();
        QVERIFY(PerGruppi({{1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15}}));

        std::vector<DomandaDiProva> cento;
        for (int i = 1; i <= 100; ++i) {
            // A second bank of 100 questions, topics cycling through 1 to 3 by i % 3, written
            // beside the small one.
            cento.push_back({i, 1 + i % 3, 1});
        }
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("cento.dat")),
                          TestoBanca(kArgomentiDiProva, cento));
        Imposta(5);
        sFileBanca = QStringLiteral("cento.dat");
        nNumeroQuesiti = 60;
        ModFunzioni::CostruisciTest();
        const std::vector<int> v = Codici();
        // Sixty entries and sixty distinct codes: no question is drawn twice.
        QCOMPARE(v.size(), 60u);
        QCOMPARE(std::set<int>(v.begin(), v.end()).size(), 60u);
    }

    void simulazioneEsameConAnnullati() {
        // 100 questions, every tenth annulled: 30 usable in each topic.
        std::vector<DomandaDiProva> cento;
        for (int i = 1; i <= 100; ++i) {
            // The third field is the difficulty checked below: usable questions get 1 + i % 3,
            // equal to their topic, multiples of 10 get 9. Topic 1 has 33 codes less 30, 60, 90;
            // topic 2 has 34 less 10, 40, 70, 100; topic 3 has 33 less 20, 50, 80: 30 each.
            cento.push_back({i, 1 + i % 3, i % 10 == 0 ? 9 : 1 + i % 3});
        }
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("cento.dat")),
                          TestoBanca(kArgomentiDiProva, cento));
        struct Riga {
            int nArgomento;
            int nDifficolta;
            int nDomande;
        };
        // Three plans of 60: any 60; 25, 20 and 15 from topics 1, 2 and 3; 25 of difficulty 2,
        // then 35 of any.
        const std::vector<std::vector<Riga>> piani = {
            {{0, 0, 60}},
            {{1, 0, 25}, {2, 0, 20}, {3, 0, 15}},
            {{0, 2, 25}, {0, 0, 35}}, // the second row after the first took its share
        };
        for (const auto& piano : piani) {
            ModFunzioni::AzzeraPianoEsame();
            for (const Riga& r : piano) {
                ModFunzioni::AggiungiSetEsame(r.nArgomento, r.nDifficolta, r.nDomande);
            }
            // The draw is random, so each plan is built 40 times to catch a bad draw that shows
            // only sometimes.
            for (int nGiro = 0; nGiro < 40; ++nGiro) {
                Imposta(5);
                sFileBanca = QStringLiteral("cento.dat");
                ModFunzioni::CostruisciTest();
                QCOMPARE(oQuesitiTest->Count(), 60);
                std::map<int, int> perArgomento;
                std::map<int, int> perDifficolta;
                for (const QuesitoPtr& q : *oQuesitiTest) {
                    // No annulled question, difficulty 9, may be drawn; the failure message names
                    // its code.
                    QVERIFY2(q->Difficolta != 9, qPrintable(QString::number(q->Codice)));
                    ++perArgomento[q->Argomento()->Codice];
                    ++perDifficolta[q->Difficolta];
                }
                // Only the three-row plan fixes a count per topic.
                if (piano.size() == 3) {
                    QVERIFY(perArgomento == (std::map<int, int>{{1, 25}, {2, 20}, {3, 15}}));
                }
                // The second row may add more difficulty-2 questions, so only a lower bound holds;
                // the bank has 30 of them, enough for 25.
                if (piano.front().nDifficolta == 2) {
                    QVERIFY(perDifficolta[2] >= 25);
                }
            }
        }
    }

    void nessunOrdineScelto() {
        // With order -1, topic 1's codes are expected in bank order, the annulled 3 included.
        Imposta(-1, 1);
        ModFunzioni::CostruisciTest();
        const std::vector<int> v = Codici();
        QCOMPARE(QList<int>(v.begin(), v.end()), (QList<int>{1, 2, 3, 4, 5, 6}));
    }

    void fileStatisticheCreatoQuandoManca() {
        // Without a statistics file, the build is expected to create one of 15 zeroed records of
        // 20 bytes, 300 bytes in all, and still give the 13 usable codes.
        QFile::remove(NelProgrammaDiProva(kBanca + ".rec"));
        Imposta(2);
        ModFunzioni::CostruisciTest();
        QCOMPARE(LeggiFileDiProva(NelProgrammaDiProva(kBanca + ".rec")), QByteArray(15 * 20, '\0'));
        QVERIFY(oRecordBase->Initialized());
        QCOMPARE(oQuesitiTest->Count(), 13);
    }

    void guastoDellOrdinatoreDaTestVuoto() {
        // Records the messages shown during the build instead of showing them.
        PiattaformaScriptata piattaforma;
        // The plan's row points at topic 1, while the rewritten bank puts question 2 in topic 7,
        // which the topic list lacks, so the draw fails.
        colPianoEsame.front()->IDArgomento = 1;
        ScriviFileDiProva(NelProgrammaDiProva(kBanca),
                          TestoBanca(kArgomentiDiProva, {{1, 1, 1}, {2, 7, 1}})); // no topic 7
        Imposta(5);
        ModFunzioni::CostruisciTest();
        QCOMPARE(oQuesitiTest->Count(), 0);
        // The failure gives an empty test and exactly one message: error text with no link, only
        // an OK button, no icon, and the application's name as title.
        QCOMPARE(piattaforma.messaggi.size(), 1);
        const MessaggioVisto& m = piattaforma.messaggi.front();
        QVERIFY(m.sTesto.startsWith(QStringLiteral("ERRORE IN ESTRAZIONE DEI QUESITI (\"")));
        QVERIFY(!m.sTesto.contains(QStringLiteral("http")));
        QCOMPARE(m.eBot, eBottoni::OK);
        QCOMPARE(m.eIco, eIcona::Nessuna);
        QCOMPARE(m.sTitolo, QCoreApplication::applicationName());
    }

    // A bank that is not there gives an empty test and no message.
    void bancaMancanteDaTestVuoto() {
        PiattaformaScriptata piattaforma;
        Imposta(0);
        sFileBanca = QStringLiteral("manca.dat");
        ModFunzioni::CostruisciTest();
        QCOMPARE(oQuesitiTest->Count(), 0);
        QVERIFY(piattaforma.messaggi.isEmpty());
    }

    void statisticheNonRegistrabili() {
        // the statistics file cannot be opened: the tests still build, and
        // the user hears about it once
        PiattaformaScriptata piattaforma;
        QFile::remove(NelProgrammaDiProva(kBanca + ".rec"));
        // A directory in the statistics file's place cannot be opened as a file.
        QDir().mkdir(NelProgrammaDiProva(kBanca + ".rec"));
        // Orders 2 and 1 rely on statistics, 0 does not; each still builds the 13 usable codes
        // while the record base stays uninitialized.
        for (int nOrd : {2, 0, 1}) {
            Imposta(nOrd);
            ModFunzioni::CostruisciTest();
            QCOMPARE(oQuesitiTest->Count(), 13);
            QVERIFY(!oRecordBase->Initialized());
        }
        // Three builds, one warning.
        QCOMPARE(piattaforma.messaggi.size(), 1);
        QCOMPARE(piattaforma.messaggi.front().sTitolo, QStringLiteral("Attenzione!"));
        QCOMPARE(piattaforma.messaggi.front().eIco, eIcona::Avviso);
        QVERIFY(piattaforma.messaggi.front().sTesto.endsWith(
            QStringLiteral("non verranno conteggiate.\r\n"
                           "Le sequenze basate sulle statistiche saranno casuali.")));
    }

    void rigaImpostazioniERegistro() {
        // Every setting differs from its default, so each shows in the line: 1 hour 45 minutes, no
        // shuffle, wrong answers not recorded.
        Imposta(3, 2, 30, 105);
        bNonMischiare = true;
        bRegistraErrate = false;
        nOre = 1;
        nMinuti = 45;
        // Ten fields split on '|': the date and time, then nine settings as text, with booleans as
        // True and False.
        const QStringList campi = ModFunzioni::RigaImpostazioni().split('|');
        QCOMPARE(campi.size(), 10);
        // One form whatever the locale: a locale's short date would give
        // "13/12/26" or "13 Dec 2026".
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                     .match(campi[0])
                     .hasMatch(),
                 qPrintable(campi[0]));
        // The date must read back through LeggiDataOra.
        QVERIFY(LeggiDataOra(campi[0].toStdString()).has_value());
        QCOMPARE(campi.mid(1),
                 (QStringList{"2", kBanca, "3", "30", "True", "False", "1", "45", "105"}));

        // Entries go to prova.log, each ended by CRLF; the expected bytes hold the accented letter
        // of "città" as one byte, not as UTF-8.
        ModFunzioni::ScriviLog(QStringLiteral("DOM:uno"));
        ModFunzioni::ScriviLog(QStringLiteral("DOM:città"));
        QCOMPARE(LeggiFileDiProva(NelProgrammaDiProva(QStringLiteral("prova.log"))),
                 QByteArray("DOM:uno\r\nDOM:citt\xE0\r\n"));

        // The log's name is taken by a directory, so writing fails; the case passes if ScriviLog
        // returns without crashing.
        sFileBanca = QStringLiteral("bloccata.dat"); // its log cannot be written
        QDir().mkdir(NelProgrammaDiProva(QStringLiteral("bloccata.log")));
        ModFunzioni::ScriviLog(QStringLiteral("DOM:perso"));
    }
};

QUIVARO_TEST_MAIN(TestCostruzione)
#include "test_costruzione.moc"
