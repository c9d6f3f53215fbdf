#include "AiutiTest.h"
#include "BancaAndamento.h"
#include "CandidatoSimulato.h"
#include "MemoriaLog.h"
#include "PianoRipasso.h"
#include "SelezioneRipasso.h"
#include "cDocumento.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

namespace {

// The fixture bank (codes 1 to 8, code 2 annulled) and a hand-made log:
// 1 wrong yesterday, 4 right ten days ago (both due, 1 lower), 5 right four
// times (safe), 6 right yesterday; 3, 7 and 8 never answered.
struct BancaELog {
    BancaELog() {
        ScriviBytes(cartella / "x.log", "DOM:01/03/2024 09:00:00|5|1\r\n"
                                        "DOM:03/03/2024 09:00:00|5|1\r\n"
                                        "DOM:10/03/2024 09:00:00|4|1\r\n"
                                        "DOM:10/03/2024 09:01:00|5|1\r\n"
                                        "DOM:19/03/2024 09:00:00|1|0\r\n"
                                        "DOM:19/03/2024 09:01:00|5|1\r\n"
                                        "DOM:19/03/2024 09:02:00|6|1\r\n");
        RipercorriLog(cartella / "x.log", memoria);
        validi = banca.Quesiti()->EliminaQuesitiAnnullati();
    }
    CartellaTemporanea cartella;
    cDocumento banca = BancaAndamento();
    cMemoriaLog memoria{banca, kParametriFsrsPredefiniti};
    QuesitiPtr validi;
};

} // namespace

TEST(Ripasso, SenzaEsamePrimaIDovutiPoiINuoviPoiIlResto) {
    BancaELog b;
    const std::int32_t nOggi = Giorno(2024, 3, 20);
    const auto R = [&](std::int32_t n) { return b.memoria.Ricordo(*b.memoria.Quesito(n), nOggi); };
    ASSERT_LT(R(1), R(4));
    ASSERT_LE(R(4), kRicordoDovuto);
    ASSERT_GT(R(6), kRicordoDovuto);
    ASSERT_LT(R(6), R(5));

    EXPECT_EQ(SelezionaRipasso(*b.validi, b.memoria, nOggi, std::nullopt, 100),
              (std::vector<std::int32_t>{1, 4, 3, 7, 8, 6, 5}));
    EXPECT_EQ(SelezionaRipasso(*b.validi, b.memoria, nOggi, std::nullopt, 3),
              (std::vector<std::int32_t>{1, 4, 3}));
    // An exam day already past counts as none.
    EXPECT_EQ(SelezionaRipasso(*b.validi, b.memoria, nOggi, nOggi, 3),
              (std::vector<std::int32_t>{1, 4, 3}));

    const PianoRipasso piano = CalcolaPiano(*b.validi, b.memoria, nOggi, std::nullopt);
    EXPECT_EQ(piano.sTesto, "Oggi: 2 da ripassare, 3 mai visti");
    EXPECT_FALSE(piano.dRicordoEsame);
}

// With an exam a month away, question 6 (answered right yesterday, soon
// forgotten) gains more from a review today than question 5 (answered right
// four times, safe); questions never answered tie and keep bank order.
TEST(Ripasso, ConEsamePrimaChiPerdeDiPiu) {
    BancaELog b;
    const std::int32_t nOggi = Giorno(2024, 3, 20);
    const std::int32_t nEsame = Giorno(2024, 4, 20);
    const ContestoRipasso c = ContestoDi(b.memoria, nOggi, nEsame);
    const auto v = QuesitiRipasso(*b.validi, b.memoria);
    const auto Q = [&](std::int32_t n) {
        return *std::find_if(v.begin(), v.end(), [n](const auto& q) { return q.nCodice == n; });
    };
    ASSERT_GT(RicordoOggi(Q(6), c), 0.9);
    EXPECT_GT(GuadagnoEsame(Q(6), c), GuadagnoEsame(Q(5), c));
    EXPECT_GT(GuadagnoEsame(Q(3), c), 0.0);

    const auto codici = SelezionaRipasso(*b.validi, b.memoria, nOggi, nEsame, 100);
    ASSERT_EQ(codici.size(), 7u);
    const auto Posto = [&](std::int32_t n) { return std::find(codici.begin(), codici.end(), n); };
    EXPECT_LT(Posto(6), Posto(5));
    EXPECT_LT(Posto(3), Posto(7));
    EXPECT_LT(Posto(7), Posto(8));
    // Each question's gain is no lower than the next one's.
    for (std::size_t i = 1; i < codici.size(); ++i) {
        EXPECT_GE(GuadagnoEsame(Q(codici[i - 1]), c), GuadagnoEsame(Q(codici[i]), c)) << i;
    }
}

