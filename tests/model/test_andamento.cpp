/*
 * Checks how the activity log is turned into figures per day, per topic and per test, and how
 * those figures are written as CSV. Each test either writes log bytes into a temporary folder or
 * reads the fixture log. It then hands one or more cAndamento collectors to AnalizzaLog and
 * compares the rows they return, or the CSV built from them, with text written out by hand. Single
 * lines are also read alone with LeggiVoceLog, and the results are compared with what
 * LeggiLogAttivita reads from a whole file. Other tests cover the period filter, rows handed over
 * as each test completes, percentage rounding and quoting of bank text.
 */
#include "AiutiTest.h"
#include "Andamento.h"
#include "BancaAndamento.h"
#include "CsvAndamento.h"
#include "cDocumento.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads sLog (as the file's bytes) into one set of figures over the whole log.
struct Analisi {
    // Members are built in the order they are declared, not the order of the initializer list, so
    // the folder exists before the body writes x.log into it.
    explicit Analisi(const std::string& sLog, const cDocumento* pBanca, Periodo p = {})
        : figure(pBanca, p) {
        ScriviBytes(cartella / "x.log", sLog);
        esito = AnalizzaLog(cartella / "x.log", {&figure});
    }
    // Declared first, so it is built before the collector and removed after it; x.log stays
    // readable through a.cartella for as long as the object lives.
    CartellaTemporanea cartella;
    cAndamento figure;
    EsitoLettura esito;
};

} // namespace

// The hand-written log of the fixtures, worked out line by line: one answer
// before any test, a random test on "Informatica" with a code the bank does
// not have and a date in the old short form, an exam simulation written with
// English month names, a test without answers, three lines that cannot be read.
TEST(Andamento, LogScrittoAMano) {
    const cDocumento banca = BancaAndamento();
    cAndamento figure(&banca);
    // The fixture log is read directly from the fixtures folder rather than copied, with one
    // collector over the whole log and no period.
    const EsitoLettura esito = AnalizzaLog(Fixture("andamento.log"), {&figure});
    EXPECT_TRUE(esito.bAperto);
    EXPECT_EQ(esito.nRighe, 15);
    EXPECT_EQ(esito.nIlleggibili, 3);
    // The code the bank lacks still counts in its day: the days below total 1+4+4 = 9 answers,
    // while the topics total 2+3+3+0 = 8.
    EXPECT_EQ(figure.RisposteFuoriBanca(), 1);

    EXPECT_EQ(CsvGiorni(figure.Giorni()), "data;risposte;esatte;percentuale\r\n"
                                          "2024-02-29;1;1;100,0\r\n"
                                          "2024-03-01;4;3;75,0\r\n"
                                          "2024-03-02;4;2;50,0\r\n");
    // Diritto: codes 1 (right, then wrong) and 2 (annulled, right): 2 of 3,
    // one of its two questions that count seen. Informatica also 2 of 3: the
    // tie keeps bank order. Inglese has no answers: last, empty share.
    EXPECT_EQ(CsvArgomenti(figure.Argomenti()),
              "argomento;risposte;esatte;percentuale;quesiti_visti;quesiti;copertura\r\n"
              "Contabilità;2;1;50,0;2;2;100,0\r\n"
              "Diritto;3;2;66,7;1;2;50,0\r\n"
              "Informatica;3;2;66,7;2;2;100,0\r\n"
              "Inglese;0;0;;0;1;0,0\r\n");
    // The 9 answers of the days minus the one given before any test leaves 8, which is 4+4+0 here.
    // A test with no answers gets an empty percentage rather than 0,0.
    EXPECT_EQ(CsvTest(figure.Test()),
              "data;ordine;argomento;risposte;esatte;percentuale\r\n"
              "2024-03-01 09:00:00;Casuale;Informatica;4;3;75,0\r\n"
              "2024-03-02 10:00:00;SIMULAZIONE ESAME;TUTTI GLI ARGOMENTI;4;2;50,0\r\n"
              "2024-03-04 18:00:00;Prima le risposte errate;Contabilità;0;0;\r\n");
}

