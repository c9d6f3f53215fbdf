#pragma once
// Numbers and yes/no values as the trainer's settings lines and session files
// write them, read from their Windows-1252 bytes.
#include <cstdint>
#include <optional>
#include <string_view>

// A decimal number (optional sign, digits, optional fraction after "." or
// ",", blanks around it) rounded to the nearest whole number, halves to the
// even one; nothing for any other text or a number that does not fit 32 bits.
std::optional<std::int32_t> ValoreLong(std::string_view s);
// The same text as ValoreLong reads, as a decimal number, not rounded.
std::optional<double> ValoreDecimale(std::string_view s);
// d rounded to the nearest whole number, halves to the even one; nothing when
// that does not fit 32 bits.
std::optional<std::int32_t> ArrotondaIntero(double d);
// "True" or "False" in any letter case, or a number as ValoreLong reads it
// (0 is false).
std::optional<bool> ValoreBooleano(std::string_view s);
// "True" or "False".
std::string_view TestoVeroFalso(bool b) noexcept;