namespace {

// A bank of nQuesiti questions in one topic, codes 1 to nQuesiti.
cDocumento BancaDi(int nQuesiti) {
    std::string s = "AM:Argomento\r\n";
    for (int q = 1; q <= nQuesiti; ++q) {
        s += "QI:" + std::to_string(q) + ",1,1,1\r\nQD:" + CodificaTesto("Domanda") + "\r\n";
        for (int r = 1; r <= 4; ++r) {
            s += "R" + std::to_string(r) + ":" + CodificaTesto("risposta") + "\r\n";
        }
    }
    cDocumento d;
    d.LoadFromBytes(s);
    return d;
}

// Mean over the questions of the simulated candidate's true R on day nGiorno
// (0 for a question never answered, as the plan counts it).
double RicordoVero(const cCandidatoSimulato& candidato, const std::vector<QuesitoRipasso>& visti,
                   std::int32_t nGiorno) {
    double dSomma = 0;
    for (const QuesitoRipasso& q : visti) {
        dSomma += q.bVisto ? candidato.Ricordo(q.nCodice, nGiorno) : 0.0;
    }
    return dSomma / static_cast<double>(visti.size());
}

} // namespace

// The simulated candidate, answering with parameters known to the model,
// trains for a month on 600 questions, then follows the plan every day until
// the exam 15 days away: on exam day they remember what the plan announced on
// the first day (within 5 points, over 20 runs), and more than by taking as
// many random questions a day.
TEST(Ripasso, IlPianoMantieneCioCheAnnuncia) {
    const cDocumento banca = BancaDi(600);
    const QuesitiPtr validi = banca.Quesiti()->EliminaQuesitiAnnullati();
    const std::int32_t nOggi = Giorno(2026, 1, 10);
    const std::int32_t nEsame = nOggi + 15;
    OpzioniStoriaSimulata opzioni;
    for (std::int32_t n = 1; n <= 600; ++n) {
        opzioni.codici.push_back(n);
    }
    opzioni.nRisposte = 1500;
    opzioni.nGiorni = 30;
    opzioni.nUltimoGiorno = nOggi - 1;

    double dAnnunciato = 0, dRipasso = 0, dCasuale = 0;
    constexpr int kCorse = 20;
    CartellaTemporanea cartella;
    for (int s = 0; s < kCorse; ++s) {
        // Two candidates alike: one follows the plan, the other "Casuale".
        opzioni.nSeme = 100 + s;
        cCandidatoSimulato candidato(kParametriCandidatoSimulato, 0.6, 500 + s);
        cCandidatoSimulato gemello(kParametriCandidatoSimulato, 0.6, 500 + s);
        ScriviBytes(cartella / "x.log", StoriaSimulata(candidato, opzioni));
        StoriaSimulata(gemello, opzioni);
        cMemoriaLog memoria(banca, kParametriCandidatoSimulato);
        ASSERT_TRUE(RipercorriLog(cartella / "x.log", memoria).bAperto);

        const PianoRipasso piano = CalcolaPiano(*validi, memoria, nOggi, nEsame);
        ASSERT_TRUE(piano.dRicordoEsame);
        dAnnunciato += *piano.dRicordoEsame / kCorse;
        const auto nAlGiorno = static_cast<std::size_t>(piano.nDaRipassare + piano.nNuovi);

        std::vector<QuesitoRipasso> ripasso = QuesitiRipasso(*validi, memoria);
        std::vector<QuesitoRipasso> casuale = ripasso;
        ContestoRipasso giorno = ContestoDi(memoria, nOggi, nEsame);
        std::mt19937 gen(900 + s);
        std::vector<std::size_t> posti(casuale.size());
        for (; giorno.nOggi < nEsame; ++giorno.nOggi) {
            for (const std::size_t i : OrdinaRipasso(ripasso, giorno, nAlGiorno)) {
                RispostaRipasso(ripasso[i], giorno.Modello, giorno.nOggi,
                                candidato.Rispondi(ripasso[i].nCodice, giorno.nOggi));
            }
            std::iota(posti.begin(), posti.end(), 0);
            std::shuffle(posti.begin(), posti.end(), gen);
            for (std::size_t k = 0; k < nAlGiorno && k < posti.size(); ++k) {
                QuesitoRipasso& q = casuale[posti[k]];
                RispostaRipasso(q, giorno.Modello, giorno.nOggi,
                                gemello.Rispondi(q.nCodice, giorno.nOggi));
            }
        }
        dRipasso += RicordoVero(candidato, ripasso, nEsame) / kCorse;
        dCasuale += RicordoVero(gemello, casuale, nEsame) / kCorse;
    }
    EXPECT_NEAR(dRipasso, dAnnunciato, 0.05);
    EXPECT_GT(dRipasso, dCasuale);
    RecordProperty("annunciato", std::to_string(dAnnunciato));
    RecordProperty("ripasso", std::to_string(dRipasso));
    RecordProperty("casuale", std::to_string(dCasuale));
}

