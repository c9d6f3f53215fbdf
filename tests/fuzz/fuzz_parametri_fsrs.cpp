// The memory-parameter file reader on any bytes: what it accepts is within the
// bounds, and written back and read again it gives the same parameters.
#include "FileParametriFsrs.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    std::string sErrore;
    const auto w =
        LeggiParametriFsrs(std::string_view(reinterpret_cast<const char*>(pDati), nDati), sErrore);
    if (!w) {
        if (sErrore.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    for (int k = 0; k < kNumParametriFsrs; ++k) {
        if (!((*w)[k] >= kParametriFsrsMin[k] && (*w)[k] <= kParametriFsrsMax[k])) {
            __builtin_trap();
        }
    }
    const auto riletti = LeggiParametriFsrs(TestoParametriFsrs(*w), sErrore);
    if (!riletti) {
        __builtin_trap();
    }
    for (int k = 0; k < kNumParametriFsrs; ++k) {
        if (std::abs((*riletti)[k] - (*w)[k]) > 1e-6) { // six decimals, a half rounded either way
            __builtin_trap();
        }
    }
    return 0;
}
