#pragma once
// Whole numbers as the bank and the one-line form of a question write them,
// and the trimming of blanks that goes with reading such fields.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads an optional sign and decimal digits, blanks around them allowed, that
// fit a 32-bit signed integer. False (n untouched) for anything else.
bool LeggiIntero(std::string_view sTesto, std::int32_t& n) noexcept;
// Field nCampo (0-based) of a comma-separated value, if present.
std::optional<std::string_view> CampoSeparato(std::string_view sValore, int nCampo) noexcept;
// Decimal text of n, without leading zeros.
std::string Decimale(std::int32_t n);
// s without the blanks (spaces only) at both ends.
std::string_view SenzaSpazi(std::string_view s) noexcept;
// s without the spaces and tabs at both ends: the blanks around a field of a
// log line or of a number.
std::string_view SenzaBianchi(std::string_view s) noexcept;
