/*
 * Keeps one statistics file open by its descriptor and turns record numbers into byte offsets, so
 * each read and write goes straight to the file with pread and pwrite at (n - 1) *
 * kLunghezzaRecord. CreateNew and OpenExisting check whether the path exists, then Apri closes any
 * file already open and opens the new one. Every record method goes through Offset, which throws
 * when no file is open. AggiornaRecord wraps a read, the caller's change and a write in a lock on
 * that one record, taken by Blocca; Sblocca is called on both the normal and the throwing path.
 * System errors become ErroreModello carrying the system's description.
 */
#include "cRecordBase.h"

#include "ErroreModello.h"
#include "StatisticheInMemoria.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool Esiste(const std::string& sPercorso) {
    struct stat st {};
    return ::stat(sPercorso.c_str(), &st) == 0;
}

[[noreturn]] void ErroreFile(const std::string& sCosa, int nErrno) {
    throw ErroreModello(sCosa + ": " + std::strerror(nErrno));
}

} // namespace

cRecordBase::~cRecordBase() {
    CloseRecordBase();
}

bool cRecordBase::CreateNew(const std::string& sNewFileName) {
    if (Esiste(sNewFileName)) {
        return false;
    }
    return Apri(sNewFileName);
}

bool cRecordBase::OpenExisting(const std::string& sExistingFileName) {
    if (!Esiste(sExistingFileName)) {
        return false;
    }
    return Apri(sExistingFileName);
}

bool cRecordBase::Apri(const std::string& sPercorso) {
    // The old file is closed before the new one is tried, so a failed open leaves the object
    // closed rather than still on its old file.
    CloseRecordBase();
    int fd = -1;
    do {
        fd = ::open(sPercorso.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    // Only a regular file is kept: a directory or a device that opened is closed again and
    // reported as a failure.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_sFileName = sPercorso;
    return true;
}

void cRecordBase::CloseRecordBase() noexcept {
    // An m_fd of -1 marks the object as closed, so a second close (an explicit close followed by
    // the destructor) does nothing.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        m_sFileName.clear();
    }
}

std::int64_t cRecordBase::Offset(std::int32_t nPosition) const {
    if (m_fd < 0) {
        throw ErroreModello("File delle statistiche non aperto");
    }
    // Records are numbered from 1: position 1 is offset 0 and position 3 is offset 40. The 64-bit
    // product keeps the largest int32 position (about 42.9e9 bytes) from overflowing.
    if (nPosition < 1) {
        throw ErroreIndice("Numero di record non valido: " + std::to_string(nPosition));
    }
    return static_cast<std::int64_t>(nPosition - 1) * kLunghezzaRecord;
}

cRecordSpec cRecordBase::ReadRecord(std::int32_t nPosition) const {
    return Leggi(Offset(nPosition));
}

cRecordSpec cRecordBase::Leggi(std::int64_t nOffset) const {
    unsigned char buf[kLunghezzaRecord] = {};
    std::size_t nLetti = 0;
    // pread may return fewer bytes than asked for, so the loop carries on from where it stopped,
    // and a call interrupted by a signal is retried.
    while (nLetti < sizeof buf) {
        const auto n =
            ::pread(m_fd, buf + nLetti, sizeof buf - nLetti, static_cast<off_t>(nOffset + nLetti));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ErroreFile("Lettura del record non riuscita", errno);
        }
        if (n == 0) {
            break; // beyond the end: the rest stays zero
        }
        nLetti += static_cast<std::size_t>(n);
    }
    return DecodificaRecord(buf);
}

void cRecordBase::Scrivi(const unsigned char* pDati, std::size_t nLunghezza, std::int64_t nOffset) {
    std::size_t nScritti = 0;
    while (nScritti < nLunghezza) {
        // Explicit offsets leave the shared file position alone. Writing past the end extends the
        // file, and any gap before it reads back as zeros.
        const auto n = ::pwrite(m_fd, pDati + nScritti, nLunghezza - nScritti,
                                static_cast<off_t>(nOffset + nScritti));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ErroreFile("Scrittura del record non riuscita", errno);
        }
        nScritti += static_cast<std::size_t>(n);
    }
}

void cRecordBase::WriteRecord(std::int32_t nPosition, const cRecordSpec& oRecord) {
    Scrivi(oRecord, Offset(nPosition));
}

void cRecordBase::Scrivi(const cRecordSpec& oRecord, std::int64_t nOffset) {
    unsigned char buf[kLunghezzaRecord];
    CodificaRecord(oRecord, buf);
    Scrivi(buf, sizeof buf, nOffset);
}

bool cRecordBase::AggiornaRecord(std::int32_t nPosition,
                                 const std::function<void(cRecordSpec&)>& fnCambia,
                                 std::chrono::milliseconds attesa) {
    // A closed file or a bad position throws here, before any lock is taken.
    const auto nOffset = Offset(nPosition);
    if (!Blocca(nOffset, attesa)) {
        return false;
    }
    try {
        const cRecordSpec letto = Leggi(nOffset);
        cRecordSpec r = letto;
        fnCambia(r);
        if (r != letto) {
            Scrivi(r, nOffset);
        }
    } catch (...) {
        Sblocca(nOffset);
        throw;
    }
    Sblocca(nOffset);
    return true;
}

// Open-file-description locks: they belong to this object's open file, not to
// the process, so two objects of one program exclude each other as two
// programs do. There is no waiting form with a time limit, hence the polling.
bool cRecordBase::Blocca(std::int64_t nOffset, std::chrono::milliseconds attesa) const {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(nOffset);
    fl.l_len = kLunghezzaRecord;
    const auto limite = std::chrono::steady_clock::now() + attesa;
    for (;;) {
        // F_OFD_SETLK does not wait: EAGAIN or EACCES means another holder has the lock, and EINTR
        // is simply tried again. With an attesa of zero there is exactly one attempt.
        if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0) {
            return true;
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            ErroreFile("Blocco del record non riuscito", errno);
        }
        if (std::chrono::steady_clock::now() >= limite) {
            return false;
        }
        ::usleep(1000);
    }
}

// A failed unlock is ignored, since this method cannot throw.
void cRecordBase::Sblocca(std::int64_t nOffset) const noexcept {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(nOffset);
    fl.l_len = kLunghezzaRecord;
    ::fcntl(m_fd, F_OFD_SETLK, &fl);
}

void cRecordBase::ClearRecord(std::int32_t nPosition) {
    WriteRecord(nPosition, cRecordSpec{});
}

void cRecordBase::ClearRecords(std::int32_t nDa, std::int32_t nA) {
    // Offset runs before the range check, so a closed file or nDa < 1 throws even when nA < nDa.
    const auto nOffset = Offset(nDa);
    if (nA < nDa) {
        return;
    }
    // The count is nA - nDa + 1 records, worked out in 64 bits. For example, nDa 3 and nA 5 gives
    // 60 zero bytes written from offset 40.
    const std::vector<unsigned char> zeri(
        static_cast<std::size_t>(static_cast<std::int64_t>(nA) - nDa + 1) * kLunghezzaRecord, 0);
    Scrivi(zeri.data(), zeri.size(), nOffset);
}
