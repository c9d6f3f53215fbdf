// The figures of the desktop's activity log file.
#include "Andamento.h"

#include <limits>

// Each log entry goes to every figure in the vector's order. Every figure then gets Fine once,
// also when the file could not be opened or reading failed, and the reading outcome is returned
// unchanged.
EsitoLettura AnalizzaLog(const std::filesystem::path& percorso,
                         const std::vector<cAndamento*>& figure) {
    const EsitoLettura esito = LeggiLogAttivita(percorso, [&figure](const VoceLog& v) {
        for (cAndamento* p : figure) {
            p->Aggiungi(v);
        }
    });
    for (cAndamento* p : figure) {
        p->Fine();
    }
    return esito;
}

std::optional<bool> TestInOrdineDiTempo(const std::filesystem::path& percorso) {
    bool bInOrdine = true;
    // Only Impostazioni entries are compared. Starting at the smallest int64 makes the first one
    // always in order, and equal times count as in order.
    std::int64_t nUltimo = std::numeric_limits<std::int64_t>::min();
    const EsitoLettura esito = LeggiLogAttivita(percorso, [&](const VoceLog& v) {
        if (v.Tipo == VoceLog::eTipo::Impostazioni) {
            const std::int64_t n = SecondiDataOra(v.Quando);
            bInOrdine = bInOrdine && n >= nUltimo;
            nUltimo = n;
        }
    });
    // LeggiLogAttivita leaves bAperto false both when the file could not be opened and when
    // reading stopped on an error.
    if (!esito.bAperto) {
        return std::nullopt;
    }
    return bInOrdine;
}
