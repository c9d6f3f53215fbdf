#pragma once
// Lines of a text file read in chunks: a line ends at CR LF, a lone LF or a
// lone CR, and a final line end does not start another line. Memory use is
// the chunk size (or the longest line), whatever the size of the file.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

class LettoreRighe {
public:
    static constexpr std::size_t kBlocco = 256 * 1024;

    explicit LettoreRighe(const std::filesystem::path& percorso, std::size_t nBlocco = kBlocco);
    ~LettoreRighe();
    LettoreRighe(const LettoreRighe&) = delete;
    LettoreRighe& operator=(const LettoreRighe&) = delete;

    // False when the file could not be opened (or is a folder).
    bool Aperto() const noexcept { return m_fd >= 0; }
    // The next line, valid until the next call; false at the end of the file.
    bool Prossima(std::string_view& sRiga);
    // True when reading stopped on an error rather than at the end.
    bool Errore() const noexcept { return m_bErrore; }

private:
    bool Riempi();

    int m_fd = -1;
    std::unique_ptr<char[]> m_pBuf;
    std::size_t m_nCapacita;
    std::size_t m_nInizio = 0;  // first byte not yet returned
    std::size_t m_nFine = 0;    // end of the bytes read
    std::size_t m_nCercati = 0; // bytes after m_nInizio known to hold no line end
    bool m_bSaltaLf = false;    // the last line ended with a CR at the end of the data
    bool m_bFineFile = false;
    bool m_bErrore = false;
};
