// The statistics file reader on a file of any length and content.
#include "cRecordBase.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
// In memory when the system offers it; removed at exit.
const std::string& Percorso() {
    // Never destroyed: the exit handler still needs it.
    static const std::string* const pPercorso = [] {
        auto* p = new std::string(
            std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
            "/quivaro-fuzz-statistiche-" + std::to_string(getpid()) + ".rec");
        std::atexit([] { std::remove(Percorso().c_str()); });
        return p;
    }();
    return *pPercorso;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    const std::string& sPercorso = Percorso();
    if (std::FILE* f = std::fopen(sPercorso.c_str(), "wb")) {
        std::fwrite(pDati, 1, nDati, f);
        std::fclose(f);
    }
    cRecordBase base;
    if (base.OpenExisting(sPercorso)) {
        const std::int32_t nRecord = static_cast<std::int32_t>(nDati / 20 + 2);
        for (std::int32_t n = 1; n <= nRecord; ++n) {
            const cRecordSpec r = base.ReadRecord(n);
            base.WriteRecord(n, r);
            if (base.ReadRecord(n).nTralasciate != r.nTralasciate ||
                base.ReadRecord(n).bnUltimoEsito != r.bnUltimoEsito) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
