#pragma once
// Reading a whole file as bytes: the counterpart of ScriviFileAtomico for the
// small files (banks, saved tests) that are read at once.
#include <filesystem>
#include <string>

// The whole content of percorso in sDati. On failure returns false with the
// reason (the system's description, e.g. for a missing file or a folder) in
// sCausa; each program words the message around it.
bool LeggiFileIntero(const std::filesystem::path& percorso, std::string& sDati,
                     std::string& sCausa);
