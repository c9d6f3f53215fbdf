// Peak memory of "quivaro-bank andamento" on a log of 1,000,000 tests (one
// settings line and one answer each, in time order over two years), for each
// view: the real tool runs as a child process and its peak resident size is
// read when it ends. Memory must not grow with the number of tests.
#include "DataOra.h"
#include "ModEncoding.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kTest = 1000000;
// 1,000,000 tests 63 seconds apart span 63,000,000 seconds, about 729.2 days, so the day numbers
// run from 0 to 729: 730 days.
constexpr int kGiorni = 730; // days with answers
constexpr int kQuesiti = 1200;
constexpr int kArgomenti = 12;

// The destructor removes the folder and everything in it, including the bank and log that Dati()
// writes there.
struct Cartella {
    fs::path p = fs::temp_directory_path() / ("quivaro-bench-tool-" + std::to_string(::getpid()));
    Cartella() { fs::create_directories(p); }
    ~Cartella() {
        std::error_code ec;
        fs::remove_all(p, ec);
    }
    fs::path Banca() const { return p / "bench.dat"; }
    fs::path Log() const { return p / "bench.log"; }
};

// The bank and the log are written once, on the first call, and every later call returns the same
// folder.
const Cartella& Dati() {
    static const Cartella c = [] {
        Cartella d;
        std::string s;
        for (int a = 1; a <= kArgomenti; ++a) {
            s += "AM:Argomento numero " + std::to_string(a) + "\r\n";
        }
        const std::string sDomanda = CodificaTesto("Quale delle seguenti affermazioni è corretta?");
        const std::string sRisposta = CodificaTesto("una risposta plausibile");
        // Topic (q - 1) * 12 / 1200 + 1 gives 100 questions to each topic: q = 1 to 100 in topic
        // 1, q = 1200 in topic 12.
        for (int q = 1; q <= kQuesiti; ++q) {
            s += "QI:" + std::to_string(q) + "," +
                 std::to_string((q - 1) * kArgomenti / kQuesiti + 1) + ",1,1\r\nQD:" + sDomanda +
                 "\r\n";
            for (int r = 1; r <= 4; ++r) {
                s += "R" + std::to_string(r) + ":" + sRisposta + "\r\n";
            }
        }
        std::ofstream(d.Banca(), std::ios::binary).write(s.data(), std::streamsize(s.size()));

        std::mt19937 gen(11);
        std::uniform_int_distribution<int> quesito(1, kQuesiti);
        std::uniform_int_distribution<int> argomento(0, kArgomenti);
        std::ofstream log(d.Log(), std::ios::binary);
        const std::int32_t nPrimo = NumeroGiorno(DataOra{2024, 1, 1});
        char buf[160];
        // One test every 63 seconds: 1,000,000 fill two years.
        const auto Quando = [nPrimo](std::int64_t nSecondi) {
            DataOra d = DataDelGiorno(nPrimo + static_cast<std::int32_t>(nSecondi / 86400));
            d.nOra = static_cast<int>(nSecondi / 3600 % 24);
            d.nMinuto = static_cast<int>(nSecondi / 60 % 60);
            d.nSecondo = static_cast<int>(nSecondi % 60);
            return FormattaDataOra(d);
        };
        for (int t = 0; t < kTest; ++t) {
            const std::int64_t nSecondi = std::int64_t{t} * 63;
            const int n = std::snprintf(
                buf, sizeof buf, "DOM:%s|%d|bench.dat|%d|30|False|True|0|0|1\r\nDOM:%s|%d|%d\r\n",
                Quando(nSecondi).c_str(), argomento(gen), t % 6, Quando(nSecondi + 30).c_str(),
                quesito(gen), t % 3 == 0 ? 0 : 1);
            log.write(buf, n);
        }
        return d;
    }();
    return c;
}

// The child's peak resident size, the lines it printed, and whether it exited with status 0.
struct Esito {
    long nPiccoKB = 0;
    long long nRighe = 0;
    bool bRiuscito = false;
};

// Runs the tool with the view, counting the lines it writes.
Esito Esegui(const char* sVista) {
    Esito e;
    int tubo[2];
    if (::pipe(tubo) != 0) {
        return e;
    }
    const std::string sBanca = Dati().Banca().string();
    const std::string sLog = Dati().Log().string();
    // The child sends its standard output into the pipe and runs the tool; if execl fails it exits
    // with 127, so the parent marks the run failed.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(tubo[1], STDOUT_FILENO);
        ::close(tubo[0]);
        ::close(tubo[1]);
        ::execl(QUIVARO_BANK_TOOL, QUIVARO_BANK_TOOL, "andamento", sBanca.c_str(), sLog.c_str(),
                sVista, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(tubo[1]);
    char buf[65536];
    ssize_t n = 0;
    // Reads until end of file, when the child's end of the pipe closes; a failed read is retried.
    // Newlines are counted byte by byte, so lines split across reads are counted once.
    while ((n = ::read(tubo[0], buf, sizeof buf)) != 0) {
        if (n < 0) {
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            e.nRighe += buf[i] == '\n';
        }
    }
    ::close(tubo[0]);
    int nStato = 0;
    rusage uso{};
    // wait4 returns the ended child's resource use, whose ru_maxrss is that process's peak alone,
    // in kilobytes on Linux.
    if (::wait4(pid, &nStato, 0, &uso) == pid) {
        e.nPiccoKB = uso.ru_maxrss;
        e.bRiuscito = WIFEXITED(nStato) && WEXITSTATUS(nStato) == 0;
    }
    return e;
}

void BM_AndamentoStrumento(benchmark::State& state, const char* sVista, long long nRigheAttese) {
    // Writing the data on the first call happens here, before the timing loop, so it is not
    // counted in the first iteration.
    Dati();
    double dPiccoMB = 0;
    for (auto _ : state) {
        const Esito e = Esegui(sVista);
        if (!e.bRiuscito || e.nRighe != nRigheAttese) {
            state.SkipWithError("the tool failed or wrote other rows");
            break;
        }
        // The highest peak over the iterations is kept, in megabytes: kilobytes divided by 1024.
        dPiccoMB = std::max(dPiccoMB, static_cast<double>(e.nPiccoKB) / 1024.0);
    }
    state.counters["picco_MB"] = dPiccoMB;
    state.counters["test"] = kTest;
}
// A header and a row per day, per topic or per test.
BENCHMARK_CAPTURE(BM_AndamentoStrumento, giorni, "--giorni", kGiorni + 1LL)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AndamentoStrumento, argomenti, "--argomenti", kArgomenti + 1LL)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AndamentoStrumento, test, "--test", kTest + 1LL)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
