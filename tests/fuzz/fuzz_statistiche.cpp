// The statistics file reader on a file of any length and content.
#include "FileFuzz.h"
#include "cRecordBase.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    const std::string& sPercorso = FileFuzz("statistiche.rec");
    if (std::FILE* f = std::fopen(sPercorso.c_str(), "wb")) {
        std::fwrite(pDati, 1, nDati, f);
        std::fclose(f);
    }
    cRecordBase base;
    if (base.OpenExisting(sPercorso)) {
        // A record is 20 bytes, so nDati / 20 + 2 reaches past the data: 45 bytes give 4, covering
        // two whole records, the partial third and one beyond the end.
        const std::int32_t nRecord = static_cast<std::int32_t>(nDati / 20 + 2);
        for (std::int32_t n = 1; n <= nRecord; ++n) {
            const cRecordSpec r = base.ReadRecord(n);
            base.WriteRecord(n, r);
            // Each record written back must read again with the same skipped count and last
            // outcome; only these two fields are compared.
            if (base.ReadRecord(n).nTralasciate != r.nTralasciate ||
                base.ReadRecord(n).bnUltimoEsito != r.bnUltimoEsito) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
