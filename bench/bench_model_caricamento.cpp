// Loading a large scrambled bank against the physical floor: reading the
// file's bytes and splitting them into lines.
#include "ModEncoding.h"
#include "cDocumento.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr int kQuesiti = 20000;

std::string TestoCasuale(std::mt19937& gen, int nMin, int nMax) {
    static const std::string kParole[] = {
        "il",     "dirigente",  "scolastico",   "personale",     "contratto",   "della",
        "\xE8",   "legge",      "n.",           "241/1990",      "attivit\xE0", "ufficio",
        "&euro;", "<u>non</u>", "procedimento", "amministrativo"};
    std::uniform_int_distribution<int> lunghezza(nMin, nMax);
    std::uniform_int_distribution<std::size_t> parola(0, std::size(kParole) - 1);
    const int n = lunghezza(gen);
    std::string s;
    while (static_cast<int>(s.size()) < n) {
        s += kParole[parola(gen)];
        s += ' ';
    }
    s.back() = '?';
    return s;
}

// A bank of 20,000 questions in 12 topics, written once per run and removed
// at exit.
struct BancaTemporanea {
    std::filesystem::path percorso;
    BancaTemporanea();
    ~BancaTemporanea() {
        std::error_code ec;
        std::filesystem::remove(percorso, ec);
    }
};

BancaTemporanea::BancaTemporanea()
    : percorso(std::filesystem::temp_directory_path() /
               ("quivaro-bench-banca-" + std::to_string(::getpid()) + ".dat")) {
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
    std::ofstream(percorso, std::ios::binary)
        .write(s.data(), static_cast<std::streamsize>(s.size()));
}

const std::filesystem::path& BancaSintetica() {
    static const BancaTemporanea banca;
    return banca.percorso;
}

void BM_PavimentoLetturaERighe(benchmark::State& state) {
    const auto& percorso = BancaSintetica();
    for (auto _ : state) {
        std::string sDati;
        if (std::FILE* f = std::fopen(percorso.c_str(), "rb")) {
            sDati.resize(std::filesystem::file_size(percorso));
            sDati.resize(std::fread(sDati.data(), 1, sDati.size(), f));
            std::fclose(f);
        }
        std::size_t nRighe = 0;
        std::size_t nCaratteri = 0;
        std::size_t p = 0;
        while (p < sDati.size()) {
            const auto q = sDati.find('\n', p);
            const auto nFine = q == std::string::npos ? sDati.size() : q;
            const std::string_view sRiga(sDati.data() + p, nFine - p);
            nCaratteri += sRiga.size();
            ++nRighe;
            p = nFine + 1;
        }
        benchmark::DoNotOptimize(nRighe);
        benchmark::DoNotOptimize(nCaratteri);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(percorso)));
}
BENCHMARK(BM_PavimentoLetturaERighe)->Unit(benchmark::kMillisecond);

void BM_LoadFromText(benchmark::State& state) {
    const auto& percorso = BancaSintetica();
    for (auto _ : state) {
        auto doc = std::make_unique<cDocumento>();
        doc->LoadFromText(percorso);
        if (doc->Quesiti()->Count() != kQuesiti) {
            state.SkipWithError("bank not fully loaded");
            break;
        }
        benchmark::DoNotOptimize(doc->Quesiti()->Count());
        // Releasing the bank is not part of loading it.
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(percorso)));
}
BENCHMARK(BM_LoadFromText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
