/*
 * Updates the difficulty and stability of blocks of questions in place, through one of three
 * routines: AVX-512, AVX2 with FMA, or a plain loop over StatoFsrsDopo. The two-argument
 * StatiFsrsInBlocchi detects the processor once and keeps that choice for every later call. The
 * three-argument one lets a caller force a routine, and that routine should first be checked with
 * IstruzioniPresenti.
 */
#include "FsrsInBlocco.h"

void StatiFsrsInBlocchiAvx512(const double* pParametri, std::span<const BloccoFsrs> blocchi);
void StatiFsrsInBlocchiAvx2(const double* pParametri, std::span<const BloccoFsrs> blocchi);

namespace {

// The blocks are const, but their D and S arrays are written through, one question at a time.
void StatiUnoAllaVolta(const ModelloFsrs& m, std::span<const BloccoFsrs> blocchi) {
    for (const BloccoFsrs& b : blocchi) {
        for (std::size_t i = 0; i < b.n; ++i) {
            const StatoFsrs stato{b.D[i], b.S[i]};
            // A same-day block passes 0 and a recall of 1.0 and never reads giorni; any other
            // block passes 1 and the recall at that question's own day gap.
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
    // Fills in the processor data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    switch (e) {
    case eIstruzioniFsrs::Avx512:
        return __builtin_cpu_supports("avx512f");
    case eIstruzioniFsrs::Avx2:
        // The AVX2 routine needs FMA as well.
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case eIstruzioniFsrs::UnaAllaVolta:
        break;
    }
    return true;
}

void StatiFsrsInBlocchi(eIstruzioniFsrs e, const ModelloFsrs& m,
                        std::span<const BloccoFsrs> blocchi) {
    switch (e) {
    case eIstruzioniFsrs::Avx512:
        StatiFsrsInBlocchiAvx512(m.w.data(), blocchi);
        break;
    case eIstruzioniFsrs::Avx2:
        StatiFsrsInBlocchiAvx2(m.w.data(), blocchi);
        break;
    case eIstruzioniFsrs::UnaAllaVolta:
        StatiUnoAllaVolta(m, blocchi);
        break;
    }
}

void StatiFsrsInBlocchi(const ModelloFsrs& m, std::span<const BloccoFsrs> blocchi) {
    // The choice is static, so detection runs once per process; the candidates are tried fastest
    // first.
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
