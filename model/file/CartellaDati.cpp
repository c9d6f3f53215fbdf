/*
 * Works out the per-user data folder from XDG_DATA_HOME or the home folder, creates it one folder
 * at a time, and picks for each bank where its records go. CartellaRegistri keeps its choice per
 * bank path in a map guarded by a mutex, so every Percorso function built on it agrees for the
 * run; DimenticaCartelleRegistri empties that map. PercorsoTestInterrotto does not consult the map
 * and always uses the data folder.
 */
#include "CartellaDati.h"

#include "ProgramFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <pwd.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Guards only the map of Decisioni; CartellaDatiUtente and PercorsoBanca run outside the lock.
std::mutex g_mutex;
std::map<fs::path, fs::path>& Decisioni() {
    static std::map<fs::path, fs::path> decisioni;
    return decisioni;
}

fs::path CartellaCasa() {
    // HOME wins when it is set and not empty; otherwise the password database is used, and "/" is
    // the last resort.
    if (const char* pCasa = std::getenv("HOME"); pCasa != nullptr && *pCasa != '\0') {
        return pCasa;
    }
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return "/";
}

bool Scrivibile(const fs::path& cartella) {
    // Creating files in a folder needs both write and search permission; access checks them for
    // the process's real user.
    return ::access(cartella.c_str(), W_OK | X_OK) == 0;
}

} // namespace

fs::path CartellaDatiUtente() {
    const char* pDati = std::getenv("XDG_DATA_HOME");
    // An empty variable gives an empty path, which is not absolute, so it falls back like an unset
    // one.
    const fs::path base = pDati != nullptr && fs::path(pDati).is_absolute()
                              ? fs::path(pDati)
                              : CartellaCasa() / ".local" / "share";
    return base / "quivaro-ata";
}

bool CreaCartellaDatiUtente(std::string& sErrore) {
    const fs::path cartella = CartellaDatiUtente();
    fs::path parziale;
    // Walks from the root, so for /home/u/.local/share/quivaro-ata it checks /, /home, /home/u and
    // so on, making only the missing ones.
    for (const fs::path& parte : cartella) {
        parziale /= parte;
        struct stat st {};
        // stat follows links, so a link to a folder counts as a folder.
        if (::stat(parziale.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                sErrore = parziale.string() + ": " + std::strerror(ENOTDIR);
                return false;
            }
            continue;
        }
        // EEXIST is accepted for a folder that another process made between the stat and the
        // mkdir.
        if (::mkdir(parziale.c_str(), 0700) != 0 && errno != EEXIST) {
            sErrore = parziale.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

fs::path PercorsoBanca(const std::string& sNomeFile) {
    const fs::path personale = CartellaDatiUtente() / sNomeFile;
    std::error_code ec;
    // The error_code overload turns a missing or unreachable file into false instead of an
    // exception. The program folder's path is then returned even if no file is there.
    if (fs::is_regular_file(personale, ec)) {
        return personale;
    }
    return ProgramFolder() / sNomeFile;
}

fs::path CartellaRegistri(const std::string& sNomeFile) {
    const fs::path banca = PercorsoBanca(sNomeFile);
    const std::lock_guard blocco(g_mutex);
    auto& decisioni = Decisioni();
    // The key is the full path from PercorsoBanca, so a personal copy and the program folder's
    // bank of the same name get separate decisions.
    if (const auto it = decisioni.find(banca); it != decisioni.end()) {
        return it->second;
    }
    // The data folder chosen here is not created; PreparaCartellaRegistri does that.
    const fs::path cartella =
        Scrivibile(banca.parent_path()) ? banca.parent_path() : CartellaDatiUtente();
    decisioni.emplace(banca, cartella);
    return cartella;
}

fs::path PercorsoStatistiche(const std::string& sNomeFile) {
    // filename keeps the extension ("a.txt" gives "a.txt.rec"), while PercorsoLog uses stem
    // ("a.txt" gives "a.log").
    return CartellaRegistri(sNomeFile) / (fs::path(sNomeFile).filename().string() + ".rec");
}

fs::path PercorsoLog(const std::string& sNomeFile) {
    return CartellaRegistri(sNomeFile) / (fs::path(sNomeFile).stem().string() + ".log");
}

fs::path PercorsoProve(const std::string& sNomeFile) {
    return CartellaRegistri(sNomeFile) / (fs::path(sNomeFile).filename().string() + ".prove");
}

fs::path PercorsoParametriMemoria(const std::string& sNomeFile) {
    return CartellaRegistri(sNomeFile) / (fs::path(sNomeFile).filename().string() + ".memoria");
}

fs::path PercorsoAdattamentoMemoria(const std::string& sNomeFile) {
    return CartellaRegistri(sNomeFile) / (fs::path(sNomeFile).filename().string() + ".adattamento");
}

fs::path PercorsoTestInterrotto(const std::string& sNomeFile) {
    return CartellaDatiUtente() / (fs::path(sNomeFile).stem().string() + "-interrotto.test");
}

bool PreparaCartellaRegistri(const std::string& sNomeFile) {
    const fs::path cartella = CartellaRegistri(sNomeFile);
    // Paths are compared as they are, without resolving links.
    if (cartella == CartellaDatiUtente()) {
        std::string sErrore;
        return CreaCartellaDatiUtente(sErrore);
    }
    std::error_code ec;
    // The bank's own folder only has to be a folder here; its write permission was checked when
    // CartellaRegistri decided.
    return fs::is_directory(cartella, ec);
}

void DimenticaCartelleRegistri() {
    const std::lock_guard blocco(g_mutex);
    Decisioni().clear();
}
