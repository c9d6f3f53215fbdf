#pragma once
// Writing so that a failure never leaves a file cut short. A whole file: the
// bytes go to a temporary file in the same folder, which is flushed to disk
// and then renamed over the target; the folder is flushed last. An addition
// at the end of a file: what a failed write put there is cut off again.
#include <filesystem>
#include <string>
#include <string_view>

// Writes sDati as the whole content of percorso. On failure returns false,
// puts the reason (the system's description) in sErrore, removes the
// temporary file and leaves any earlier file at percorso as it was. (Only a
// failure to flush the folder after the rename is reported with the new file
// already in place.) The new file keeps the permissions of the one replaced.
// A link is followed: the file it leads to is replaced and the link stays.
// What is no plain file (a terminal, a pipe, a device such as /dev/stdout)
// is written to in place, since it cannot be replaced.
// With bSuDisco false the file and the folder are not flushed: the
// replacement is still whole or nothing for the programs, but a power cut may
// lose it (for files that can always be made again).
bool ScriviFileAtomico(const std::filesystem::path& percorso, std::string_view sDati,
                       std::string& sErrore, bool bSuDisco = true);

// Adds sDati at the end of percorso, made when missing. On failure returns
// false with the reason in sErrore and the file as it was before: a write cut
// short by a full disk is taken back, so that the next addition does not run
// on from half a line. (An addition another program made after ours began
// would be cut with it.)
bool AggiungiAFile(const std::filesystem::path& percorso, std::string_view sDati,
                   std::string& sErrore);
