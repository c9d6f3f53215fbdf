// The checks "Importa i progressi" makes in the browser before it replaces
// anything (embind): each progress file is read by the core's own reader and
// refused, with the reason, when the reader would not take it whole.
#include "Cp1252.h"
#include "FileParametriFsrs.h"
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

} // namespace

EMSCRIPTEN_BINDINGS(quivaro_importa) {
    emscripten::function("verificaParametri", &verificaParametri);
    emscripten::function("verificaAdattamento", &verificaAdattamento);
}
