#include "ArchivioProve.h"

#include "CartellaDati.h"
#include "LetturaFile.h"
#include "ModGlobal.h"
#include "ScritturaAtomica.h"

#include <filesystem>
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
    std::error_code ec;
    const auto nDimensione = std::filesystem::file_size(percorso, ec);
    const bool bNuovo = ec || nDimensione == 0;
    return AggiungiAFile(percorso,
                         (bNuovo ? IntestazioneProve() : std::string()) + FormattaRigaProva(riga),
                         sErrore);
}

ElencoProve ProveRegistrate() {
    std::string sDati;
    std::string sCausa;
    if (!LeggiFileIntero(Percorso(), sDati, sCausa)) {
        return {};
    }
    return LeggiProve(sDati);
}
