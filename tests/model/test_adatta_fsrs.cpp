#include "../common/BancaChiara.h"
#include "AdattaFsrs.h"
#include "AiutiTest.h"
#include "CandidatoSimulato.h"
#include "MemoriaLog.h"
#include "StorieMemoria.h"
#include "ValutaFsrs.h"
#include "cDocumento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

// The answers of a simulated candidate over nGiorni days on nQuesiti questions,
// read back from the log it writes.
std::vector<RispostaMemoria> RisposteSimulate(const ParametriFsrs& w, std::int64_t nRisposte,
                                              std::int32_t nQuesiti, std::int32_t nGiorni,
                                              std::uint64_t nSeme) {
    OpzioniStoriaSimulata o;
    o.codici.resize(std::size_t(nQuesiti));
    std::iota(o.codici.begin(), o.codici.end(), 1);
    o.nRisposte = nRisposte;
    o.nGiorni = nGiorni;
    o.nUltimoGiorno = NumeroGiorno(DataOra{2026, 6, 30});
    o.nSeme = nSeme;
    cCandidatoSimulato candidato(w, 0.4, nSeme);
    CartellaTemporanea cartella;
    ScriviBytes(cartella / "x.log", StoriaSimulata(candidato, o));
    EsitoLettura esito;
    std::vector<RispostaMemoria> risposte = LeggiRisposteMemoria(
        cartella / "x.log", [&](std::int32_t n) { return n <= nQuesiti; }, esito);
    EXPECT_TRUE(esito.bAperto);
    EXPECT_EQ(esito.nIlleggibili, 0);
    EXPECT_EQ(std::int64_t(risposte.size()), nRisposte);
    return risposte;
}

} // namespace

TEST(AdattaFsrs, IlCandidatoSimulatoSiPrevedeMeglioConIParametriAdattati) {
    const std::vector<RispostaMemoria> risposte =
        RisposteSimulate(kParametriCandidatoSimulato, 3000, 120, 60, 7);

    const EsitoAdattamento esito = AdattaParametriFsrs(risposte);
    EXPECT_TRUE(esito.bAdattati);
    EXPECT_LT(esito.dLogLossAdattati, esito.dLogLossPredefiniti);
    for (int i = 0; i < kNumParametriFsrs; ++i) {
        EXPECT_GE(esito.parametri[i], kParametriFsrsMin[i]) << "w" << i;
        EXPECT_LE(esito.parametri[i], kParametriFsrsMax[i]) << "w" << i;
    }

    // Held-back answers, each predicted by a fit on the answers before it.
    const ValutazioneMemoria v = ValutaMemoria(risposte);
    ASSERT_GT(v.nPrevisioni, 1000);
    EXPECT_LT(v.adattati.dLogLoss, v.predefiniti.dLogLoss);
    EXPECT_LT(v.adattati.dRmseBins, v.predefiniti.dRmseBins);
    EXPECT_GT(v.adattati.dAuc, 0.5);
    EXPECT_LT(v.adattati.dLogLoss, v.media.dLogLoss);
}

TEST(AdattaFsrs, PocheRisposteOFitNonMiglioreTengonoIPredefiniti) {
    // Four questions answered on two days: four predicted answers.
    std::vector<RispostaMemoria> poche;
    for (std::int32_t c = 1; c <= 4; ++c) {
        poche.push_back({c, 100, true});
        poche.push_back({c, 100, true}); // same day: moves the state, not predicted
        poche.push_back({c, 103, c % 2 == 0});
    }
    const EsitoAdattamento esito = AdattaParametriFsrs(poche);
    EXPECT_FALSE(esito.bAdattati);
    EXPECT_EQ(esito.parametri, kParametriFsrsPredefiniti);
    EXPECT_EQ(esito.nPrevisioni, 4);
    EXPECT_GT(esito.dLogLossPredefiniti, 0.0);
    EXPECT_EQ(esito.dLogLossAdattati, esito.dLogLossPredefiniti);
    EXPECT_EQ(ValutaMemoria(poche).nPrevisioni, 0);
    EXPECT_TRUE(std::isnan(ValutaMemoria(poche).adattati.dLogLoss));

    // A candidate exactly as the defaults say: whatever the fit finds, what is
    // kept predicts the answers at least as well as the defaults.
    const EsitoAdattamento pari =
        AdattaParametriFsrs(RisposteSimulate(kParametriFsrsPredefiniti, 1500, 80, 40, 3));
    EXPECT_LE(pari.dLogLossAdattati, pari.dLogLossPredefiniti);
    if (!pari.bAdattati) {
        EXPECT_EQ(pari.parametri, kParametriFsrsPredefiniti);
    }
}

