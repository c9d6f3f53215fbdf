#pragma once
// The problems a bank maker must fix, as the bank tool's "check" and
// "install" and the browser's "Aggiungi una banca dati..." list them.
#include <string>
#include <string_view>
#include <vector>

struct Problema {
    int nRiga; // 0: the bank as a whole
    std::string sMessaggio;
};

// The problems of a bank's bytes, in line order.
std::vector<Problema> ProblemiBanca(std::string_view sDati);
