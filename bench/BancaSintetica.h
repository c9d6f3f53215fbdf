#pragma once
// The 20,000-question bank the load benchmarks time, native and WebAssembly
// alike: 12 topics, texts of realistic length drawn with a fixed seed, so
// that every run and every build loads the very same bytes.
#include "ModEncoding.h"

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

inline constexpr int kQuesiti = 20000;

inline std::string TestoCasuale(std::mt19937& gen, int nMin, int nMax) {
    static const std::string kParole[] = {
        "il",     "dirigente",  "scolastico",   "personale",     "contratto",   "della",
        "\xE8",   "legge",      "n.",           "241/1990",      "attivit\xE0", "ufficio",
        "&euro;", "<u>non</u>", "procedimento", "amministrativo"};
    // mt19937's numbers are the same in every C++ library, its distributions
    // are not: the draws are made by hand.
    const auto Tra = [&gen](std::uint32_t nDa, std::uint32_t nA) {
        return nDa + gen() % (nA - nDa + 1);
    };
    const int n =
        static_cast<int>(Tra(static_cast<std::uint32_t>(nMin), static_cast<std::uint32_t>(nMax)));
    std::string s;
    while (static_cast<int>(s.size()) < n) {
        s += kParole[Tra(0, std::size(kParole) - 1)];
        s += ' ';
    }
    s.back() = '?';
    return s;
}

inline std::string TestoBancaSintetica() {
    std::mt19937 gen(2024);
    std::string s;
    for (int a = 1; a <= 12; ++a) {
        s += "AM:Argomento numero " + std::to_string(a) + "\r\n";
    }
    for (int i = 1; i <= kQuesiti; ++i) {
        const int nArgomento = (i - 1) * 12 / kQuesiti + 1;
        s += "QI:" + std::to_string(i) + "," + std::to_string(nArgomento) + "," +
             std::to_string(i % 3 + 1) + "," + std::to_string(i % 4 + 1) + "\r\n";
        s += "QD:" + CodificaTesto(TestoCasuale(gen, 60, 220)) + "\r\n";
        if (i % 7 == 0) {
            s += "NO:" + CodificaTesto(TestoCasuale(gen, 40, 160)) + "\r\n";
        }
        for (int k = 1; k <= 4; ++k) {
            s += 'R';
            s += static_cast<char>('0' + k);
            s += ':';
            s += CodificaTesto(TestoCasuale(gen, 10, 90));
            s += "\r\n";
        }
    }
    return s;
}
