/*
 * Reads whole numbers, decimals and yes/no values from text that may carry blanks, a sign, and "."
 * or "," as the decimal point. The helpers strip blanks and compare letters without case.
 * ValoreLong rounds by walking the digits itself, halves to even, without going through a double.
 * ValoreDecimale rewrites the text into the form LeggiDecimale reads. ValoreBooleano never builds
 * a value, so it accepts any number of digits.
 */
#include "ValoriTesto.h"

#include "NumeriDecimali.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

bool Bianco(unsigned char c) noexcept {
    // Tab through CR covers tab, LF, VT, FF and CR; 0xA0 is the no-break space byte of
    // Windows-1252.
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0;
}

std::string_view Spogliato(std::string_view s) noexcept {
    while (!s.empty() && Bianco(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && Bianco(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

bool Cifra(char c) noexcept {
    return c >= '0' && c <= '9';
}

bool UgualeSenzaMaiuscole(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto Min = [](char c) {
            // Only ASCII A to Z are lowered, by adding 32; any other byte, accented letters
            // included, must match exactly.
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (Min(a[i]) != Min(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::int32_t> ValoreLong(std::string_view s) {
    s = Spogliato(s);
    bool bNegativo = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        bNegativo = s.front() == '-';
        s.remove_prefix(1);
    }
    // Only the first separator splits the text: in "1.2.3" the fraction is "2.3", which fails the
    // digit check below.
    const std::size_t nSeparatore = s.find_first_of(".,");
    const std::string_view sIntera = s.substr(0, nSeparatore);
    const std::string_view sFrazione =
        nSeparatore == std::string_view::npos ? std::string_view() : s.substr(nSeparatore + 1);
    // A lone sign or a lone separator gives nothing, but "5." and ".5" are read; ".5" has integer
    // part 0 and a fraction of exactly one half, so it rounds to the even 0.
    if (sIntera.empty() && sFrazione.empty()) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    for (const char c : sIntera) {
        if (!Cifra(c)) {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
        // Clamping at 2^40 keeps n * 10 from overflowing int64 on long digit strings; the clamped
        // value still lies outside 32 bits after rounding and sign, so the range check rejects it.
        if (n > std::int64_t{1} << 40) {
            n = std::int64_t{1} << 40; // far outside 32 bits: stays outside
        }
    }
    // The fraction against one half: above, exactly, or below.
    int nConfronto = -1;
    for (std::size_t i = 0; i < sFrazione.size(); ++i) {
        const char c = sFrazione[i];
        if (!Cifra(c)) {
            return std::nullopt;
        }
        if (i == 0) {
            // The first fraction digit decides, and later nonzero digits matter only after a 5:
            // "2.5" gives 2, "3.5" gives 4, "2.51" gives 3, "2.49" gives 2.
            nConfronto = c > '5' ? 1 : c == '5' ? 0 : -1;
        } else if (nConfronto == 0 && c != '0') {
            nConfronto = 1;
        }
    }
    // Rounding works on the magnitude before the sign is applied, so "-2.5" gives -2 and "-3.5"
    // gives -4.
    if (nConfronto > 0 || (nConfronto == 0 && n % 2 == 1)) {
        ++n;
    }
    if (bNegativo) {
        n = -n;
    }
    // The check comes after the sign, so "-2147483648" is accepted while "2147483648" is not.
    if (n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(n);
}

std::optional<double> ValoreDecimale(std::string_view s) {
    s = Spogliato(s);
    std::string sNumero;
    // A "+" is dropped and a "-" kept. The loop below rewrites "," as ".", and it rejects exponent
    // letters, which LeggiDecimale would otherwise read.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        if (s.front() == '-') {
            sNumero += '-';
        }
        s.remove_prefix(1);
    }
    bool bSeparatore = false;
    bool bCifre = false;
    for (const char c : s) {
        if (Cifra(c)) {
            bCifre = true;
            sNumero += c;
        } else if ((c == '.' || c == ',') && !bSeparatore) {
            bSeparatore = true;
            sNumero += '.';
        } else {
            return std::nullopt;
        }
    }
    // Without this check "." or "-" alone would reach LeggiDecimale.
    if (!bCifre) {
        return std::nullopt;
    }
    return LeggiDecimale(sNumero);
}

std::optional<std::int32_t> ArrotondaIntero(double d) {
    if (!std::isfinite(d)) {
        return std::nullopt;
    }
    const double dIntero = std::nearbyint(d); // the default mode rounds halves to even
    // The range is checked after rounding: 2147483647.4 gives 2147483647, but 2147483647.5 rounds
    // to 2147483648 and gives nothing.
    if (dIntero < std::numeric_limits<std::int32_t>::min() ||
        dIntero > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(dIntero);
}

std::optional<bool> ValoreBooleano(std::string_view s) {
    // The words are tried before any number.
    const std::string_view t = Spogliato(s);
    if (UgualeSenzaMaiuscole(t, "True")) {
        return true;
    }
    if (UgualeSenzaMaiuscole(t, "False")) {
        return false;
    }
    // Any number: true unless it is zero, however large.
    std::string_view sNumero = t;
    if (!sNumero.empty() && (sNumero.front() == '+' || sNumero.front() == '-')) {
        sNumero.remove_prefix(1);
    }
    // Only digits and separators are counted: "-0" and "0,000" are false, while "0.4" and "5." are
    // true; "." alone has no digits and gives nothing.
    bool bZero = true;
    std::size_t nSeparatori = 0;
    std::size_t nCifre = 0;
    for (const char c : sNumero) {
        if (c == '.' || c == ',') {
            ++nSeparatori;
        } else if (Cifra(c)) {
            ++nCifre;
            bZero = bZero && c == '0';
        } else {
            return std::nullopt;
        }
    }
    if (nCifre == 0 || nSeparatori > 1) {
        return std::nullopt;
    }
    return !bZero;
}

std::string_view TestoVeroFalso(bool b) noexcept {
    // Both are string literals, so the returned view stays valid for the whole run.
    return b ? "True" : "False";
}
