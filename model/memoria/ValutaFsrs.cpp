/*
 * Scores how well answers in a time-ordered log are predicted. ValutaMemoria builds the question
 * histories and sorts the predicted steps by log place into six equal parts. It fits FSRS
 * parameters on the log prefix before each of the last five parts. It then replays every history
 * through the default model and all five fitted models, and records each step of a scored part
 * with the baseline, the default model and that part's own fitted model. MisuraPrevisioni reduces
 * each predictor's list to log loss, binned RMSE and AUC.
 */
#include "ValutaFsrs.h"

#include "AdattaFsrs.h"
#include "Fsrs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace {

// The predicted steps are cut into kParti + 1 chunks of nParte each, and the first chunk is never
// scored.
constexpr int kParti = 5; // parts predicted; one more only trains

// The bins of the field's benchmark: interval, length of the history and
// lapses, each on a geometric scale.
std::tuple<long, long, long> Cassetto(const PrevisioneValutata& p) {
    // Rounds x down to a whole power of dBase, then scales it. Example: Scala(10, 2.48, 3.62)
    // takes floor(1.79) = 1 and gives 2.48 × 3.62 ≈ 8.98, which becomes 898 after the × 100. x
    // must be positive; the history length gets + 2 so it is at least 2.
    const auto Scala = [](double x, double dFattore, double dBase) {
        return dFattore * std::pow(dBase, std::floor(std::log(x) / std::log(dBase)));
    };
    const long nIntervallo = std::lround(Scala(p.nGiorni, 2.48, 3.62) * 100.0);
    const long nLunghezza = std::lround(Scala(p.nGiorniPrecedenti + 2.0, 1.99, 1.89));
    // Zero lapses gets a bin of its own, since the logarithm of 0 is undefined.
    const long nErrori =
        p.nErroriPrecedenti == 0 ? 0 : std::lround(Scala(p.nErroriPrecedenti, 1.65, 1.73));
    return {nIntervallo, nLunghezza, nErrori};
}

double LogLoss(std::span<const PrevisioneValutata> previsioni) {
    double d = 0.0;
    for (const PrevisioneValutata& p : previsioni) {
        // Clamping keeps the logarithm finite for predictions of exactly 0 or 1, so one prediction
        // adds at most about 16.1.
        const double r = std::clamp(p.p, 1e-7, 1.0 - 1e-7);
        d -= p.bEsatta ? std::log(r) : std::log(1.0 - r);
    }
    // Division by the count relies on MisuraPrevisioni never passing an empty list.
    return d / double(previsioni.size());
}

double RmseBins(std::span<const PrevisioneValutata> previsioni) {
    struct Somme {
        double dPrevisto = 0.0, dEsatte = 0.0, n = 0.0;
    };
    std::map<std::tuple<long, long, long>, Somme> cassetti;
    for (const PrevisioneValutata& p : previsioni) {
        Somme& s = cassetti[Cassetto(p)];
        s.dPrevisto += p.p;
        s.dEsatte += p.bEsatta;
        s.n += 1.0;
    }
    double dSomma = 0.0;
    for (const auto& [chiave, s] : cassetti) {
        const double dScarto = s.dPrevisto / s.n - s.dEsatte / s.n;
        // Each squared gap is weighted by its bin's size and the sum is divided by the total.
        // Example: a bin of 4 answers with a mean prediction of 0.9 and 3 right has a gap of 0.15
        // and adds 0.0225 × 4 = 0.09.
        dSomma += dScarto * dScarto * s.n;
    }
    return std::sqrt(dSomma / double(previsioni.size()));
}

// The chance that a right answer was given a higher prediction than a wrong
// one, ties counting half (ranks averaged over ties).
double Auc(std::span<const PrevisioneValutata> previsioni) {
    std::vector<std::pair<double, bool>> v;
    v.reserve(previsioni.size());
    for (const PrevisioneValutata& p : previsioni) {
        v.emplace_back(p.p, p.bEsatta);
    }
    std::sort(v.begin(), v.end());
    double dRanghiEsatte = 0.0;
    double nEsatte = 0.0;
    for (std::size_t i = 0; i < v.size();) {
        std::size_t j = i;
        double nEsatteQui = 0.0;
        while (j < v.size() && v[j].first == v[i].first) {
            nEsatteQui += v[j].second;
            ++j;
        }
        // Sorted positions i to j − 1 hold 1-based ranks i + 1 to j. Example: i = 2, j = 5 covers
        // ranks 3, 4 and 5, whose mean is 4.
        const double dRangoMedio = (double(i + 1) + double(j)) / 2.0;
        dRanghiEsatte += dRangoMedio * nEsatteQui;
        nEsatte += nEsatteQui;
        i = j;
    }
    const double nErrate = double(v.size()) - nEsatte;
    if (nEsatte == 0.0 || nErrate == 0.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The lowest possible rank sum of the right answers is subtracted, and the rest is divided by
    // the number of right–wrong pairs. Example: 0.2 wrong and 0.8 right gives rank 2, then (2 − 1)
    // / (1 × 1) = 1.
    return (dRanghiEsatte - nEsatte * (nEsatte + 1.0) / 2.0) / (nEsatte * nErrate);
}

} // namespace

MisureMemoria MisuraPrevisioni(std::span<const PrevisioneValutata> previsioni) {
    MisureMemoria m;
    // With no predictions every figure stays NaN.
    if (previsioni.empty()) {
        return m;
    }
    m.dLogLoss = LogLoss(previsioni);
    m.dRmseBins = RmseBins(previsioni);
    m.dAuc = Auc(previsioni);
    return m;
}

