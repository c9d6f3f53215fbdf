// The set-up screen's rules for the browser (embind): the question asked
// before a test of reduced randomness and the reading of the time limit's
// two boxes. Texts cross as UTF-8.
#include "Cp1252.h"
#include "ScelteTest.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

using emscripten::val;

namespace {

// scelte: the choices of a new test; only "nonMischiare" and "ordine" matter.
std::string domandaCasualita(const val& scelte) {
    return Cp1252ToUtf8(
        DomandaCasualita(scelte["nonMischiare"].as<bool>(), scelte["ordine"].as<int>()));
}

val leggiTempo(const std::string& sOre, const std::string& sMinuti) {
    const TempoLetto t = LeggiTempo(Utf8ToCp1252(sOre), Utf8ToCp1252(sMinuti));
    val o = val::object();
    o.set("errore", Cp1252ToUtf8(t.sErrore));
    o.set("ore", t.nOre);
    o.set("minuti", t.nMinuti);
    return o;
}

} // namespace

EMSCRIPTEN_BINDINGS(quivaro_impostazioni) {
    emscripten::function("domandaCasualita", &domandaCasualita);
    emscripten::function("leggiTempo", &leggiTempo);
}
