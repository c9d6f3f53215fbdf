/*
 * Keeps one process-wide 64-bit Mersenne Twister, and the optional fixed seed that
 * RandomizeDaOrologio uses instead of the clock.
 */
#include "ModRandom.h"

#include <chrono>
#include <ctime>
#include <random>

namespace {

std::mt19937_64& Generatore() {
    static std::mt19937_64 gen{0x5DEECE66DULL};
    return gen;
}

std::optional<std::uint64_t>& SemeFisso() {
    static std::optional<std::uint64_t> seme;
    return seme;
}

// Seconds since local midnight, in microseconds.
std::uint64_t MicrosecondiDallaMezzanotte() {
    const auto adesso = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(adesso);
    std::tm locale{};
    // localtime_r gives the local hour, minute and second; only the fraction of the second comes
    // from the epoch count.
    localtime_r(&t, &locale);
    const auto micro =
        std::chrono::duration_cast<std::chrono::microseconds>(adesso.time_since_epoch()).count() %
        1000000;
    const std::uint64_t secondi =
        static_cast<std::uint64_t>(locale.tm_hour) * 3600 + locale.tm_min * 60 + locale.tm_sec;
    // A clock before the epoch gives a negative remainder, which is moved into 0..999999. The same
    // time on different days gives the same seed.
    return secondi * 1000000 + static_cast<std::uint64_t>(micro < 0 ? micro + 1000000 : micro);
}

} // namespace

double Rnd() {
    // 53 random bits scaled into [0, 1): never 1.
    return static_cast<double>(Generatore()() >> 11) * 0x1.0p-53;
}

void RandomizeDaOrologio() {
    const auto& fisso = SemeFisso();
    Generatore().seed(fisso ? *fisso : MicrosecondiDallaMezzanotte());
}

void ImpostaSemeFisso(std::optional<std::uint64_t> seme) {
    SemeFisso() = seme;
}
