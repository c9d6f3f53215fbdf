#include "../common/BancaChiara.h"
#include "AiutiTest.h"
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

std::int32_t Giorno(int a, int m, int g) {
    return NumeroGiorno(DataOra{a, m, g});
}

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
    static cDocumento Banca() {
        cDocumento d;
        d.LoadFromBytes(BancaDaFileChiaro(std::string(QUIVARO_FIXTURES) + "/andamento_banca.txt"));
        return d;
    }
    CartellaTemporanea cartella;
    cDocumento banca = Banca();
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

    const PianoRipasso piano = CalcolaPiano(QuesitiRipasso(*b.validi, b.memoria),
                                            ContestoDi(b.memoria, nOggi, std::nullopt));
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

// A simulated candidate whose memory follows FSRS-6 with the default
// parameters and who gets a new question right with probability 0.6.
constexpr double kPrimaGiusta = 0.6;

bool Risponde(const QuesitoRipasso& q, const ContestoRipasso& c, std::mt19937& gen) {
    const double r = q.bVisto ? RicordoOggi(q, c) : kPrimaGiusta;
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen) < r;
}

// 600 questions; for 20 days the candidate drilled 10 random ones a day.
std::vector<QuesitoRipasso> Storia(std::int32_t nOggi, ContestoRipasso& c) {
    std::vector<QuesitoRipasso> v(600);
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i].nCodice = static_cast<std::int32_t>(i + 1);
    }
    std::mt19937 gen(99);
    std::uniform_int_distribution<std::size_t> quale(0, v.size() - 1);
    std::int64_t nPrime = 0, nPrimeEsatte = 0;
    for (c.nOggi = nOggi - 20; c.nOggi < nOggi; ++c.nOggi) {
        for (int k = 0; k < 10; ++k) {
            QuesitoRipasso& q = v[quale(gen)];
            const bool bEsatta = Risponde(q, c, gen);
            if (!q.bVisto) {
                ++nPrime;
                nPrimeEsatte += bEsatta ? 1 : 0;
            }
            RispostaRipasso(q, c.Parametri, c.nOggi, bEsatta);
        }
    }
    c.dQuotaPrimeEsatte = static_cast<double>(nPrimeEsatte) / static_cast<double>(nPrime);
    return v;
}

} // namespace

// Following the plan every day until the exam, the candidate remembers on exam
// day what the plan announced on the first (within 5 points over 20 runs), and
// more than taking as many random questions a day.
TEST(Ripasso, IlPianoMantieneCioCheAnnuncia) {
    const std::int32_t nOggi = Giorno(2026, 1, 10);
    ContestoRipasso c;
    const std::vector<QuesitoRipasso> iniziali = Storia(nOggi, c);
    c.nOggi = nOggi;
    c.nEsame = nOggi + 15;
    const PianoRipasso piano = CalcolaPiano(iniziali, c);
    ASSERT_TRUE(piano.dRicordoEsame);
    const auto nAlGiorno = static_cast<std::size_t>(piano.nDaRipassare + piano.nNuovi);
    const auto nMai =
        std::count_if(iniziali.begin(), iniziali.end(), [](const auto& q) { return !q.bVisto; });
    EXPECT_EQ(piano.nNuovi, (nMai + 14) / 15);
    EXPECT_EQ(piano.sTesto, "Oggi: " + std::to_string(piano.nDaRipassare) + " da ripassare, " +
                                std::to_string(piano.nNuovi) + " nuovi \xB7 all'esame: " +
                                std::to_string(std::lround(*piano.dRicordoEsame * 100)) +
                                "% dei quesiti ricordati");

    double dRipasso = 0, dCasuale = 0;
    constexpr int kCorse = 20;
    for (int s = 0; s < kCorse; ++s) {
        std::mt19937 gen(1000 + s);
        auto ripasso = iniziali;
        auto casuale = iniziali;
        ContestoRipasso giorno = c;
        std::vector<std::size_t> posti(iniziali.size());
        for (; giorno.nOggi < *c.nEsame; ++giorno.nOggi) {
            for (const std::size_t i : OrdinaRipasso(ripasso, giorno, nAlGiorno)) {
                RispostaRipasso(ripasso[i], c.Parametri, giorno.nOggi,
                                Risponde(ripasso[i], giorno, gen));
            }
            std::iota(posti.begin(), posti.end(), 0);
            std::shuffle(posti.begin(), posti.end(), gen);
            for (std::size_t k = 0; k < nAlGiorno; ++k) {
                QuesitoRipasso& q = casuale[posti[k]];
                RispostaRipasso(q, c.Parametri, giorno.nOggi, Risponde(q, giorno, gen));
            }
        }
        dRipasso += RicordoMedio(ripasso, giorno) / kCorse;
        dCasuale += RicordoMedio(casuale, giorno) / kCorse;
    }
    EXPECT_NEAR(dRipasso, *piano.dRicordoEsame, 0.05);
    EXPECT_GT(dRipasso, dCasuale);
    RecordProperty("annunciato", std::to_string(*piano.dRicordoEsame));
    RecordProperty("ripasso", std::to_string(dRipasso));
    RecordProperty("casuale", std::to_string(dCasuale));
}
