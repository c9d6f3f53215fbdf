#pragma once
#include "Statistiche.h"
#include "cRecordSpec.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One open statistics file: records of five little-endian 32-bit integers,
// record n at offset (n - 1) * 20. Every read goes to the file and every write
// reaches it at once; two objects may have the same file open.
class cRecordBase final : public cStatistiche {
public:
    static constexpr int kLunghezzaRecord = 20;

    cRecordBase() = default;
    ~cRecordBase() override;
    cRecordBase(const cRecordBase&) = delete;
    cRecordBase& operator=(const cRecordBase&) = delete;

    const std::string& FileName() const noexcept { return m_sFileName; }
    bool Initialized() const noexcept override { return m_fd >= 0; }

    // False, with the open file left open, when the path exists.
    bool CreateNew(const std::string& sNewFileName);
    // False, with the open file left open, when the path does not exist.
    bool OpenExisting(const std::string& sExistingFileName);
    void CloseRecordBase() noexcept;

    // ErroreModello when closed, nPosition < 1 or the file fails.
    cRecordSpec ReadRecord(std::int32_t nPosition) const override;
    void WriteRecord(std::int32_t nPosition, const cRecordSpec& oRecord);
    // Reads record nPosition, lets fnCambia change it and writes it back,
    // holding an advisory lock on the record's 20 bytes from the read to the
    // write, so that two programs (or two objects of one program) updating
    // the same record lose no count; an unchanged record is not written back.
    // False, with nothing written, when the lock cannot be had within attesa;
    // ErroreModello as ReadRecord.
    bool AggiornaRecord(std::int32_t nPosition, const std::function<void(cRecordSpec&)>& fnCambia,
                        std::chrono::milliseconds attesa = std::chrono::seconds(2)) override;
    void ClearRecord(std::int32_t nPosition);
    // Zero records nDa to nA in one write (nothing when nA < nDa).
    void ClearRecords(std::int32_t nDa, std::int32_t nA);

private:
    bool Apri(const std::string& sPercorso);
    std::int64_t Offset(std::int32_t nPosition) const;
    void Scrivi(const unsigned char* pDati, std::size_t nLunghezza, std::int64_t nOffset);
    cRecordSpec Leggi(std::int64_t nOffset) const;
    void Scrivi(const cRecordSpec& oRecord, std::int64_t nOffset);
    bool Blocca(std::int64_t nOffset, std::chrono::milliseconds attesa) const;
    void Sblocca(std::int64_t nOffset) const noexcept;

    std::string m_sFileName;
    int m_fd = -1;
};
using RecordBasePtr = std::shared_ptr<cRecordBase>;
