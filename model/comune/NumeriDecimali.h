#pragma once
// Decimal numbers with "." as decimal point whatever the locale, the same on
// every platform the core is built for (the browser's C++ library has no
// floating-point to_chars and from_chars).
#include <optional>
#include <string>
#include <string_view>

// d with nDecimali decimals, correctly rounded.
std::string DecimaliFissi(double d, int nDecimali);
// The fewest decimals that read back as d.
std::string DecimaleBreve(double d);
// An optional "-", digits with an optional "." and fraction, an optional
// exponent; the whole of s, no blanks. Nothing for anything else, or a
// number too large or too small for a double.
std::optional<double> LeggiDecimale(std::string_view s);
