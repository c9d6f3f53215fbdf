#include "AdattaFsrs.h"

#include <Eigen/Core>
#include <unsupported/Eigen/AutoDiff>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Gradiente = Eigen::Matrix<double, kNumParametriFsrs, 1>;
using Derivabile = Eigen::AutoDiffScalar<Gradiente>;

// The reference optimizer's training settings.
constexpr int kEpoche = 5;
constexpr std::size_t kLotto = 512;
constexpr double kTassoIniziale = 4e-2;
constexpr std::uint64_t kSeme = 2023;
constexpr std::size_t kMaxRisposteStoria = 256;
constexpr double kGamma = 1.0;
// Below this many predicted answers only the first-answer stabilities move.
constexpr std::size_t kMinPrevisioniAddestramento = 64;
// How strongly each parameter is held near its starting value: the spread of
// each parameter over many users' fits.
constexpr ParametriFsrs kDispersione = {6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,
                                        0.12, 0.39, 0.18,  0.33,  0.3,  0.09, 0.16,
                                        0.57, 0.25, 1.03,  0.31,  0.32, 0.14, 0.27};
// A predicted chance is kept this far from 0 and 1 in the loss.
constexpr double kProbMin = 1e-7;
constexpr double kProbMax = 1.0 - 1e-7;

double EntropiaIncrociata(double r, bool bEsatta) {
    r = std::clamp(r, kProbMin, kProbMax);
    return bEsatta ? -std::log(r) : -std::log(1.0 - r);
}

// ---- First-interval groups and their outliers ----

// The first predicted answer of a history, if any.
std::optional<std::size_t> PrimoPrevisto(const StoriaQuesito& storia) {
    for (std::size_t k = 1; k < storia.passi.size(); ++k) {
        if (PassoPrevisto(storia.passi[k])) {
            return k;
        }
    }
    return std::nullopt;
}

struct GruppiIniziali {
    // Histories kept for pre-training, each by its first predicted answer.
    std::vector<std::size_t> iniziali;
    // (first answer right, days to the first predicted answer) left out of
    // pre-training and training alike.
    std::set<std::pair<bool, std::int32_t>> esclusi;
};

// In each group of first answers (right or wrong), the rarest first intervals
// making up 5% of the group (20 histories at least) are outliers, and so are
// the intervals with fewer than 6 histories or longer than 100 days.
GruppiIniziali AnalizzaPrimiIntervalli(std::span<const StoriaQuesito> storie) {
    std::map<bool, std::map<std::int32_t, std::vector<std::size_t>>> gruppi;
    for (std::size_t i = 0; i < storie.size(); ++i) {
        if (const auto k = PrimoPrevisto(storie[i])) {
            gruppi[storie[i].passi[0].bEsatta][storie[i].passi[*k].nGiorni].push_back(i);
        }
    }
    GruppiIniziali esito;
    for (auto& [bEsatta, perGiorni] : gruppi) {
        std::vector<std::pair<std::int32_t, std::vector<std::size_t>>> sotto(perGiorni.begin(),
                                                                             perGiorni.end());
        // Smallest first, and among equals the shortest interval first.
        std::sort(sotto.begin(), sotto.end(), [](const auto& a, const auto& b) {
            if (a.second.size() != b.second.size()) {
                return a.second.size() < b.second.size();
            }
            return a.first < b.first;
        });
        std::size_t nTotale = 0;
        for (const auto& s : sotto) {
            nTotale += s.second.size();
        }
        const std::size_t nDaTogliere = std::max<std::size_t>(20, nTotale / 20);
        std::size_t nTolti = 0;
        for (const auto& [nGiorni, indici] : sotto) {
            if (nTolti + indici.size() >= nDaTogliere) {
                if (indici.size() >= 6 && nGiorni <= 100) {
                    esito.iniziali.insert(esito.iniziali.end(), indici.begin(), indici.end());
                } else {
                    esito.esclusi.insert({bEsatta, nGiorni});
                }
            } else {
                nTolti += indici.size();
                esito.esclusi.insert({bEsatta, nGiorni});
            }
        }
    }
    return esito;
}

// ---- Pre-training of the first-answer stabilities ----

