#pragma once
// The bank of 20,000 questions and the activity log of 1,000,000 answers over
// two years and 20,000 tests that the benchmarks of the figures and of the
// memory model read. Made by the programs themselves, always the same.
#include "DataOra.h"
#include "LettoreRighe.h"
#include "ModEncoding.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace bench {

inline constexpr int kQuesitiAndamento = 20000;
inline constexpr int kArgomentiAndamento = 12;
inline constexpr int kTestAndamento = 20000;
inline constexpr int kRisposteAndamento = 1000000;
inline constexpr int kGiorniAndamento = 730;

// 12 topics of equal size; every 97th question annulled.
inline void ScriviBancaAndamento(const std::filesystem::path& percorso) {
    std::string s;
    for (int a = 1; a <= kArgomentiAndamento; ++a) {
        s += "AM:Argomento numero " + std::to_string(a) + "\r\n";
    }
    const std::string sDomanda = CodificaTesto("Quale delle seguenti affermazioni è corretta?");
    const std::string sRisposta = CodificaTesto("una risposta plausibile");
    for (int q = 1; q <= kQuesitiAndamento; ++q) {
        s += "QI:" + std::to_string(q) + "," +
             std::to_string((q - 1) * kArgomentiAndamento / kQuesitiAndamento + 1) + "," +
             (q % 97 == 0 ? "9" : std::to_string(q % 3 + 1)) + ",1\r\n";
        s += "QD:" + sDomanda + "\r\n";
        for (char r = '1'; r <= '4'; ++r) {
            s += 'R';
            s += r;
            s += ':';
            s += sRisposta;
            s += "\r\n";
        }
    }
    std::ofstream(percorso, std::ios::binary)
        .write(s.data(), static_cast<std::streamsize>(s.size()));
}

// nTest tests spread evenly over two years from 1 January 2024, nRisposte
// answers in all (50 a test by default); the first lines in the older date
// forms, as a log kept for years holds them. Returns the last day's number.
inline std::int32_t ScriviLogAndamento(const std::filesystem::path& percorso,
                                       const std::string& sBanca, int nTest = kTestAndamento,
                                       int nRisposte = kRisposteAndamento) {
    std::mt19937 gen(2024);
    std::uniform_int_distribution<int> quesito(1, kQuesitiAndamento);
    std::uniform_int_distribution<int> argomento(0, kArgomentiAndamento);
    std::uniform_int_distribution<int> ordine(0, 5);
    std::uniform_int_distribution<int> pausa(10, 90);
    std::bernoulli_distribution esatta(0.7);
    const std::int32_t nPrimo = NumeroGiorno(DataOra{2024, 1, 1});
    std::string s;
    s.reserve(40u * static_cast<std::size_t>(nRisposte + nTest));
    int nRisposteScritte = 0;
    char buf[128];
    for (int t = 0; t < nTest; ++t) {
        const std::int32_t nGiorno =
            nPrimo +
            static_cast<std::int32_t>(static_cast<std::int64_t>(t) * kGiorniAndamento / nTest);
        DataOra d = DataDelGiorno(nGiorno);
        std::int64_t nSecondi = 8 * 3600 + (t % 27) * 1800;
        const auto Quando = [&](std::int64_t n) {
            d.nOra = static_cast<int>(n / 3600 % 24);
            d.nMinuto = static_cast<int>(n / 60 % 60);
            d.nSecondo = static_cast<int>(n % 60);
            std::string sData = FormattaDataOra(d);
            if (t < 200) {
                sData.erase(6, 2); // "dd/MM/yy"
            }
            return sData;
        };
        std::snprintf(buf, sizeof buf, "DOM:%s|%d|%s|%d|30|False|True|0|0|1\r\n",
                      Quando(nSecondi).c_str(), argomento(gen), sBanca.c_str(), ordine(gen));
        s += buf;
        const int nQui = (nRisposte - nRisposteScritte) / (nTest - t);
        for (int r = 0; r < nQui; ++r) {
            nSecondi += pausa(gen) % 25;
            std::snprintf(buf, sizeof buf, "DOM:%s|%d|%d\r\n", Quando(nSecondi).c_str(),
                          quesito(gen), esatta(gen) ? 1 : 0);
            s += buf;
        }
        nRisposteScritte += nQui;
    }
    std::ofstream(percorso, std::ios::binary)
        .write(s.data(), static_cast<std::streamsize>(s.size()));
    return nPrimo + kGiorniAndamento - 1;
}

// The floor of every reader of the log: its bytes read and split into lines.
// Returns the characters of the lines, for the caller to keep.
inline std::size_t LeggiRigheDelLog(const std::filesystem::path& percorso) {
    LettoreRighe lettore(percorso);
    std::string_view sRiga;
    std::size_t nCaratteri = 0;
    while (lettore.Prossima(sRiga)) {
        nCaratteri += sRiga.size() + 1;
    }
    return nCaratteri;
}

} // namespace bench
