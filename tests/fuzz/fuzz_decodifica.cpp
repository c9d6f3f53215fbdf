// Unscrambling and the display clean-up of any text.
#include "ModEncoding.h"
#include "cQuesito.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    const std::string_view sTesto(reinterpret_cast<const char*>(pDati), nDati);
    const std::string sChiaro = DecodificaTesto(sTesto);
    cQuesito::PulisciTesto(sChiaro);
    cQuesito::PulisciTesto(std::string(sTesto));
    // Whatever decodes must come back from its own scrambling.
    const std::string sDiNuovo = DecodificaTesto(CodificaTesto(sTesto));
    if (sDiNuovo.compare(0, sTesto.size(), sTesto) != 0) {
        __builtin_trap();
    }
    return 0;
}
