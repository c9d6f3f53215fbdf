#pragma once
// A count written with its noun, as every text that reports a count writes
// it: the singular for one alone ("1 riga", "3 righe", "0 righe").
#include <cstdint>
#include <string>
#include <string_view>

std::string Conteggio(std::int64_t n, std::string_view sUno, std::string_view sMolti);
