/*
 * Reads files whole for the bank tool and writes line files atomically. LeggiTuttoIlFile turns a
 * folder or a failed read into a one-line reason. LeggiFileDiTesto adds the NUL-byte test on top
 * of it. CaricaBancaDati builds on LeggiFileDiTesto and also requires at least one loaded
 * question.
 */
#include "FileTesto.h"

#include "LetturaFile.h"
#include "ScritturaAtomica.h"
#include "cDocumento.h"

namespace {

// The whole file, or false with a one-line reason in sErrore.
bool LeggiTuttoIlFile(const std::filesystem::path& percorso, std::string& sDati,
                      std::string& sErrore) {
    std::error_code ec;
    // The folder check comes first so that a folder gets its own message. An error in the check
    // itself, left in ec, falls through to the read.
    if (std::filesystem::is_directory(percorso, ec)) {
        sErrore =
            std::string("'").append(percorso.string()).append("' e' una cartella, non un file");
        return false;
    }
    std::string sCausa;
    if (!LeggiFileIntero(percorso, sDati, sCausa)) {
        sErrore = "impossibile leggere '" + percorso.string() + "': " + sCausa;
        return false;
    }
    return true;
}

} // namespace

bool LeggiFileDiTesto(const std::string& sPercorso, std::string& sDati, std::string& sErrore) {
    if (!LeggiTuttoIlFile(sPercorso, sDati, sErrore)) {
        return false;
    }
    // A single NUL byte anywhere marks the file as not text.
    if (sDati.find('\0') != std::string::npos) {
        sErrore = "'" + sPercorso + "' non e' un file di testo";
        return false;
    }
    return true;
}

bool CaricaBancaDati(const std::string& sPercorso, cDocumento& banca, std::string& sErrore) {
    std::string sDati;
    if (!LeggiFileDiTesto(sPercorso, sDati, sErrore)) {
        return false;
    }
    banca.LoadFromBytes(sDati);
    // Zero questions after loading is the test for a file that is not a bank.
    if (banca.Quesiti()->Count() == 0) {
        sErrore = std::string("'").append(sPercorso).append(
            "' non e' una banca dati: nessun quesito letto");
        return false;
    }
    return true;
}

bool ScriviRighe(const std::filesystem::path& percorso, const std::vector<std::string>& righe,
                 std::string& sErrore) {
    std::string sOut;
    for (const auto& r : righe) {
        sOut += r;
        // Each line, the last one included, ends in CR LF, and an empty list writes an empty file.
        sOut += "\r\n";
    }
    std::string sCausa;
    if (!ScriviFileAtomico(percorso, sOut, sCausa)) {
        sErrore = "impossibile scrivere '" + percorso.string() + "': " + sCausa;
        return false;
    }
    return true;
}
