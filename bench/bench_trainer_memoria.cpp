// Peak memory of the trainer with a bank of 20,000 questions: a fresh
// process (this executable again) builds a test of the whole bank through the
// test builder and shows the quiz window, or lists the whole bank in the
// statistics window over the set-up screen, then reports its peak resident
// size. "base" is the trainer showing its first window, without a bank.
#include "AvvisiModello.h"
#include "Finestre.h"
#include "ModEncoding.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "ModelloStatistiche.h"
#include "ProcessoFiglio.h"
#include "ProgramFolder.h"
#include "cRecordBase.h"
#include "frmStatistiche.h"

#include <QApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

constexpr int kQuesiti = 20000;
constexpr int kArgomenti = 12;
const std::string kBanca = "bench_memoria.dat";

// Starts from "Quale" and adds random words until the drawn length is reached, then a question
// mark, so the text can run past that length by one word plus the mark. With a drawn 10, for
// example: "Quale" (5), " il" (8), " a" (10) gives "Quale il a?".
std::string Frase(std::mt19937& gen, int nMin, int nMax) {
    // Some words contain bytes above 127, so CodificaTesto gets non-ASCII input.
    static const char* const parole[] = {
        "il",          "dirigente",  "scolastico", "\xe8",           "tenuto",      "a",
        "comunicare",  "entro",      "trenta",     "giorni",         "la",          "propria",
        "attivit\xe0", "del",        "personale",  "amministrativo", "contabile",   "secondo",
        "contratto",   "collettivo", "nazionale",  "perch\xe9",      "istituzione", "bilancio"};
    std::uniform_int_distribution<int> parola(0, std::size(parole) - 1);
    std::uniform_int_distribution<int> lunghezza(nMin, nMax);
    const auto n = static_cast<std::size_t>(lunghezza(gen));
    std::string s = "Quale";
    while (s.size() < n) {
        s += ' ';
        s += parole[parola(gen)];
    }
    return s + '?';
}

// The bank and its statistics in a private program folder, made once.
const fs::path& Cartella() {
    // Built on the first call only. The bank is written by the benchmarking process, and each
    // child finds it through QUIVARO_PROGRAM_DIR.
    static const fs::path cartella = [] {
        const fs::path p =
            fs::temp_directory_path() / ("quivaro-bench-memoria-" + std::to_string(::getpid()));
        fs::create_directories(p / "config");
        fs::create_directories(p / "runtime");
        // The runtime folder is limited to its owner, as XDG_RUNTIME_DIR is expected to be.
        fs::permissions(p / "runtime", fs::perms::owner_all);
        std::mt19937 gen(7);
        std::ofstream banca(p / kBanca, std::ios::binary);
        for (int a = 1; a <= kArgomenti; ++a) {
            banca << "AM:Argomento numero " << a << " della banca\r\n";
        }
        for (int q = 1; q <= kQuesiti; ++q) {
            // Topics come in runs of about 1,667 (q = 1 gives 1, q = 20000 gives 12). Every 97th
            // question gets difficulty 9 and the rest q % 3 + 1, while the right answer cycles
            // from 1 to 4; every seventh question also gets an NO: line.
            banca << "QI:" << q << ',' << (q - 1) * kArgomenti / kQuesiti + 1 << ','
                  << (q % 97 == 0 ? 9 : q % 3 + 1) << ',' << q % 4 + 1 << "\r\n";
            banca << "QD:" << CodificaTesto(Frase(gen, 60, 220)) << "\r\n";
            if (q % 7 == 0) {
                banca << "NO:" << CodificaTesto(Frase(gen, 40, 160)) << "\r\n";
            }
            for (int r = 1; r <= 4; ++r) {
                banca << 'R' << r << ':' << CodificaTesto(Frase(gen, 10, 90)) << "\r\n";
            }
        }
        // Closed here so the whole bank is on disk before any child reads it.
        banca.close();
        cRecordBase statistiche;
        statistiche.CreateNew((p / (kBanca + ".rec")).string());
        for (int q = 1; q <= kQuesiti; ++q) {
            statistiche.WriteRecord(q, {q % 11, 0, q % 5, q % 3, q % 3 == 0 ? 2 : 0});
        }
        // Removes the folder when the benchmarking process ends; the path is rebuilt from the same
        // process id that created it.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() /
                               ("quivaro-bench-memoria-" + std::to_string(::getpid())),
                           ec);
        });
        return p;
    }();
    return cartella;
}

