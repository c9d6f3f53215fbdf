/*
 * Reads a file through a buffer that holds the bytes not yet returned. Prossima searches the
 * buffer for a line end and returns a view into it. When no line end is found it calls Riempi,
 * which slides the leftover bytes to the front, reads more, and doubles the buffer when one line
 * fills it. A CR at the very end of the data is remembered so that an LF opening the next read is
 * dropped.
 */
#include "LettoreRighe.h"

#include "FineRiga.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

LettoreRighe::LettoreRighe(const std::filesystem::path& percorso, std::size_t nBlocco)
    : m_nCapacita(nBlocco < 2 ? 2 : nBlocco) {
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat st {};
    // A folder leaves m_fd at -1, so Aperto is false and Prossima returns false at once.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    // The bytes start uninitialized; only those below m_nFine are ever read.
    m_pBuf = std::make_unique_for_overwrite<char[]>(m_nCapacita);
}

LettoreRighe::~LettoreRighe() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// Moves the unread bytes to the front and reads more after them; false when
// nothing more can be read.
bool LettoreRighe::Riempi() {
    if (m_bFineFile || m_fd < 0) {
        return false;
    }
    if (m_nInizio > 0) {
        std::memmove(m_pBuf.get(), m_pBuf.get() + m_nInizio, m_nFine - m_nInizio);
        m_nFine -= m_nInizio;
        m_nInizio = 0;
    }
    // The buffer is full only when, after the shift, the unreturned line takes all of it: with 4
    // bytes and "abcdef\n" it grows to 8 and then 16.
    if (m_nFine == m_nCapacita) {
        // A line longer than the buffer: make room for it.
        auto pPiuGrande = std::make_unique_for_overwrite<char[]>(m_nCapacita * 2);
        std::memcpy(pPiuGrande.get(), m_pBuf.get(), m_nFine);
        m_pBuf = std::move(pPiuGrande);
        m_nCapacita *= 2;
    }
    while (true) {
        const ssize_t n = ::read(m_fd, m_pBuf.get() + m_nFine, m_nCapacita - m_nFine);
        if (n > 0) {
            m_nFine += static_cast<std::size_t>(n);
            // Returns after one read, even a short one; Prossima loops for more.
            return true;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A return of 0 is end of file and a negative one is an error; both stop all later reads.
        m_bErrore = n < 0;
        m_bFineFile = true;
        return false;
    }
}

bool LettoreRighe::Prossima(std::string_view& sRiga) {
    while (true) {
        if (m_bSaltaLf && m_nInizio < m_nFine) {
            // CR LF split between two reads.
            m_bSaltaLf = false;
            // Skipping the LF and looping again keeps a CR LF split between reads from giving an
            // extra empty line.
            if (m_pBuf[m_nInizio] == '\n') {
                ++m_nInizio;
                continue;
            }
        }
        const char* const pBuf = m_pBuf.get();
        const char* const pFine = pBuf + m_nFine;
        const char* const pRiga = pBuf + m_nInizio;
        // The search starts past the m_nCercati bytes already known to hold no line end; the shift
        // in Riempi keeps that count valid because it is measured from m_nInizio.
        const char* const q = TrovaFineRiga(pRiga + m_nCercati, pFine);
        if (q < pFine) {
            sRiga = std::string_view(pRiga, static_cast<std::size_t>(q - pRiga));
            m_nInizio = static_cast<std::size_t>(q - pBuf) + 1;
            m_nCercati = 0;
            // A CR followed by LF in the buffer ends one line; a CR that is the last byte read
            // leaves the choice to the next call.
            if (*q == '\r') {
                if (q + 1 < pFine) {
                    m_nInizio += q[1] == '\n' ? 1 : 0;
                } else {
                    m_bSaltaLf = true;
                }
            }
            return true;
        }
        // No line end in the data read so far: read more, without searching
        // again what was searched.
        m_nCercati = m_nFine - m_nInizio;
        if (!Riempi()) {
            // A last line without a line end is still returned. After a final line end m_nInizio
            // equals m_nFine, so no empty line follows.
            if (m_nInizio < m_nFine) {
                sRiga = std::string_view(m_pBuf.get() + m_nInizio, m_nFine - m_nInizio);
                m_nInizio = m_nFine;
                return true;
            }
            return false;
        }
    }
}