// The plan line with an exam date, character for character.
TEST(Ripasso, RigaDelPianoConEsame) {
    BancaELog b;
    const std::int32_t nOggi = Giorno(2024, 3, 20);
    const PianoRipasso piano = CalcolaPiano(*b.validi, b.memoria, nOggi, nOggi + 2);
    ASSERT_TRUE(piano.dRicordoEsame);
    // 3 never answered over 2 days: 2 a day.
    EXPECT_EQ(piano.sTesto, "Oggi: 2 da ripassare, 2 nuovi \xB7 all'esame: " +
                                std::to_string(std::lround(*piano.dRicordoEsame * 100)) +
                                "% dei quesiti ricordati");
}

// What was done today counts: today's new share is fixed when the day begins,
// and a count of one takes the singular.
TEST(Ripasso, RigaDelPianoContaCioCheRestaOggi) {
    BancaELog b;
    const std::int32_t nOggi = Giorno(2024, 3, 20);
    // Today: 1 (due) answered again, 3 answered for the first time.
    ScriviBytes(b.cartella / "oggi.log", LeggiBytes(b.cartella / "x.log") +
                                             "DOM:20/03/2024 10:00:00|1|1\r\n"
                                             "DOM:20/03/2024 10:01:00|3|1\r\n");
    cMemoriaLog memoria{b.banca, kParametriFsrsPredefiniti};
    RipercorriLog(b.cartella / "oggi.log", memoria);

    // 3 new at the start of the day over 2 days: 2 a day, 1 of them taken.
    const PianoRipasso piano = CalcolaPiano(*b.validi, memoria, nOggi, nOggi + 2);
    ASSERT_TRUE(piano.dRicordoEsame);
    EXPECT_EQ(piano.nNuoviAlGiorno, 2);
    EXPECT_EQ(piano.sTesto, "Oggi: 1 da ripassare, 1 nuovo \xB7 all'esame: " +
                                std::to_string(std::lround(*piano.dRicordoEsame * 100)) +
                                "% dei quesiti ricordati");
    // Both of today's new ones taken: nothing new is left, not less than nothing.
    ScriviBytes(b.cartella / "oggi.log",
                LeggiBytes(b.cartella / "oggi.log") + "DOM:20/03/2024 10:02:00|7|0\r\n");
    cMemoriaLog dopo{b.banca, kParametriFsrsPredefiniti};
    RipercorriLog(b.cartella / "oggi.log", dopo);
    EXPECT_EQ(CalcolaPiano(*b.validi, dopo, nOggi, nOggi + 2).nNuovi, 0);
    EXPECT_EQ(CalcolaPiano(*b.validi, dopo, nOggi, std::nullopt).sTesto,
              "Oggi: 1 da ripassare, 1 mai visto");
}
