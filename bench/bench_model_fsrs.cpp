// The memory model on the log of 1,000,000 answers and 20,000 tests against
// the bank of 20,000 questions: the replay of the log against the floor of
// reading its bytes and splitting its lines, its peak memory at two lengths
// of the log (a fresh process each), a "Ripasso" test with the exam 60 days
// away, the plan line of 3,000 questions over 120 days and that of the whole
// bank over 60 days.
#include "DatiAndamento.h"
#include "MemoriaLog.h"
#include "PianoRipasso.h"
#include "ProcessoFiglio.h"
#include "SelezioneRipasso.h"
#include "cDocumento.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kVariabileCartella = "QUIVARO_BENCH_CARTELLA";
const std::string kBanca = "bench_andamento.dat";
const std::string kLogLungo = "lungo.log"; // 1,000,000 answers
const std::string kLogCorto = "corto.log"; // 250,000 answers

fs::path g_cartella;
std::int32_t g_nUltimoGiorno = 0;

fs::path Log() {
    return g_cartella / kLogLungo;
}

const cDocumento& Banca() {
    static const cDocumento banca = [] {
        cDocumento d;
        d.LoadFromText(g_cartella / kBanca);
        return d;
    }();
    return banca;
}

void BM_FsrsPavimento(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::LeggiRigheDelLog(Log()));
    }
}
BENCHMARK(BM_FsrsPavimento)->Unit(benchmark::kMillisecond);

// The bank is loaded beforehand (its load is measured by bench_model_caricamento).
void BM_FsrsRiproduzione(benchmark::State& state) {
    const cDocumento& banca = Banca();
    for (auto _ : state) {
        cMemoriaLog memoria(banca, kParametriFsrsPredefiniti);
        const EsitoLettura esito = RipercorriLog(Log(), memoria);
        if (!esito.bAperto || esito.nIlleggibili != 0) {
            state.SkipWithError("the log was not read whole");
            break;
        }
        benchmark::DoNotOptimize(memoria.QuesitiVisti());
    }
}
BENCHMARK(BM_FsrsRiproduzione)->Unit(benchmark::kMillisecond);

// The child: the bank loaded and the log replayed, then its peak resident size.
int Figlio(const std::string& sLog) {
    cDocumento banca;
    banca.LoadFromText(g_cartella / kBanca);
    cMemoriaLog memoria(banca, kParametriFsrsPredefiniti);
    const EsitoLettura esito = RipercorriLog(g_cartella / sLog, memoria);
    rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    std::printf("%ld %lld\n", uso.ru_maxrss, static_cast<long long>(esito.nRighe));
    std::fflush(stdout);
    return 0;
}

void BM_FsrsPicco(benchmark::State& state, const std::string& sLog) {
    double dPiccoMB = 0;
    long long nRighe = 0;
    for (auto _ : state) {
        const auto esito = bench::EseguiFiglio(
            sLog, {std::string(kVariabileCartella) + "=" + g_cartella.string()});
        long nKB = 0;
        if (!esito || std::sscanf(esito->sRiga.c_str(), "%ld %lld", &nKB, &nRighe) != 2) {
            state.SkipWithError("the child reported nothing");
            break;
        }
        dPiccoMB = std::max(dPiccoMB, static_cast<double>(nKB) / 1024.0);
    }
    state.counters["picco_MB"] = dPiccoMB;
    state.counters["righe"] = static_cast<double>(nRighe);
}
BENCHMARK_CAPTURE(BM_FsrsPicco, corto, kLogCorto)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FsrsPicco, lungo, kLogLungo)->Iterations(2)->Unit(benchmark::kMillisecond);

// From the log to the codes of a "Ripasso" test of 30 questions on all the
// bank, exam 60 days after the last day of the log: replay and selection.
void BM_RipassoCostruzione(benchmark::State& state) {
    const cDocumento& banca = Banca();
    const QuesitiPtr validi = banca.Quesiti()->EliminaQuesitiAnnullati();
    const std::int32_t nOggi = g_nUltimoGiorno + 1;
    for (auto _ : state) {
        cMemoriaLog memoria(banca, kParametriFsrsPredefiniti);
        RipercorriLog(Log(), memoria);
        const auto codici = SelezionaRipasso(*validi, memoria, nOggi, nOggi + 60, 30);
        if (codici.size() != 30) {
            state.SkipWithError("no test built");
            break;
        }
        benchmark::DoNotOptimize(codici.data());
    }
}
BENCHMARK(BM_RipassoCostruzione)->Unit(benchmark::kMillisecond);

// The plan line of a topic of 3,000 questions as the log left them, the exam
// 120 days away.
void BM_PianoRipasso(benchmark::State& state) {
    const cDocumento& banca = Banca();
    cMemoriaLog memoria(banca, kParametriFsrsPredefiniti);
    RipercorriLog(Log(), memoria);
    const QuesitiPtr tremila = banca.Quesiti()->EliminaQuesitiAnnullati()->GetFirstN(3000);
    const std::int32_t nOggi = g_nUltimoGiorno + 1;
    const std::vector<QuesitoRipasso> quesiti = QuesitiRipasso(*tremila, memoria);
    const ContestoRipasso c = ContestoDi(memoria, nOggi, nOggi + 120);
    PianoRipasso piano;
    for (auto _ : state) {
        piano = CalcolaPiano(quesiti, c);
        benchmark::DoNotOptimize(piano.dRicordoEsame);
    }
    state.counters["al_giorno"] = piano.nDaRipassare + piano.nNuovi;
    state.counters["ricordo_esame"] = piano.dRicordoEsame.value_or(0.0);
}
BENCHMARK(BM_PianoRipasso)->Unit(benchmark::kMillisecond);

// The plan line of the set-up screen for all the topics of the bank of 20,000
// questions, the exam 60 days away: from the questions of the bank to the
// line, the log replayed beforehand (the screen keeps the replay).
void BM_PianoTuttaLaBanca(benchmark::State& state) {
    const cDocumento& banca = Banca();
    cMemoriaLog memoria(banca, kParametriFsrsPredefiniti);
    RipercorriLog(Log(), memoria);
    const std::int32_t nOggi = g_nUltimoGiorno + 1;
    PianoRipasso piano;
    for (auto _ : state) {
        piano =
            CalcolaPiano(*banca.Quesiti()->EliminaQuesitiAnnullati(), memoria, nOggi, nOggi + 60);
        benchmark::DoNotOptimize(piano.dRicordoEsame);
    }
    state.counters["al_giorno"] = piano.nDaRipassare + piano.nNuovi;
    state.counters["ricordo_esame"] = piano.dRicordoEsame.value_or(0.0);
}
BENCHMARK(BM_PianoTuttaLaBanca)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (const std::string sLavoro = bench::LavoroFiglio(); !sLavoro.empty()) {
        const char* p = std::getenv(kVariabileCartella);
        g_cartella = p ? p : "";
        return Figlio(sLavoro);
    }
    g_cartella = fs::temp_directory_path() / ("quivaro-bench-fsrs-" + std::to_string(::getpid()));
    fs::create_directories(g_cartella);
    bench::ScriviBancaAndamento(g_cartella / kBanca);
    g_nUltimoGiorno = bench::ScriviLogAndamento(g_cartella / kLogLungo, kBanca);
    bench::ScriviLogAndamento(g_cartella / kLogCorto, kBanca, bench::kTestAndamento / 4,
                              bench::kRisposteAndamento / 4);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(g_cartella, ec);
    return EXIT_SUCCESS;
}
