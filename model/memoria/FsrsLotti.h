#pragma once
// The formulas of Fsrs.h on several questions at once, for the files that are
// compiled each for one instruction set (FsrsInBlocco_*.cpp) and only for
// them: everything here has internal linkage, so that no function compiled
// for one instruction set is shared with code built for another.
#include "Fsrs.h"
#include "FsrsInBlocco.h"

#include <cstring>
#include <span>

namespace {

// A value per lane. I gives the vector type V and its exp and log.
template <class I> struct Lotto {
    using V = typename I::V;
    static constexpr std::size_t kCorsie = sizeof(V) / sizeof(double);

    V v;
    Lotto() : v(V{}) {}
    Lotto(double d) : v(V{} + d) {} // NOLINT: a number is the same in every lane
    explicit Lotto(V x) : v(x) {}

    friend Lotto operator+(const Lotto& a, const Lotto& b) { return Lotto(a.v + b.v); }
    friend Lotto operator-(const Lotto& a, const Lotto& b) { return Lotto(a.v - b.v); }
    friend Lotto operator*(const Lotto& a, const Lotto& b) { return Lotto(a.v * b.v); }
    friend Lotto operator/(const Lotto& a, const Lotto& b) { return Lotto(a.v / b.v); }
    friend Lotto operator-(const Lotto& a) { return Lotto(-a.v); }
    friend Lotto exp(const Lotto& a) { return Lotto(I::Esp(a.v)); }
    friend Lotto log(const Lotto& a) { return Lotto(I::Log(a.v)); }
};

// Up to kCorsie values from p into a lot; the lanes past n hold riempimento.
template <class I> Lotto<I> Carica(const double* p, std::size_t n, double riempimento) {
    typename I::V v;
    if (n == Lotto<I>::kCorsie) {
        std::memcpy(&v, p, sizeof v);
        return Lotto<I>(v);
    }
    double a[Lotto<I>::kCorsie];
    for (std::size_t i = 0; i < Lotto<I>::kCorsie; ++i) {
        a[i] = i < n ? p[i] : riempimento;
    }
    std::memcpy(&v, a, sizeof v);
    return Lotto<I>(v);
}
template <class I> void Salva(const Lotto<I>& l, double* p, std::size_t n) {
    double a[Lotto<I>::kCorsie];
    std::memcpy(a, &l.v, sizeof a);
    std::memcpy(p, a, n * sizeof(double));
}

} // namespace

namespace fsrs_dettaglio {
// Lane by lane, the same comparisons as for one number.
template <class I> struct Confronto<Lotto<I>> {
    static Lotto<I> AlMeno(const Lotto<I>& x, double dMin) {
        const typename I::V minimo = Lotto<I>(dMin).v;
        return Lotto<I>(x.v < minimo ? minimo : x.v);
    }
    static Lotto<I> AlPiu(const Lotto<I>& x, const Lotto<I>& massimo) {
        return Lotto<I>(massimo.v < x.v ? massimo.v : x.v);
    }
};
} // namespace fsrs_dettaglio

namespace {

// Inlined whole: the formulas then keep their lanes in registers.
template <class I>
[[gnu::flatten]] void StatiInBlocchi(const double* pParametri,
                                     std::span<const BloccoFsrs> blocchi) {
    using L = Lotto<I>;
    ParametriFsrsT<L> w;
    for (int i = 0; i < kNumParametriFsrs; ++i) {
        w[static_cast<std::size_t>(i)] = L(pParametri[i]);
    }
    const ModelloFsrsT<L> m(w);
    for (const BloccoFsrs& b : blocchi) {
        for (std::size_t i = 0; i < b.n; i += L::kCorsie) {
            const std::size_t nQui = b.n - i < L::kCorsie ? b.n - i : L::kCorsie;
            // Lanes past the end hold a state the formulas take without harm.
            const StatoFsrsT<L> stato{Carica<I>(b.D + i, nQui, 5.0), Carica<I>(b.S + i, nQui, 1.0)};
            const StatoFsrsT<L> nuovo =
                b.bStessoGiorno ? StatoFsrsDopo(m, stato, 0, b.bEsatta, L(1.0))
                                : StatoFsrsDopo(m, stato, 1, b.bEsatta,
                                                RicordoAllaRisposta(
                                                    m, stato, Carica<I>(b.giorni + i, nQui, 1.0)));
            Salva(nuovo.D, b.D + i, nQui);
            Salva(nuovo.S, b.S + i, nQui);
        }
    }
}

} // namespace