// With the period set to 2–4 March, the 1 March test gives no row because all its answers fall on
// that day. That leaves the exam simulation of 2 March and the empty test of 4 March.
TEST(Andamento, UnPeriodoLimitaRisposteETest) {
    const cDocumento banca = BancaAndamento();
    cAndamento figure(&banca, Periodo{Giorno(2024, 3, 2), Giorno(2024, 3, 4)});
    AnalizzaLog(Fixture("andamento.log"), {&figure});
    const auto giorni = figure.Giorni();
    ASSERT_EQ(giorni.size(), 1u);
    EXPECT_EQ(giorni[0].nGiorno, Giorno(2024, 3, 2));
    const auto argomenti = figure.Argomenti();
    EXPECT_EQ(argomenti[0].sDescrizione, "Diritto"); // 1 of 2, ties with Contabilità
    EXPECT_EQ(argomenti[0].nRisposte, 2);
    EXPECT_EQ(argomenti[1].sDescrizione, "Contabilit\xE0");
    EXPECT_EQ(argomenti[2].sDescrizione, "Informatica");
    // A topic with no answers in the period is still listed, after the ones that have answers.
    EXPECT_EQ(argomenti[2].nRisposte, 0);
    const auto test = figure.Test();
    ASSERT_EQ(test.size(), 2u);
    EXPECT_EQ(test[0].nOrdine, 5);
    EXPECT_EQ(test[1].nRisposte, 0);
}

// One rule for the period in every view: a test started before it shows the
// answers given inside it, a test started inside it leaves out those after
// its end, and a test with neither is no row. The rows then count the same
// answers as the days. Written as they complete, the rows are the same.
TEST(Andamento, UnaSolaRegolaPerIlPeriodo) {
    const cDocumento banca = BancaAndamento();
    // The 28/02 test counts only its two answers of 1 March (1 right). The 03/03 test counts its
    // 23:01 answer but not the one at 00:01 on 4 March. The 05/03 test has nothing inside the
    // period, so it gives no row.
    const std::string sLog = "DOM:28/02/2024 10:00:00|0|b.dat|0|0|False|True|0|0|1\r\n"
                             "DOM:28/02/2024 10:01:00|4|1\r\n"
                             "DOM:01/03/2024 00:00:01|5|0\r\n"
                             "DOM:01/03/2024 00:00:02|4|1\r\n"
                             "DOM:03/03/2024 23:00:00|1|b.dat|3|0|False|True|0|0|1\r\n"
                             "DOM:03/03/2024 23:01:00|4|1\r\n"
                             "DOM:04/03/2024 00:01:00|5|1\r\n"
                             "DOM:05/03/2024 10:00:00|0|b.dat|0|0|False|True|0|0|1\r\n"
                             "DOM:05/03/2024 10:01:00|4|1\r\n";
    // Both ends are whole days included: the answer at 00:00:01 on 1 March and the one at 23:01 on
    // 3 March are both counted.
    const Periodo marzo{Giorno(2024, 3, 1), Giorno(2024, 3, 3)};
    const std::string sAtteso =
        "data;ordine;argomento;risposte;esatte;percentuale\r\n"
        "2024-02-28 10:00:00;Casuale;TUTTI GLI ARGOMENTI;2;1;50,0\r\n"
        "2024-03-03 23:00:00;Originale come da gazzetta;Diritto;1;1;100,0\r\n";
    Analisi a(sLog, &banca, marzo);
    EXPECT_EQ(CsvTest(a.figure.Test()), sAtteso);
    std::int64_t nGiorni = 0;
    for (const RigaGiorno& g : a.figure.Giorni()) {
        nGiorni += g.nRisposte;
    }
    // The days count 2 + 1 = 3 answers, the same ones the two test rows count.
    EXPECT_EQ(nGiorni, 3);

    // A collector limited to the tests view gives each row to the callback as the test completes.
    // The rows must match the sorted ones above, and afterwards none are kept in Test().
    cAndamento soloTest(&banca, marzo, VistaTest);
    std::string sConsegnato = CsvIntestazioneTest();
    soloTest.ConsegnaTest([&sConsegnato](const RigaTest& r) { sConsegnato += CsvRigaTest(r); });
    AnalizzaLog(a.cartella / "x.log", {&soloTest});
    EXPECT_EQ(sConsegnato, sAtteso);
    EXPECT_TRUE(soloTest.Test().empty());
    EXPECT_EQ(TestInOrdineDiTempo(a.cartella / "x.log"), std::optional<bool>(true));

    // A test logged before an earlier one: kept and sorted, not written as it comes.
    ScriviBytes(a.cartella / "y.log", "DOM:02/03/2024 10:00:00|0|b.dat|0|0|False|True|0|0|1\r\n"
                                      "DOM:01/03/2024 10:00:00|0|b.dat|0|0|False|True|0|0|1\r\n");
    // Here the second test starts before the first one. TestInOrdineDiTempo returns false in that
    // case, and returns no value for a file that cannot be opened.
    EXPECT_EQ(TestInOrdineDiTempo(a.cartella / "y.log"), std::optional<bool>(false));
    EXPECT_EQ(TestInOrdineDiTempo(a.cartella / "manca.log"), std::nullopt);
}

