// The figures of the window "Andamento" on a log of 1,000,000 answers over two
// years and 20,000 tests, against a bank of 20,000 questions: the three views
// against the floor of reading the log's bytes and splitting its lines, and
// the window opened with its charts. The log is made by the program itself.
#include "Andamento.h"
#include "LettoreRighe.h"
#include "ModEncoding.h"
#include "ModGlobal.h"
#include "ProgramFolder.h"
#include "frmAndamento.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int kNumQuesiti = 20000;
constexpr int kNumArgomenti = 12;
constexpr int kNumTest = 20000;
constexpr int kNumRisposte = 1000000;
constexpr int kNumGiorni = 730;
const std::string kBanca = "bench_andamento.dat";

std::filesystem::path g_cartella;
std::int32_t g_nUltimoGiorno = 0;

std::filesystem::path Log() {
    return g_cartella / "bench_andamento.log";
}

void PreparaBanca() {
    std::mt19937 gen(7);
    std::string s;
    for (int a = 1; a <= kNumArgomenti; ++a) {
        s += "AM:Argomento numero " + std::to_string(a) + "\r\n";
    }
    const std::string sDomanda = CodificaTesto("Quale delle seguenti affermazioni è corretta?");
    const std::string sRisposta = CodificaTesto("una risposta plausibile");
    for (int q = 1; q <= kNumQuesiti; ++q) {
        s += "QI:" + std::to_string(q) + "," +
             std::to_string((q - 1) * kNumArgomenti / kNumQuesiti + 1) + "," +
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
    std::ofstream(g_cartella / kBanca, std::ios::binary)
        .write(s.data(), static_cast<std::streamsize>(s.size()));
}

// 20,000 tests spread evenly over two years, 50 answers each on average; the
// first lines in the older date forms, as a log kept for years holds them.
void PreparaLog() {
    std::mt19937 gen(2024);
    std::uniform_int_distribution<int> quesito(1, kNumQuesiti);
    std::uniform_int_distribution<int> argomento(0, kNumArgomenti);
    std::uniform_int_distribution<int> ordine(0, 5);
    std::uniform_int_distribution<int> pausa(10, 90);
    std::bernoulli_distribution esatta(0.7);
    const std::int32_t nPrimo = NumeroGiorno(DataOra{2024, 1, 1});
    g_nUltimoGiorno = nPrimo + kNumGiorni - 1;
    std::string s;
    s.reserve(40u * (kNumRisposte + kNumTest));
    int nRisposteScritte = 0;
    char buf[128];
    for (int t = 0; t < kNumTest; ++t) {
        const std::int32_t nGiorno =
            nPrimo +
            static_cast<std::int32_t>(static_cast<std::int64_t>(t) * kNumGiorni / kNumTest);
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
                      Quando(nSecondi).c_str(), argomento(gen), kBanca.c_str(), ordine(gen));
        s += buf;
        const int nRisposte = (kNumRisposte - nRisposteScritte) / (kNumTest - t);
        for (int r = 0; r < nRisposte; ++r) {
            nSecondi += pausa(gen) % 25;
            std::snprintf(buf, sizeof buf, "DOM:%s|%d|%d\r\n", Quando(nSecondi).c_str(),
                          quesito(gen), esatta(gen) ? 1 : 0);
            s += buf;
        }
        nRisposteScritte += nRisposte;
    }
    std::ofstream(Log(), std::ios::binary).write(s.data(), static_cast<std::streamsize>(s.size()));
}

void BM_AndamentoPavimento(benchmark::State& state) {
    for (auto _ : state) {
        LettoreRighe lettore(Log());
        std::string_view sRiga;
        std::size_t nRighe = 0;
        std::size_t nCaratteri = 0;
        while (lettore.Prossima(sRiga)) {
            ++nRighe;
            nCaratteri += sRiga.size();
        }
        benchmark::DoNotOptimize(nRighe);
        benchmark::DoNotOptimize(nCaratteri);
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
