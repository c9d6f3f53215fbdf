/*
 * Converts between Windows-1252 bytes and UTF-8 through two tables built from iconv on first use.
 * Cp1252ToUtf8 copies ASCII bytes and looks up each higher byte in the byte table. Utf8ToCp1252
 * decodes each UTF-8 sequence with LeggiUtf8 and looks the code point up in the reverse map,
 * writing '?' when it is absent. The lower-case helpers work on bytes alone and use no table.
 */
#include "Cp1252.h"

#include <array>
#include <iconv.h>
#include <unordered_map>

namespace {

// U+FFFD marks malformed UTF-8 and bytes with no code point. It is never put in the reverse map,
// so it always turns into '?'.
constexpr char32_t kSostituto = 0xFFFD;

// Writes c as one to four UTF-8 bytes chosen by its range, e.g. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& sOut, char32_t c) {
    if (c < 0x80) {
        sOut.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        sOut.push_back(static_cast<char>(0xC0 | (c >> 6)));
        sOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        sOut.push_back(static_cast<char>(0xE0 | (c >> 12)));
        sOut.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        sOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        sOut.push_back(static_cast<char>(0xF0 | (c >> 18)));
        sOut.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        sOut.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        sOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at sIn[i]; advances i. Malformed input gives
// kSostituto and skips one byte.
char32_t LeggiUtf8(std::string_view sIn, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(sIn[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // nMinimo is the smallest code point this length may carry, so overlong forms such as C0 80
    // are rejected below.
    int nSeguiti = 0;
    char32_t c = 0;
    char32_t nMinimo = 0;
    if ((b0 & 0xE0) == 0xC0) {
        nSeguiti = 1;
        c = b0 & 0x1F;
        nMinimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        nSeguiti = 2;
        c = b0 & 0x0F;
        nMinimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        nSeguiti = 3;
        c = b0 & 0x07;
        nMinimo = 0x10000;
    } else {
        ++i;
        return kSostituto;
    }
    // A lead byte whose continuation bytes would run past the end counts as one bad byte.
    if (i + nSeguiti >= sIn.size()) {
        ++i;
        return kSostituto;
    }
    for (int k = 1; k <= nSeguiti; ++k) {
        const auto b = static_cast<unsigned char>(sIn[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kSostituto;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Values past U+10FFFF and surrogate halves are refused; only the lead byte is skipped, so
    // decoding resumes at the next byte.
    if (c < nMinimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kSostituto;
    }
    i += nSeguiti + 1;
    return c;
}

// daByte maps each byte to its code point; aByte is the reverse, filled only from defined entries,
// and keeps the first byte if two share a code point.
struct Tabelle {
    std::array<char32_t, 256> daByte{};
    std::unordered_map<char32_t, unsigned char> aByte;

    Tabelle() {
        // Without iconv, bytes below 0x80 and from 0xA0 map to the same number, and 0x80 to 0x9F
        // fall to the C1 rule below.
        iconv_t cd = iconv_open("UTF-32LE", "CP1252");
        for (int b = 0; b < 256; ++b) {
            char32_t c = kSostituto;
            if (cd != reinterpret_cast<iconv_t>(-1)) {
                char cIn = static_cast<char>(b);
                unsigned char out[8] = {};
                char* pIn = &cIn;
                std::size_t nIn = 1;
                char* pOut = reinterpret_cast<char*>(out);
                std::size_t nOut = sizeof out;
                // Resets the converter's shift state so that each byte is converted on its own.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // Only a successful conversion giving exactly one 4-byte little-endian unit is
                // taken.
                if (iconv(cd, &pIn, &nIn, &pOut, &nOut) != static_cast<std::size_t>(-1) &&
                    sizeof out - nOut == 4) {
                    c = out[0] | (out[1] << 8) | (out[2] << 16) |
                        (static_cast<char32_t>(out[3]) << 24);
                }
            } else if (b < 0x80 || b >= 0xA0) {
                c = static_cast<char32_t>(b);
            }
            // The five bytes Windows-1252 leaves undefined become the C1
            // controls of the same number, as Windows converts them, so that
            // every byte comes back unchanged.
            if (c == kSostituto && b >= 0x80 && b < 0xA0) {
                c = static_cast<char32_t>(b);
            }
            daByte[b] = c;
            if (c != kSostituto) {
                aByte.emplace(c, static_cast<unsigned char>(b));
            }
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd);
        }
    }
};

// A function-local static is built once, on first call, even with concurrent callers.
const Tabelle& LeTabelle() {
    static const Tabelle tabelle;
    return tabelle;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view sBytes) {
    const auto& t = LeTabelle();
    std::string sOut;
    sOut.reserve(sBytes.size() + sBytes.size() / 8);
    for (char ch : sBytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            sOut.push_back(ch);
        } else {
            AppendUtf8(sOut, t.daByte[b]);
        }
    }
    return sOut;
}

std::string Utf8ToCp1252(std::string_view sUtf8) {
    const auto& t = LeTabelle();
    std::string sOut;
    sOut.reserve(sUtf8.size());
    std::size_t i = 0;
    while (i < sUtf8.size()) {
        const char32_t c = LeggiUtf8(sUtf8, i);
        if (c < 0x80) {
            sOut.push_back(static_cast<char>(c));
            continue;
        }
        const auto it = t.aByte.find(c);
        // A code point with no Windows-1252 byte, U+FFFD from malformed input included, becomes
        // '?'.
        sOut.push_back(it == t.aByte.end() ? '?' : static_cast<char>(it->second));
    }
    return sOut;
}

std::string MinuscoleCp1252(std::string_view sBytes) {
    std::string sOut(sBytes);
    for (char& ch : sOut) {
        ch = static_cast<char>(MinuscolaCp1252(static_cast<unsigned char>(ch)));
    }
    return sOut;
}

unsigned char MinuscolaCp1252(unsigned char b) noexcept {
    if (b >= 'A' && b <= 'Z') {
        return static_cast<unsigned char>(b + 0x20);
    }
    // Capitals 0xC0 to 0xDE sit 0x20 below their small letters; 0xD7, the multiplication sign, is
    // kept.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) {
        return static_cast<unsigned char>(b + 0x20);
    }
    // Three capitals here sit 0x10 below their small forms (0x8A becomes 0x9A), and 0x9F pairs
    // with 0xFF.
    switch (b) {
    case 0x8A: // S caron
    case 0x8C: // OE
    case 0x8E: // Z caron
        return static_cast<unsigned char>(b + 0x10);
    case 0x9F: // Y diaeresis
        return 0xFF;
    default:
        return b;
    }
}
