// The trainer's start to its first window, offscreen. Every measure is a
// fresh process (this executable again): it creates the application, runs
// the trainer's entry routine and notes the moment the first window is
// exposed. The time counted is from before the application exists to that
// moment; "processo_ms" adds the start of the process itself.
#include "AvvisiModello.h"
#include "ModGlobal.h"
#include "ProcessoFiglio.h"

#include <QApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Notes the first Expose of a window that is shown.
class Osservatore : public QObject {
public:
    explicit Osservatore(std::int64_t nInizio) : m_nInizio(nInizio) {}

protected:
    bool eventFilter(QObject* pOggetto, QEvent* e) override {
        if (e->type() == QEvent::Expose) {
            if (auto* w = qobject_cast<QWindow*>(pOggetto); w && w->isExposed()) {
                const std::int64_t nOra = bench::AdessoNs();
                std::printf("%lld %lld %s\n", static_cast<long long>(nOra - m_nInizio),
                            static_cast<long long>(nOra), qPrintable(w->title()));
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
        return false;
    }

private:
    std::int64_t m_nInizio;
};

int Figlio(int argc, char** argv) {
    const std::int64_t nInizio = bench::AdessoNs();
    QApplication app(argc, argv);
    Osservatore osservatore(nInizio);
    app.installEventFilter(&osservatore);
    InstallaAvvisiModello();
    ModGlobal::Main();
    return app.exec();
}

// A private settings store and runtime folder for the children.
std::vector<std::string> AmbienteFigli() {
    static const std::string sCartella = [] {
        const auto p = std::filesystem::temp_directory_path() /
                       ("quivaro-bench-avvio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p / "config");
        std::filesystem::create_directories(p / "runtime");
        std::filesystem::permissions(p / "runtime", std::filesystem::perms::owner_all);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("quivaro-bench-avvio-" + std::to_string(::getpid())),
                                        ec);
        });
        return p.string();
    }();
    return {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + sCartella + "/config",
            "XDG_RUNTIME_DIR=" + sCartella + "/runtime"};
}

void BM_AvvioPrimaFinestra(benchmark::State& state) {
    double dProcessoMs = 0;
    std::string sTitolo;
    for (auto _ : state) {
        const auto esito = bench::EseguiFiglio("avvio", AmbienteFigli());
        long long nDentro = 0;
        long long nOra = 0;
        char titolo[256] = {};
        if (!esito ||
            std::sscanf(esito->sRiga.c_str(), "%lld %lld %255[^\n]", &nDentro, &nOra, titolo) < 2) {
            state.SkipWithError("the trainer showed no window");
            break;
        }
        state.SetIterationTime(static_cast<double>(nDentro) / 1e9);
        dProcessoMs += static_cast<double>(nOra - esito->nAvvioNs) / 1e6;
        sTitolo = titolo;
    }
    state.counters["processo_ms"] =
        benchmark::Counter(dProcessoMs, benchmark::Counter::kAvgIterations);
    state.SetLabel(sTitolo);
}
BENCHMARK(BM_AvvioPrimaFinestra)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (bench::LavoroFiglio() == "avvio") {
        return Figlio(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
