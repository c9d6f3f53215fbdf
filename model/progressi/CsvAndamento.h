#pragma once
// The figures as CSV, the same from the window's export and the bank tool:
// UTF-8, ";" between fields, a header row, CR LF line ends, dates as
// AAAA-MM-GG, percentages to one decimal with a decimal comma.
#include "Andamento.h"
#include "MemoriaArgomenti.h"

#include <string>
#include <vector>

// nParte × 1000 ÷ nTotale rounded half away from zero: the percentage in
// tenths; -1 when nTotale is 0.
std::int64_t DecimiDiPercento(std::int64_t nParte, std::int64_t nTotale) noexcept;
// nParte × 100 ÷ nTotale rounded half away from zero to one decimal ("66,7");
// empty when nTotale is 0.
std::string PercentualeTesto(std::int64_t nParte, std::int64_t nTotale);

// A text of the bank (Windows-1252) as one field: UTF-8, quoted when needed,
// a leading formula character neutralised.
std::string TestoCsv(std::string_view sCp1252);

std::string CsvGiorni(const std::vector<RigaGiorno>& righe);
std::string CsvArgomenti(const std::vector<RigaArgomento>& righe);
std::string CsvTest(const std::vector<RigaTest>& righe);
// argomento;quesiti;mai_visti;ricordati_oggi;ricordati_esame, the last
// empty without an exam date.
std::string CsvMemoriaArgomenti(const std::vector<RigaMemoriaArgomento>& righe);
// The same table a row at a time, for rows written as they come.
std::string CsvIntestazioneTest();
std::string CsvRigaTest(const RigaTest& r);
