#pragma once
// The project's version, as CMake's project() declares it (defined in a
// source file the build generates, linked by the programs that print it).
extern const char* const kVersioneQuivaro;
