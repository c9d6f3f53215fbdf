#pragma once
// The memory of one question as the FSRS-6 model keeps it: difficulty D in
// [1, 10] and stability S in days, the number of days after which the chance of
// remembering it has fallen to 90%. An answer right counts as the rating Good
// (3), a wrong one as Again (1). Time is counted in calendar days between the
// local dates of two answers; 0 days (the same day) takes the short-term
// formula. Every clamp is the one the open reference implementations apply, so
// states agree with them; ours are computed in double.
//
// The formulas are templates on the scalar type T, so that the fit can run them
// on automatic-differentiation scalars (Ceres Jets, Eigen's AutoDiffScalar):
// T needs exp, log (found by argument-dependent lookup or in std), the four
// operations with double and the comparisons, and constants are made as T(x),
// so Eigen's AutoDiffScalar needs a fixed-size derivative vector
// (Eigen::Matrix<double, 21, 1>). Everyone else uses double.
#include <array>
#include <cmath>
#include <type_traits>

inline constexpr int kNumParametriFsrs = 21;
template <class T> using ParametriFsrsT = std::array<T, kNumParametriFsrs>;
using ParametriFsrs = ParametriFsrsT<double>;

// The published defaults w0..w20.
inline constexpr ParametriFsrs kParametriFsrsPredefiniti = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

inline constexpr double kStabilitaMinFsrs = 0.001;
inline constexpr double kStabilitaMaxFsrs = 36500.0;
inline constexpr double kDifficoltaMinFsrs = 1.0;
inline constexpr double kDifficoltaMaxFsrs = 10.0;

// The bounds the reference optimizer clips each parameter to after every step
// (one relearning step, short-term stability enabled). A parameter file with a
// value outside them is refused.
inline constexpr ParametriFsrs kParametriFsrsMin = {0.001, 0.001, 0.001, 0.001, 1.0,   0.001, 0.001,
                                                    0.001, 0.0,   0.0,   0.001, 0.001, 0.001, 0.001,
                                                    0.0,   0.0,   1.0,   0.0,   0.0,   0.01,  0.1};
inline constexpr ParametriFsrs kParametriFsrsMax = {100.0, 100.0, 100.0, 100.0, 10.0, 4.0,  4.0,
                                                    0.75,  4.5,   0.8,   3.5,   5.0,  0.25, 0.9,
                                                    4.0,   1.0,   6.0,   2.0,   2.0,  0.8,  0.8};

template <class T> struct StatoFsrsT {
    T D{}; // difficulty, 1..10
    T S{}; // stability in days
};
using StatoFsrs = StatoFsrsT<double>;

namespace fsrs_dettaglio {

// T is always named by the caller: an expression of an automatic-differentiation
// type is converted to T first, never kept as a lazy expression.
template <class T> T Esp(const std::type_identity_t<T>& x) {
    using std::exp;
    return exp(x);
}
// x^y for x > 0, written through exp and log so that an exponent that is itself
// a differentiated scalar works with every automatic-differentiation type.
template <class T> T Potenza(const std::type_identity_t<T>& x, const std::type_identity_t<T>& y) {
    using std::exp;
    using std::log;
    return exp(y * log(x));
}
// The larger of x and dMin, the smaller of x and massimo, compared as the
// reference compares; a type holding several lanes specializes this.
template <class T> struct Confronto {
    static T AlMeno(const T& x, double dMin) { return x < T(dMin) ? T(dMin) : x; }
    static T AlPiu(const T& x, const T& massimo) { return massimo < x ? massimo : x; }
};
template <class T> T Limita(const std::type_identity_t<T>& x, double dMin, double dMax) {
    return Confronto<T>::AlPiu(Confronto<T>::AlMeno(x, dMin), T(dMax));
}
inline constexpr int Voto(bool bEsatta) noexcept {
    return bEsatta ? 3 : 1;
}

// D0(G) = w4 - e^(w5 (G - 1)) + 1, before any clamp.
template <class T> T DifficoltaIniziale(const ParametriFsrsT<T>& w, int nVoto) {
    return w[4] - Esp<T>(w[5] * double(nVoto - 1)) + 1.0;
}

} // namespace fsrs_dettaglio

// The parameters with the terms that depend on them alone, worked out once:
// whoever applies many answers with the same parameters keeps one of these.
template <class T> struct ModelloFsrsT {
    explicit ModelloFsrsT(const ParametriFsrsT<T>& parametri)
        : w(parametri),
          // f = 0.9^(-1 / w20) - 1
          fattore(fsrs_dettaglio::Potenza<T>(T(0.9), T(-1.0) / parametri[20]) - 1.0),
          difficoltaFacile(fsrs_dettaglio::DifficoltaIniziale(parametri, 4)),
          crescitaRichiamo(fsrs_dettaglio::Esp<T>(parametri[8])),
          tettoLapsus(fsrs_dettaglio::Esp<T>(parametri[17] * parametri[18])),
          breveGiusta(fsrs_dettaglio::Esp<T>(parametri[17] * (0.0 + parametri[18]))),
          breveSbagliata(fsrs_dettaglio::Esp<T>(parametri[17] * (-2.0 + parametri[18]))) {}

    ParametriFsrsT<T> w;
    T fattore;          // f of the forgetting curve
    T difficoltaFacile; // D0(Easy), where difficulty reverts to
    T crescitaRichiamo; // e^w8
    T tettoLapsus;      // e^(w17 w18): a lapse leaves at most S / this
    T breveGiusta;      // e^(w17 (G - 3 + w18)) for Good
    T breveSbagliata;   // the same for Again
};
using ModelloFsrs = ModelloFsrsT<double>;

