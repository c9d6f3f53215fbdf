// The figures of the window "Andamento" on a log of 1,000,000 answers over two
// years and 20,000 tests, against a bank of 20,000 questions: the three views
// against the floor of reading the log's bytes and splitting its lines, and
// the window opened with its charts. The log is made by the program itself.
#include "Andamento.h"
#include "DatiAndamento.h"
#include "ModGlobal.h"
#include "ProgramFolder.h"
#include "frmAndamento.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kNumTest = bench::kTestAndamento;
constexpr int kNumGiorni = bench::kGiorniAndamento;
const std::string kBanca = "bench_andamento.dat";

std::filesystem::path g_cartella;
std::int32_t g_nUltimoGiorno = 0;

std::filesystem::path Log() {
    return g_cartella / "bench_andamento.log";
}

void PreparaBanca() {
    bench::ScriviBancaAndamento(g_cartella / kBanca);
}

void PreparaLog() {
    g_nUltimoGiorno = bench::ScriviLogAndamento(Log(), kBanca);
}

void BM_AndamentoPavimento(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::LeggiRigheDelLog(Log()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(Log())));
}
BENCHMARK(BM_AndamentoPavimento)->Unit(benchmark::kMillisecond);

// The log read once into the figures of the whole period, then the rows of
// the three views. The bank is loaded beforehand (its load is measured by
// bench_model_caricamento).
void BM_AndamentoTreViste(benchmark::State& state) {
    cDocumento banca;
    banca.LoadFromText(g_cartella / kBanca);
    for (auto _ : state) {
        cAndamento figure(&banca);
        const EsitoLettura esito = AnalizzaLog(Log(), {&figure});
        const auto giorni = figure.Giorni();
        const auto argomenti = figure.Argomenti();
        const auto test = figure.Test();
        if (esito.nIlleggibili != 0 || test.size() != kNumTest ||
            giorni.size() != static_cast<std::size_t>(kNumGiorni)) {
            state.SkipWithError("figures do not match the log");
            break;
        }
        benchmark::DoNotOptimize(argomenti.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(Log())));
}
BENCHMARK(BM_AndamentoTreViste)->Unit(benchmark::kMillisecond);

// From the click to the window on screen with its charts drawn: bank, log
// for the three periods, charts and table.
void BM_AndamentoFinestra(benchmark::State& state) {
    for (auto _ : state) {
        frmAndamento finestra(nullptr, g_nUltimoGiorno);
        finestra.show();
        while (finestra.lbRiepilogo->text().isEmpty()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        benchmark::DoNotOptimize(finestra.grab());
    }
}
BENCHMARK(BM_AndamentoFinestra)->Unit(benchmark::kMillisecond)->Iterations(3);

// Switching an open window from the last 30 days to the whole two years:
// 730 days of bars and 20,000 tests in chart and table.
void BM_AndamentoTuttoIlPeriodo(benchmark::State& state) {
    frmAndamento finestra(nullptr, g_nUltimoGiorno);
    finestra.show();
    while (finestra.lbRiepilogo->text().isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    for (auto _ : state) {
        state.PauseTiming();
        finestra.cbPeriodo->setCurrentIndex(frmAndamento::Ultimi30);
        benchmark::DoNotOptimize(finestra.grab());
        state.ResumeTiming();
        finestra.cbPeriodo->setCurrentIndex(frmAndamento::Tutto);
        for (int v = 0; v < 3; ++v) {
            finestra.tabViste->setCurrentIndex(v);
            benchmark::DoNotOptimize(finestra.grab());
        }
    }
}
BENCHMARK(BM_AndamentoTuttoIlPeriodo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    if (!cartella.isValid()) {
        return EXIT_FAILURE;
    }
    g_cartella = cartella.path().toStdString();
    PreparaBanca();
    PreparaLog();
    SetProgramFolder(g_cartella);
    ModGlobal::sFileBanca = QString::fromStdString(kBanca);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
