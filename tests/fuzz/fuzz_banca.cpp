// The bank reader and every display text of what it loaded.
#include "cDocumento.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    cDocumento documento;
    documento.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(pDati), nDati));
    std::size_t nTotale = 0;
    // Each loaded question is turned into its display texts, answers 1 through kMaxRisposte
    // included, and its topic's range is asked for, so that these paths run on every input.
    for (const QuesitoPtr& q : *documento.Quesiti()) {
        nTotale += q->VisualDescrizione().size() + q->VisualNote().size();
        for (std::int32_t k = 1; k <= cQuesito::kMaxRisposte; ++k) {
            nTotale += q->VisualRisposta(k).size();
        }
        std::int32_t nPrimo = 0;
        std::int32_t nUltimo = 0;
        documento.GetRangePerArgomento(q->Argomento(), nPrimo, nUltimo);
    }
    // The sum is compared so that the length calls have a use; only a total equal to size_t's
    // maximum would return 1.
    return nTotale == static_cast<std::size_t>(-1) ? 1 : 0;
}