// Answer lines at the edges of the usual form: each is read as written, or
// refused, whichever way the reader takes it.
TEST(Andamento, RigheDiRispostaAiMargini) {
    struct Caso {
        const char* sRiga;
        bool bLetta;
        std::int32_t nCodice;
        bool bEsatta;
        DataOra quando;
    };
    // Matches the date and time 01/03/2024 09:01:00 used by most of the cases.
    const DataOra kPrimoMarzo{2024, 3, 1, 9, 1, 0};
    // Accepted: codes up to 2147483647, leading zeros, a plus sign, blanks or tabs around fields,
    // two-digit years and English month names. Refused: a code of zero, an empty code or a code
    // past that limit; an outcome other than 0 or 1; any non-digit in the code; impossible dates
    // or times; and a lower-case prefix.
    const Caso casi[] = {
        {"DOM:01/03/2024 09:01:00|4|1", true, 4, true, kPrimoMarzo},
        {"DOM:01/03/2024 09:01:00|2147483647|0", true, 2147483647, false, kPrimoMarzo},
        {"DOM:01/03/2024 09:01:00|2147483648|0", false, 0, false, {}},
        {"DOM:01/03/2024 09:01:00|0004|1", true, 4, true, kPrimoMarzo},
        {"DOM:01/03/2024 09:01:00|+4|1", true, 4, true, kPrimoMarzo},
        {"DOM:01/03/2024 09:01:00| 4 | 1", true, 4, true, kPrimoMarzo},
        {"DOM:01/03/2024 09:01:00|7|1\t", true, 7, true, kPrimoMarzo},
        {"DOM:\t01/03/2024 09:01:00\t|\t4\t|\t0 \t", true, 4, false, kPrimoMarzo},
        {"DOM:01/03/2024 09:01:00|0|1", false, 0, false, {}},
        {"DOM:01/03/2024 09:01:00||1", false, 0, false, {}},
        {"DOM:01/03/2024 09:01:00|4|2", false, 0, false, {}},
        {"DOM:01/03/2024 09:01:00|4a|1", false, 0, false, {}},
        {"DOM:01/03/2024 09:01:00|12345678|1", true, 12345678, true, kPrimoMarzo},
        {"DOM:01/03/2024 09:01:00|123456789|0", true, 123456789, false, kPrimoMarzo},
        {"DOM:01/03/2024 09:01:00|09876543|0", true, 9876543, false, kPrimoMarzo},
        {"DOM:01/03/2024 09:01:00|1234/678|1", false, 0, false, {}},
        {"DOM:01/03/2024 09:01:00|1234:678|1", false, 0, false, {}},
        {"DOM:01/03/2024 09:01:00|:234567|1", false, 0, false, {}},
        {"DOM:01/03/2024 09:01:00|12\xFF|1", false, 0, false, {}},
        {"DOM:29/02/2024 23:59:59|4|1", true, 4, true, {2024, 2, 29, 23, 59, 59}},
        {"DOM:29/02/2023 09:01:00|4|1", false, 0, false, {}},
        {"DOM:01/03/0000 09:01:00|4|1", false, 0, false, {}},
        {"DOM:01/13/2024 09:01:00|4|1", false, 0, false, {}},
        {"DOM:01/03/2024 09:60:00|4|1", false, 0, false, {}},
        {"DOM:01/03/24 09:01:00|4|1", true, 4, true, kPrimoMarzo},
        {"DOM:01 Mar 2024 09:01:00|4|0", true, 4, false, kPrimoMarzo},
        {"dom:01/03/2024 09:01:00|4|1", false, 0, false, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sRiga);
        const std::optional<VoceLog> v = LeggiVoceLog(c.sRiga);
        // On a mismatch, the ASSERT leaves the whole test, so no field of an empty optional is
        // read and the later cases are not checked.
        ASSERT_EQ(v.has_value(), c.bLetta);
        if (v) {
            EXPECT_EQ(v->Tipo, VoceLog::eTipo::Risposta);
            EXPECT_EQ(v->nCodice, c.nCodice);
            EXPECT_EQ(v->bEsatta, c.bEsatta);
            EXPECT_EQ(v->Quando, c.quando);
        }
    }
}

