#include "ArchivioProve.h"

#include "CartellaDati.h"
#include "LetturaFile.h"
#include "ModGlobal.h"
#include "ScritturaAtomica.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::filesystem::path Percorso() {
    return PercorsoProve(ModGlobal::sFileBanca.toStdString());
}

} // namespace

bool AggiungiProva(const RigaProva& riga, std::string& sErrore) {
    if (!PreparaCartellaRegistri(ModGlobal::sFileBanca.toStdString())) {
        sErrore = "la cartella dei dati non è disponibile";
        return false;
    }
    const std::filesystem::path percorso = Percorso();
    // The rows already there decide whether the header or a missing line end
    // goes first; a file not there yet reads as empty.
    std::string sEsistente;
    std::error_code ec;
    if (std::filesystem::exists(percorso, ec) && !LeggiFileIntero(percorso, sEsistente, sErrore)) {
        return false;
    }
    return AggiungiAFile(percorso, AggiuntaProva(sEsistente, riga), sErrore);
}

ElencoProve ProveRegistrate() {
    std::string sDati;
    std::string sCausa;
    if (!LeggiFileIntero(Percorso(), sDati, sCausa)) {
        return {};
    }
    return LeggiProve(sDati);
}
