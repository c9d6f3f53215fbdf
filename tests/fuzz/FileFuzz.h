#pragma once
// The one scratch file of a model fuzz target: in memory when the system
// offers it, named after the process, removed at exit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline const std::string& FileFuzz(const char* sNome) {
    // Never destroyed: the exit handler still needs it.
    static const std::string* const pPercorso = new std::string(
        std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
        "/quivaro-fuzz-" + std::to_string(getpid()) + "-" + sNome);
    static const bool bPulizia = std::atexit([] { std::remove(pPercorso->c_str()); }) == 0;
    (void)bPulizia;
    return *pPercorso;
}
