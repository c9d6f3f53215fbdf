/*
 * Checks where the user data folder lies, how it is created, and, for a bank, which folder it is
 * read from and where its statistics and log go. The fixture points XDG_DATA_HOME into a temporary
 * root and sets the program folder; TearDown restores the folder's mode and clears both. When the
 * tests run as root, cases that depend on folder modes run in a forked child as uid and gid 65534.
 * The child sends its result back as text through a pipe, and the parent compares that text.
 */
#include "AiutiTest.h"
#include "CartellaDati.h"
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Runs fProva in a child process with the rights of "nobody" when the tests
// run as root (whom no folder mode stops from writing) and returns its text.
std::string ComeUtenteComune(const std::function<std::string()>& fProva) {
    int tubo[2];
    if (::pipe(tubo) != 0) {
        return "pipe non riuscita";
    }
    const pid_t pid = ::fork();
    // In the child, _exit skips atexit handlers and static destructors, so the parent's test state
    // is not torn down twice.
    if (pid == 0) {
        ::close(tubo[0]);
        std::string s = "setuid non riuscito";
        // The gid is dropped first, because once the uid is no longer root, setgid would be
        // refused.
        if (::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0)) {
            s = fProva();
        }
        [[maybe_unused]] const auto n = ::write(tubo[1], s.data(), s.size());
        ::_exit(0);
    }
    ::close(tubo[1]);
    std::string s;
    char buf[512];
    // End of file comes only once every write end is closed. The parent has closed its own copy,
    // so the loop ends when the child exits.
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;) {
        s.append(buf, static_cast<std::size_t>(n));
    }
    ::close(tubo[0]);
    ::waitpid(pid, nullptr, 0);
    return s;
}

struct Caso {
    bool bInDatiUtente;
    bool bInProgramma;
    bool bProgrammaScrivibile;
    const char* sLettaDa;    // "utente" or "programma"
    const char* sRegistriIn; // "utente" or "programma"
};

class CartellaDati : public ::testing::Test {
protected:
    // The temporary root gets mode 0755 so that uid 65534 can walk into it.
    void SetUp() override {
        ::chmod(m_radice.Percorso().c_str(), 0755);
        fs::create_directories(m_programma);
        ::setenv("XDG_DATA_HOME", (m_radice / "dati").c_str(), 1);
        SetProgramFolder(m_programma);
    }
    void TearDown() override {
        ::chmod(m_programma.c_str(), 0755);
        SetProgramFolder({});
        ::unsetenv("XDG_DATA_HOME");
    }

    // Reduces a path to the folder it lies in; any other path is returned in full, so a mismatch
    // shows where the file actually went.
    std::string Nome(const fs::path& p) const {
        if (p.parent_path() == m_programma) {
            return "programma";
        }
        if (p.parent_path() == CartellaDatiUtente()) {
            return "utente";
        }
        return p.string();
    }

    CartellaTemporanea m_radice;
    // Declared after m_radice, so it is initialized once the root exists.
    fs::path m_programma = m_radice / "programma";
};

} // namespace

TEST_F(CartellaDati, CartellaDellUtenteDaXdgOCasa) {
    EXPECT_EQ(CartellaDatiUtente(), m_radice / "dati" / "quivaro-ata");
    // HOME is copied into a string because setenv may invalidate the pointer getenv returned; the
    // copy is restored at the end.
    const char* pCasa = std::getenv("HOME");
    const std::string sCasa = pCasa != nullptr ? pCasa : "";
    ::setenv("HOME", "/casa/di/prova", 1);
    for (const char* sValore : {"", "relativa/non/valida"}) {
        ::setenv("XDG_DATA_HOME", sValore, 1);
        // An empty or relative XDG_DATA_HOME is ignored, exactly as an unset one is.
        EXPECT_EQ(CartellaDatiUtente(), "/casa/di/prova/.local/share/quivaro-ata") << sValore;
    }
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(CartellaDatiUtente(), "/casa/di/prova/.local/share/quivaro-ata");
    ::setenv("HOME", sCasa.c_str(), 1);
}

