// The bank reader from a file in the program folder: the whole bank and the
// topic block at its head. The topics read from the head are always the first
// topics of the whole bank, and a file loads as its bytes load.
#include "ProgramFolder.h"
#include "cDocumento.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {
std::filesystem::path g_cartella;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char modello[] = "/tmp/quivaro-fuzz-banca-XXXXXX";
    if (::mkdtemp(modello) == nullptr) {
        std::abort();
    }
    g_cartella = modello;
    SetProgramFolder(g_cartella);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_cartella, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    const std::string_view sDati(reinterpret_cast<const char*>(pDati), nDati);
    if (std::FILE* f = std::fopen((g_cartella / "banca.dat").c_str(), "wb")) {
        std::fwrite(sDati.data(), 1, sDati.size(), f);
        std::fclose(f);
    }
    cDocumento intero;
    intero.LoadFromText(g_cartella / "banca.dat");
    cDocumento testa;
    testa.LoadArgomentiFromText("banca.dat");
    if (testa.Argomenti()->Count() > intero.Argomenti()->Count()) {
        __builtin_trap();
    }
    for (std::int32_t k = 1; k <= testa.Argomenti()->Count(); ++k) {
        if (testa.Argomenti()->Item(k)->Descrizione != intero.Argomenti()->Item(k)->Descrizione) {
            __builtin_trap();
        }
    }
    cDocumento daiByte;
    daiByte.LoadFromBytes(sDati);
    if (daiByte.Quesiti()->Count() != intero.Quesiti()->Count() ||
        daiByte.NumRisposte() != intero.NumRisposte()) {
        __builtin_trap();
    }
    return 0;
}
