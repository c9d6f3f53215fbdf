#pragma once
// The fixture bank and the day numbers the tests of the log's figures share.
#include "../common/BancaChiara.h"
#include "DataOra.h"
#include "cDocumento.h"

#include <cstdint>
#include <string>

inline std::string Fixture(const char* sNome) {
    return std::string(QUIVARO_FIXTURES) + "/" + sNome;
}

// Codes 1 to 8, code 2 annulled.
inline cDocumento BancaAndamento() {
    cDocumento d;
    d.LoadFromBytes(BancaDaFileChiaro(Fixture("andamento_banca.txt")));
    return d;
}

inline std::int32_t Giorno(int a, int m, int g) {
    return NumeroGiorno(DataOra{a, m, g});
}
