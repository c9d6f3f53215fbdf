#pragma once
// A bank written in clear UTF-8 (as the fixtures are) turned into the bytes of
// a prepared bank: Windows-1252, text lines scrambled, CR LF. Plain C++, for
// the model tests as much as the window tests.
#include "Cp1252.h"
#include "ModEncoding.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

inline std::string BancaDaChiaro(std::string_view sChiaroUtf8) {
    const std::string sTesto = Utf8ToCp1252(sChiaroUtf8);
    std::string sBanca;
    std::size_t p = 0;
    while (p < sTesto.size()) {
        std::size_t q = sTesto.find_first_of("\r\n", p);
        if (q == std::string::npos) {
            q = sTesto.size();
        }
        const std::string_view sRiga = std::string_view(sTesto).substr(p, q - p);
        if (sRiga.starts_with("QD:") || sRiga.starts_with("NO:") || sRiga.starts_with("R")) {
            sBanca += std::string(sRiga.substr(0, 3)) + CodificaTesto(sRiga.substr(3));
        } else {
            sBanca += sRiga;
        }
        sBanca += "\r\n";
        p = q + (sTesto.compare(q, 2, "\r\n") == 0 ? 2 : 1);
    }
    return sBanca;
}

inline std::string BancaDaFileChiaro(const std::string& sPercorso) {
    std::ifstream f(sPercorso, std::ios::binary);
    return BancaDaChiaro(
        std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
}
