/*
 * Writes and reads decimals with '.' whatever the C locale, swapping in the locale's decimal point
 * around snprintf and strtod.
 */
#include "NumeriDecimali.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

// The C library writes and reads the locale's decimal point: "." in and out.
char PuntoLocale() {
    const char* p = std::localeconv()->decimal_point;
    return p != nullptr && p[0] != '\0' ? p[0] : '.';
}

bool Cifra(char c) noexcept {
    return c >= '0' && c <= '9';
}

} // namespace

std::string DecimaliFissi(double d, int nDecimali) {
    char buf[400];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", nDecimali, d);
    // n is the length snprintf wanted. It is capped to the buffer, and an error result gives an
    // empty string.
    std::string s(buf, n > 0 ? static_cast<std::size_t>(std::min<int>(n, sizeof buf - 1)) : 0);
    const char cPunto = PuntoLocale();
    for (char& c : s) {
        if (c == cPunto) {
            c = '.';
        }
    }
    return s;
}

std::string DecimaleBreve(double d) {
    // Returns the fewest decimals that read back to exactly d: for 0.1, "0" reads as 0, so "0.1"
    // is returned. A value that no form matches gets 17 decimals.
    for (int n = 0; n < 17; ++n) {
        std::string s = DecimaliFissi(d, n);
        if (const auto letto = LeggiDecimale(s); letto && *letto == d) {
            return s;
        }
    }
    return DecimaliFissi(d, 17);
}

// The grammar is checked before strtod, which would also take spaces, '+', hex, infinity and NaN.
// Allowed are an optional '-', digits with an optional fraction, at least one digit, and an
// exponent with digits.
std::optional<double> LeggiDecimale(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    std::size_t nCifre = 0;
    while (i < s.size() && Cifra(s[i])) {
        ++i;
        ++nCifre;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && Cifra(s[i])) {
            ++i;
            ++nCifre;
        }
    }
    if (nCifre == 0) {
        return std::nullopt;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t nEsponente = 0;
        while (i < s.size() && Cifra(s[i])) {
            ++i;
            ++nEsponente;
        }
        if (nEsponente == 0) {
            return std::nullopt;
        }
    }
    if (i != s.size()) {
        return std::nullopt;
    }
    std::string sLocale(s);
    const char cPunto = PuntoLocale();
    for (char& c : sLocale) {
        if (c == '.') {
            c = cPunto;
        }
    }
    char* pFine = nullptr;
    errno = 0;
    const double d = std::strtod(sLocale.c_str(), &pFine);
    // Unread text, or ERANGE for a result too large or too small, gives nothing.
    if (pFine != sLocale.c_str() + sLocale.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return d;
}
