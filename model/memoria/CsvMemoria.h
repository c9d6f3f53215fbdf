#pragma once
// The memory of every question as CSV, in the conventions of the figures of
// "Andamento" (UTF-8, ";", a header row, CR LF, decimal comma).
#include "MemoriaLog.h"

#include <cstdint>
#include <string>

class cDocumento;

// One row per question of banca that is not annulled, in bank order:
// codice;argomento;risposte;esatte;ultima;stabilita;difficolta;ricordo, with
// the last answer's date as AAAA-MM-GG, S and D with four decimals and R on
// day nOggi (a NumeroGiorno) with four; the last four are empty for a
// question never answered.
std::string CsvMemoria(const cDocumento& banca, const cMemoriaLog& memoria, std::int32_t nOggi);
