#pragma once
// The test file the trainer writes (a saved or interrupted test, and the
// print wizard's hand-off): both programs know it by its first line.
#include <string_view>

inline constexpr std::string_view kIntestazioneSessione = "quivaronet ATA3 SaveFile";
