#pragma once
// The file of a candidate's memory parameters: 21 numbers, one per line, with
// "." as decimal point whatever the locale; written with six decimals.
#include "Fsrs.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The parameters of a file's bytes (LF or CR LF lines, blanks around a number
// and blank lines at the end allowed). Nothing, with the reason naming the
// line ("riga 4: ..."), when a line is not a number, a number is outside the
// optimizer's bounds, or there are not exactly 21.
std::optional<ParametriFsrs> LeggiParametriFsrs(std::string_view sTesto, std::string& sErrore);
// The same from a file; an unreadable file is said so in sErrore.
std::optional<ParametriFsrs> LeggiFileParametriFsrs(const std::filesystem::path& percorso,
                                                    std::string& sErrore);

// The text LeggiParametriFsrs reads: 21 lines of six decimals, LF line ends.
std::string TestoParametriFsrs(const ParametriFsrs& parametri);
// Writes the file whole or not at all (see ScriviFileAtomico).
bool ScriviFileParametriFsrs(const std::filesystem::path& percorso, const ParametriFsrs& parametri,
                             std::string& sErrore);
