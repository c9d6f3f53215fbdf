/*
 * Reads and writes a parameter file for FSRS: plain text with one decimal number per line, exactly
 * kNumParametriFsrs of them, each within its kParametriFsrsMin and kParametriFsrsMax bounds.
 * LeggiFileParametriFsrs checks the file's size, reads it whole and hands the text to
 * LeggiParametriFsrs. LeggiParametriFsrs validates the text line by line and stops at the first
 * problem, with a message naming the line. TestoParametriFsrs writes the same layout with six
 * decimals, and ScriviFileParametriFsrs passes that text to ScriviFileAtomico. Every failure
 * returns an empty result or false, with the reason in sErrore.
 */
#include "FileParametriFsrs.h"

#include "Numeri.h"
#include "ScritturaAtomica.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Fixed notation with six decimals and a point, whatever the locale: 0.4 becomes "0.400000".
std::string Numero(double d) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

// Both bounds of parameter k in shortest form, joined with " e " for the error message.
std::string Limiti(int k) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, kParametriFsrsMin[k]);
    std::string s(buf, r.ptr);
    r = std::to_chars(buf, buf + sizeof buf, kParametriFsrsMax[k]);
    return s + " e " + std::string(buf, r.ptr);
}

} // namespace

std::optional<ParametriFsrs> LeggiParametriFsrs(std::string_view sTesto, std::string& sErrore) {
    if (sTesto.starts_with("\xEF\xBB\xBF")) {
        sTesto.remove_prefix(3); // a byte-order mark left by an editor
    }
    // Split into lines; blank lines at the end are no lines of the file.
    std::vector<std::string_view> righe;
    // p may equal the size, so the last line is taken with or without a final newline. "a\nb\n"
    // gives "a", "b" and an empty line that the loop below drops; an empty text leaves no lines at
    // all and fails as missing parameters.
    for (std::size_t p = 0; p <= sTesto.size();) {
        std::size_t q = sTesto.find('\n', p);
        if (q == std::string_view::npos) {
            q = sTesto.size();
        }
        std::string_view sRiga = sTesto.substr(p, q - p);
        if (sRiga.ends_with('\r')) {
            sRiga.remove_suffix(1);
        }
        righe.push_back(SenzaBianchi(sRiga));
        p = q + 1;
    }
    while (!righe.empty() && righe.back().empty()) {
        righe.pop_back();
    }
    ParametriFsrs w{};
    for (std::size_t k = 0; k < righe.size(); ++k) {
        const std::string_view sRiga = righe[k];
        const std::string sDove = "riga " + std::to_string(k + 1) + ": ";
        // Checked before parsing, so the error names the first surplus line.
        if (k == kNumParametriFsrs) {
            sErrore = sDove + "piu' di " + std::to_string(kNumParametriFsrs) + " parametri";
            return std::nullopt;
        }
        double d = 0;
        const auto r = std::from_chars(sRiga.data(), sRiga.data() + sRiga.size(), d);
        // The number must fill the whole line and be finite: "1.5x" and an empty line in the
        // middle fail here, and so do inf and nan, which from_chars accepts.
        if (sRiga.empty() || r.ec != std::errc() || r.ptr != sRiga.data() + sRiga.size() ||
            !std::isfinite(d)) {
            sErrore = sDove + "'" + std::string(sRiga.substr(0, 40)) +
                      "' non e' un numero (punto come separatore decimale)";
            return std::nullopt;
        }
        if (d < kParametriFsrsMin[k] || d > kParametriFsrsMax[k]) {
            sErrore = sDove + std::string(sRiga.substr(0, 40)) +
                      " fuori dai limiti del parametro w" + std::to_string(k) + " (tra " +
                      Limiti(static_cast<int>(k)) + ")";
            return std::nullopt;
        }
        w[k] = d;
    }
    // Too few lines: with three lines the message points at riga 4.
    if (righe.size() < kNumParametriFsrs) {
        sErrore = "riga " + std::to_string(righe.size() + 1) + ": mancano parametri (ne servono " +
                  std::to_string(kNumParametriFsrs) + ", il file ne ha " +
                  std::to_string(righe.size()) + ")";
        return std::nullopt;
    }
    return w;
}

std::optional<ParametriFsrs> LeggiFileParametriFsrs(const std::filesystem::path& percorso,
                                                    std::string& sErrore) {
    std::error_code ec;
    // A parameter file is a few hundred bytes: anything much larger is not one.
    constexpr std::uintmax_t kMassimo = 64 * 1024;
    const auto nDimensione = std::filesystem::file_size(percorso, ec);
    std::ifstream f(percorso, std::ios::binary);
    if (ec || !f) {
        sErrore = "impossibile leggere il file dei parametri '" + percorso.string() + "'";
        return std::nullopt;
    }
    // The size is checked before reading, so a large file is never loaded into memory.
    if (nDimensione > kMassimo) {
        sErrore =
            std::string("'").append(percorso.string()).append("' non e' un file di parametri");
        return std::nullopt;
    }
    const std::string sTesto{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (f.bad()) {
        sErrore = "impossibile leggere il file dei parametri '" + percorso.string() + "'";
        return std::nullopt;
    }
    return LeggiParametriFsrs(sTesto, sErrore);
}

std::string TestoParametriFsrs(const ParametriFsrs& parametri) {
    std::string s;
    for (const double d : parametri) {
        s += Numero(d);
        s += '\n';
    }
    return s;
}

bool ScriviFileParametriFsrs(const std::filesystem::path& percorso, const ParametriFsrs& parametri,
                             std::string& sErrore) {
    return ScriviFileAtomico(percorso, TestoParametriFsrs(parametri), sErrore);
}
