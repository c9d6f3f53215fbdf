// The fit of the memory parameters and its evaluation on any history of
// answers (three bytes an answer: question, days since the last answer, right
// or wrong; now and then a jump of months or a clock set back): no crash, the
// parameters within their bounds, never worse than the defaults on the
// answers fitted, figures that are numbers whenever there is something to
// score.
#include "AdattaFsrs.h"
#include "ValutaFsrs.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

bool Probabilita(double d) {
    return std::isnan(d) || (d >= 0.0 && d <= 1.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    std::vector<RispostaMemoria> risposte;
    std::int32_t nGiorno = 20000;
    // A few hundred answers at most: enough to train, quick enough to fuzz.
    for (std::size_t i = 0; i + 3 <= nDati && risposte.size() < 400; i += 3) {
        const std::uint8_t nSalto = pDati[i + 1];
        nGiorno += nSalto < 240 ? nSalto % 4 : nSalto == 255 ? -30 : (nSalto - 239) * 97;
        risposte.push_back({pDati[i] % 24 + 1, nGiorno, (pDati[i + 2] & 1) != 0});
    }
    const EsitoAdattamento esito = AdattaParametriFsrs(risposte);
    for (int k = 0; k < kNumParametriFsrs; ++k) {
        if (!(esito.parametri[k] >= kParametriFsrsMin[k] &&
              esito.parametri[k] <= kParametriFsrsMax[k])) {
            __builtin_trap();
        }
    }
    if (!(esito.dLogLossAdattati <= esito.dLogLossPredefiniti) ||
        !std::isfinite(esito.dLogLossPredefiniti)) {
        __builtin_trap();
    }
    const ValutazioneMemoria v = ValutaMemoria(risposte);
    for (const MisureMemoria* m : {&v.media, &v.predefiniti, &v.adattati}) {
        if (v.nPrevisioni > 0 && !(std::isfinite(m->dLogLoss) && std::isfinite(m->dRmseBins))) {
            __builtin_trap();
        }
        if (!Probabilita(m->dRmseBins) || !Probabilita(m->dAuc)) {
            __builtin_trap();
        }
    }
    return 0;
}