ValutazioneMemoria ValutaMemoria(std::span<const RispostaMemoria> risposte) {
    const std::vector<StoriaQuesito> storie = StorieDeiQuesiti(risposte);
    std::vector<std::int32_t> previste; // places of the predicted answers, oldest first
    for (const StoriaQuesito& s : storie) {
        for (const PassoStoria& p : s.passi) {
            if (PassoPrevisto(p)) {
                previste.push_back(p.nOrdine);
            }
        }
    }
    // nOrdine is a place in risposte, so sorting puts the predicted answers in log order.
    std::sort(previste.begin(), previste.end());
    // With fewer than six predicted answers nParte is 0, and the result keeps nPrevisioni 0 and
    // NaN figures. Example: 20 predicted answers give nParte 3, and the 2 left over join the last
    // part.
    const std::size_t nParte = previste.size() / (kParti + 1);
    ValutazioneMemoria v;
    if (nParte == 0) {
        return v;
    }
    // For each answer of the log, the part it is predicted in (-1: none) and
    // its place among the predictions.
    std::vector<std::int8_t> parte(risposte.size(), -1);
    std::vector<std::int32_t> posto(risposte.size(), -1);
    for (std::size_t j = nParte; j < previste.size(); ++j) {
        // j / nParte − 1 numbers the scored parts from 0, and min folds the leftover chunk into
        // the last part. posto gives each scored answer its slot in the output vectors, and slots
        // are filled in log order.
        parte[previste[j]] = std::int8_t(std::min<std::size_t>(j / nParte, kParti) - 1);
        posto[previste[j]] = std::int32_t(j - nParte);
    }
    const std::size_t nPrevisioni = previste.size() - nParte;
    std::vector<PrevisioneValutata> media(nPrevisioni), predefiniti(nPrevisioni),
        adattati(nPrevisioni);

    // Each part: the answers before its first one train.
    std::array<ParametriFsrs, kParti> parametri;
    std::array<double, kParti> mediaEsatte;
    for (int i = 0; i < kParti; ++i) {
        // Training for part i ends at the log place of the part's first predicted answer. Every
        // earlier answer trains, predicted or not.
        const std::size_t nTaglio = std::size_t(previste[(i + 1) * nParte]);
        const auto addestramento = risposte.first(nTaglio);
        parametri[i] = AdattaParametriFsrs(addestramento).parametri;
        const auto nEsatte = std::count_if(addestramento.begin(), addestramento.end(),
                                           [](const RispostaMemoria& r) { return r.bEsatta; });
        // The part's baseline uses the share of right answers in its training prefix, with 0.5
        // when the prefix is empty.
        mediaEsatte[i] = nTaglio == 0 ? 0.5 : double(nEsatte) / double(nTaglio);
    }

    const ModelloFsrs predefinito(kParametriFsrsPredefiniti);
    std::vector<ModelloFsrs> adattato;
    for (int i = 0; i < kParti; ++i) {
        adattato.emplace_back(parametri[i]);
    }
    for (const StoriaQuesito& s : storie) {
        // Every history is replayed from its first answer through all models, because a step's
        // state depends on all the answers before it, including those in training chunks.
        StatoFsrs statoPredefinito = PrimoStatoFsrs(predefinito, s.passi[0].bEsatta);
        std::array<StatoFsrs, kParti> stati;
        for (int i = 0; i < kParti; ++i) {
            stati[i] = PrimoStatoFsrs(adattato[i], s.passi[0].bEsatta);
        }
        PrevisioneValutata base;
        int nEsatteStoria = s.passi[0].bEsatta;
        for (std::size_t k = 1; k < s.passi.size(); ++k) {
            const PassoStoria& p = s.passi[k];
            const std::int32_t nParteQui = parte[p.nOrdine];
            if (nParteQui >= 0) {
                const std::size_t j = std::size_t(posto[p.nOrdine]);
                base.bEsatta = p.bEsatta;
                base.nGiorni = p.nGiorni;
                media[j] = base;
                // The part's share of right answers counts as one extra answer next to the k
                // earlier answers. Example: k = 2 with both right and a share of 0.7 gives (2 +
                // 0.7) / 3 = 0.9.
                media[j].p = (nEsatteStoria + mediaEsatte[nParteQui]) / (double(k) + 1.0);
                predefiniti[j] = base;
                // Predictions use the state from before this answer; the state moves on only after
                // the answer is recorded.
                predefiniti[j].p = RicordoFsrs(predefinito, double(p.nGiorni), statoPredefinito.S);
                adattati[j] = base;
                adattati[j].p =
                    RicordoFsrs(adattato[nParteQui], double(p.nGiorni), stati[nParteQui].S);
            }
            // Updated after recording, so the bin counters describe only the earlier predicted
            // answers; same-day repeats do not count.
            if (PassoPrevisto(p)) {
                ++base.nGiorniPrecedenti;
                base.nErroriPrecedenti += !p.bEsatta;
            }
            nEsatteStoria += p.bEsatta;
            statoPredefinito = StatoFsrsDopo(predefinito, statoPredefinito, p.nGiorni, p.bEsatta);
            for (int i = 0; i < kParti; ++i) {
                // Every fitted model advances on every step, so its state is current whenever a
                // later answer falls in its part.
                stati[i] = StatoFsrsDopo(adattato[i], stati[i], p.nGiorni, p.bEsatta);
            }
        }
    }
    v.nPrevisioni = std::int64_t(nPrevisioni);
    v.media = MisuraPrevisioni(media);
    v.predefiniti = MisuraPrevisioni(predefiniti);
    v.adattati = MisuraPrevisioni(adattati);
    return v;
}
