// Fitting the memory parameters on the log of a simulated candidate: 100,000
// answers to 4,000 questions over a year, read from the log and fitted. With
// QUIVARO_ADATTA_ESPORTA set to a path, the answers (each question's history:
// place among all answers, rating, days since the previous answer) and our
// fitted parameters are written there as JSON, for bench/adatta_riferimento.mjs
// to fit the same answers with the reference optimizer.
#include "AdattaFsrs.h"
#include "CandidatoSimulato.h"
#include "StorieMemoria.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <unistd.h>

namespace {

constexpr std::int64_t kRisposte = 100000;
constexpr std::int32_t kQuesiti = 4000;
constexpr std::int32_t kGiorni = 365;

std::filesystem::path g_log;

void PreparaLog() {
    g_log = std::filesystem::temp_directory_path() /
            ("quivaro-bench-adatta-" + std::to_string(::getpid()) + ".log");
    OpzioniStoriaSimulata o;
    o.codici.resize(kQuesiti);
    std::iota(o.codici.begin(), o.codici.end(), 1);
    o.nRisposte = kRisposte;
    o.nGiorni = kGiorni;
    o.nUltimoGiorno = NumeroGiorno(DataOra{2026, 6, 30});
    cCandidatoSimulato candidato(kParametriCandidatoSimulato, 0.4, 11);
    const std::string s = StoriaSimulata(candidato, o);
    std::ofstream(g_log, std::ios::binary).write(s.data(), std::streamsize(s.size()));
}

std::vector<RispostaMemoria> LeggiRisposte() {
    EsitoLettura esito;
    return LeggiRisposteMemoria(
        g_log, [](std::int32_t n) { return n <= kQuesiti; }, esito);
}

void Esporta(const char* sPercorso, const EsitoAdattamento& esito) {
    const std::vector<RispostaMemoria> risposte = LeggiRisposte();
    std::string s = "{\"parametri\": [";
    for (int i = 0; i < kNumParametriFsrs; ++i) {
        s += (i ? ", " : "") + std::to_string(esito.parametri[i]);
    }
    s += "],\n\"schede\": [";
    bool bPrima = true;
    for (const StoriaQuesito& storia : StorieDeiQuesiti(risposte)) {
        s += bPrima ? "\n[" : ",\n[";
        bPrima = false;
        for (std::size_t k = 0; k < storia.passi.size(); ++k) {
            const PassoStoria& p = storia.passi[k];
            s += (k ? ",[" : "[") + std::to_string(p.nOrdine) + "," + (p.bEsatta ? "3" : "1") +
                 "," + std::to_string(p.nGiorni) + "]";
        }
        s += "]";
    }
    s += "]}\n";
    std::ofstream(sPercorso, std::ios::binary).write(s.data(), std::streamsize(s.size()));
}

void BM_Adatta100000(benchmark::State& state) {
    EsitoAdattamento esito;
    for (auto _ : state) {
        const std::vector<RispostaMemoria> risposte = LeggiRisposte();
        esito = AdattaParametriFsrs(risposte);
        benchmark::DoNotOptimize(esito.parametri.data());
    }
    if (!esito.bAdattati) {
        state.SkipWithError("the fit kept the defaults");
        return;
    }
    state.counters["risposte"] = double(kRisposte);
    state.counters["previsioni"] = double(esito.nPrevisioni);
    state.counters["logloss_predefiniti"] = esito.dLogLossPredefiniti;
    state.counters["logloss_adattati"] = esito.dLogLossAdattati;
    if (const char* sEsporta = std::getenv("QUIVARO_ADATTA_ESPORTA")) {
        Esporta(sEsporta, esito);
    }
}
BENCHMARK(BM_Adatta100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    PreparaLog();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(g_log);
    return EXIT_SUCCESS;
}
