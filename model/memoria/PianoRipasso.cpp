#include "PianoRipasso.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The plan's draws: fixed, so the line does not change between two looks.
constexpr std::uint32_t kSemePiano = 20260613;

// The mean R on day c.nOggi over quesiti (0 for a question never answered).
double RicordoMedio(const std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c) {
    if (quesiti.empty()) {
        return 0.0;
    }
    double dSomma = 0.0;
    for (const QuesitoRipasso& q : quesiti) {
        dSomma += RicordoOggi(q, c);
    }
    return dSomma / static_cast<double>(quesiti.size());
}

// One day of the order followed: the first nNumero questions of the order on
// day c.nOggi answered, right with probability R today (the share of right
// first answers for a new one), drawn from dCaso(), a uniform number in
// [0, 1).
template <class Caso>
void SimulaGiornoRipasso(std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c,
                         std::size_t nNumero, Caso&& dCaso) {
    for (const std::size_t i : OrdinaRipasso(quesiti, c, nNumero)) {
        QuesitoRipasso& q = quesiti[i];
        const double r = q.bVisto ? RicordoOggi(q, c) : c.dQuotaPrimeEsatte;
        RispostaRipasso(q, c.Modello, c.nOggi, dCaso() < r);
    }
}

} // namespace

void RispostaRipasso(QuesitoRipasso& q, const ModelloFsrs& m, std::int32_t nGiorno, bool bEsatta) {
    if (!q.bVisto) {
        q.Stato = PrimoStatoFsrs(m, bEsatta);
        q.bVisto = true;
    } else {
        q.Stato = StatoFsrsDopo(m, q.Stato, std::max(0, nGiorno - q.nUltimoGiorno), bEsatta);
    }
    q.nUltimoGiorno = std::max(q.nUltimoGiorno, nGiorno);
}

PianoRipasso CalcolaPiano(const std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c) {
    PianoRipasso piano;
    std::int32_t nMaiVisti = 0;
    for (const QuesitoRipasso& q : quesiti) {
        if (!q.bVisto) {
            ++nMaiVisti;
        } else if (RicordoOggi(q, c) <= kRicordoDovuto) {
            ++piano.nDaRipassare;
        }
    }
    if (!c.ConEsame()) {
        piano.nNuovi = nMaiVisti;
        piano.sTesto = "Oggi: " + std::to_string(piano.nDaRipassare) + " da ripassare, " +
                       std::to_string(piano.nNuovi) + " mai visti";
        return piano;
    }
    const std::int32_t nGiorni = *c.nEsame - c.nOggi;
    piano.nNuovi = (nMaiVisti + nGiorni - 1) / nGiorni;
    const auto nAlGiorno = static_cast<std::size_t>(piano.nDaRipassare + piano.nNuovi);

    std::vector<QuesitoRipasso> simulati = quesiti;
    std::mt19937 gen(kSemePiano);
    std::uniform_real_distribution<double> caso(0.0, 1.0);
    ContestoRipasso giorno = c;
    for (; giorno.nOggi < *c.nEsame; ++giorno.nOggi) {
        SimulaGiornoRipasso(simulati, giorno, nAlGiorno, [&] { return caso(gen); });
    }
    piano.dRicordoEsame = RicordoMedio(simulati, giorno);
    piano.sTesto = "Oggi: " + std::to_string(piano.nDaRipassare) + " da ripassare, " +
                   std::to_string(piano.nNuovi) + " nuovi \xB7 all'esame: " +
                   std::to_string(static_cast<int>(std::lround(*piano.dRicordoEsame * 100.0))) +
                   "% dei quesiti ricordati";
    return piano;
}

PianoRipasso CalcolaPiano(const cQuesiti& quesiti, const cMemoriaLog& memoria, std::int32_t nOggi,
                          std::optional<std::int32_t> nEsame) {
    return CalcolaPiano(QuesitiRipasso(quesiti, memoria), ContestoDi(memoria, nOggi, nEsame));
}
