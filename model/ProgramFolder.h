#pragma once
// The program folder: where the banks, their statistics files and activity
// logs live. By default the folder of the running executable; the variable
// QUIVARO_PROGRAM_DIR or SetProgramFolder point it elsewhere (tests).
#include <filesystem>

std::filesystem::path ProgramFolder();
// An empty path returns to the default.
void SetProgramFolder(const std::filesystem::path& cartella);
