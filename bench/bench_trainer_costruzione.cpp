// Building a test of each order on a bank of 20,000 questions with a
// statistics file, as "> INIZIA NUOVO TEST <" does.
#include "ModEncoding.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kQuesiti = 20000;
constexpr int kArgomenti = 20;
const std::string kBanca = "bench.dat";

// Writes n as four bytes, least significant first, through an unsigned cast so a negative value
// keeps its bit pattern: 258 becomes 02 01 00 00.
void ScriviIntero(std::ofstream& f, std::int32_t n) {
    const auto u = static_cast<std::uint32_t>(n);
    const char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                       static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    f.write(b, 4);
}

// A bank in the shape of the real ones: topics in runs, official numbers in
// order, texts of ordinary length, a few annulled questions; and statistics
// with some questions on the wrong-answer list.
fs::path PreparaCartella() {
    const fs::path cartella = fs::temp_directory_path() / "quivaro-bench-costruzione";
    fs::create_directories(cartella);
    // A fixed seed gives the same bank and statistics on every run, so timings compare from one
    // run to the next.
    std::mt19937 gen(42);
    std::ofstream banca(cartella / kBanca, std::ios::binary | std::ios::trunc);
    for (int a = 1; a <= kArgomenti; ++a) {
        banca << "AM:Argomento numero " << a << "\r\n";
    }
    const std::string sDomanda = CodificaTesto(
        "Secondo il contratto collettivo nazionale, quale delle seguenti affermazioni relative "
        "al personale amministrativo, tecnico e ausiliario della scuola e' corretta?");
    const std::string sRisposta =
        CodificaTesto("Una risposta plausibile di lunghezza ordinaria, con qualche dettaglio");
    for (int i = 1; i <= kQuesiti; ++i) {
        // Topics come in runs of 1,000: i = 1 to 1000 gives 1, i = 1001 gives 2, and i = 20000
        // gives 1 + 19999 * 20 / 20000 = 20.
        const int nArgomento = 1 + (i - 1) * kArgomenti / kQuesiti;
        // One draw in fifty gives difficulty 9; otherwise a second draw picks 1 to 3, so the
        // generator advances by one or two values per question.
        const int nDifficolta = gen() % 50 == 0 ? 9 : 1 + static_cast<int>(gen() % 3);
        banca << "QI:" << i << ',' << nArgomento << ',' << nDifficolta << ','
              << 1 + static_cast<int>(gen() % 4) << "\r\n";
        banca << "QD:" << sDomanda << "\r\n";
        for (int r = 1; r <= 4; ++r) {
            banca << 'R' << r << ':' << sRisposta << "\r\n";
        }
    }
    // Five little-endian integers per question, in code order. The third is nVisti - nErrate, and
    // nErrate never exceeds nVisti, so it is never negative; the last is 2 only for some questions
    // with at least one error.
    std::ofstream rec(cartella / (kBanca + ".rec"), std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= kQuesiti; ++i) {
        const std::int32_t nVisti = static_cast<std::int32_t>(gen() % 10);
        const std::int32_t nErrate =
            nVisti > 0 ? static_cast<std::int32_t>(gen() % (nVisti + 1)) : 0;
        ScriviIntero(rec, nVisti);
        ScriviIntero(rec, 0);
        ScriviIntero(rec, nVisti - nErrate);
        ScriviIntero(rec, nErrate);
        ScriviIntero(rec, nErrate > 0 && gen() % 2 == 0 ? 2 : 0);
    }
    return cartella;
}

void Costruzione(benchmark::State& state) {
    // Static, so the folder is written once and shared by all six runs of ordine.
    static const fs::path cartella = PreparaCartella();
    SetProgramFolder(cartella);
    ModGlobal::sFileBanca = QString::fromStdString(kBanca);
    // The order comes from the benchmark argument; the other choices are reset here so the runs
    // differ only in it.
    ModGlobal::nOrdine = static_cast<std::int32_t>(state.range(0));
    ModGlobal::nArgomento = 0;
    ModGlobal::nNumeroQuesiti = 0;
    ModGlobal::bNonMischiare = false;
    ModFunzioni::AzzeraPianoEsame();
    ModGlobal::RegistraPianoEsame();
    std::int32_t nQuesiti = 0;
    for (auto _ : state) {
        // The quiz window releases the previous test when it closes, before
        // the next build.
        state.PauseTiming();
        ModGlobal::oQuesitiTest.reset();
        ModGlobal::oDocumento.reset();
        ModGlobal::oRecordBase.reset();
        state.ResumeTiming();
        // Set inside the loop so every build starts from 1, whatever the previous build left
        // there.
        ModGlobal::nNumeroIniziale = 1;
        ModFunzioni::CostruisciTest();
        nQuesiti = ModGlobal::oQuesitiTest->Count();
        benchmark::DoNotOptimize(nQuesiti);
    }
    // Reports the size of the last test built.
    state.counters["quesiti"] = nQuesiti;
}

} // namespace

// Six runs, ordine 0 to 5, each measured for at least one second.
BENCHMARK(Costruzione)
    ->ArgName("ordine")
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

BENCHMARK_MAIN();
