#include "ScritturaAtomica.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

std::string DescrizioneErrore(int nErrore) {
    return std::generic_category().message(nErrore);
}

// Permissions of the new file: those of the file it replaces, or the usual
// ones for a new file under the process's umask.
mode_t PermessiNuovoFile(const std::filesystem::path& percorso) {
    struct stat st {};
    if (::stat(percorso.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        return st.st_mode & 07777;
    }
    const mode_t nMaschera = ::umask(0);
    ::umask(nMaschera);
    return 0666 & ~nMaschera;
}

// Writes sDati whole at fd; 0, or the error. nScritti counts the bytes that
// went out, also when a later write failed.
int ScriviTutto(int fd, std::string_view sDati, std::size_t& nScritti) {
    nScritti = 0;
    while (nScritti < sDati.size()) {
        const ssize_t n = ::write(fd, sDati.data() + nScritti, sDati.size() - nScritti);
        if (n > 0) {
            nScritti += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            return n == 0 ? EIO : errno;
        }
    }
    return 0;
}

// Closes fd after a write that ended with nErrore (0: none); true when both
// went well, else the first error's description in sErrore.
bool Chiudi(int fd, int nErrore, std::string& sErrore) {
    if (::close(fd) != 0 && nErrore == 0) {
        nErrore = errno;
    }
    if (nErrore != 0) {
        sErrore = DescrizioneErrore(nErrore);
        return false;
    }
    return true;
}

// Flushes the folder so that the rename itself survives a crash.
int SincronizzaCartella(const std::filesystem::path& cartella) {
    const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int nErrore = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        nErrore = errno;
    }
    ::close(fd);
    return nErrore;
}

// Writes sDati into what percorso opens (a terminal, a pipe, a device),
// which cannot be replaced and keeps no earlier content. A named pipe that
// nobody reads is a failure rather than a wait without end.
bool ScriviSulPosto(const std::filesystem::path& percorso, std::string_view sDati,
                    std::string& sErrore) {
    const int fd = ::open(percorso.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        sErrore = DescrizioneErrore(errno);
        return false;
    }
    const int nStato = ::fcntl(fd, F_GETFL);
    int nErrore = nStato < 0 || ::fcntl(fd, F_SETFL, nStato & ~O_NONBLOCK) != 0 ? errno : 0;
    if (std::size_t nScritti = 0; nErrore == 0) {
        nErrore = ScriviTutto(fd, sDati, nScritti);
    }
    return Chiudi(fd, nErrore, sErrore);
}

} // namespace

bool ScriviFileAtomico(const std::filesystem::path& percorsoDato, std::string_view sDati,
                       std::string& sErrore, bool bSuDisco) {
    sErrore.clear();
    std::filesystem::path percorso = percorsoDato;
    if (struct stat st{}; ::stat(percorso.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            return ScriviSulPosto(percorso, sDati, sErrore);
        }
        // A link stays a link: the file it leads to is the one replaced.
        std::error_code ec;
        if (std::filesystem::is_symlink(percorso, ec)) {
            percorso = std::filesystem::canonical(percorso, ec);
            if (ec) {
                sErrore = ec.message();
                return false;
            }
        }
    }
    if (percorso.filename().empty()) {
        sErrore = DescrizioneErrore(EISDIR);
        return false;
    }
    const std::filesystem::path cartella =
        percorso.has_parent_path() ? percorso.parent_path() : std::filesystem::path(".");
    std::string sNomeTemporaneo = ".";
    sNomeTemporaneo += percorso.filename().string();
    sNomeTemporaneo += ".XXXXXX";
    const std::string sModello = (cartella / sNomeTemporaneo).string();
    std::vector<char> buffer(sModello.begin(), sModello.end());
    buffer.push_back('\0');

    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        sErrore = DescrizioneErrore(errno);
        return false;
    }
    const std::string sTemporaneo(buffer.data());

    std::size_t nScritti = 0;
    int nErrore = ::fchmod(fd, PermessiNuovoFile(percorso)) != 0 ? errno : 0;
    if (nErrore == 0) {
        nErrore = ScriviTutto(fd, sDati, nScritti);
    }
    if (nErrore == 0 && bSuDisco && ::fsync(fd) != 0) {
        nErrore = errno;
    }
    if (::close(fd) != 0 && nErrore == 0) {
        nErrore = errno;
    }
    if (nErrore == 0 && ::rename(sTemporaneo.c_str(), percorso.c_str()) != 0) {
        nErrore = errno;
    }
    if (nErrore != 0) {
        ::unlink(sTemporaneo.c_str());
        sErrore = DescrizioneErrore(nErrore);
        return false;
    }
    nErrore = bSuDisco ? SincronizzaCartella(cartella) : 0;
    if (nErrore != 0) {
        sErrore = DescrizioneErrore(nErrore);
        return false;
    }
    return true;
}

bool AggiungiAFile(const std::filesystem::path& percorso, std::string_view sDati,
                   std::string& sErrore) {
    const int fd = ::open(percorso.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        sErrore = DescrizioneErrore(errno);
        return false;
    }
    std::size_t nScritti = 0;
    const int nErrore = ScriviTutto(fd, sDati, nScritti);
    if (nErrore != 0 && nScritti > 0) {
        // The file ends where our bytes end: cut them off.
        const off_t nFine = ::lseek(fd, 0, SEEK_CUR);
        if (nFine >= static_cast<off_t>(nScritti)) {
            static_cast<void>(::ftruncate(fd, nFine - static_cast<off_t>(nScritti)));
        }
    }
    return Chiudi(fd, nErrore, sErrore);
}
