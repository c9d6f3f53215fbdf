// The model under hostile conditions: writers killed in the middle of a save,
// and banks that are garbage, empty or made of enormous lines.
#include "AiutiTest.h"
#include "ProgramFolder.h"
#include "ScritturaAtomica.h"
#include "cDocumento.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The whole file; fast enough for files of megabytes in a sanitized build.
std::string Bytes(const fs::path& p) {
    std::string s;
    if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
        s.resize(fs::file_size(p));
        s.resize(std::fread(s.data(), 1, s.size(), f));
        std::fclose(f);
    }
    return s;
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> Istantanea(const fs::path& cartella) {
    std::map<std::string, std::string> file;
    for (const auto& voce : fs::recursive_directory_iterator(cartella)) {
        if (voce.is_regular_file()) {
            file[voce.path().string()] = Bytes(voce.path());
        }
    }
    return file;
}

// Content of n bytes that tells its own kind and every position apart.
std::string Contenuto(char cTipo, std::size_t n) {
    std::string s(n, cTipo);
    for (std::size_t i = 0; i < n; i += 16) {
        const std::string sPos = std::to_string(i);
        s.replace(i, std::min(sPos.size(), n - i), sPos.substr(0, n - i));
    }
    return s;
}

} // namespace

// A writer killed at any moment leaves the old or the new file whole.
TEST(Robustezza, ScritturaUccisaLasciaIlVecchioOIlNuovoFile) {
    CartellaTemporanea dir;
    const fs::path p = dir / "sessione.test";
    const std::string sA = Contenuto('a', 40 * 1024);
    const std::string sB = Contenuto('b', 300 * 1024 + 7);
    std::string sErrore;
    ASSERT_TRUE(ScriviFileAtomico(p, sA, sErrore)) << sErrore;

    // One cycle of the child, to spread the kills over a few of them.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(ScriviFileAtomico(p, sB, sErrore)) << sErrore;
    ASSERT_TRUE(ScriviFileAtomico(p, sA, sErrore)) << sErrore;
    const auto nCiclo = std::max<std::int64_t>(
        200,
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
            .count());

    std::mt19937 gen(7);
    std::uniform_int_distribution<std::int64_t> attesa(0, 3 * nCiclo);
    int nVecchio = 0;
    int nNuovo = 0;
    constexpr int kVolte = 60;
    for (int i = 0; i < kVolte; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::string sErr;
            for (;;) {
                ScriviFileAtomico(p, sB, sErr);
                ScriviFileAtomico(p, sA, sErr);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(attesa(gen)));
        ::kill(pid, SIGKILL);
        int nStato = 0;
        ASSERT_EQ(::waitpid(pid, &nStato, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(nStato));

        const std::string sLetto = Bytes(p);
        if (sLetto == sA) {
            ++nVecchio;
        } else if (sLetto == sB) {
            ++nNuovo;
        } else {
            FAIL() << "kill " << i << ": a file of " << sLetto.size() << " bytes, neither whole";
        }
        // Back to the old content for the next round.
        if (sLetto != sA) {
            ASSERT_TRUE(ScriviFileAtomico(p, sA, sErrore)) << sErrore;
        }
    }
    // Kills landed both before and after a completed rename.
    EXPECT_GT(nVecchio, 0);
    EXPECT_GT(nNuovo, 0);
}

// Hostile banks load without a crash and without writing to any file.
TEST(Robustezza, BancheOstiliSiCaricanoSenzaScrivere) {
    std::mt19937 gen(42);
    std::string sSpazzatura(1 << 20, '\0');
    for (char& c : sSpazzatura) {
        c = static_cast<char>(gen() & 0xFF);
    }
    // Lines that look like a bank but hold numbers, tags and counts out of range.
    std::string sQuasiBanca;
    const char* const kEtichette[] = {
        "AM:", "NR:", "QI:", "QD:", "NO:", "R1:", "R5:", "R6:", "R0:", "QI", "xx:", ""};
    for (int i = 0; i < 20000; ++i) {
        sQuasiBanca += kEtichette[gen() % std::size(kEtichette)];
        const int nCampi = static_cast<int>(gen() % 6);
        for (int k = 0; k < nCampi; ++k) {
            const char* const kValori[] = {
                "-2147483648", "2147483648", "99999999999999", "0", "-1", "7", "",
                " 3",          "1e5",        "\xff\xfe",       "5", "2"};
            sQuasiBanca += kValori[gen() % std::size(kValori)];
            sQuasiBanca += ',';
        }
        sQuasiBanca += (gen() % 3 == 0) ? "\n" : (gen() % 2 ? "\r" : "\r\n");
    }
    const std::string sRigaLunga(3u << 20, '7');
    const std::string sBancaDaMega = "AM:" + std::string(1u << 20, 'T') + "\r\nQI:1,1,1,1\r\n" +
                                     "QD:" + CodificaTesto(std::string(1u << 20, 'x')) +
                                     "\r\nR1:" + std::string(1u << 20, '-') + "\r\n";

    struct Caso {
        const char* sNome;
        std::string sDati;
        std::int32_t nArgomenti; // -1: any
        std::int32_t nQuesiti;   // -1: any
    };
    const Caso casi[] = {
        {"vuota", "", 0, 0},
        {"spazzatura", sSpazzatura, -1, -1},
        {"quasi una banca", sQuasiBanca, -1, -1},
        {"una riga di 3 MB", sRigaLunga, 0, 0},
        {"righe di megabyte", sBancaDaMega, 1, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sNome);
        CartellaTemporanea dir;
        SetProgramFolder(dir.Percorso());
        ScriviBytes(dir / "banca.dat", c.sDati);
        ScriviBytes(dir / "banca.dat.rec", std::string(40, '\x01'));
        const auto prima = Istantanea(dir.Percorso());

        cDocumento doc;
        doc.LoadFromText(dir / "banca.dat");
        if (c.nArgomenti >= 0) {
            EXPECT_EQ(doc.Argomenti()->Count(), c.nArgomenti);
        }
        if (c.nQuesiti >= 0) {
            EXPECT_EQ(doc.Quesiti()->Count(), c.nQuesiti);
        }
        EXPECT_GE(doc.NumRisposte(), 1);
        EXPECT_LE(doc.NumRisposte(), cQuesito::kMaxRisposte);
        // Every display text of what was loaded can be produced.
        std::size_t nTesto = 0;
        for (const QuesitoPtr& q : *doc.Quesiti()) {
            nTesto += q->VisualDescrizione().size() + q->VisualNote().size();
            for (std::int32_t k = 1; k <= cQuesito::kMaxRisposte; ++k) {
                nTesto += q->VisualRisposta(k).size();
            }
        }
        if (c.nQuesiti == 1) {
            EXPECT_EQ(nTesto, 1u << 20);
        }

        cDocumento soloArgomenti;
        soloArgomenti.LoadArgomentiFromText("banca.dat");
        ASSERT_LE(soloArgomenti.Argomenti()->Count(), doc.Argomenti()->Count());
        for (std::int32_t k = 1; k <= soloArgomenti.Argomenti()->Count(); ++k) {
            EXPECT_EQ(soloArgomenti.Argomenti()->Item(k)->Descrizione,
                      doc.Argomenti()->Item(k)->Descrizione);
        }

        EXPECT_TRUE(Istantanea(dir.Percorso()) == prima) << "a file was written";
        SetProgramFolder({});
    }
}

// A folder in place of the bank file reads as a missing bank.
TEST(Robustezza, UnaCartellaAlPostoDellaBanca) {
    CartellaTemporanea dir;
    SetProgramFolder(dir.Percorso());
    fs::create_directory(dir / "banca.dat");
    cDocumento doc;
    doc.LoadFromText(dir / "banca.dat");
    EXPECT_EQ(doc.Quesiti()->Count(), 0);
    doc.LoadArgomentiFromText("banca.dat");
    EXPECT_EQ(doc.Argomenti()->Count(), 0);
    SetProgramFolder({});
}
