#include "FileProve.h"
#include "ProvaEsame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "E" right, "S" wrong, "-" no answer: the right answer is always A.
std::vector<RispostaProva> Risposte(std::string_view s) {
    std::vector<RispostaProva> r;
    for (const char c : s) {
        r.push_back({c == 'E' ? 1 : c == 'S' ? 2 : 0, 1});
    }
    return r;
}

} // namespace

TEST(ProvaEsame, CentesimiLettiEScritti) {
    struct Caso {
        const char* sTesto;
        std::optional<std::int32_t> nLetto;
        const char* sScritto; // FormattaCentesimi of the value read
    };
    const Caso casi[] = {
        {"1", 100, "1"},
        {"+1", 100, "1"},
        {" -0,25 ", -25, "-0,25"},
        {"-0.33", -33, "-0,33"},
        {"0,5", 50, "0,5"},
        {",5", 50, "0,5"},
        {"2,", 200, "2"},
        {"-0", 0, "0"},
        {"1000000", 100'000'000, "1000000"},
        {"0,333", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"-", std::nullopt, ""},
        {",", std::nullopt, ""},
        {"1,2,3", std::nullopt, ""},
        {"1e2", std::nullopt, ""},
        {"--1", std::nullopt, ""},
        {"1000001", std::nullopt, ""},
        {"99999999999999999999", std::nullopt, ""},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(LeggiCentesimi(c.sTesto), c.nLetto) << c.sTesto;
        if (c.nLetto) {
            EXPECT_EQ(FormattaCentesimi(*c.nLetto), c.sScritto) << c.sTesto;
        }
    }
    EXPECT_EQ(FormattaCentesimi(-99), "-0,99");
    EXPECT_EQ(FormattaCentesimi(-1005), "-10,05");
}

TEST(ProvaEsame, PunteggioSecondoLaRegola) {
    struct Caso {
        const char* sRisposte;
        RegolaPunteggio regola;
        std::int64_t nPunteggio;
        std::int64_t nMassimo;
        std::optional<bool> bSuperata;
    };
    const Caso casi[] = {
        // The ATA rule: +1, 0, 0.
        {"EES-", {}, 200, 400, std::nullopt},
        // Wrong answers cost a quarter; blanks nothing.
        {"EESS--", {100, -25, 0, {}}, 150, 600, std::nullopt},
        // Decimals add up exactly: three times -0,33 is -0,99.
        {"SSS", {100, -33, 0, {}}, -99, 300, std::nullopt},
        // A negative total, blanks marked as well.
        {"S--", {100, -35, -10, {}}, -55, 300, std::nullopt},
        // A pass mark reached exactly passes; a hundredth less does not.
        {"EEES", {100, -25, 0, 275}, 275, 400, true},
        {"EEES", {100, -25, 0, 276}, 275, 400, false},
        // A pass mark of zero with a negative total.
        {"S", {100, -25, 0, 0}, -25, 100, false},
        {"", {100, -25, 0, 0}, 0, 0, true},
    };
    for (const Caso& c : casi) {
        const EsitoProva e = CalcolaPunteggio(c.regola, Risposte(c.sRisposte));
        EXPECT_EQ(e.nPunteggio, c.nPunteggio) << c.sRisposte;
        EXPECT_EQ(e.nMassimo, c.nMassimo) << c.sRisposte;
        EXPECT_EQ(e.bSuperata, c.bSuperata) << c.sRisposte;
        const std::string s = c.sRisposte;
        EXPECT_EQ(e.nEsatte, std::count(s.begin(), s.end(), 'E')) << c.sRisposte;
        EXPECT_EQ(e.nErrate, std::count(s.begin(), s.end(), 'S')) << c.sRisposte;
        EXPECT_EQ(e.nNonDate, std::count(s.begin(), s.end(), '-')) << c.sRisposte;
        EXPECT_EQ(e.nQuesiti, static_cast<std::int32_t>(s.size())) << c.sRisposte;
    }
}