struct PuntoIniziale {
    double dGiorni = 0.0;
    double dEsatte = 0.0; // share right
    double dConteggio = 0.0;
};

// The stability after a first answer that best explains how the next day's
// answers went after each interval, pulled gently toward the default; a
// ternary search over [S min, 100] with the default decay.
double CercaStabilitaIniziale(const std::vector<PuntoIniziale>& punti, double dMediaEsatte,
                              double dPredefinita) {
    const ModelloFsrs predefinito(kParametriFsrsPredefiniti);
    const auto Perdita = [&](double S) {
        double d = 0.0;
        for (const PuntoIniziale& p : punti) {
            // Laplace smoothing toward the mean share of right answers.
            const double y = (p.dEsatte * p.dConteggio + dMediaEsatte) / (p.dConteggio + 1.0);
            const double r = RicordoFsrs(predefinito, p.dGiorni, S);
            d += -(y * std::log(r) + (1.0 - y) * std::log(1.0 - r)) * p.dConteggio;
        }
        return d + std::abs(S - dPredefinita) / 16.0;
    };
    double dBasso = kParametriFsrsMin[0];
    double dAlto = kParametriFsrsMax[0];
    double dOttimo = dPredefinita;
    for (int n = 0; dAlto - dBasso > std::numeric_limits<double>::epsilon() && n < 1000; ++n) {
        const double m1 = dBasso + (dAlto - dBasso) / 3.0;
        const double m2 = dAlto - (dAlto - dBasso) / 3.0;
        if (Perdita(m1) < Perdita(m2)) {
            dAlto = m2;
        } else {
            dBasso = m1;
        }
        dOttimo = (dAlto + dBasso) / 2.0;
    }
    return dOttimo;
}

// First answers give only Again (wrong) and Good (right): the stabilities of
// Hard and Easy, and of a rating never seen, follow from those seen as the
// reference fills them in, in order and within [S min, 100].
struct StabilitaViste {
    std::optional<double> dSbagliata, dGiusta;
    std::int64_t nSbagliate = 0, nGiuste = 0;
};

std::array<double, 4> CompletaStabilitaIniziali(StabilitaViste v) {
    const ParametriFsrs& w0 = kParametriFsrsPredefiniti;
    std::array<double, 4> s{};
    if (v.dSbagliata && v.dGiusta) {
        if (*v.dSbagliata > *v.dGiusta) {
            if (v.nSbagliate > v.nGiuste) {
                v.dGiusta = v.dSbagliata;
            } else {
                v.dSbagliata = v.dGiusta;
            }
        }
        constexpr double k1 = 0.41;
        constexpr double k2 = 0.54;
        const double r1 = *v.dSbagliata;
        const double r3 = *v.dGiusta;
        const double r2 = std::pow(r1, k1) * std::pow(r3, 1.0 - k1);
        s = {r1, r2, r3, std::pow(r2, 1.0 - 1.0 / k2) * std::pow(r3, 1.0 / k2)};
    } else {
        // One rating seen: the defaults scaled by it.
        const double f = v.dSbagliata ? *v.dSbagliata / w0[0] : *v.dGiusta / w0[2];
        s = {w0[0] * f, w0[1] * f, w0[2] * f, w0[3] * f};
        std::sort(s.begin(), s.end());
    }
    for (double& x : s) {
        x = std::clamp(x, kParametriFsrsMin[0], kParametriFsrsMax[0]);
    }
    return s;
}

// ---- Training ----

struct SchedaAddestramento {
    const StoriaQuesito* storia = nullptr;
    std::size_t nUltimo = 0;  // last answer predicted
    std::vector<double> pesi; // per answer up to nUltimo; 0 = not predicted
    std::size_t nPrevisioni = 0;
};

struct Lotto {
    std::vector<const SchedaAddestramento*> schede;
    std::size_t nPrevisioni = 0;
};

