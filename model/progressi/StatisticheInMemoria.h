#pragma once
// A statistics file held as its bytes: the browser keeps them, and moves them
// to and from the desktop unchanged. The layout is the file's: records of
// five little-endian 32-bit integers, record n at offset (n - 1) * 20.
#include "Statistiche.h"

#include <string>
#include <string_view>

inline constexpr int kLunghezzaRecord = 20;

// The record at p (kLunghezzaRecord bytes), and back.
cRecordSpec DecodificaRecord(const unsigned char* p) noexcept;
void CodificaRecord(const cRecordSpec& r, unsigned char* p) noexcept;

class cStatisticheInMemoria final : public cStatistiche {
public:
    explicit cStatisticheInMemoria(std::string sDati = {}) : m_sDati(std::move(sDati)) {}

    const std::string& Dati() const noexcept { return m_sDati; }

    bool Initialized() const noexcept override { return true; }
    cRecordSpec ReadRecord(std::int32_t nPosition) const override;
    // Writing beyond the end extends the bytes, the records skipped reading
    // as zeros (as the file does). Never locked.
    bool AggiornaRecord(std::int32_t nPosition, const std::function<void(cRecordSpec&)>& fnCambia,
                        std::chrono::milliseconds attesa = std::chrono::seconds(2)) override;

private:
    std::string m_sDati;
};

// A fresh statistics file: nQuesiti zero records.
std::string StatisticheNuove(std::int32_t nQuesiti);

// Why sDati cannot be a statistics file of a bank whose highest question code
// is nUltimoCodice, in UTF-8; empty when it can. A shorter file is fine (the records
// missing read as zeros).
std::string ProblemaStatistiche(std::string_view sDati, std::int32_t nUltimoCodice);
