#include "AdattaFsrs.h"
#include "AiutiTest.h"
#include "BancaAndamento.h"
#include "CandidatoSimulato.h"
#include "MemoriaArgomenti.h"
#include "MemoriaLog.h"
#include "PianoRipasso.h"
#include "SelezioneRipasso.h"
#include "StorieMemoria.h"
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
    // sOggi: more lines, on 20 March.
    explicit BancaELog(const std::string& sOggi = {}) {
        ScriviBytes(cartella / "x.log", "DOM:01/03/2024 09:00:00|5|1\r\n"
                                        "DOM:03/03/2024 09:00:00|5|1\r\n"
                                        "DOM:10/03/2024 09:00:00|4|1\r\n"
                                        "DOM:10/03/2024 09:01:00|5|1\r\n"
                                        "DOM:19/03/2024 09:00:00|1|0\r\n"
                                        "DOM:19/03/2024 09:01:00|5|1\r\n"
                                        "DOM:19/03/2024 09:02:00|6|1\r\n" +
                                            sOggi);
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

// R is 1 right after any answer: question 5, safe, answered wrong a minute
// ago is neither remembered today nor done with, wherever it is counted.
TEST(Ripasso, SbagliatoOggiNonERicordato) {
    const std::int32_t nOggi = Giorno(2024, 3, 20);
    struct Caso {
        const char* sOggi;
        std::int32_t nRicordatiInformatica;
        const char* sPiano;
        std::vector<std::int32_t> primi;
    };
    const Caso casi[] = {
        {"", 1, "Oggi: 2 da ripassare, 3 mai visti", {1, 4, 3}},
        {"DOM:20/03/2024 08:00:00|5|1\r\n", 1, "Oggi: 2 da ripassare, 3 mai visti", {1, 4, 3}},
        {"DOM:20/03/2024 08:00:00|5|0\r\n", 0, "Oggi: 3 da ripassare, 3 mai visti", {1, 4, 5}},
        // Right again after the mistake: remembered.
        {"DOM:20/03/2024 08:00:00|5|0\r\nDOM:20/03/2024 08:05:00|5|1\r\n",
         1,
         "Oggi: 2 da ripassare, 3 mai visti",
         {1, 4, 3}},
    };
    for (const Caso& k : casi) {
        BancaELog b(k.sOggi);
        ASSERT_GE(b.memoria.Ricordo(*b.memoria.Quesito(5), nOggi), kRicordoRicordato);
        const auto righe = MemoriaPerArgomento(b.banca, b.memoria, nOggi, std::nullopt);
        ASSERT_EQ(righe.size(), 4u);
        EXPECT_EQ(righe[1].nRicordatiOggi, k.nRicordatiInformatica) << k.sOggi;
        EXPECT_EQ(CalcolaPiano(*b.validi, b.memoria, nOggi, std::nullopt).sTesto, k.sPiano)
            << k.sOggi;
        EXPECT_EQ(SelezionaRipasso(*b.validi, b.memoria, nOggi, std::nullopt, 3), k.primi)
            << k.sOggi;
    }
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

        std::vector<QuesitoRipasso> ripasso = QuesitiRipasso(*validi, memoria);
        std::vector<QuesitoRipasso> casuale = ripasso;
        ContestoRipasso giorno = ContestoDi(memoria, nOggi, nEsame);
        std::mt19937 gen(900 + s);
        std::vector<std::size_t> posti(casuale.size());
        for (; giorno.nOggi < nEsame; ++giorno.nOggi) {
            // The plan of the day, as the set-up screen shows it each morning.
            const ConteggiPiano n = ContaPiano(ripasso, giorno);
            const auto nAlGiorno = static_cast<std::size_t>(n.nDaRipassare + n.nNuovi);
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
    // 7, answered wrong today, is due again beside 4; 8 alone never seen.
    EXPECT_EQ(CalcolaPiano(*b.validi, dopo, nOggi, std::nullopt).sTesto,
              "Oggi: 2 da ripassare, 1 mai visto");
}

// A first topic answered today with 3 right of 8: a topic never opened is
// forecast from the same share of right first answers, so it is promised no
// more than the topic studied, which has a head start.
TEST(Ripasso, UnArgomentoMaiApertoNonPromettePiuDiUnoStudiato) {
    std::string sBanca = "AM:Studiato\r\nAM:Mai aperto\r\n";
    for (int q = 1; q <= 80; ++q) {
        sBanca += "QI:" + std::to_string(q) + "," + (q <= 40 ? "1" : "2") +
                  ",1,1\r\nQD:" + CodificaTesto("Domanda") + "\r\n";
        for (int r = 1; r <= 4; ++r) {
            sBanca += "R" + std::to_string(r) + ":" + CodificaTesto("risposta") + "\r\n";
        }
    }
    cDocumento banca;
    banca.LoadFromBytes(sBanca);
    std::string sLog;
    for (int q = 1; q <= 8; ++q) {
        sLog += "DOM:20/03/2024 09:0" + std::to_string(q) + ":00|" + std::to_string(q) + "|" +
                (q <= 3 ? "1" : "0") + "\r\n";
    }
    CartellaTemporanea cartella;
    ScriviBytes(cartella / "x.log", sLog);
    cMemoriaLog memoria(banca, kParametriFsrsPredefiniti);
    RipercorriLog(cartella / "x.log", memoria);
    ASSERT_DOUBLE_EQ(memoria.QuotaPrimeEsatte(), 0.375);
    const std::int32_t nOggi = Giorno(2024, 3, 20);
    for (const std::int32_t nGiorni : {14, 60}) {
        const auto righe = MemoriaPerArgomento(banca, memoria, nOggi, nOggi + nGiorni);
        ASSERT_EQ(righe.size(), 2u);
        EXPECT_GE(*righe[0].dRicordoEsame, *righe[1].dRicordoEsame - 0.02) << nGiorni;
        RecordProperty("studiato_" + std::to_string(nGiorni),
                       std::to_string(*righe[0].dRicordoEsame));
        RecordProperty("mai_aperto_" + std::to_string(nGiorni),
                       std::to_string(*righe[1].dRicordoEsame));
    }
}

namespace {

// Weights of a candidate of their own: each default times a factor drawn
// between 0.75 and 1.25, kept within the optimizer's bounds.
ParametriFsrs PesiPropri(std::uint64_t nSeme) {
    std::mt19937_64 gen(nSeme);
    std::uniform_real_distribution<double> fattore(0.75, 1.25);
    ParametriFsrs w;
    for (std::size_t i = 0; i < w.size(); ++i) {
        w[i] = std::clamp(kParametriFsrsPredefiniti[i] * fattore(gen), kParametriFsrsMin[i],
                          kParametriFsrsMax[i]);
    }
    return w;
}

struct Previsione {
    double dAnnunciata = 0;
    double dVera = 0;
};

// A held-out candidate with 300 of 400 questions behind them takes, every day
// until the exam 30 days away, exactly the test of the plan of that day (the
// N + M questions the order lists), the parameters refitted from the log every
// 400 answers as the trainer refits them. Returns what day 0 announced and
// the candidate's true mean R on exam day.
Previsione SeguiIlPiano(std::uint64_t nSeme) {
    constexpr std::int32_t kQuesiti = 400;
    const cDocumento banca = BancaDi(kQuesiti);
    const QuesitiPtr validi = banca.Quesiti()->EliminaQuesitiAnnullati();
    const std::int32_t nOggi = Giorno(2026, 3, 1);
    const std::int32_t nEsame = nOggi + 30;
    cCandidatoSimulato candidato(PesiPropri(nSeme), 0.6, nSeme);
    OpzioniStoriaSimulata opzioni;
    for (std::int32_t n = 1; n <= 300; ++n) {
        opzioni.codici.push_back(n);
    }
    opzioni.nRisposte = 1200;
    opzioni.nGiorni = 30;
    opzioni.nUltimoGiorno = nOggi - 1;
    opzioni.nSeme = nSeme;
    std::string sLog = StoriaSimulata(candidato, opzioni);

    CartellaTemporanea cartella;
    ParametriFsrs parametri = kParametriFsrsPredefiniti;
    std::size_t nAdattamento = 0; // answers at the last fit
    bool bPrimoAdattamento = true;
    Previsione p;
    for (std::int32_t nGiorno = nOggi; nGiorno < nEsame; ++nGiorno) {
        ScriviBytes(cartella / "x.log", sLog);
        cMemoriaLog memoria(banca, parametri);
        EsitoLettura esito;
        const auto risposte = LeggiRisposteMemoria(cartella / "x.log", memoria, esito);
        if (bPrimoAdattamento || risposte.size() >= nAdattamento + 400) {
            parametri = AdattaParametriFsrs(risposte).parametri;
            nAdattamento = risposte.size();
            bPrimoAdattamento = false;
            memoria = cMemoriaLog(banca, parametri);
        }
        RipercorriLog(cartella / "x.log", memoria);
        if (nGiorno == nOggi) {
            p.dAnnunciata = CalcolaPiano(*validi, memoria, nGiorno, nEsame).dRicordoEsame.value();
        }
        const ConteggiPiano n =
            ContaPiano(QuesitiRipasso(*validi, memoria), ContestoDi(memoria, nGiorno, nEsame));
        DataOra quando = DataDelGiorno(nGiorno);
        quando.nOra = 18;
        for (const std::int32_t nCodice :
             SelezionaRipasso(*validi, memoria, nGiorno, nEsame,
                              static_cast<std::size_t>(n.nDaRipassare + n.nNuovi))) {
            const bool bEsatta = candidato.Rispondi(nCodice, nGiorno);
            sLog += "DOM:" + FormattaDataOra(quando) + "|" + std::to_string(nCodice) + "|" +
                    (bEsatta ? "1" : "0") + "\r\n";
        }
    }
    for (std::int32_t n = 1; n <= kQuesiti; ++n) {
        p.dVera += candidato.Ricordo(n, nEsame) / kQuesiti;
    }
    return p;
}

} // namespace

// What day 0 announces for exam day comes true, within 2 points on average,
// for candidates whose memory differs from what the plan assumes.
TEST(Ripasso, LaQuotaAnnunciataECalibrata) {
    constexpr int kCandidati = 6;
    double dScarto = 0;
    double dScartoAssoluto = 0;
    std::string sCasi;
    for (int k = 0; k < kCandidati; ++k) {
        const Previsione p = SeguiIlPiano(4100 + k);
        dScarto += (p.dAnnunciata - p.dVera) / kCandidati;
        dScartoAssoluto += std::abs(p.dAnnunciata - p.dVera) / kCandidati;
        sCasi += std::to_string(p.dAnnunciata) + "/" + std::to_string(p.dVera) + " ";
    }
    RecordProperty("annunciata_vera", sCasi);
    EXPECT_LT(std::abs(dScarto), 0.02) << sCasi;
    EXPECT_LT(dScartoAssoluto, 0.02) << sCasi;
}