// The reader keeps the last date it read: each line of a log whose dates
// come back, differ in one field only or do not exist is read as it is alone.
TEST(Andamento, DateInFilaComeDaSole) {
    // Neighbouring lines repeat the same date or differ in a single field. Three of them name a
    // date or time that does not exist: 29/02/2023, 24:00:00 and 29/02/2025.
    const std::vector<std::string> righe = {
        "DOM:29/02/2024 09:01:00|4|1", "DOM:29/02/2024 09:02:00|5|0", "DOM:29/02/2023 09:03:00|6|1",
        "DOM:29/02/2024 24:00:00|7|1", "DOM:29/02/2024 09:04:00|8|1", "DOM:28/02/2024 09:05:00|9|0",
        "DOM:29/03/2024 09:06:00|1|1", "DOM:29/02/24 09:07:00|2|1",   "DOM:29/02/2024 09:08:00|3|0",
        "DOM:29/02/2025 09:09:00|3|0", "DOM:28/02/2025 09:10:00|3|1",
    };
    std::string sLog;
    std::vector<VoceLog> attese;
    for (const std::string& r : righe) {
        sLog += r + "\r\n";
        // The expected entries come from reading each line on its own. Reading the whole file must
        // give the same entries, which would not hold if a date remembered from the line before
        // leaked into the next one.
        if (const std::optional<VoceLog> v = LeggiVoceLog(r)) {
            attese.push_back(*v);
        }
    }
    CartellaTemporanea cartella;
    ScriviBytes(cartella / "x.log", sLog);
    std::vector<VoceLog> lette;
    LeggiLogAttivita(cartella / "x.log", [&lette](const VoceLog& v) { lette.push_back(v); });
    ASSERT_EQ(lette.size(), attese.size());
    for (std::size_t i = 0; i < lette.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lette[i].Quando, attese[i].Quando);
        EXPECT_EQ(lette[i].nCodice, attese[i].nCodice);
        EXPECT_EQ(lette[i].bEsatta, attese[i].bEsatta);
    }
    // Of the 11 lines, 8 are read; the three refused are the impossible dates and time.
    EXPECT_EQ(lette.size(), 8u);
}

