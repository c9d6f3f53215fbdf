#pragma once
// Benchmarks that need a fresh process per measure (start-up time, peak
// memory) run their own executable again as a child: the child sees
// QUIVARO_BENCH_FIGLIO, does its job and prints one line of figures.
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

inline constexpr const char* kVariabileFiglio = "QUIVARO_BENCH_FIGLIO";

// CLOCK_MONOTONIC in nanoseconds: the same clock in parent and child.
inline std::int64_t AdessoNs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The child's job, or empty in the parent.
inline std::string LavoroFiglio() {
    const char* p = std::getenv(kVariabileFiglio);
    return p ? std::string(p) : std::string();
}

struct EsitoFiglio {
    std::string sRiga;       // what the child printed, without the line end
    std::int64_t nAvvioNs{}; // the parent's clock just before the spawn
    int nStato{};
};

// Runs this executable as a child with the job sLavoro and the extra
// environment entries ("NAME=value"); nothing when it cannot start.
inline std::optional<EsitoFiglio> EseguiFiglio(const std::string& sLavoro,
                                               const std::vector<std::string>& ambiente = {}) {
    std::array<int, 2> tubo{};
    if (::pipe(tubo.data()) != 0) {
        return std::nullopt;
    }
    std::vector<std::string> voci;
    for (char** e = environ; *e; ++e) {
        voci.emplace_back(*e);
    }
    voci.push_back(std::string(kVariabileFiglio) + "=" + sLavoro);
    voci.insert(voci.end(), ambiente.begin(), ambiente.end());
    std::vector<char*> env;
    for (std::string& v : voci) {
        env.push_back(v.data());
    }
    env.push_back(nullptr);

    char sEseguibile[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", sEseguibile, sizeof sEseguibile - 1);
    if (n <= 0) {
        return std::nullopt;
    }
    char* argv[] = {sEseguibile, nullptr};
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    posix_spawn_file_actions_addclose(&azioni, tubo[1]);

    EsitoFiglio esito;
    pid_t pid = 0;
    esito.nAvvioNs = AdessoNs();
    const int nErrore = ::posix_spawn(&pid, sEseguibile, &azioni, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&azioni);
    ::close(tubo[1]);
    if (nErrore != 0) {
        ::close(tubo[0]);
        return std::nullopt;
    }
    char buf[512];
    ssize_t nLetti = 0;
    while ((nLetti = ::read(tubo[0], buf, sizeof buf)) != 0) {
        if (nLetti < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        esito.sRiga.append(buf, static_cast<std::size_t>(nLetti));
    }
    ::close(tubo[0]);
    ::waitpid(pid, &esito.nStato, 0);
    while (!esito.sRiga.empty() && (esito.sRiga.back() == '\n' || esito.sRiga.back() == '\r')) {
        esito.sRiga.pop_back();
    }
    return esito;
}

} // namespace bench