// The chance of remembering after t days at stability S:
// R = (1 + f t / S)^(-w20), f = 0.9^(-1 / w20) - 1, so that R(S, S) = 0.9.
// The days are a number, or a T holding the days of each of its lanes.
template <class T, class G> T RicordoFsrs(const ModelloFsrsT<T>& m, const G& giorni, const T& S) {
    return fsrs_dettaglio::Potenza<T>(T(1.0) + m.fattore * giorni / S, -m.w[20]);
}
template <class T> T RicordoFsrs(const ParametriFsrsT<T>& w, double dGiorni, const T& S) {
    return RicordoFsrs(ModelloFsrsT<T>(w), dGiorni, S);
}

// The state after the first answer ever given to the question. Its stability
// is w0 or w2 kept within [0.001, 36500], as the optimizer keeps it (the
// TypeScript scheduler raises it to 0.1 at least; with parameters within the
// bounds below 0.1 the two differ).
template <class T> StatoFsrsT<T> PrimoStatoFsrs(const ParametriFsrsT<T>& w, bool bEsatta) {
    using namespace fsrs_dettaglio;
    const int nVoto = Voto(bEsatta);
    return {Limita<T>(DifficoltaIniziale(w, nVoto), kDifficoltaMinFsrs, kDifficoltaMaxFsrs),
            Limita<T>(w[nVoto - 1], kStabilitaMinFsrs, kStabilitaMaxFsrs)};
}
template <class T> StatoFsrsT<T> PrimoStatoFsrs(const ModelloFsrsT<T>& m, bool bEsatta) {
    return PrimoStatoFsrs(m.w, bEsatta);
}

// The difficulty after an answer, D being the difficulty before it (within
// [1, 10]): D' = D + (10 - D) (-w6 (G - 3)) / 9, then pulled toward D0(Easy)
// by w7. It does not depend on the days between the answers.
template <class T> T DifficoltaFsrsDopo(const ModelloFsrsT<T>& m, const T& D, bool bEsatta) {
    using namespace fsrs_dettaglio;
    const T prossimaD = D + (10.0 - D) * (-m.w[6] * double(Voto(bEsatta) - 3)) / 9.0;
    const T nuovaD = m.w[7] * (m.difficoltaFacile - prossimaD) + prossimaD;
    return Limita<T>(nuovaD, kDifficoltaMinFsrs, kDifficoltaMaxFsrs);
}

// The state after an answer given nGiorni calendar days (0 = the same day)
// after the previous answer, which left the question in stato, when R at the
// moment of the answer is already known (RicordoFsrs(m, nGiorni, stato.S));
// the same-day formula does not use it.
template <class T>
StatoFsrsT<T> StatoFsrsDopo(const ModelloFsrsT<T>& m, const StatoFsrsT<T>& stato, int nGiorni,
                            bool bEsatta, const T& R) {
    using namespace fsrs_dettaglio;
    const ParametriFsrsT<T>& w = m.w;
    const T S = Limita<T>(stato.S, kStabilitaMinFsrs, kStabilitaMaxFsrs);
    const T D = Limita<T>(stato.D, kDifficoltaMinFsrs, kDifficoltaMaxFsrs);

    T nuovaS;
    if (nGiorni == 0) {
        // Same day: S' = S e^(w17 (G - 3 + w18)) S^(-w19), never below S when right.
        T crescita = (bEsatta ? m.breveGiusta : m.breveSbagliata) * Potenza<T>(S, -w[19]);
        if (bEsatta)
            crescita = Confronto<T>::AlMeno(crescita, 1.0);
        nuovaS = S * crescita;
    } else {
        if (bEsatta) {
            // S' = S (e^w8 (11 - D) S^(-w9) (e^(w10 (1 - R)) - 1) + 1)
            nuovaS = S * (m.crescitaRichiamo * (11.0 - D) * Potenza<T>(S, -w[9]) *
                              (Esp<T>((1.0 - R) * w[10]) - 1.0) +
                          1.0);
        } else {
            // S' = w11 D^(-w12) ((S + 1)^w13 - 1) e^(w14 (1 - R))
            nuovaS = w[11] * Potenza<T>(D, -w[12]) * (Potenza<T>(S + 1.0, w[13]) - 1.0) *
                     Esp<T>((1.0 - R) * w[14]);
            // A lapse never leaves more than a same-day failure would.
            nuovaS = Confronto<T>::AlPiu(nuovaS, S / m.tettoLapsus);
        }
    }

    return {DifficoltaFsrsDopo(m, D, bEsatta),
            Limita<T>(nuovaS, kStabilitaMinFsrs, kStabilitaMaxFsrs)};
}
// R at the moment of an answer given a number of days (more than 0) after the
// previous answer, which left the question in stato.
template <class T, class G>
T RicordoAllaRisposta(const ModelloFsrsT<T>& m, const StatoFsrsT<T>& stato, const G& giorni) {
    return RicordoFsrs(m, giorni,
                       fsrs_dettaglio::Limita<T>(stato.S, kStabilitaMinFsrs, kStabilitaMaxFsrs));
}
// The state after an answer given nGiorni calendar days (0 = the same day)
// after the previous answer, which left the question in stato.
template <class T>
StatoFsrsT<T> StatoFsrsDopo(const ModelloFsrsT<T>& m, const StatoFsrsT<T>& stato, int nGiorni,
                            bool bEsatta) {
    return StatoFsrsDopo(m, stato, nGiorni, bEsatta,
                         nGiorni == 0 ? T(1.0) : RicordoAllaRisposta(m, stato, double(nGiorni)));
}
template <class T>
StatoFsrsT<T> StatoFsrsDopo(const ParametriFsrsT<T>& w, const StatoFsrsT<T>& stato, int nGiorni,
                            bool bEsatta) {
    return StatoFsrsDopo(ModelloFsrsT<T>(w), stato, nGiorni, bEsatta);
}
