/*
 * Reads and writes the text of a parameter file. LeggiParametriFsrs removes a byte-order mark,
 * splits on LF, drops a trailing CR and trims blanks on each line, and discards blank lines at the
 * end. It then checks each line in order, as a finite number within its parameter's inclusive
 * bounds. The first failure stops reading and leaves a message naming the 1-based line.
 * TestoParametriFsrs writes the form it reads, one six-decimal number per line.
 */
#include "FileParametriFsrs.h"

#include "Numeri.h"
#include "NumeriDecimali.h"

#include <cmath>
#include <vector>

namespace {

std::string Numero(double d) {
    return DecimaliFissi(d, 6);
}

// Parameter k's bounds in short decimal form, for the out-of-range message.
std::string Limiti(int k) {
    return DecimaleBreve(kParametriFsrsMin[k]) + " e " + DecimaleBreve(kParametriFsrsMax[k]);
}

} // namespace

std::optional<ParametriFsrs> LeggiParametriFsrs(std::string_view sTesto, std::string& sErrore) {
    if (sTesto.starts_with("\xEF\xBB\xBF")) {
        sTesto.remove_prefix(3); // a byte-order mark left by an editor
    }
    // Split into lines; blank lines at the end are no lines of the file.
    std::vector<std::string_view> righe;
    // Looping while p <= size gives a last piece even without a final newline. A final '\n' yields
    // one empty line, which the loop below drops: "1\n2\n" gives "1", "2", "" and keeps two lines.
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
        // This is tested before parsing, so a 22nd line is reported as one too many whatever it
        // holds.
        if (k == kNumParametriFsrs) {
            sErrore = sDove + "piu' di " + std::to_string(kNumParametriFsrs) + " parametri";
            return std::nullopt;
        }
        // value_or avoids reading an empty optional. isfinite then refuses NaN and infinities as
        // non-numbers.
        const std::optional<double> letto = LeggiDecimale(sRiga);
        const double d = letto.value_or(0.0);
        if (!letto || !std::isfinite(d)) {
            // The quoted line is cut to 40 characters to keep the message short.
            sErrore = sDove + "'" + std::string(sRiga.substr(0, 40)) +
                      "' non e' un numero (punto come separatore decimale)";
            return std::nullopt;
        }
        // Both bounds are inclusive, so a value equal to kParametriFsrsMin[k] or
        // kParametriFsrsMax[k] is accepted.
        if (d < kParametriFsrsMin[k] || d > kParametriFsrsMax[k]) {
            sErrore = sDove + std::string(sRiga.substr(0, 40)) +
                      " fuori dai limiti del parametro w" + std::to_string(k) + " (tra " +
                      Limiti(static_cast<int>(k)) + ")";
            return std::nullopt;
        }
        w[k] = d;
    }
    // Too few lines names the line after the last one: a file of 20 numbers reports "riga 21".
    if (righe.size() < kNumParametriFsrs) {
        sErrore = "riga " + std::to_string(righe.size() + 1) + ": mancano parametri (ne servono " +
                  std::to_string(kNumParametriFsrs) + ", il file ne ha " +
                  std::to_string(righe.size()) + ")";
        return std::nullopt;
    }
    return w;
}

// Every number, the last included, is followed by '\n', which is the blank final line the reader
// drops.
std::string TestoParametriFsrs(const ParametriFsrs& parametri) {
    std::string s;
    for (const double d : parametri) {
        s += Numero(d);
        s += '\n';
    }
    return s;
}
