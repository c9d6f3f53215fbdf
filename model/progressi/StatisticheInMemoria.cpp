/*
 * Keeps a statistics file as a byte string and reads or rewrites one 20-byte record at a time,
 * converting between the file's five little-endian integers and cRecordSpec. Offset maps a 1-based
 * record number to its byte position and rejects numbers below 1; ReadRecord and AggiornaRecord
 * both go through it, and bytes past the end read as zeros. StatisticheNuove and
 * ProblemaStatistiche make and check whole byte strings of that layout.
 */
#include "StatisticheInMemoria.h"

#include "ErroreModello.h"

#include <algorithm>

namespace {

// Assembles four bytes lowest first: 01 02 00 00 reads as 513, and FF FF FF FF reads as -1 once
// cast to signed.
std::int32_t Intero(const unsigned char* p) noexcept {
    const std::uint32_t u =
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(u);
}

void Intero(std::int32_t n, unsigned char* p) noexcept {
    const auto u = static_cast<std::uint32_t>(n);
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
    }
}

// Record 1 starts at byte 0 and record 3 at byte 40; 0 or a negative number throws.
std::size_t Offset(std::int32_t nPosition) {
    if (nPosition < 1) {
        throw ErroreIndice("Numero di record non valido: " + std::to_string(nPosition));
    }
    return static_cast<std::size_t>(nPosition - 1) * kLunghezzaRecord;
}

} // namespace

cRecordSpec DecodificaRecord(const unsigned char* p) noexcept {
    cRecordSpec r;
    r.nVisualizzate = Intero(p);
    r.nTralasciate = Intero(p + 4);
    r.nEsatte = Intero(p + 8);
    r.nSbagliate = Intero(p + 12);
    r.bnUltimoEsito = Intero(p + 16);
    return r;
}

void CodificaRecord(const cRecordSpec& r, unsigned char* p) noexcept {
    Intero(r.nVisualizzate, p);
    Intero(r.nTralasciate, p + 4);
    Intero(r.nEsatte, p + 8);
    Intero(r.nSbagliate, p + 12);
    Intero(r.bnUltimoEsito, p + 16);
}

cRecordSpec cStatisticheInMemoria::ReadRecord(std::int32_t nPosition) const {
    const std::size_t nOffset = Offset(nPosition);
    // The buffer starts zeroed, so a record past the end, or the cut-off tail of a short last
    // record, decodes as zeros.
    unsigned char buf[kLunghezzaRecord] = {};
    if (nOffset < m_sDati.size()) {
        std::copy_n(m_sDati.data() + nOffset,
                    std::min<std::size_t>(kLunghezzaRecord, m_sDati.size() - nOffset), buf);
    }
    return DecodificaRecord(buf);
}

bool cStatisticheInMemoria::AggiornaRecord(std::int32_t nPosition,
                                           const std::function<void(cRecordSpec&)>& fnCambia,
                                           std::chrono::milliseconds) {
    const cRecordSpec letto = ReadRecord(nPosition);
    cRecordSpec r = letto;
    fnCambia(r);
    // An unchanged record returns before the resize, so an update that changes nothing never
    // lengthens the bytes.
    if (r == letto) {
        return true;
    }
    const std::size_t nOffset = Offset(nPosition);
    // Growing fills every skipped record with zero bytes, which matches what ReadRecord already
    // reported for them.
    if (m_sDati.size() < nOffset + kLunghezzaRecord) {
        m_sDati.resize(nOffset + kLunghezzaRecord, '\0');
    }
    CodificaRecord(r, reinterpret_cast<unsigned char*>(m_sDati.data() + nOffset));
    return true;
}

std::string StatisticheNuove(std::int32_t nQuesiti) {
    return std::string(static_cast<std::size_t>(std::max(nQuesiti, 0)) * kLunghezzaRecord, '\0');
}

std::string ProblemaStatistiche(std::string_view sDati, std::int32_t nUltimoCodice) {
    if (sDati.size() % kLunghezzaRecord != 0) {
        return "la lunghezza del file (" + std::to_string(sDati.size()) +
               " byte) non è un multiplo di 20: non è un file di statistiche";
    }
    const std::size_t nRecord = sDati.size() / kLunghezzaRecord;
    // Example: with nUltimoCodice 10, 240 bytes are 12 records and are refused; 45 bytes already
    // fail the length check above.
    if (nRecord > static_cast<std::size_t>(std::max(nUltimoCodice, 0))) {
        return "il file ha " + std::to_string(nRecord) + " record, la banca solo " +
               std::to_string(nUltimoCodice) + " quesiti: è di un'altra banca";
    }
    for (std::size_t i = 0; i < nRecord; ++i) {
        const cRecordSpec r =
            DecodificaRecord(reinterpret_cast<const unsigned char*>(sDati.data()) + i * 20);
        if (r.nVisualizzate < 0 || r.nTralasciate < 0 || r.nEsatte < 0 || r.nSbagliate < 0 ||
            r.bnUltimoEsito < 0 || r.bnUltimoEsito > 2) {
            return "il record " + std::to_string(i + 1) + " non è valido";
        }
    }
    return {};
}
