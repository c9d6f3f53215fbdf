#pragma once
// The set-up choices a test is built from, and the settings line that records
// them: the "DOM:" line of the activity log and line 2 of every session file.
#include "DataOra.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ScelteTest {
    std::string sFileBanca;           // the bank's file name, Windows-1252
    std::int32_t nArgomento = 0;      // 0: every topic, else its 1-based place
    std::int32_t nOrdine = 0;         // see Ordini.h
    std::int32_t nNumeroQuesiti = 0;  // 0: all
    std::int32_t nNumeroIniziale = 0; // "Originale come da gazzetta": first official number
    bool bNonMischiare = false;
    bool bRegistraErrate = false;
    bool bMinuscole = false;
    std::int32_t nOre = 0; // time limit; 0 and 0: none
    std::int32_t nMinuti = 0;
    std::optional<std::int32_t> nGiornoEsame; // "Ripasso (memoria)": the exam day (NumeroGiorno)
};

// The ten fields joined by "|": when, topic, bank, order, number, keep
// answers in order, record wrong answers, hours, minutes, first number.
std::string RigaImpostazioni(const ScelteTest& s, const DataOra& quando);

// Asked (Yes/No, No by default) before a test whose answers keep the bank's
// order or that follows the official order; "" when nothing is to be asked.
std::string DomandaCasualita(bool bNonMischiare, std::int32_t nOrdine);

// The time limit as the set-up screen's hour and minute boxes give it: every
// full 60 minutes become an hour, decimals round to the nearest whole
// number. sErrore, when not empty, is the message to show, and the test does
// not start.
struct TempoLetto {
    std::string sErrore;
    std::int32_t nOre = 0;
    std::int32_t nMinuti = 0;
};
TempoLetto LeggiTempo(std::string_view sOre, std::string_view sMinuti);
