/*
 * Simulates a candidate whose answers follow an FSRS memory model, and writes a training log from
 * them. cCandidatoSimulato keeps one memory state per question code: Ricordo turns the days since
 * the last answer into a chance of remembering, and Rispondi draws from that chance with the
 * candidate's own generator, then updates the state. StoriaSimulata picks the days and test sizes
 * with a second generator seeded from the options and asks the candidate in that order, so equal
 * seeds give the same bytes.
 */
#include "CandidatoSimulato.h"

#include "DataOra.h"

#include <algorithm>
#include <cstdio>

cCandidatoSimulato::cCandidatoSimulato(const ParametriFsrs& w, double dPrimaEsatta,
                                       std::uint64_t nSeme)
    : m_w(w), m_dPrimaEsatta(dPrimaEsatta), m_gen(nSeme) {}

double cCandidatoSimulato::Ricordo(std::int32_t nCodice, std::int32_t nGiorno) const {
    const auto it = m_memoria.find(nCodice);
    if (it == m_memoria.end()) {
        return m_dPrimaEsatta;
    }
    // Days are clamped at 0, so an answer dated before the last one counts as given on that same
    // day.
    return RicordoFsrs(m_w, double(std::max(0, nGiorno - it->second.nGiorno)), it->second.stato.S);
}

bool cCandidatoSimulato::Rispondi(std::int32_t nCodice, std::int32_t nGiorno) {
    // The draw uses the chance before this answer, and the update below then takes in the outcome
    // just drawn.
    const bool bEsatta = std::bernoulli_distribution(Ricordo(nCodice, nGiorno))(m_gen);
    const auto it = m_memoria.find(nCodice);
    if (it == m_memoria.end()) {
        m_memoria[nCodice] = {PrimoStatoFsrs(m_w, bEsatta), nGiorno};
    } else {
        it->second.stato = StatoFsrsDopo(m_w, it->second.stato,
                                         std::max(0, nGiorno - it->second.nGiorno), bEsatta);
        it->second.nGiorno = nGiorno;
    }
    return bEsatta;
}

std::string StoriaSimulata(cCandidatoSimulato& candidato, const OpzioniStoriaSimulata& o) {
    std::mt19937_64 gen(o.nSeme);
    const std::int32_t nPrimo = o.nUltimoGiorno - o.nGiorni + 1;
    // About one day in seven off; the answers spread evenly over the others.
    std::vector<std::int32_t> giorni;
    for (std::int32_t g = nPrimo; g <= o.nUltimoGiorno; ++g) {
        // The last day is always kept, so the final answers fall on nUltimoGiorno.
        if (std::bernoulli_distribution(0.85)(gen) || g == o.nUltimoGiorno) {
            giorni.push_back(g);
        }
    }
    std::string sLog;
    std::vector<std::int32_t> mazzo = o.codici;
    char buf[160];
    std::int64_t nScritte = 0;
    for (std::size_t d = 0; d < giorni.size() && !mazzo.empty(); ++d) {
        // This divides the remaining answers by the remaining days: 3000 over 77 days gives 38 on
        // the first day, and the last day takes whatever is left, so all nRisposte are written.
        std::int64_t nOggi = (o.nRisposte - nScritte) / std::int64_t(giorni.size() - d);
        std::int64_t nSecondi = std::uniform_int_distribution<std::int64_t>(8, 12)(gen) * 3600;
        DataOra quando = DataDelGiorno(giorni[d]);
        const auto Ora = [&] {
            // A very long day of training ends at midnight, not on the next date.
            nSecondi = std::min<std::int64_t>(nSecondi, 24 * 3600 - 1);
            quando.nOra = int(nSecondi / 3600 % 24);
            quando.nMinuto = int(nSecondi / 60 % 60);
            quando.nSecondo = int(nSecondi % 60);
            return FormattaDataOra(quando);
        };
        while (nOggi > 0) {
            // For example, a day of 38 answers with 30 per test gives tests of 30 and 8.
            const std::int64_t nTest =
                std::min<std::int64_t>({nOggi, o.nDomandePerTest, std::int64_t(mazzo.size())});
            std::snprintf(buf, sizeof buf, "DOM:%s|0|%s|0|%d|False|True|0|0|1\r\n", Ora().c_str(),
                          o.sFileBanca.c_str(), int(nTest));
            sLog += buf;
            // A "Casuale" test: distinct questions drawn from the whole bank.
            for (std::int64_t i = 0; i < nTest; ++i) {
                // A partial Fisher–Yates shuffle: after step i the first i+1 codes are distinct
                // random picks, and the shuffled order carries into the next test.
                std::swap(mazzo[std::size_t(i)], mazzo[std::uniform_int_distribution<std::size_t>(
                                                     std::size_t(i), mazzo.size() - 1)(gen)]);
                nSecondi += std::uniform_int_distribution<int>(12, 70)(gen);
                const bool bEsatta = candidato.Rispondi(mazzo[std::size_t(i)], giorni[d]);
                std::snprintf(buf, sizeof buf, "DOM:%s|%d|%d\r\n", Ora().c_str(),
                              int(mazzo[std::size_t(i)]), bEsatta ? 1 : 0);
                sLog += buf;
            }
            nOggi -= nTest;
            nScritte += nTest;
            nSecondi += std::uniform_int_distribution<int>(300, 1800)(gen);
        }
    }
    return sLog;
}
