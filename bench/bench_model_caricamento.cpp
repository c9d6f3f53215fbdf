// Loading a large scrambled bank against the physical floor: reading the
// file's bytes and splitting them into lines.
#include "BancaSintetica.h"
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
    const std::string s = TestoBancaSintetica();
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

// Times carica(doc) on a new document per iteration; releasing the bank is
// not part of loading it.
template <typename Carica>
void MisuraCaricamento(benchmark::State& state, std::size_t nByte, Carica carica) {
    for (auto _ : state) {
        auto doc = std::make_unique<cDocumento>();
        carica(*doc);
        if (doc->Quesiti()->Count() != kQuesiti) {
            state.SkipWithError("bank not fully loaded");
            break;
        }
        benchmark::DoNotOptimize(doc->Quesiti()->Count());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(nByte));
}

void BM_LoadFromText(benchmark::State& state) {
    const auto& percorso = BancaSintetica();
    MisuraCaricamento(state, std::filesystem::file_size(percorso),
                      [&](cDocumento& doc) { doc.LoadFromText(percorso); });
}
BENCHMARK(BM_LoadFromText)->Unit(benchmark::kMillisecond);

// The same bank from bytes already in memory, as the browser loads it: the
// figure its WebAssembly build is compared with.
void BM_LoadFromBytes(benchmark::State& state) {
    static const std::string sDati = TestoBancaSintetica();
    MisuraCaricamento(state, sDati.size(), [&](cDocumento& doc) { doc.LoadFromBytes(sDati); });
}
BENCHMARK(BM_LoadFromBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
