#pragma once
// A bank from its bytes with its statistics in memory, and the choices of a
// test in bank order with the answers as the bank has them: where the model
// tests of a test's build, run and session start.
#include "CostruzioneTest.h"
#include "ScelteTest.h"
#include "SessioneTest.h"
#include "StatisticheInMemoria.h"
#include "cDocumento.h"

#include <string>
#include <string_view>
#include <utility>

struct BancoDiTest {
    cDocumento doc;
    cStatisticheInMemoria statistiche;
    ScelteTest scelte;

    explicit BancoDiTest(const std::string& sBanca, std::string sStatistiche = {})
        : statistiche(std::move(sStatistiche)) {
        doc.LoadFromBytes(sBanca);
        scelte.sFileBanca = "prova.dat";
        scelte.nOrdine = -1; // bank order
        scelte.bNonMischiare = true;
    }
    QuesitiPtr Costruisci() {
        AmbienteCostruzione ambiente;
        ambiente.pStatistiche = &statistiche;
        return CostruisciQuesiti(doc, scelte, ambiente);
    }
    // A session of "prova.dat" read back against the bank.
    RipresaSessione Riprendi(std::string_view sSessione) {
        const auto pool = [this](const ScelteTest& s) {
            ScelteTest copia = s;
            AmbienteCostruzione ambiente;
            return CostruisciQuesiti(doc, copia, ambiente, true);
        };
        return RiprendiSessione(
            sSessione, scelte, [](std::string_view s) { return s == "prova.dat"; }, pool);
    }
};
