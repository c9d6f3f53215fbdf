// The checks "Importa i progressi" makes in the browser before it replaces
// anything (embind): each progress file is read by the core's own reader and
// refused, with the reason, when the reader would not take it whole.
#include "Cp1252.h"
#include "FileParametriFsrs.h"
#include "FileProve.h"
#include "FineRiga.h"
#include "Numeri.h"
#include "ParametriCandidato.h"

#include <emscripten/bind.h>

#include <string>

namespace {

// "<bank>.memoria": "" when sound, else the reader's reason ("riga 4: ...").
std::string verificaParametri(const std::string& sMemoria) {
    std::string sErrore;
    return LeggiParametriFsrs(sMemoria, sErrore) ? std::string() : Cp1252ToUtf8(sErrore);
}

// "<bank>.adattamento", read with the parameters it goes with.
std::string verificaAdattamento(const std::string& sMemoria, const std::string& sAdattamento) {
    return LeggiParametriCandidato(sMemoria, sAdattamento)
               ? std::string()
               : std::string("non è l'esito di un adattamento dei parametri della memoria");
}

// "<bank>.prove": every row but the header and blank lines must be a hand-in
// the reader takes; the first that is not is named by its line.
std::string verificaProve(const std::string& sProve) {
    std::string_view sDati = sProve;
    if (sDati.starts_with("\xEF\xBB\xBF")) {
        sDati.remove_prefix(3);
    }
    std::string sIntestazione = IntestazioneProve();
    while (!sIntestazione.empty() &&
           (sIntestazione.back() == '\n' || sIntestazione.back() == '\r')) {
        sIntestazione.pop_back();
    }
    std::int32_t nRiga = 0;
    for (const std::string_view sRiga : DividiRighe(sDati)) {
        ++nRiga;
        if (SenzaBianchi(sRiga).empty() || sRiga == sIntestazione) {
            continue;
        }
        const ElencoProve e = LeggiProve(sRiga);
        if (e.righe.size() != 1 || e.nScartate != 0) {
            return "la riga " + Decimale(nRiga) + " non è una prova d'esame leggibile";
        }
    }
    return {};
}

} // namespace

EMSCRIPTEN_BINDINGS(quivaro_importa) {
    emscripten::function("verificaParametri", &verificaParametri);
    emscripten::function("verificaAdattamento", &verificaAdattamento);
    emscripten::function("verificaProve", &verificaProve);
}
