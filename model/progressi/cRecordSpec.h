#pragma once
#include <cstdint>

// One 20-byte statistics record in memory.
struct cRecordSpec {
    std::int32_t nVisualizzate = 0;
    std::int32_t nTralasciate = 0; // carried unchanged by every update
    std::int32_t nEsatte = 0;
    std::int32_t nSbagliate = 0;
    std::int32_t bnUltimoEsito = 0; // 2 = on the wrong-answer list, 1 = taken off

    bool operator==(const cRecordSpec&) const = default;
};
