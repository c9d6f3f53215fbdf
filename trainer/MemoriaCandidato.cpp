/*
 * Loads the candidate's stored memory parameters for a bank and replays the bank's answer log with
 * them, refitting first when a refit is due. ParametriRegistrati reads the bytes of both stored
 * files and hands them to LeggiParametriCandidato; MemoriaRegistrata and MemoriaAggiornata both
 * build their result through Ripercorri. MemoriaAggiornata replays once to count answers, and
 * replays again only when the fit changed the parameters.
 */
#include "MemoriaCandidato.h"

#include "CartellaDati.h"
#include "FileParametriFsrs.h"
#include "LetturaFile.h"
#include "ModalProcess.h"
#include "ScritturaAtomica.h"
#include "StorieMemoria.h"
#include "cDocumento.h"

#include <QString>

namespace {

// A file's bytes; empty when it cannot be read.
std::string Contenuto(const std::filesystem::path& percorso) {
    std::string sDati;
    std::string sCausa;
    // The cause of a failed read is dropped, so an unreadable file reaches the parser as the same
    // empty text as a missing one.
    return LeggiFileIntero(percorso, sDati, sCausa) ? sDati : std::string();
}

// A fresh cMemoriaLog over the bank with these parameters, fed the whole log of sBanca; the caller
// owns it.
std::unique_ptr<cMemoriaLog> Ripercorri(const cDocumento& banca, const std::string& sBanca,
                                        const ParametriFsrs& parametri) {
    auto memoria = std::make_unique<cMemoriaLog>(banca, parametri);
    RipercorriLog(PercorsoLog(sBanca), *memoria);
    return memoria;
}

} // namespace

std::optional<ParametriCandidato> ParametriRegistrati(const std::string& sBanca) {
    return LeggiParametriCandidato(Contenuto(PercorsoParametriMemoria(sBanca)),
                                   Contenuto(PercorsoAdattamentoMemoria(sBanca)));
}

std::unique_ptr<cMemoriaLog> MemoriaRegistrata(const cDocumento& banca, const std::string& sBanca) {
    const auto p = ParametriRegistrati(sBanca);
    return Ripercorri(banca, sBanca, p ? p->parametri : kParametriFsrsPredefiniti);
}

std::unique_ptr<cMemoriaLog> MemoriaAggiornata(const cDocumento& banca, const std::string& sBanca,
                                               ParametriCandidato& info) {
    const auto registrati = ParametriRegistrati(sBanca);
    // Without stored parameters, info starts from a default ParametriCandidato, whose parameters
    // drive the first replay.
    info = registrati.value_or(ParametriCandidato{});
    auto memoria = Ripercorri(banca, sBanca, info.parametri);
    // The answers counted in this replay decide, with what was stored, whether a refit is due.
    const std::int64_t nRisposte = RisposteContate(banca, *memoria);
    if (!AdattamentoDovuto(registrati, nRisposte)) {
        return memoria;
    }

    // The runner's previous text comes back, or empty when no runner is open; it is put back at
    // the end.
    const QString sPrima = TestoProcessoModale(QStringLiteral("Analisi in corso..."));
    EsitoLettura esito;
    const std::vector<RispostaMemoria> risposte =
        LeggiRisposteMemoria(PercorsoLog(sBanca), *memoria, esito);
    // Kept so that a fit that changed nothing skips the second replay.
    const ParametriFsrs prima = info.parametri;
    info = AdattaCandidato(risposte, nRisposte);
    // Kept for the next time when the folder allows; the order works anyway.
    // The old figures go first: a half-done update leaves no pair of new
    // parameters and old figures, only a refit to do.
    std::string sErrore;
    std::error_code ec;
    // The error_code form keeps a missing file or a refused removal from throwing; the update goes
    // on either way.
    std::filesystem::remove(PercorsoAdattamentoMemoria(sBanca), ec);
    // The adaptation file is written only after the parameter file was.
    if (PreparaCartellaRegistri(sBanca) &&
        ScriviFileParametriFsrs(PercorsoParametriMemoria(sBanca), info.parametri, sErrore)) {
        ScriviFileAtomico(PercorsoAdattamentoMemoria(sBanca), TestoAdattamento(info), sErrore,
                          false);
    }
    if (info.parametri != prima) {
        // The returned memory must reflect the refitted parameters, not those of the first replay.
        memoria = Ripercorri(banca, sBanca, info.parametri);
    }
    if (!sPrima.isEmpty()) {
        TestoProcessoModale(sPrima);
    }
    return memoria;
}