// One log line and one record change per question, in the test's order,
// each with its last answer and the time it was last changed; a question
// left unanswered (or cleared) counts its view only.
TEST(ProvaEsame, ConsegnaRegistraLUltimaRisposta) {
    const DataOra prima{2026, 12, 13, 20, 1, 5};
    const DataOra dopo{2026, 12, 13, 20, 9, 30};
    const DataOra consegna{2026, 12, 13, 20, 15, 0};
    const std::vector<QuesitoConsegnato> quesiti = {
        {7, 3, 3, dopo},         // changed from a wrong answer to the right one
        {2, 0, 1, prima},        // answered, then cleared
        {9, 4, 1, prima},        // wrong
        {5, 2, 2, std::nullopt}, // an answer without a time: the hand-in's
    };
    const std::vector<RegistrazioneConsegna> r = RegistrazioniConsegna(quesiti, consegna);
    ASSERT_EQ(r.size(), 4U);
    EXPECT_EQ(r[0].sRigaLog, "DOM:13/12/2026 20:09:30|7|1");
    EXPECT_EQ(r[1].sRigaLog, "");
    EXPECT_EQ(r[2].sRigaLog, "DOM:13/12/2026 20:01:05|9|0");
    EXPECT_EQ(r[3].sRigaLog, "DOM:13/12/2026 20:15:00|5|1");

    const cRecordSpec iniziale{4, 1, 2, 3, 1};
    const cRecordSpec attesi[] = {
        {5, 1, 3, 3, 1}, {5, 1, 2, 3, 1}, {5, 1, 2, 4, 2}, {5, 1, 3, 3, 1}};
    for (std::size_t i = 0; i < r.size(); ++i) {
        cRecordSpec record = iniziale;
        ApplicaConsegna(r[i], record);
        EXPECT_EQ(record, attesi[i]) << i;
    }
}

TEST(ProvaEsame, StatoNelFileDiSessione) {
    StatoProva stato;
    stato.regola = {100, -33, 0, 1250};
    stato.nSecondiResidui = 61;
    stato.nSecondiUsati = 1739;
    stato.modifiche = {DataOra{2026, 12, 13, 20, 1, 5}, std::nullopt, DataOra{2026, 1, 2, 3, 4, 5}};
    const std::string s = RigheStatoProva(stato);
    EXPECT_EQ(s, "PROVA|100|-33|0|1250|61|1739\r\n13/12/2026 20:01:05;;02/01/2026 03:04:05;\r\n");
    const std::size_t nFine = s.find("\r\n");
    EXPECT_EQ(LeggiStatoProva(std::string_view(s).substr(0, nFine),
                              std::string_view(s).substr(nFine + 2, s.size() - nFine - 4)),
              stato);

    stato.regola.nSoglia.reset();
    stato.nSecondiResidui = -1;
    stato.modifiche.clear();
    EXPECT_EQ(LeggiStatoProva("PROVA|100|-33|0||-1|1739", ""), stato);

    for (const char* sDanneggiata :
         {"", "PROVA|100|-33|0||-1", "PROVA|100|-33|0||-2|0", "PROVA|1|2|3|x|-1|0",
          "PROVA|100|-33|0||-1|-5", "prova|100|0|0||-1|0"}) {
        EXPECT_FALSE(LeggiStatoProva(sDanneggiata, "")) << sDanneggiata;
    }
}

TEST(ProvaEsame, RigheDelleProve) {
    RigaProva r;
    r.data = {2026, 12, 13, 21, 5, 9};
    r.regola = {100, -25, 0, 600};
    r.esito = CalcolaPunteggio(r.regola, Risposte("EEEEEESS--"));
    r.nSecondi = 754;
    EXPECT_EQ(FormattaRigaProva(r),
              "2026-12-13 21:05:09;10;6;2;2;5,5;1;-0,25;0;6;non superata;754\r\n");
    RigaProva senzaSoglia = r;
    senzaSoglia.regola.nSoglia.reset();
    senzaSoglia.esito.bSuperata.reset();
    EXPECT_EQ(FormattaRigaProva(senzaSoglia),
              "2026-12-13 21:05:09;10;6;2;2;5,5;1;-0,25;0;;;754\r\n");

    // Damaged rows are skipped one by one, never the file.
    const std::string sFile =
        "\xEF\xBB\xBF" + IntestazioneProve() + FormattaRigaProva(r) +
        "2026-12-13 21:05:09;10;6;2;2;5,5;1;-0,25;0;6;non superata\r\n" // a field short
        "2026-02-30 21:05:09;10;6;2;2;5,5;1;-0,25;0;;;754\r\n"          // no such day
        "2026-12-13 21:05:09;10;6;2;1;5,5;1;-0,25;0;;;754\r\n"          // counts do not add up
        "2026-12-13 21:05:09;10;6;2;2;5,5;1;-0,25;0;;forse;754\r\n"     // no such outcome
        "2026-12-13 21:05:09;10;6;2;2;5,555;1;-0,25;0;;;754\r\n"        // three decimals
        "\r\n" +
        FormattaRigaProva(senzaSoglia) + "2026-12-13 21:05"; // cut short
    const ElencoProve elenco = LeggiProve(sFile);
    ASSERT_EQ(elenco.righe.size(), 2U);
    EXPECT_EQ(elenco.righe[0], r);
    EXPECT_EQ(elenco.righe[1], senzaSoglia);
    EXPECT_EQ(elenco.nScartate, 6U);
}
