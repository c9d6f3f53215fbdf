#include "FileTesto.h"

#include "ScritturaAtomica.h"
#include "cDocumento.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool LeggiTuttoIlFile(const std::filesystem::path& percorso, std::string& sDati,
                      std::string& sErrore) {
    std::error_code ec;
    if (std::filesystem::is_directory(percorso, ec)) {
        sErrore =
            std::string("'").append(percorso.string()).append("' e' una cartella, non un file");
        return false;
    }
    std::FILE* f = std::fopen(percorso.c_str(), "rb");
    if (f == nullptr) {
        sErrore = "impossibile aprire '" + percorso.string() + "': " + std::strerror(errno);
        return false;
    }
    sDati.clear();
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        sDati.append(buf, n);
    }
    const bool bErrore = std::ferror(f) != 0;
    std::fclose(f);
    if (bErrore) {
        sErrore = "errore di lettura di '" + percorso.string() + "'";
        return false;
    }
    return true;
}

bool LeggiFileDiTesto(const std::string& sPercorso, std::string& sDati, std::string& sErrore) {
    if (!LeggiTuttoIlFile(sPercorso, sDati, sErrore)) {
        return false;
    }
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
    if (banca.Quesiti()->Count() == 0) {
        sErrore = std::string("'").append(sPercorso).append(
            "' non e' una banca dati: nessun quesito letto");
        return false;
    }
    return true;
}

std::vector<std::string_view> DividiRighe(std::string_view sDati) {
    std::vector<std::string_view> righe;
    std::size_t p = 0;
    while (p < sDati.size()) {
        std::size_t q = p;
        while (q < sDati.size() && sDati[q] != '\n' && sDati[q] != '\r') {
            ++q;
        }
        righe.push_back(sDati.substr(p, q - p));
        if (q + 1 < sDati.size() && sDati[q] == '\r' && sDati[q + 1] == '\n') {
            ++q;
        }
        p = q + 1;
    }
    return righe;
}

bool ScriviRighe(const std::filesystem::path& percorso, const std::vector<std::string>& righe,
                 std::string& sErrore) {
    std::string sOut;
    for (const auto& r : righe) {
        sOut += r;
        sOut += "\r\n";
    }
    std::string sCausa;
    if (!ScriviFileAtomico(percorso, sOut, sCausa)) {
        sErrore = "impossibile scrivere '" + percorso.string() + "': " + sCausa;
        return false;
    }
    return true;
}