// Adds to g the gradient of the weighted cross-entropy of the card's predicted
// answers, each predicted from the state its history left.
void AccumulaGradiente(const ModelloFsrsT<Derivabile>& m, const SchedaAddestramento& scheda,
                       Gradiente& g) {
    const std::vector<PassoStoria>& passi = scheda.storia->passi;
    StatoFsrsT<Derivabile> stato = PrimoStatoFsrs(m, passi[0].bEsatta);
    for (std::size_t k = 1; k <= scheda.nUltimo; ++k) {
        const PassoStoria& p = passi[k];
        if (scheda.pesi[k] > 0.0) {
            const Derivabile R = RicordoFsrs(m, double(p.nGiorni), stato.S);
            const double r = R.value();
            // Outside the kept range the loss is flat, as in the reference.
            if (r > kProbMin && r < kProbMax) {
                const double dPerditaDr =
                    -scheda.pesi[k] * (p.bEsatta ? 1.0 / r : -1.0 / (1.0 - r));
                g += dPerditaDr * R.derivatives();
            }
        }
        if (k < scheda.nUltimo) {
            stato = StatoFsrsDopo(m, stato, p.nGiorni, p.bEsatta);
        }
    }
}

// Cards in order of their length, packed into batches of at most kLotto
// predictions (a longer card makes a batch alone).
std::vector<Lotto> FormaLotti(std::vector<SchedaAddestramento>& schede) {
    std::stable_sort(schede.begin(), schede.end(),
                     [](const auto& a, const auto& b) { return a.nUltimo < b.nUltimo; });
    std::vector<Lotto> lotti;
    Lotto corrente;
    for (const SchedaAddestramento& s : schede) {
        if (!corrente.schede.empty() && corrente.nPrevisioni + s.nPrevisioni > kLotto) {
            lotti.push_back(std::move(corrente));
            corrente = Lotto{};
        }
        corrente.schede.push_back(&s);
        corrente.nPrevisioni += s.nPrevisioni;
    }
    if (!corrente.schede.empty()) {
        lotti.push_back(std::move(corrente));
    }
    return lotti;
}

ParametriFsrs Addestra(std::vector<SchedaAddestramento>& schede, std::size_t nTotale,
                       const ParametriFsrs& iniziali, const AvanzamentoAdattamento& fnAvanzamento) {
    const std::vector<Lotto> lotti = FormaLotti(schede);
    // Cosine annealing of the learning rate over the planned steps.
    const double dPassiPianificati = double((nTotale / kLotto + 1) * kEpoche);
    ParametriFsrs w = iniziali;
    Gradiente m = Gradiente::Zero();
    Gradiente v = Gradiente::Zero();
    constexpr double kBeta1 = 0.9;
    constexpr double kBeta2 = 0.999;
    constexpr double kEpsilon = 1e-8;
    std::mt19937_64 gen(kSeme);
    std::vector<std::size_t> ordine(lotti.size());
    long nPasso = 0;
    for (int e = 0; e < kEpoche; ++e) {
        for (std::size_t i = 0; i < ordine.size(); ++i) {
            ordine[i] = i;
        }
        // Fisher-Yates on the generator's own numbers: std::shuffle's draws
        // differ between standard libraries, and the desktop and the browser
        // must fit the same parameters to the same log.
        for (std::size_t i = ordine.size(); i > 1; --i) {
            std::swap(ordine[i - 1], ordine[gen() % i]);
        }
        for (const std::size_t l : ordine) {
            const Lotto& lotto = lotti[l];
            const double dTasso =
                kTassoIniziale *
                (1.0 + std::cos(std::numbers::pi * double(nPasso) / dPassiPianificati)) / 2.0;
            ParametriFsrsT<Derivabile> wd;
            for (int i = 0; i < kNumParametriFsrs; ++i) {
                wd[i] = Derivabile(w[i], kNumParametriFsrs, i);
            }
            // The parameter-only terms once for the whole batch.
            const ModelloFsrsT<Derivabile> modello(wd);
            Gradiente g = Gradiente::Zero();
            for (const SchedaAddestramento* s : lotto.schede) {
                AccumulaGradiente(modello, *s, g);
            }
            const double dScalaL2 = kGamma * double(lotto.nPrevisioni) / double(nTotale);
            for (int i = 0; i < kNumParametriFsrs; ++i) {
                g[i] += 2.0 * (w[i] - iniziali[i]) / (kDispersione[i] * kDispersione[i]) * dScalaL2;
            }
            ++nPasso;
            if (fnAvanzamento) {
                fnAvanzamento(std::min(1.0, double(nPasso) / double(kEpoche * lotti.size())));
            }
            m = kBeta1 * m + (1.0 - kBeta1) * g;
            v = kBeta2 * v + (1.0 - kBeta2) * g.cwiseProduct(g);
            const double dCorr1 = 1.0 - std::pow(kBeta1, double(nPasso));
            const double dCorr2 = 1.0 - std::pow(kBeta2, double(nPasso));
            for (int i = 0; i < kNumParametriFsrs; ++i) {
                w[i] -= dTasso * (m[i] / dCorr1) / (std::sqrt(v[i] / dCorr2) + kEpsilon);
                w[i] = std::clamp(w[i], kParametriFsrsMin[i], kParametriFsrsMax[i]);
            }
        }
    }
    return w;
}

