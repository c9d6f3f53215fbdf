/*
 * Reads and writes 32-bit integers and trims blanks from string views.
 */
#include "Numeri.h"

#include <charconv>

bool LeggiIntero(std::string_view sTesto, std::int32_t& n) noexcept {
    sTesto = SenzaBianchi(sTesto);
    // from_chars takes '-' but not '+', so '+' is removed here; "+-5" is refused because it would
    // otherwise read as -5.
    if (!sTesto.empty() && sTesto.front() == '+') {
        sTesto.remove_prefix(1);
        if (!sTesto.empty() && sTesto.front() == '-') {
            return false;
        }
    }
    if (sTesto.empty()) {
        return false;
    }
    std::int32_t valore = 0;
    const auto* fine = sTesto.data() + sTesto.size();
    const auto [p, ec] = std::from_chars(sTesto.data(), fine, valore);
    // Overflow such as "2147483648" or trailing text such as "12a" fails, and n keeps its old
    // value.
    if (ec != std::errc{} || p != fine) {
        return false;
    }
    n = valore;
    return true;
}

// Skips nCampo commas, then stops at the next one: field 1 of "a,,c" is empty and field 3 is
// nullopt.
std::optional<std::string_view> CampoSeparato(std::string_view sValore, int nCampo) noexcept {
    for (int k = 0; k < nCampo; ++k) {
        const auto pos = sValore.find(',');
        if (pos == std::string_view::npos) {
            return std::nullopt;
        }
        sValore.remove_prefix(pos + 1);
    }
    return sValore.substr(0, sValore.find(','));
}

std::string Decimale(std::int32_t n) {
    // Sixteen bytes hold "-2147483648", so to_chars cannot fail.
    char buf[16];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, n);
    (void)ec;
    return std::string(buf, p);
}

std::string_view SenzaSpazi(std::string_view s) noexcept {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view SenzaBianchi(std::string_view s) noexcept {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}
