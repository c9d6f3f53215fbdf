/*
 * Ranks a topic's questions for the review order from each one's FSRS memory state. QuesitiRipasso
 * copies the replay's record of each question in bank order, and ContestoDi bundles the model, the
 * share of right first answers, today and the exam day. OrdinaRipasso builds a sort key per
 * question and partially sorts the keys. SelezionaRipasso maps the chosen positions back to codes.
 * The exam-day helpers dereference c.nEsame, so they are reached only when ConEsame holds.
 */
#include "SelezioneRipasso.h"

#include "MemoriaLog.h"
#include "cQuesiti.h"

#include <algorithm>

namespace {

// R on exam day of a state left on day nGiorno.
double RicordoEsame(const StatoFsrs& s, std::int32_t nGiorno, const ContestoRipasso& c) {
    // Days left run from nGiorno to the exam, clamped at 0, so a state left on or after exam day
    // is read at 0 elapsed days.
    return RicordoFsrs(c.Modello, static_cast<double>(std::max(0, *c.nEsame - nGiorno)), s.S);
}

} // namespace

double RicordoOggi(const QuesitoRipasso& q, const ContestoRipasso& c) {
    if (!q.bVisto) {
        return 0.0;
    }
    // A last answer dated after today, e.g. from a clock set back, counts as 0 days elapsed rather
    // than negative.
    return RicordoFsrs(c.Modello, static_cast<double>(std::max(0, c.nOggi - q.nUltimoGiorno)),
                       q.Stato.S);
}

namespace {

// E - L with R today (of an answered question) already worked out.
double GuadagnoConRicordo(const QuesitoRipasso& q, const ContestoRipasso& c, double r) {
    const ModelloFsrs& m = c.Modello;
    // For a question never answered L is 0, so the gain is E alone: the two first-answer states
    // weighted by the share p. With p = 0.5 it is the plain mean of their exam-day R.
    if (!q.bVisto) {
        const double p = c.dQuotaPrimeEsatte;
        return p * RicordoEsame(PrimoStatoFsrs(m, true), c.nOggi, c) +
               (1.0 - p) * RicordoEsame(PrimoStatoFsrs(m, false), c.nOggi, c);
    }
    // Both outcomes of an answer today are weighted by r, which StatoFsrsDopo also receives.
    const std::int32_t nGiorni = std::max(0, c.nOggi - q.nUltimoGiorno);
    const double e =
        r * RicordoEsame(StatoFsrsDopo(m, q.Stato, nGiorni, true, r), c.nOggi, c) +
        (1.0 - r) * RicordoEsame(StatoFsrsDopo(m, q.Stato, nGiorni, false, r), c.nOggi, c);
    // L is measured from the day of the last answer, not from today.
    return e - RicordoEsame(q.Stato, q.nUltimoGiorno, c);
}

} // namespace

double GuadagnoEsame(const QuesitoRipasso& q, const ContestoRipasso& c) {
    return GuadagnoConRicordo(q, c, RicordoOggi(q, c));
}

std::vector<std::size_t> OrdinaRipasso(const std::vector<QuesitoRipasso>& quesiti,
                                       const ContestoRipasso& c, std::size_t nNumero) {
    // Each question gets a class and a key: lower first, bank order on ties.
    struct Chiave {
        int nClasse;
        double dPrima;
        double dPoi;
        std::size_t nPosizione;
        bool operator<(const Chiave& o) const noexcept {
            if (nClasse != o.nClasse)
                return nClasse < o.nClasse;
            if (dPrima != o.dPrima)
                return dPrima < o.dPrima;
            if (dPoi != o.dPoi)
                return dPoi < o.dPoi;
            return nPosizione < o.nPosizione;
        }
    };
    std::vector<Chiave> chiavi(quesiti.size());
    const bool bEsame = c.ConEsame();
    // Every question never answered has the same gain: worked out once.
    const double dGuadagnoNuovo = bEsame ? GuadagnoEsame(QuesitoRipasso{}, c) : 0.0;
    for (std::size_t i = 0; i < quesiti.size(); ++i) {
        const QuesitoRipasso& q = quesiti[i];
        // With an exam every question is class 0, and the gain is negated so that ascending order
        // puts the highest gain first. A question never answered uses the share of right first
        // answers as its R.
        if (bEsame) {
            if (q.bVisto) {
                const double r = RicordoOggi(q, c);
                chiavi[i] = {0, -GuadagnoConRicordo(q, c, r), r, i};
            } else {
                chiavi[i] = {0, -dGuadagnoNuovo, c.dQuotaPrimeEsatte, i};
            }
        } else if (!q.bVisto) {
            chiavi[i] = {1, 0.0, 0.0, i};
        } else {
            const double r = RicordoOggi(q, c);
            chiavi[i] = {DovutoOggi(q, c, r) ? 0 : 2, r, 0.0, i};
        }
    }
    // Clamped so the partial_sort range stays inside chiavi; only the first nNumero keys end up in
    // order.
    nNumero = std::min(nNumero, chiavi.size());
    std::partial_sort(chiavi.begin(), chiavi.begin() + static_cast<std::ptrdiff_t>(nNumero),
                      chiavi.end());
    std::vector<std::size_t> posizioni(nNumero);
    for (std::size_t i = 0; i < nNumero; ++i) {
        posizioni[i] = chiavi[i].nPosizione;
    }
    return posizioni;
}

std::vector<QuesitoRipasso> QuesitiRipasso(const cQuesiti& quesiti, const cMemoriaLog& memoria) {
    std::vector<QuesitoRipasso> v;
    v.reserve(static_cast<std::size_t>(quesiti.Count()));
    for (const QuesitoPtr& q : quesiti) {
        QuesitoRipasso r;
        r.nCodice = q->Codice;
        if (const MemoriaQuesito* m = memoria.Quesito(q->Codice); m && m->Visto()) {
            r.bVisto = true;
            r.Stato = m->Stato;
            r.nUltimoGiorno = m->nUltimoGiorno;
            r.nPrimoGiorno = m->nPrimoGiorno;
            r.bUltimaEsatta = m->bUltimaEsatta;
        }
        v.push_back(r);
    }
    return v;
}

ContestoRipasso ContestoDi(const cMemoriaLog& memoria, std::int32_t nOggi,
                           std::optional<std::int32_t> nEsame) {
    return {memoria.Modello(), memoria.QuotaPrimeEsatte(), nOggi, nEsame};
}

std::vector<std::int32_t> SelezionaRipasso(const cQuesiti& quesiti, const cMemoriaLog& memoria,
                                           std::int32_t nOggi, std::optional<std::int32_t> nEsame,
                                           std::size_t nNumero) {
    const std::vector<QuesitoRipasso> v = QuesitiRipasso(quesiti, memoria);
    std::vector<std::int32_t> codici;
    // nNumero 0 means every question of the topic.
    const std::size_t nQuanti = nNumero == 0 ? v.size() : nNumero;
    for (const std::size_t i : OrdinaRipasso(v, ContestoDi(memoria, nOggi, nEsame), nQuanti)) {
        codici.push_back(v[i].nCodice);
    }
    return codici;
}