// The whole fit on histories with enough predicted answers; nothing when the
// reference would refuse or give the defaults.
std::optional<ParametriFsrs> Adatta(std::span<const StoriaQuesito> storie,
                                    const AvanzamentoAdattamento& fnAvanzamento) {
    const GruppiIniziali gruppi = AnalizzaPrimiIntervalli(storie);

    // The training answers: predicted answers of the histories whose first
    // interval is not an outlier, oldest first.
    struct Previsto {
        std::int32_t nOrdine;
        std::uint32_t nStoria;
        std::uint32_t nPasso;
    };
    std::vector<Previsto> previsti;
    for (std::size_t i = 0; i < storie.size(); ++i) {
        const auto k1 = PrimoPrevisto(storie[i]);
        if (!k1 ||
            gruppi.esclusi.count({storie[i].passi[0].bEsatta, storie[i].passi[*k1].nGiorni})) {
            continue;
        }
        for (std::size_t k = *k1; k < storie[i].passi.size(); ++k) {
            if (PassoPrevisto(storie[i].passi[k])) {
                previsti.push_back(
                    {storie[i].passi[k].nOrdine, std::uint32_t(i), std::uint32_t(k)});
            }
        }
    }
    if (previsti.size() < std::size_t(kMinPrevisioniAdattamento)) {
        return std::nullopt;
    }
    std::sort(previsti.begin(), previsti.end(),
              [](const Previsto& a, const Previsto& b) { return a.nOrdine < b.nOrdine; });
    std::int64_t nEsatte = 0;
    for (const Previsto& p : previsti) {
        nEsatte += storie[p.nStoria].passi[p.nPasso].bEsatta;
    }
    const double dMediaEsatte = double(nEsatte) / double(previsti.size());

    // Pre-training: per first answer, the share right after each interval.
    StabilitaViste viste;
    for (const bool bEsatta : {false, true}) {
        std::map<std::int32_t, std::pair<double, double>> perGiorni; // right, count
        for (const std::size_t i : gruppi.iniziali) {
            if (storie[i].passi[0].bEsatta != bEsatta) {
                continue;
            }
            const PassoStoria& p = storie[i].passi[*PrimoPrevisto(storie[i])];
            perGiorni[p.nGiorni].first += p.bEsatta;
            perGiorni[p.nGiorni].second += 1.0;
        }
        if (perGiorni.empty()) {
            continue;
        }
        std::vector<PuntoIniziale> punti;
        std::int64_t nConteggio = 0;
        for (const auto& [nGiorni, ec] : perGiorni) {
            punti.push_back({double(nGiorni), ec.first / ec.second, ec.second});
            nConteggio += std::int64_t(ec.second);
        }
        const double dS =
            CercaStabilitaIniziale(punti, dMediaEsatte, kParametriFsrsPredefiniti[bEsatta ? 2 : 0]);
        (bEsatta ? viste.dGiusta : viste.dSbagliata) = dS;
        (bEsatta ? viste.nGiuste : viste.nSbagliate) = nConteggio;
    }
    if (!viste.dGiusta && !viste.dSbagliata) {
        return std::nullopt;
    }
    ParametriFsrs iniziali = kParametriFsrsPredefiniti;
    const std::array<double, 4> s0 = CompletaStabilitaIniziali(viste);
    std::copy(s0.begin(), s0.end(), iniziali.begin());
    if (previsti.size() == gruppi.iniziali.size() ||
        previsti.size() < kMinPrevisioniAddestramento) {
        return iniziali;
    }

    // Newer answers weigh more: from 0.25 for the oldest to 1 for the newest.
    std::vector<SchedaAddestramento> schede(storie.size());
    const double dUltimo = std::max(1.0, double(previsti.size()) - 1.0);
    std::size_t nTotale = 0;
    for (std::size_t n = 0; n < previsti.size(); ++n) {
        const Previsto& p = previsti[n];
        if (std::size_t(p.nPasso) + 1 > kMaxRisposteStoria) {
            continue;
        }
        SchedaAddestramento& s = schede[p.nStoria];
        s.storia = &storie[p.nStoria];
        if (s.pesi.size() <= p.nPasso) {
            s.pesi.resize(std::size_t(p.nPasso) + 1, 0.0);
        }
        s.pesi[p.nPasso] = 0.25 + 0.75 * std::pow(double(n) / dUltimo, 3);
        s.nUltimo = std::max<std::size_t>(s.nUltimo, p.nPasso);
        ++s.nPrevisioni;
        ++nTotale;
    }
    std::erase_if(schede, [](const SchedaAddestramento& s) { return s.nPrevisioni == 0; });
    ParametriFsrs w = Addestra(schede, nTotale, iniziali, fnAvanzamento);

    // Hard and Easy follow again from the trained Again and Good.
    viste.dSbagliata = viste.dSbagliata ? std::optional<double>(w[0]) : std::nullopt;
    viste.dGiusta = viste.dGiusta ? std::optional<double>(w[2]) : std::nullopt;
    const std::array<double, 4> s0Finali = CompletaStabilitaIniziali(viste);
    std::copy(s0Finali.begin(), s0Finali.end(), w.begin());
    for (const double x : w) {
        if (!std::isfinite(x)) {
            return std::nullopt;
        }
    }
    return w;
}

} // namespace