TEST(AdattaFsrs, MisureDellePrevisioni) {
    // Two bins (1 day and 4 days, first review): predictions 0.9/0.9 against
    // 1/0, and 0.2 against 0.
    const std::vector<PrevisioneValutata> p = {
        {0.9, true, 1, 0, 0}, {0.9, false, 1, 0, 0}, {0.2, false, 4, 0, 0}};
    const MisureMemoria m = MisuraPrevisioni(p);
    EXPECT_NEAR(m.dLogLoss, -(std::log(0.9) + std::log(0.1) + std::log(0.8)) / 3, 1e-12);
    EXPECT_NEAR(m.dRmseBins, std::sqrt((0.4 * 0.4 * 2 + 0.2 * 0.2) / 3), 1e-12);
    // The right answer outranks one wrong answer and ties the other.
    EXPECT_NEAR(m.dAuc, 0.75, 1e-12);

    const std::vector<PrevisioneValutata> tutteGiuste = {{0.9, true, 1, 0, 0},
                                                         {0.3, true, 2, 1, 0}};
    EXPECT_TRUE(std::isnan(MisuraPrevisioni(tutteGiuste).dAuc));
}

// The histories the fit reads end in the very states the replay of the log
// gives: same answers counted, same days between them, a clock set back too.
TEST(AdattaFsrs, StorieComeLaRipresaDelLog) {
    cDocumento banca;
    banca.LoadFromBytes(BancaDaFileChiaro(std::string(QUIVARO_FIXTURES) + "/andamento_banca.txt"));
    CartellaTemporanea cartella;
    ScriviBytes(cartella / "x.log", "DOM:01/03/2026 10:00:00|0|x.dat|0|30|False|True|0|0|1\r\n"
                                    "DOM:01/03/2026 10:00:10|1|1\r\n"
                                    "DOM:01/03/2026 10:00:20|999|1\r\n"
                                    "DOM:01/03/2026 10:00:30|4|0\r\n"
                                    "DOM:01/03/2026 10:00:40|1|0\r\n"
                                    "DOM:05/03/2026 09:00:00|1|1\r\n"
                                    "DOM:05/03/2026 09:00:10|4|1\r\n"
                                    "DOM:03/03/2026 09:00:00|1|1\r\n" // clock set back
                                    "DOM:09/03/2026 09:00:00|1|0\r\n"
                                    "DOM:20/03/2026 09:00:00|4|1\r\n"
                                    "una riga qualsiasi\r\n"
                                    "DOM:21/03/2026 09:00:00|6|1\r\n");
    cMemoriaLog memoria(banca, kParametriFsrsPredefiniti);
    RipercorriLog(cartella / "x.log", memoria);
    EsitoLettura esito;
    const std::vector<RispostaMemoria> risposte =
        LeggiRisposteMemoria(cartella / "x.log", memoria, esito);
    EXPECT_EQ(esito.nIlleggibili, 1);
    ASSERT_EQ(risposte.size(), 9u);

    const std::vector<StoriaQuesito> storie = StorieDeiQuesiti(risposte);
    ASSERT_EQ(storie.size(), 3u);
    for (const StoriaQuesito& s : storie) {
        const MemoriaQuesito* q = memoria.Quesito(s.nCodice);
        ASSERT_NE(q, nullptr) << s.nCodice;
        EXPECT_EQ(std::size_t(q->nRisposte), s.passi.size()) << s.nCodice;
        StatoFsrs stato = PrimoStatoFsrs(kParametriFsrsPredefiniti, s.passi[0].bEsatta);
        for (std::size_t k = 1; k < s.passi.size(); ++k) {
            stato = StatoFsrsDopo(kParametriFsrsPredefiniti, stato, s.passi[k].nGiorni,
                                  s.passi[k].bEsatta);
        }
        // The replay runs the same formulas several questions at a time, with
        // an exp and a log of its own: equal but for the last bits.
        EXPECT_NEAR(stato.S, q->Stato.S, 1e-12 * stato.S) << s.nCodice;
        EXPECT_NEAR(stato.D, q->Stato.D, 1e-12 * stato.D) << s.nCodice;
    }
    // Code 1: first answer, same day, +4 days, clock back (0), +4 days from 05/03.
    std::vector<std::int32_t> giorni;
    for (const PassoStoria& p : storie[0].passi) {
        giorni.push_back(p.nGiorni);
    }
    EXPECT_EQ(giorni, (std::vector<std::int32_t>{0, 0, 4, 0, 4}));
}
