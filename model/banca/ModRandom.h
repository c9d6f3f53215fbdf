#pragma once
// The one shared pseudo-random generator, uniform in [0, 1).
#include <cstdint>
#include <optional>

// Next number in [0, 1).
double Rnd();
// Re-seeds from the time of day (seconds since midnight with their fraction),
// or from the fixed test seed when one is set.
void RandomizeDaOrologio();
// Tests fix the seed that every later RandomizeDaOrologio uses; nullopt
// returns to the clock.
void ImpostaSemeFisso(std::optional<std::uint64_t> seme);