TEST_F(CartellaDati, CreataSoloPerLUtente) {
    ::setenv("XDG_DATA_HOME", (m_radice / "non" / "ancora").c_str(), 1);
    std::string sErrore;
    ASSERT_TRUE(CreaCartellaDatiUtente(sErrore)) << sErrore;
    struct stat st {};
    ASSERT_EQ(::stat(CartellaDatiUtente().c_str(), &st), 0);
    // Masking with 07777 keeps only the permission bits: the folder must be accessible to its
    // owner alone.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_TRUE(CreaCartellaDatiUtente(sErrore)); // already there

    ScriviBytes(m_radice / "file", "x");
    ::setenv("XDG_DATA_HOME", (m_radice / "file").c_str(), 1);
    EXPECT_FALSE(CreaCartellaDatiUtente(sErrore));
    // When XDG_DATA_HOME names a file, creation fails, and the error text carries the system's
    // message.
    EXPECT_NE(sErrore.find("Not a directory"), std::string::npos) << sErrore;
}

// Where the bank is read from and where its statistics and log go, for each
// place the bank may be in and a program folder the user may or may not write.
TEST_F(CartellaDati, BancaERegistriSecondoLeCartelle) {
    // In every case a copy in the user folder is read, and its records go there. Otherwise the
    // bank is named in the program folder, and its records go there only when that folder is
    // writable, else to the user folder.
    const Caso casi[] = {
        {false, true, true, "programma", "programma"},
        {false, true, false, "programma", "utente"},
        {true, true, true, "utente", "utente"},
        {true, true, false, "utente", "utente"},
        {true, false, true, "utente", "utente"},
        {true, false, false, "utente", "utente"},
        {false, false, true, "programma", "programma"},
        {false, false, false, "programma", "utente"},
    };
    const std::string sBanca = "ata3_aa.dat";
    for (const Caso& c : casi) {
        const std::string sCaso = std::string("utente ") + (c.bInDatiUtente ? "si" : "no") +
                                  ", programma " + (c.bInProgramma ? "si" : "no") +
                                  (c.bProgrammaScrivibile ? ", scrivibile" : ", sola lettura");
        // Each case starts with no user folder, a writable program folder and no bank in it.
        fs::remove_all(m_radice / "dati");
        ::chmod(m_programma.c_str(), 0755);
        fs::remove(m_programma / sBanca);
        if (c.bInDatiUtente) {
            fs::create_directories(CartellaDatiUtente());
            ::chmod((m_radice / "dati").c_str(), 0777);
            ::chmod(CartellaDatiUtente().c_str(), 0777); // open to "nobody" too
            ScriviBytes(CartellaDatiUtente() / sBanca, "utente");
        }
        if (c.bInProgramma) {
            ScriviBytes(m_programma / sBanca, "programma");
        }
        ::chmod(m_programma.c_str(), c.bProgrammaScrivibile ? 0777 : 0555);
        SetProgramFolder(m_programma); // a fresh run

        const std::string sEsito = ComeUtenteComune([&] {
            const fs::path statistiche = PercorsoStatistiche(sBanca);
            const fs::path log = PercorsoLog(sBanca);
            // Statistics and log must be named after the bank and share one folder.
            if (statistiche.filename() != "ata3_aa.dat.rec" || log.filename() != "ata3_aa.log" ||
                statistiche.parent_path() != log.parent_path()) {
                return "nomi sbagliati: " + statistiche.string() + " " + log.string();
            }
            return Nome(PercorsoBanca(sBanca)) + " " + Nome(statistiche);
        });
        EXPECT_EQ(sEsito, std::string(c.sLettaDa) + " " + c.sRegistriIn) << sCaso;
    }
}

// Once decided for a bank, the place of its records holds for the run even
// when the program folder stops being writable.
TEST_F(CartellaDati, DecisaUnaVoltaPerBanca) {
    ScriviBytes(m_programma / "ata3_aa.dat", "programma");
    // As root, the folder is handed to 65534, since only its owner (or root) may change its mode
    // from the child.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(m_programma.c_str(), 65534, 65534), 0); // for the child to chmod
    }
    const std::string sEsito = ComeUtenteComune([&] {
        // The first bank is decided while the folder is writable; after chmod it keeps that
        // folder. Another bank decided afterwards goes to the user folder, and so does the first
        // bank once DimenticaCartelleRegistri clears what was decided.
        const fs::path prima = CartellaRegistri("ata3_aa.dat");
        ::chmod(m_programma.c_str(), 0555);
        const fs::path dopo = CartellaRegistri("ata3_aa.dat");
        const fs::path altra = CartellaRegistri("ata3_at.dat");
        DimenticaCartelleRegistri();
        const fs::path nuova = CartellaRegistri("ata3_aa.dat");
        return Nome(prima / "x") + " " + Nome(dopo / "x") + " " + Nome(altra / "x") + " " +
               Nome(nuova / "x");
    });
    EXPECT_EQ(sEsito, "programma programma utente utente");
}
