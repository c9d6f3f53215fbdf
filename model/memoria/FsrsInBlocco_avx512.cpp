// Compiled for AVX-512; called only where the processor has it.
#if defined(__x86_64__)
#include "FsrsLotti.h"

#include <sleef.h>

namespace {
struct Avx512 {
    using V = __m512d;
    static V Esp(V x) { return Sleef_expd8_u10avx512f(x); }
    // Its 3.5-ulp log is many times slower than the 1-ulp one.
    static V Log(V x) { return Sleef_logd8_u10avx512f(x); }
};
} // namespace

void StatiFsrsInBlocchiAvx512(const double* pParametri, std::span<const BloccoFsrs> blocchi) {
    StatiInBlocchi<Avx512>(pParametri, blocchi);
}
#endif
