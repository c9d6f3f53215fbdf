/*
 * Checks three parts of the model. The first test checks the two competitions of the edition, with
 * their codes, descriptions and data files, and checks that a default cSetEsame row sums to zero.
 * The second checks how ProgramFolder chooses between an explicit setting, the QUIVARO_PROGRAM_DIR
 * variable and the executable's folder. The third checks that a fixed seed makes Rnd repeat the
 * same sequence after each clock reseed. The tests that change global state put it back at their
 * end.
 */
#include "AiutiTest.h"
#include "ModRandom.h"
#include "ProgramFolder.h"
#include "cConcorso.h"
#include "cSetEsame.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Concorsi, LeDueDellEdizione) {
    const auto& c = ConcorsiEdizione();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].Codice, "AA");
    EXPECT_EQ(c[0].Descrizione, "ATA - Assistenti Amministrativi");
    EXPECT_EQ(c[0].NomeFile, "ata3_aa.dat");
    EXPECT_EQ(c[1].Codice, "AT");
    EXPECT_EQ(c[1].Descrizione, "ATA - Assistenti Tecnici");
    EXPECT_EQ(c[1].NomeFile, "ata3_at.dat");
    for (const auto& x : c) {
        EXPECT_EQ(x.URL, "");
        EXPECT_EQ(x.Dimensione, -1);
    }
    const cSetEsame riga;
    EXPECT_EQ(riga.IDArgomento + riga.Difficolta + riga.NumeroDomande, 0);
}

TEST(CartellaProgramma, PredefinitaVariabileEImpostata) {
    SetProgramFolder({});
    ::unsetenv("QUIVARO_PROGRAM_DIR");
    // With neither a setting nor the variable, the expected folder is the one holding the running
    // test binary, read through the Linux /proc link.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ProgramFolder(), exe.parent_path());

    ::setenv("QUIVARO_PROGRAM_DIR", "/tmp/dalla-variabile", 1);
    EXPECT_EQ(ProgramFolder(), "/tmp/dalla-variabile");
    // An explicit setting wins over the environment variable.
    SetProgramFolder("/tmp/impostata");
    EXPECT_EQ(ProgramFolder(), "/tmp/impostata");
    // Clearing the setting falls back to the variable, not to the executable's folder.
    SetProgramFolder({});
    EXPECT_EQ(ProgramFolder(), "/tmp/dalla-variabile");
    ::unsetenv("QUIVARO_PROGRAM_DIR");
}

TEST(Casuale, SemeFissoRipeteLaSequenza) {
    ImpostaSemeFisso(42);
    // The test expects that, with a seed fixed, each RandomizeDaOrologio restarts from 42, so the
    // reseed at the second loop replays these same 1000 values.
    RandomizeDaOrologio();
    std::vector<double> prima;
    for (int i = 0; i < 1000; ++i) {
        prima.push_back(Rnd());
        ASSERT_GE(prima.back(), 0.0);
        ASSERT_LT(prima.back(), 1.0);
    }
    RandomizeDaOrologio();
    for (const double x : prima) {
        ASSERT_EQ(Rnd(), x);
    }
    // Clears the fixed seed so that later tests reseed from the clock again.
    ImpostaSemeFisso(std::nullopt);
}
