#include "AiutiTest.h"
#include "Andamento.h"
#include "BancaAndamento.h"
#include "MemoriaLog.h"
#include "cDocumento.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

// Per topic, the answers the replay counted, as the topic rows of "Andamento".
void ControllaComeAndamento(const cDocumento& banca, const std::filesystem::path& log) {
    cAndamento figure(&banca);
    const EsitoLettura esitoFigure = AnalizzaLog(log, {&figure});
    cMemoriaLog memoria(banca, kParametriFsrsPredefiniti);
    const EsitoLettura esito = RipercorriLog(log, memoria);
    EXPECT_EQ(esito.nRighe, esitoFigure.nRighe);
    EXPECT_EQ(esito.nIlleggibili, esitoFigure.nIlleggibili);
    for (const RigaArgomento& r : figure.Argomenti()) {
        std::int32_t nRisposte = 0, nEsatte = 0, nVisti = 0;
        for (const QuesitoPtr& q : *banca.Quesiti()) {
            const MemoriaQuesito* m = memoria.Quesito(q->Codice);
            if (!m || q->Argomento()->Codice != r.nPosizione) {
                continue;
            }
            nRisposte += m->nRisposte;
            nEsatte += m->nEsatte;
            nVisti += m->Visto() && q->Difficolta != 9 ? 1 : 0;
        }
        EXPECT_EQ(nRisposte, r.nRisposte) << r.sDescrizione;
        EXPECT_EQ(nEsatte, r.nEsatte) << r.sDescrizione;
        EXPECT_EQ(nVisti, r.nQuesitiVisti) << r.sDescrizione;
    }
}

} // namespace

TEST(MemoriaLog, ContaLeRisposteComeAndamento) {
    const cDocumento banca = BancaAndamento();
    ControllaComeAndamento(banca, Fixture("andamento.log"));

    // A longer log: codes in and out of the bank, same-day runs, a clock set
    // back, lines that cannot be read.
    std::mt19937 gen(17);
    const int codici[] = {1, 2, 3, 4, 5, 6, 7, 8, 99, 0, 1, 4};
    std::uniform_int_distribution<int> codice(0, std::size(codici) - 1);
    std::uniform_int_distribution<int> passo(-1, 3);
    std::string sLog;
    std::int32_t nGiorno = Giorno(2024, 1, 1);
    char buf[96];
    for (int i = 0; i < 3000; ++i) {
        if (i % 40 == 0) {
            nGiorno += passo(gen);
        }
        const DataOra d = DataDelGiorno(nGiorno);
        std::snprintf(buf, sizeof buf, "DOM:%02d/%02d/%04d 10:%02d:00|%d|%d\r\n", d.nGiorno,
                      d.nMese, d.nAnno, i % 60, codici[codice(gen)], static_cast<int>(gen() % 2));
        sLog += i % 97 == 0 ? "DOM:rotta\r\n" : buf;
    }
    CartellaTemporanea cartella;
    ScriviBytes(cartella / "x.log", sLog);
    ControllaComeAndamento(banca, cartella / "x.log");
}

// Question 1 of the fixture: right on 29/02 at 23:58, wrong on 02/03 at
// 10:01: two calendar days, though fewer than 48 hours apart.
TEST(MemoriaLog, GiorniDiCalendarioTraLeRisposte) {
    const cDocumento banca = BancaAndamento();
    cMemoriaLog memoria(banca, kParametriFsrsPredefiniti);
    ASSERT_TRUE(RipercorriLog(Fixture("andamento.log"), memoria).bAperto);

    const MemoriaQuesito* q = memoria.Quesito(1);
    ASSERT_NE(q, nullptr);
    const StatoFsrs atteso = StatoFsrsDopo(
        kParametriFsrsPredefiniti, PrimoStatoFsrs(kParametriFsrsPredefiniti, true), 2, false);
    EXPECT_DOUBLE_EQ(q->Stato.D, atteso.D);
    EXPECT_DOUBLE_EQ(q->Stato.S, atteso.S);
    EXPECT_EQ(q->nUltimoGiorno, Giorno(2024, 3, 2));
    EXPECT_EQ(q->nRisposte, 2);
    EXPECT_EQ(q->nEsatte, 1);
    EXPECT_DOUBLE_EQ(memoria.Ricordo(*q, Giorno(2024, 3, 9)),
                     RicordoFsrs(kParametriFsrsPredefiniti, 7.0, atteso.S));

    EXPECT_EQ(memoria.Quesito(99), nullptr); // no question of the bank
    const MemoriaQuesito* mai = memoria.Quesito(8);
    ASSERT_NE(mai, nullptr);
    EXPECT_FALSE(mai->Visto());
    EXPECT_EQ(memoria.Ricordo(*mai, Giorno(2024, 3, 9)), 0.0);
    // First answers: 1 right, 4 right, 5 wrong, 2 right, 6 wrong, 7 right.
    EXPECT_EQ(memoria.QuesitiVisti(), 6);
    EXPECT_EQ(memoria.PrimeEsatte(), 4);
    EXPECT_DOUBLE_EQ(memoria.QuotaPrimeEsatte(), 4.0 / 6.0);

    cMemoriaLog vuota(banca, kParametriFsrsPredefiniti);
    EXPECT_DOUBLE_EQ(vuota.QuotaPrimeEsatte(), 0.5);
    EXPECT_FALSE(RipercorriLog("/nessuna/cartella/x.log", vuota).bAperto);
}

// A clock set back puts an answer before the previous one: it counts as given
// the same day, and the last answer's day does not go back.
TEST(MemoriaLog, OrologioIndietro) {
    const cDocumento banca = BancaAndamento();
    CartellaTemporanea cartella;
    ScriviBytes(cartella / "x.log", "DOM:10/03/2024 09:00:00|1|1\r\n"
                                    "DOM:05/03/2024 09:00:00|1|1\r\n");
    cMemoriaLog memoria(banca, kParametriFsrsPredefiniti);
    RipercorriLog(cartella / "x.log", memoria);
    const auto& w = kParametriFsrsPredefiniti;
    const StatoFsrs atteso = StatoFsrsDopo(w, PrimoStatoFsrs(w, true), 0, true);
    EXPECT_DOUBLE_EQ(memoria.Quesito(1)->Stato.S, atteso.S);
    EXPECT_EQ(memoria.Quesito(1)->nUltimoGiorno, Giorno(2024, 3, 10));
}
