/*
 * Checks reading and writing the file of the 21 FSRS parameters, one number per line, with line
 * k+1 holding wk. Reading tolerates a byte-order mark, CR LF, blanks around numbers and empty
 * lines at the end. Any other fault fails with a message naming the line. Writing uses six
 * decimals and reads back within rounding.
 */
#include "AiutiTest.h"
#include "FileParametriFsrs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The defaults as a file, one line per number, with the given line end.
std::string Predefiniti(const std::string& sFine = "\n") {
    // std::to_string writes six decimals, so these texts match the defaults only to about 1e-6.
    std::string s;
    for (const double d : kParametriFsrsPredefiniti) {
        s += std::to_string(d) + sFine;
    }
    return s;
}

// Default file with line nRiga, counted from 1, replaced by sNuova.
std::string ConRiga(int nRiga, const std::string& sNuova) {
    std::string s;
    for (int k = 0; k < kNumParametriFsrs; ++k) {
        s += (k + 1 == nRiga ? sNuova : std::to_string(kParametriFsrsPredefiniti[k])) + "\n";
    }
    return s;
}

} // namespace

TEST(FileParametri, LettiOppureRifiutatiNominandoLaRiga) {
    struct Caso {
        const char* sNome;
        std::string sTesto;
        std::string sErrore; // empty when the file is good
    };
    const Caso casi[] = {
        {"LF", Predefiniti(), ""},
        {"CR LF, spazi, righe vuote in fondo", "  " + Predefiniti(" \t\r\n") + "\r\n\r\n", ""},
        {"segno di ordine dei byte", "\xEF\xBB\xBF" + Predefiniti(), ""},
        {"ultima riga senza fine", Predefiniti().substr(0, Predefiniti().size() - 1), ""},
        {"vuoto", "", "riga 1: mancano parametri (ne servono 21, il file ne ha 0)"},
        {"venti", ConRiga(21, ""), "riga 21: mancano parametri (ne servono 21, il file ne ha 20)"},
        {"ventidue", Predefiniti() + "0.5\n", "riga 22: piu' di 21 parametri"},
        {"virgola decimale", ConRiga(3, "2,3065"),
         "riga 3: '2,3065' non e' un numero (punto come separatore decimale)"},
        {"riga vuota in mezzo", ConRiga(5, ""),
         "riga 5: '' non e' un numero (punto come separatore decimale)"},
        {"nan", ConRiga(2, "nan"),
         "riga 2: 'nan' non e' un numero (punto come separatore decimale)"},
        {"infinito", ConRiga(9, "inf"),
         "riga 9: 'inf' non e' un numero (punto come separatore decimale)"},
        {"testo dopo il numero", ConRiga(4, "8.29 giorni"),
         "riga 4: '8.29 giorni' non e' un numero (punto come separatore decimale)"},
        {"sopra il limite", ConRiga(8, "0.8"),
         "riga 8: 0.8 fuori dai limiti del parametro w7 (tra 0.001 e 0.75)"},
        {"sotto il limite", ConRiga(21, "0.05"),
         "riga 21: 0.05 fuori dai limiti del parametro w20 (tra 0.1 e 0.8)"},
        {"negativo", ConRiga(1, "-1"),
         "riga 1: -1 fuori dai limiti del parametro w0 (tra 0.001 e 100)"},
    };
    for (const Caso& c : casi) {
        std::string sErrore;
        const auto w = LeggiParametriFsrs(c.sTesto, sErrore);
        EXPECT_EQ(w.has_value(), c.sErrore.empty()) << c.sNome;
        EXPECT_EQ(sErrore, c.sErrore) << c.sNome;
        if (w) {
            for (int k = 0; k < kNumParametriFsrs; ++k) {
                EXPECT_NEAR((*w)[k], kParametriFsrsPredefiniti[k], 1e-6) << c.sNome << " w" << k;
            }
        }
    }
}

TEST(FileParametri, ScrittoERilettoConSeiDecimali) {
    ParametriFsrs w = kParametriFsrsPredefiniti;
    w[0] = 1.0 / 3.0;
    w[20] = 0.8;
    const std::string sTesto = TestoParametriFsrs(w);
    // Each value takes its own line with six decimals and a final newline, so 1/3 is written as
    // 0.333333.
    EXPECT_TRUE(sTesto.starts_with("0.333333\n1.293100\n")) << sTesto;
    EXPECT_TRUE(sTesto.ends_with("\n0.800000\n")) << sTesto;

    CartellaTemporanea cartella;
    std::string sErrore;
    ASSERT_TRUE(ScriviFileParametriFsrs(cartella / "banca.memoria", w, sErrore)) << sErrore;
    const auto letti = LeggiFileParametriFsrs(cartella / "banca.memoria", sErrore);
    ASSERT_TRUE(letti) << sErrore;
    for (int k = 0; k < kNumParametriFsrs; ++k) {
        // Six written decimals round by at most 5e-7.
        EXPECT_NEAR((*letti)[k], w[k], 5e-7) << k;
    }
    EXPECT_FALSE(LeggiFileParametriFsrs(cartella / "nessuno", sErrore));
    EXPECT_EQ(sErrore, "impossibile leggere il file dei parametri '" +
                           (cartella / "nessuno").string() + "'");
    // A directory in place of the file also fails.
    EXPECT_FALSE(LeggiFileParametriFsrs(cartella.Percorso(), sErrore));
}
