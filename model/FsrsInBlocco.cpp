#include "FsrsInBlocco.h"

void StatiFsrsInBloccoAvx512(const double* pParametri, const BloccoFsrs& b);
void StatiFsrsInBloccoAvx2(const double* pParametri, const BloccoFsrs& b);

namespace {

void StatiUnoAllaVolta(const ModelloFsrs& m, const BloccoFsrs& b) {
    for (std::size_t i = 0; i < b.n; ++i) {
        const StatoFsrs stato{b.D[i], b.S[i]};
        const StatoFsrs nuovo =
            b.bStessoGiorno
                ? StatoFsrsDopo(m, stato, 0, b.bEsatta, 1.0)
                : StatoFsrsDopo(m, stato, 1, b.bEsatta, RicordoAllaRisposta(m, stato, b.giorni[i]));
        b.D[i] = nuovo.D;
        b.S[i] = nuovo.S;
    }
}

} // namespace

bool IstruzioniPresenti(eIstruzioniFsrs e) noexcept {
    __builtin_cpu_init();
    switch (e) {
    case eIstruzioniFsrs::Avx512:
        return __builtin_cpu_supports("avx512f");
    case eIstruzioniFsrs::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case eIstruzioniFsrs::UnaAllaVolta:
        break;
    }
    return true;
}

void StatiFsrsInBlocco(eIstruzioniFsrs e, const ModelloFsrs& m, const BloccoFsrs& b) {
    switch (e) {
    case eIstruzioniFsrs::Avx512:
        StatiFsrsInBloccoAvx512(m.w.data(), b);
        break;
    case eIstruzioniFsrs::Avx2:
        StatiFsrsInBloccoAvx2(m.w.data(), b);
        break;
    case eIstruzioniFsrs::UnaAllaVolta:
        StatiUnoAllaVolta(m, b);
        break;
    }
}

void StatiFsrsInBlocco(const ModelloFsrs& m, const BloccoFsrs& b) {
    static const eIstruzioniFsrs eQui = [] {
        for (const eIstruzioniFsrs e : {eIstruzioniFsrs::Avx512, eIstruzioniFsrs::Avx2}) {
            if (IstruzioniPresenti(e)) {
                return e;
            }
        }
        return eIstruzioniFsrs::UnaAllaVolta;
    }();
    StatiFsrsInBlocco(eQui, m, b);
}