TEST(Andamento, LogStrani) {
    const cDocumento banca = BancaAndamento();
    const std::string sImpostazioni = "DOM:01/03/2024 09:00:00|0|b.dat|0|0|False|True|0|0|1";
    struct Caso {
        const char* sNome;
        std::string sLog;
        std::int64_t nRighe, nIlleggibili, nRisposte, nTest;
    };
    // Each case gives lines counted, unreadable lines, answers summed over the days, and test
    // rows. A last line without a line ending still counts, and a lone CR ends a line. Blank lines
    // count as lines but are not unreadable. A byte-order mark is skipped only at the very start
    // of the file. Code 9999 is read as an answer outside the bank, while 0, -3 and an 11-digit
    // code are refused.
    const Caso casi[] = {
        {"vuoto", "", 0, 0, 0, 0},
        {"solo impostazioni", sImpostazioni + "\r\n" + sImpostazioni + "\r\n", 2, 0, 0, 2},
        {"righe tronche",
         "DOM:01/03/2024 09:0\r\nDOM:01/03/2024 09:01:00|4\r\nDOM:\r\nDOM:01/03/2024 09:01:00|4|1",
         4, 3, 1, 0},
        {"date inesistenti", "DOM:30/02/2024 09:01:00|4|1\r\nDOM:01/03/2023 25:00:00|4|1\r\n", 2, 2,
         0, 0},
        {"codici fuori banca",
         "DOM:01/03/2024 09:01:00|9999|1\r\nDOM:01/03/2024 09:01:00|0|1\r\nDOM:01/03/2024 "
         "09:01:00|-3|1\r\nDOM:01/03/2024 09:01:00|99999999999|1\r\n",
         4, 3, 1, 0},
        {"fine riga CR",
         sImpostazioni + "\rDOM:01/03/2024 09:01:00|4|1\rDOM:01/03/2024 09:02:00|5|0\r", 3, 0, 2,
         1},
        {"riga di un megabyte", std::string(1 << 20, 'x') + "\r\nDOM:01/03/2024 09:01:00|4|1\r\n",
         2, 1, 1, 0},
        {"bianchi attorno ai campi",
         "DOM: \t01/03/2024 09:00:00\t|\t2\t|b.dat|\t0\t|0|False|True|0|0|1\r\n"
         "DOM:01/03/2024 09:01:00|\t4|1\t\r\n",
         2, 0, 1, 1},
        {"segno d'ordine UTF-8 in testa",
         "\xEF\xBB\xBF" + sImpostazioni + "\r\nDOM:01/03/2024 09:01:00|4|1\r\n", 2, 0, 1, 1},
        {"segno d'ordine UTF-8 dopo la testa",
         sImpostazioni + "\r\n\xEF\xBB\xBF" + "DOM:01/03/2024 09:01:00|4|1\r\n", 2, 1, 0, 1},
        {"righe vuote",
         "\r\n" + sImpostazioni + "\r\n \t\r\n\r\nDOM:01/03/2024 09:01:00|4|1\r\n\r\n", 6, 0, 1, 1},
        {"campi in più",
         "DOM:01/03/2024 09:01:00|4|1|1\r\nDOM:01/03/2024 09:01:00|4|2\r\n" + sImpostazioni +
             "|x\r\n",
         3, 3, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sNome);
        // Each case gets its own Analisi, so its temporary folder and figures are fresh.
        Analisi a(c.sLog, &banca);
        EXPECT_TRUE(a.esito.bAperto);
        EXPECT_EQ(a.esito.nRighe, c.nRighe);
        EXPECT_EQ(a.esito.nIlleggibili, c.nIlleggibili);
        std::int64_t nRisposte = 0;
        for (const RigaGiorno& g : a.figure.Giorni()) {
            nRisposte += g.nRisposte;
        }
        EXPECT_EQ(nRisposte, c.nRisposte);
        EXPECT_EQ(static_cast<std::int64_t>(a.figure.Test().size()), c.nTest);
    }
    cAndamento nessuna(&banca);
    // A path that cannot be opened gives an outcome with bAperto false.
    EXPECT_FALSE(AnalizzaLog("/nessuna/cartella/x.log", {&nessuna}).bAperto);
}

TEST(Andamento, PercentualiArrotondateVersoLAlto) {
    // Results are rounded half up to one decimal and use a comma. For example, 1/16 = 6.25 gives
    // 6,3, 1/2000 = 0.05 gives 0,1, and 1/2001 ≈ 0.04998 gives 0,0. A total of zero gives an empty
    // text, and two billion over two billion still gives 100,0.
    const struct {
        std::int64_t nParte, nTotale;
        const char* sAtteso;
    } casi[] = {{2, 3, "66,7"},   {1, 3, "33,3"},
                {1, 8, "12,5"},   {1, 16, "6,3"},
                {1, 2000, "0,1"}, {1, 2001, "0,0"},
                {5, 5, "100,0"},  {0, 7, "0,0"},
                {3, 0, ""},       {2000000000, 2000000000, "100,0"}};
    for (const auto& c : casi) {
        EXPECT_EQ(PercentualeTesto(c.nParte, c.nTotale), c.sAtteso) << c.nParte << "/" << c.nTotale;
    }
}

// The bank's description gets an apostrophe in front of its leading "=". Because it holds ";" and
// quotes, it is enclosed in quotes with the inner quotes doubled. With no questions, both the
// percentage and the coverage are empty.
TEST(Andamento, TestiDellaBancaSicuriNelCsv) {
    RigaArgomento r;
    r.sDescrizione = "=SOMMA(A1;\"x\")";
    EXPECT_EQ(CsvArgomenti({r}), "argomento;risposte;esatte;percentuale;quesiti_visti;quesiti;"
                                 "copertura\r\n\"'=SOMMA(A1;\"\"x\"\")\";0;0;;0;0;\r\n");
}