double LogLossFsrs(const ParametriFsrs& w, std::span<const StoriaQuesito> storie) {
    const ModelloFsrs m(w);
    double dSomma = 0.0;
    std::int64_t n = 0;
    for (const StoriaQuesito& storia : storie) {
        StatoFsrs stato = PrimoStatoFsrs(m, storia.passi[0].bEsatta);
        for (std::size_t k = 1; k < storia.passi.size(); ++k) {
            const PassoStoria& p = storia.passi[k];
            if (PassoPrevisto(p)) {
                dSomma += EntropiaIncrociata(RicordoFsrs(m, double(p.nGiorni), stato.S), p.bEsatta);
                ++n;
            }
            stato = StatoFsrsDopo(m, stato, p.nGiorni, p.bEsatta);
        }
    }
    return n == 0 ? 0.0 : dSomma / double(n);
}

EsitoAdattamento AdattaParametriFsrs(std::span<const RispostaMemoria> risposte,
                                     const AvanzamentoAdattamento& fnAvanzamento) {
    const std::vector<StoriaQuesito> storie = StorieDeiQuesiti(risposte);
    EsitoAdattamento esito;
    for (const StoriaQuesito& s : storie) {
        esito.nPrevisioni += std::count_if(s.passi.begin(), s.passi.end(), PassoPrevisto);
    }
    esito.dLogLossPredefiniti = LogLossFsrs(kParametriFsrsPredefiniti, storie);
    esito.dLogLossAdattati = esito.dLogLossPredefiniti;
    if (esito.nPrevisioni < kMinPrevisioniAdattamento) {
        return esito;
    }
    const std::optional<ParametriFsrs> w = Adatta(storie, fnAvanzamento);
    if (!w) {
        return esito;
    }
    const double dLogLoss = LogLossFsrs(*w, storie);
    // A fit that does not predict its own answers better is not kept.
    if (dLogLoss < esito.dLogLossPredefiniti) {
        esito.parametri = *w;
        esito.bAdattati = true;
        esito.dLogLossAdattati = dLogLoss;
    }
    return esito;
}
