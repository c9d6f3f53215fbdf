#pragma once
// Text read as numbers and yes/no values the way the trainer's settings,
// boxes and session files write them.
#include <QString>

#include <cstdint>
#include <optional>

// A decimal number: optional sign, digits, optional fraction after "." or ",",
// blanks around it allowed. Nothing for any other text.
std::optional<double> LeggiNumero(const QString& sTesto);
// The number rounded to the nearest whole number (halves to the even one);
// nothing when it is no number or does not fit 32 bits.
std::optional<std::int32_t> LeggiLong(const QString& sTesto);
std::optional<std::int32_t> ArrotondaLong(double dValore);
// "True" or "False" in any letter case, or a number (0 is false).
std::optional<bool> LeggiBooleano(const QString& sTesto);
QString TestoBooleano(bool b);
// The current date and time as every file of the trainer writes it,
// "dd/MM/yyyy HH:mm:ss" whatever the locale, so files read alike everywhere.
QString DataOraCorrente();
