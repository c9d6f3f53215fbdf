#pragma once
// Writing a whole file so that a failure never destroys the file it replaces:
// the bytes go to a temporary file in the same folder, which is flushed to
// disk and then renamed over the target; the folder is flushed last.
#include <filesystem>
#include <string>
#include <string_view>

// Writes sDati as the whole content of percorso. On failure returns false,
// puts the reason (the system's description) in sErrore, removes the
// temporary file and leaves any earlier file at percorso as it was. (Only a
// failure to flush the folder after the rename is reported with the new file
// already in place.) The new file keeps the permissions of the one replaced.
// With bSuDisco false the file and the folder are not flushed: the
// replacement is still whole or nothing for the programs, but a power cut may
// lose it (for files that can always be made again).
bool ScriviFileAtomico(const std::filesystem::path& percorso, std::string_view sDati,
                       std::string& sErrore, bool bSuDisco = true);
