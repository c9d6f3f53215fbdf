/*
 * Reads a whole file into a string with plain POSIX calls and reports any failure as the system's
 * description of its errno.
 */
#include "LetturaFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool LeggiFileIntero(const std::filesystem::path& percorso, std::string& sDati,
                     std::string& sCausa) {
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        sCausa = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // An fstat failure or a folder skips the read loop entirely, since the loop runs only while
    // nErrore is 0.
    int nErrore = ::fstat(fd, &st) != 0 ? errno : 0;
    if (nErrore == 0 && S_ISDIR(st.st_mode)) {
        nErrore = EISDIR;
    }
    sDati.clear();
    // The size is reserved only for regular files; pipes and devices report no useful size but are
    // still read to their end.
    if (nErrore == 0 && S_ISREG(st.st_mode)) {
        sDati.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buffer[65536];
    while (nErrore == 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            sDati.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            nErrore = errno;
        }
    }
    ::close(fd);
    if (nErrore != 0) {
        // Partial data read before an error is dropped, never returned.
        sDati.clear();
        sCausa = std::strerror(nErrore);
        return false;
    }
    return true;
}
