/*
 * Tests a line reader that splits a file into lines at CR, LF or CRLF while reading it in blocks
 * of a chosen size. A table of small texts is checked at several block sizes, down to one byte, so
 * that a CRLF falling across two reads still counts as a single break. Random texts are compared
 * with a plain character-by-character split. A missing file and a directory must report not open
 * and give no line.
 */
#include "AiutiTest.h"
#include "LettoreRighe.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Copies each view into an owned string as soon as Prossima returns it, then checks that the loop
// ended at the end of the file and not on a read error.
std::vector<std::string> Righe(const std::filesystem::path& percorso, std::size_t nBlocco) {
    LettoreRighe lettore(percorso, nBlocco);
    std::vector<std::string> righe;
    std::string_view sRiga;
    while (lettore.Prossima(sRiga)) {
        righe.emplace_back(sRiga);
    }
    EXPECT_FALSE(lettore.Errore());
    return righe;
}

} // namespace

TEST(LettoreRighe, OgniFineRigaAncheACavalloDiDueLetture) {
    struct Caso {
        std::string sTesto;
        std::vector<std::string> righe;
    };
    // No empty line follows a final break, and a lone trailing CR is a break. For example,
    // "\r\r\n\n" gives three empty lines: one for the CR, one for the CRLF and one for the LF.
    const Caso casi[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n\r\n", {"", ""}},
        {"\n\r", {"", ""}},
        {"\r\r\n\n", {"", "", ""}},
        {"abc\r", {"abc"}},
        {"una riga piu' lunga di ogni blocco\r\nx", {"una riga piu' lunga di ogni blocco", "x"}},
    };
    CartellaTemporanea dir;
    for (const auto& c : casi) {
        ScriviBytes(dir / "t.txt", c.sTesto);
        // Blocks of 1 and 2 bytes force a CRLF to straddle two reads, and 4096 bytes hold each
        // text in a single read.
        for (const std::size_t nBlocco : {1, 2, 3, 5, 16, 4096}) {
            EXPECT_EQ(Righe(dir / "t.txt", nBlocco), c.righe) << c.sTesto << " / " << nBlocco;
        }
    }
}

TEST(LettoreRighe, TestoCasualeComeLaDivisioneInMemoria) {
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> carattere(0, 5);
    CartellaTemporanea dir;
    for (int nProva = 0; nProva < 50; ++nProva) {
        std::string sTesto;
        for (int i = 0; i < 300; ++i) {
            const char scelte[] = {'a', 'b', '\r', '\n', 'x', ' '};
            sTesto += scelte[carattere(gen)];
        }
        // Reference: the plain definition, one character at a time.
        std::vector<std::string> attese;
        std::string sCorrente;
        for (std::size_t i = 0; i < sTesto.size(); ++i) {
            if (sTesto[i] == '\r' || sTesto[i] == '\n') {
                attese.push_back(sCorrente);
                sCorrente.clear();
                if (sTesto[i] == '\r' && i + 1 < sTesto.size() && sTesto[i + 1] == '\n') {
                    ++i;
                }
            } else {
                sCorrente += sTesto[i];
            }
        }
        // A last line with no break is kept only when it is non-empty, matching the table where a
        // text ending in a break adds no empty line.
        if (!sCorrente.empty()) {
            attese.push_back(sCorrente);
        }
        ScriviBytes(dir / "t.txt", sTesto);
        for (const std::size_t nBlocco : {1, 7, 64, 1024}) {
            ASSERT_EQ(Righe(dir / "t.txt", nBlocco), attese) << nBlocco;
        }
    }
}

TEST(LettoreRighe, FileMancanteOCartella) {
    CartellaTemporanea dir;
    for (const auto& p : {dir / "manca.txt", dir.Percorso()}) {
        LettoreRighe lettore(p);
        EXPECT_FALSE(lettore.Aperto());
        std::string_view sRiga;
        EXPECT_FALSE(lettore.Prossima(sRiga));
    }
}