int Figlio(const std::string& sLavoro, int argc, char** argv) {
    // The clock starts before the application exists, so the reported time includes the start of
    // Qt.
    const std::int64_t nInizio = bench::AdessoNs();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallaAvvisiModello();
    long nQuesiti = 0;
    if (sLavoro == "base") {
        ModGlobal::Main();
    } else {
        // For quiz and statistiche the start screen is skipped and the bank globals are set here.
        ModGlobal::RegistraConcorsi();
        ModGlobal::sFileBanca = QString::fromStdString(kBanca);
        ModGlobal::sFileConcorso = ModGlobal::sFileBanca;
        ModGlobal::sTitoloConcorso = QStringLiteral("Prova");
        if (sLavoro == "quiz") {
            ModGlobal::nOrdine = 0; // "Casuale", the whole bank
            ModGlobal::nNumeroQuesiti = 0;
            ModGlobal::nRipresa = -1;
            ModFunzioni::CostruisciTest();
            // A build that leaves no test reports 0 questions instead of crashing on an empty
            // pointer.
            nQuesiti = ModGlobal::oQuesitiTest ? ModGlobal::oQuesitiTest->Count() : 0;
            MostraFrmMain();
        } else {
            MostraFrmStart();
            // The list loads behind the progress window once the window shows.
            auto* pStatistiche = new frmStatistiche();
            pStatistiche->show();
            // At most 6,000 passes of the event loop; if the list is still empty after them, 0
            // rows are reported and show up in the parent's quesiti counter.
            for (int i = 0; i < 6000 && pStatistiche->Modello().rowCount() == 0; ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            nQuesiti = pStatistiche->Modello().rowCount();
        }
    }
    // A few more passes so the events queued by the shown windows run before the peak is read.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    // ru_maxrss is the peak resident size, in kilobytes on Linux; the parent converts it to
    // megabytes.
    rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    std::printf("%ld %ld %lld\n", uso.ru_maxrss, nQuesiti,
                static_cast<long long>(bench::AdessoNs() - nInizio));
    std::fflush(stdout);
    // _Exit skips destructors and atexit handlers, so nothing after the report adds to it; stdout
    // is flushed just before because _Exit does not flush it.
    std::_Exit(0);
}

void BM_PiccoMemoria(benchmark::State& state, const std::string& sLavoro) {
    const fs::path& cartella = Cartella();
    const std::vector<std::string> ambiente = {
        "QT_QPA_PLATFORM=offscreen", "QUIVARO_PROGRAM_DIR=" + cartella.string(),
        "XDG_CONFIG_HOME=" + (cartella / "config").string(),
        "XDG_RUNTIME_DIR=" + (cartella / "runtime").string()};
    double dPiccoMB = 0;
    long nQuesiti = 0;
    for (auto _ : state) {
        // Runs this executable again with the job name and the private environment, and gets back
        // the line the child printed.
        const auto esito = bench::EseguiFiglio(sLavoro, ambiente);
        long nKB = 0;
        long long nNs = 0;
        if (!esito ||
            std::sscanf(esito->sRiga.c_str(), "%ld %ld %lld", &nKB, &nQuesiti, &nNs) != 3) {
            state.SkipWithError("the child reported nothing");
            break;
        }
        // Manual time: the child's own span from before QApplication to the report, without the
        // start of the process.
        state.SetIterationTime(static_cast<double>(nNs) / 1e9);
        // Keeps the highest peak of the iterations, in megabytes.
        dPiccoMB = std::max(dPiccoMB, static_cast<double>(nKB) / 1024.0);
    }
    state.counters["picco_MB"] = dPiccoMB;
    state.counters["quesiti"] = static_cast<double>(nQuesiti);
}
BENCHMARK_CAPTURE(BM_PiccoMemoria, base, std::string("base"))
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PiccoMemoria, quiz, std::string("quiz"))
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PiccoMemoria, statistiche, std::string("statistiche"))
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A non-empty job name marks a child: it does that job and ends inside Figlio, never reaching
    // the benchmark runner.
    if (const std::string sLavoro = bench::LavoroFiglio(); !sLavoro.empty()) {
        return Figlio(sLavoro, argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
