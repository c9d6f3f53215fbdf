// Compiled for AVX2 and FMA; called only where the processor has them.
#if defined(__x86_64__)
#include "FsrsLotti.h"

#include <sleef.h>

namespace {
struct Avx2 {
    using V = __m256d;
    static V Esp(V x) { return Sleef_expd4_u10avx2(x); }
    static V Log(V x) { return Sleef_logd4_u35avx2(x); }
};
} // namespace

void StatiFsrsInBlocchiAvx2(const double* pParametri, std::span<const BloccoFsrs> blocchi) {
    StatiInBlocchi<Avx2>(pParametri, blocchi);
}
#endif
