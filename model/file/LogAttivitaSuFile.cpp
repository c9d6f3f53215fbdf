// The desktop's activity log file, read in chunks.
#include "LettoreRighe.h"
#include "LogAttivita.h"
#include "MemoriaLog.h"
#include "StorieMemoria.h"

// A file that cannot be opened returns a value-initialized EsitoLettura, and fnVoce is never
// called.
EsitoLettura LeggiLogAttivita(const std::filesystem::path& percorso,
                              const std::function<void(const VoceLog&)>& fnVoce) {
    LettoreRighe lettore(percorso);
    if (!lettore.Aperto()) {
        return {};
    }
    EsitoLettura esito = LeggiRigheLog(
        [&lettore](std::string_view& sRiga) { return lettore.Prossima(sRiga); }, fnVoce);
    // Overwritten after reading: false when reading stopped on an error, even if some entries were
    // already delivered.
    esito.bAperto = !lettore.Errore();
    return esito;
}

EsitoLettura RipercorriLog(const std::filesystem::path& percorso, cMemoriaLog& memoria) {
    const EsitoLettura esito =
        LeggiLogAttivita(percorso, [&memoria](const VoceLog& v) { memoria.Aggiungi(v); });
    // Completa runs after reading whatever its outcome.
    memoria.Completa();
    return esito;
}

std::vector<RispostaMemoria>
LeggiRisposteMemoria(const std::filesystem::path& percorso,
                     const std::function<bool(std::int32_t)>& fnNelBanco, EsitoLettura& esito) {
    std::vector<RispostaMemoria> risposte;
    esito = LeggiLogAttivita(percorso, [&](const VoceLog& voce) {
        // Keeps only the answers whose code fnNelBanco accepts, in log order, each with the day
        // number of its time.
        if (voce.Tipo == VoceLog::eTipo::Risposta && fnNelBanco(voce.nCodice)) {
            risposte.push_back({voce.nCodice, NumeroGiorno(voce.Quando), voce.bEsatta});
        }
    });
    return risposte;
}

std::vector<RispostaMemoria> LeggiRisposteMemoria(const std::filesystem::path& percorso,
                                                  const cMemoriaLog& memoria, EsitoLettura& esito) {
    return LeggiRisposteMemoria(
        percorso, [&memoria](std::int32_t n) { return memoria.Quesito(n) != nullptr; }, esito);
}
