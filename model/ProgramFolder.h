#pragma once
// The program folder: where the bundled banks live (see CartellaDati.h for
// the user's own banks and where statistics and logs go). By default the folder of the running
// executable; the variable QUIVARO_PROGRAM_DIR or SetProgramFolder point it elsewhere (tests).
#include <filesystem>

std::filesystem::path ProgramFolder();
// An empty path returns to the default.
void SetProgramFolder(const std::filesystem::path& cartella);
