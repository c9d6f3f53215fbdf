// The 20,000-question bank loaded from bytes by the core compiled to
// WebAssembly, run under Node.js: the best of several loads, as JSON, for
// bench/run_all.sh to set beside the native BM_LoadFromBytes.
#include "BancaSintetica.h"
#include "cDocumento.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

int main() {
    const std::string sDati = TestoBancaSintetica();
    double dMigliore = 1e300;
    int nQuesiti = 0;
    for (int i = 0; i < 12; ++i) {
        auto doc = std::make_unique<cDocumento>();
        const auto t0 = std::chrono::steady_clock::now();
        doc->LoadFromBytes(sDati);
        const auto t1 = std::chrono::steady_clock::now();
        nQuesiti = doc->Quesiti()->Count();
        dMigliore = std::min(dMigliore, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::printf("{\"millisecondi\": %.3f, \"quesiti\": %d, \"byte\": %zu}\n", dMigliore, nQuesiti,
                sDati.size());
    return nQuesiti == kQuesiti ? 0 : 1;
}
