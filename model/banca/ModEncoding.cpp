/*
 * Scrambles bytes into an alphabet of 32 characters and back. CodificaTesto packs each three bytes
 * into a 24-bit number and writes it as five base-32 digits, lowest first. PerOgniGruppo reads the
 * groups back the same way for both DecodificaTesto and TestoCodificatoValido, so the two always
 * agree on which groups are bad.
 */
#include "ModEncoding.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlfabeto = "Q7M3XK9ZB2RWH5TJN8FCLD4YPV6GSEAU";

constexpr bool AlfabetoValido() {
    if (kAlfabeto.size() != 32) {
        return false;
    }
    for (std::size_t i = 0; i < kAlfabeto.size(); ++i) {
        const char c = kAlfabeto[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
        for (std::size_t j = i + 1; j < kAlfabeto.size(); ++j) {
            if (kAlfabeto[j] == c) {
                return false;
            }
        }
    }
    return true;
}
// Distinct characters keep each digit unambiguous, and upper-case-only letters let their
// lower-case forms be added to the table without clashing.
static_assert(AlfabetoValido(), "the scramble alphabet needs 32 distinct A-Z/0-9 characters");

// Digit of each byte (case ignored), or -1 for a byte outside the alphabet.
constexpr std::array<std::int8_t, 256> CostruisciCifre() {
    std::array<std::int8_t, 256> cifre{};
    for (auto& c : cifre) {
        c = -1;
    }
    // Both cases of a letter map to the same digit, so decoding ignores case.
    for (std::size_t d = 0; d < kAlfabeto.size(); ++d) {
        const auto c = static_cast<unsigned char>(kAlfabeto[d]);
        cifre[c] = static_cast<std::int8_t>(d);
        if (c >= 'A' && c <= 'Z') {
            cifre[c + ('a' - 'A')] = static_cast<std::int8_t>(d);
        }
    }
    return cifre;
}
constexpr auto kCifre = CostruisciCifre();

// Walks the groups of a scrambled text, skipping "-"; calls f(v, ok) for each
// complete group.
template <typename F> void PerOgniGruppo(std::string_view sTesto, F&& f) {
    std::uint32_t v = 0;
    std::uint32_t peso = 1;
    int n = 0;
    bool ok = true;
    for (char ch : sTesto) {
        if (ch == '-') {
            continue;
        }
        const int d = kCifre[static_cast<unsigned char>(ch)];
        // 24 bits fit in 32^4 × 16, so the fifth digit of a group is at most 15. A larger digit,
        // or a byte outside the alphabet, marks the group bad while the count still advances.
        if (d < 0 || (n == 4 && d > 15)) {
            ok = false;
        } else {
            v += static_cast<std::uint32_t>(d) * peso;
        }
        peso *= 32;
        // A trailing rest of one to four digits never reaches f.
        if (++n == 5) {
            f(v, ok);
            v = 0;
            peso = 1;
            n = 0;
            ok = true;
        }
    }
}

} // namespace

const std::string_view kAlfabetoCodifica = kAlfabeto;

std::string CodificaTesto(std::string_view sTesto) {
    std::string sOut;
    // Five characters per started group of three bytes: for example, 4 bytes give 2 groups, which
    // is 10 characters.
    sOut.reserve((sTesto.size() + 2) / 3 * 5);
    for (std::size_t i = 0; i < sTesto.size(); i += 3) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // A last group of one or two bytes is padded with spaces, which decoding gives back as
            // trailing spaces.
            const auto b = i + k < sTesto.size() ? static_cast<unsigned char>(sTesto[i + k]) : ' ';
            v = v * 256 + b;
        }
        // Worked example: the bytes 0x41 0x20 0x20 give v = 0x412020, which is written as the
        // digits 0, 1, 8, 2, 4.
        for (int d = 0; d < 5; ++d) {
            sOut.push_back(kAlfabeto[v % 32]);
            v /= 32;
        }
    }
    return sOut;
}

std::string DecodificaTesto(std::string_view sTesto) {
    std::string sOut;
    sOut.reserve(sTesto.size() / 5 * 3);
    PerOgniGruppo(sTesto, [&sOut](std::uint32_t v, bool ok) {
        if (!ok) {
            sOut.append("???");
            return;
        }
        // The high byte comes out first, matching the big-endian packing in CodificaTesto.
        sOut.push_back(static_cast<char>((v >> 16) & 0xFF));
        sOut.push_back(static_cast<char>((v >> 8) & 0xFF));
        sOut.push_back(static_cast<char>(v & 0xFF));
    });
    return sOut;
}

bool TestoCodificatoValido(std::string_view sTesto) {
    bool bValido = true;
    PerOgniGruppo(sTesto, [&bValido](std::uint32_t, bool ok) { bValido = bValido && ok; });
    return bValido;
}
