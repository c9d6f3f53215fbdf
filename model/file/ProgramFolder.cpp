/*
 * Resolves the program folder in this order: the folder given to SetProgramFolder, then
 * QUIVARO_PROGRAM_DIR, then the folder of the executable from /proc/self/exe, then the current
 * folder.
 */
#include "ProgramFolder.h"

#include "CartellaDati.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace {

std::optional<std::filesystem::path>& Impostata() {
    static std::optional<std::filesystem::path> cartella;
    return cartella;
}

} // namespace

std::filesystem::path ProgramFolder() {
    if (const auto& c = Impostata()) {
        return *c;
    }
    // The variable is read again on each call, not kept.
    if (const char* env = std::getenv("QUIVARO_PROGRAM_DIR"); env != nullptr && *env != '\0') {
        return std::filesystem::path(env);
    }
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return exe.parent_path();
    }
    // When current_path also fails, the error_code overload gives an empty path.
    return std::filesystem::current_path(ec);
}

void SetProgramFolder(const std::filesystem::path& cartella) {
    // Records decisions rest on PercorsoBanca, which falls back on this folder, so they are
    // dropped before it changes.
    DimenticaCartelleRegistri();
    if (cartella.empty()) {
        Impostata().reset();
    } else {
        Impostata() = cartella;
    }
}
