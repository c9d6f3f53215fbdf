#pragma once
// The statistics of a bank's questions as the builder, the orders and the
// quiz run use them: one record per question, addressed by its code. The
// desktop's file (cRecordBase) and the bytes the browser keeps
// (cStatisticheInMemoria) are the two kinds.
#include "cRecordSpec.h"

#include <chrono>
#include <cstdint>
#include <functional>

class cStatistiche {
public:
    virtual ~cStatistiche() = default;

    virtual bool Initialized() const noexcept = 0;
    // ErroreModello when not initialized, nPosition < 1 or the store fails; a
    // record beyond the end reads as zeros.
    virtual cRecordSpec ReadRecord(std::int32_t nPosition) const = 0;
    // Reads record nPosition, lets fnCambia change it and writes it back; an
    // unchanged record is not written. False, with nothing written, when the
    // record stayed locked by another writer for attesa; ErroreModello as
    // ReadRecord.
    virtual bool AggiornaRecord(std::int32_t nPosition,
                                const std::function<void(cRecordSpec&)>& fnCambia,
                                std::chrono::milliseconds attesa = std::chrono::seconds(2)) = 0;
};
