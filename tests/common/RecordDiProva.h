#pragma once
// Statistics records written byte by byte, as the file layout says (five
// little-endian 32-bit integers), so that tests check the layout rather than
// repeat the writer.
#include "cRecordSpec.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

inline QByteArray Record(const cRecordSpec& r) {
    QByteArray b;
    for (std::int32_t n :
         {r.nVisualizzate, r.nTralasciate, r.nEsatte, r.nSbagliate, r.bnUltimoEsito}) {
        for (int i = 0; i < 4; ++i) {
            b.append(static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF));
        }
    }
    return b;
}

inline QByteArray Records(const std::vector<cRecordSpec>& records) {
    QByteArray b;
    for (const cRecordSpec& r : records) {
        b += Record(r);
    }
    return b;
}
