/*
 * Applies batches of answers with the widest vector code the processor runs, or else with a scalar
 * loop. The AVX-512 and AVX2 versions sit in separately compiled files and receive only the raw
 * parameter array. The scalar loop uses the ready-made model. The instruction set is detected once
 * and kept in a function-local static.
 */
#include "FsrsInBlocco.h"

#if defined(__x86_64__)
void StatiFsrsInBlocchiAvx512(const double* pParametri, std::span<const BloccoFsrs> blocchi);
void StatiFsrsInBlocchiAvx2(const double* pParametri, std::span<const BloccoFsrs> blocchi);
#endif

namespace {

// StatoFsrsDopo uses nGiorni only to test for zero, so 1 just selects the later-day branch. The
// real days reach the formulas through R, from b.giorni. Same-day blocks pass R = 1.
void StatiUnoAllaVolta(const ModelloFsrs& m, std::span<const BloccoFsrs> blocchi) {
    for (const BloccoFsrs& b : blocchi) {
        for (std::size_t i = 0; i < b.n; ++i) {
            const StatoFsrs stato{b.D[i], b.S[i]};
            const StatoFsrs nuovo = b.bStessoGiorno
                                        ? StatoFsrsDopo(m, stato, 0, b.bEsatta, 1.0)
                                        : StatoFsrsDopo(m, stato, 1, b.bEsatta,
                                                        RicordoAllaRisposta(m, stato, b.giorni[i]));
            b.D[i] = nuovo.D;
            b.S[i] = nuovo.S;
        }
    }
}

} // namespace

bool IstruzioniPresenti(eIstruzioniFsrs e) noexcept {
    if (e == eIstruzioniFsrs::UnaAllaVolta) {
        return true;
    }
#if defined(__x86_64__)
    // Fills the processor data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    // The AVX2 path also needs FMA, since its file is compiled for both.
    return e == eIstruzioniFsrs::Avx512
               ? __builtin_cpu_supports("avx512f")
               : __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    // Outside x86-64 only the scalar path exists.
    return false;
#endif
}

void StatiFsrsInBlocchi(eIstruzioniFsrs e, const ModelloFsrs& m,
                        std::span<const BloccoFsrs> blocchi) {
    switch (e) {
#if defined(__x86_64__)
    case eIstruzioniFsrs::Avx512:
        StatiFsrsInBlocchiAvx512(m.w.data(), blocchi);
        return;
    case eIstruzioniFsrs::Avx2:
        StatiFsrsInBlocchiAvx2(m.w.data(), blocchi);
        return;
#endif
    // This takes UnaAllaVolta and, outside x86-64, every value. The caller must already have
    // checked IstruzioniPresenti for the vector paths.
    default:
        StatiUnoAllaVolta(m, blocchi);
        return;
    }
}

void StatiFsrsInBlocchi(const ModelloFsrs& m, std::span<const BloccoFsrs> blocchi) {
    // Initialised once, safely across threads, trying the widest set first.
    static const eIstruzioniFsrs eQui = [] {
        for (const eIstruzioniFsrs e : {eIstruzioniFsrs::Avx512, eIstruzioniFsrs::Avx2}) {
            if (IstruzioniPresenti(e)) {
                return e;
            }
        }
        return eIstruzioniFsrs::UnaAllaVolta;
    }();
    StatiFsrsInBlocchi(eQui, m, blocchi);
}
