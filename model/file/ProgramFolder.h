#pragma once
// The program folder: where the bundled banks live (CartellaDati.h says
// where the user's own banks, statistics and logs go). By default the folder
// of the running executable; the variable QUIVARO_PROGRAM_DIR or
// SetProgramFolder point it elsewhere (tests).
#include <filesystem>

std::filesystem::path ProgramFolder();
// An empty path returns to the default.
void SetProgramFolder(const std::filesystem::path& cartella);
