#pragma once
// The page's choices and stored files as the test builder takes them, for
// every binding that builds a test.
#include "CostruzioneTest.h"
#include "Cp1252.h"
#include "DataOra.h"
#include "FileParametriFsrs.h"
#include "MemoriaLog.h"
#include "ScelteTest.h"

#include <emscripten/val.h>

#include <memory>
#include <string>

// type Scelte of the page (texts UTF-8, the exam date "AAAA-MM-GG" or "").
inline ScelteTest ScelteDaPagina(const emscripten::val& v) {
    ScelteTest s;
    s.sFileBanca = Utf8ToCp1252(v["nomeBanca"].as<std::string>());
    s.nArgomento = v["argomento"].as<int>();
    s.nOrdine = v["ordine"].as<int>();
    s.nNumeroQuesiti = v["numero"].as<int>();
    s.nNumeroIniziale = v["numeroIniziale"].as<int>();
    s.bNonMischiare = v["nonMischiare"].as<bool>();
    s.bRegistraErrate = v["registraErrate"].as<bool>();
    s.nOre = v["ore"].as<int>();
    s.nMinuti = v["minuti"].as<int>();
    if (const auto d = LeggiDataIso(v["giornoEsame"].as<std::string>())) {
        s.nGiornoEsame = NumeroGiorno(*d);
    }
    return s;
}

// The edition's exam plan and today; no memory (a resumed test's pool).
inline AmbienteCostruzione AmbienteDaPagina(const cStatistiche* pStatistiche) {
    AmbienteCostruzione ambiente;
    ambiente.pStatistiche = pStatistiche;
    for (const cSetEsame& riga : PianoEsameEdizione()) {
        ambiente.pianoEsame.push_back(std::make_shared<cSetEsame>(riga));
    }
    ambiente.nOggi = GiornoDiOggi();
    return ambiente;
}

// With the memory after the log for "Ripasso (memoria)" (sMemoria the
// parameters' text, empty for the defaults). doc, sLog and sMemoria must
// outlive the build.
inline AmbienteCostruzione AmbienteDaPagina(const cStatistiche* pStatistiche, const cDocumento& doc,
                                            const std::string& sLog, const std::string& sMemoria) {
    AmbienteCostruzione ambiente = AmbienteDaPagina(pStatistiche);
    ambiente.fnMemoria = [&doc, &sLog, &sMemoria] {
        std::string sErrore;
        auto memoria = std::make_unique<cMemoriaLog>(
            doc, LeggiParametriFsrs(sMemoria, sErrore).value_or(kParametriFsrsPredefiniti));
        RipercorriLogDaTesto(sLog, *memoria);
        return memoria;
    };
    return ambiente;
}
