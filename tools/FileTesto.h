#pragma once
// File access of the bank tool: whole files as bytes, written as lines.
#include <filesystem>
#include <string>
#include <vector>

class cDocumento;

// The whole file when it can be a bank text; false with a one-line reason
// when it cannot be read or holds NUL bytes.
bool LeggiFileDiTesto(const std::string& sPercorso, std::string& sDati, std::string& sErrore);
// A bank to read figures against: the file read as LeggiFileDiTesto does and
// loaded into banca; false with a one-line reason when it cannot be read or
// holds no question.
bool CaricaBancaDati(const std::string& sPercorso, cDocumento& banca, std::string& sErrore);
// Writes the lines with CR LF after each; false with a reason on failure.
bool ScriviRighe(const std::filesystem::path& percorso, const std::vector<std::string>& righe,
                 std::string& sErrore);
