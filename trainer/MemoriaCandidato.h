#pragma once
// The candidate's memory of the bank in use. The parameters are kept in
// "<bank>.memoria" where the statistics go, and refitted from the activity log
// when it holds kRisposteNuovoAdattamento answers more than at the last fit.
// The count at the last fit and the fit's figures are kept beside it in
// "<bank>.adattamento", so that the parameter file stays the 21 numbers the
// bank tool reads. Either file missing, unreadable or invalid is ignored and
// the parameters refitted; nothing here is ever fatal.
#include "Fsrs.h"
#include "MemoriaLog.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class cDocumento;

inline constexpr std::int64_t kRisposteNuovoAdattamento = 400;

struct ParametriCandidato {
    ParametriFsrs parametri = kParametriFsrsPredefiniti;
    bool bAdattati = false;       // false: the defaults
    std::int64_t nRisposte = 0;   // answers of the log when they were fitted
    std::int64_t nPrevisioni = 0; // answers the fit predicted (0: too few to fit)
    double dLogLossPredefiniti = 0.0;
    double dLogLossAdattati = 0.0;
};

// The stored parameters of the bank sBanca (a file name); nothing when
// either file is missing, unreadable or invalid.
std::optional<ParametriCandidato> ParametriRegistrati(const std::string& sBanca);

// The replay of the bank's log with the stored parameters (the defaults when
// there are none); no fit.
std::unique_ptr<cMemoriaLog> MemoriaRegistrata(const cDocumento& banca, const std::string& sBanca);

// The replay of the bank's log with the candidate's parameters, refitted first
// when due (the progress window then says "Analisi in corso..."); info gets
// the parameters in use.
std::unique_ptr<cMemoriaLog> MemoriaAggiornata(const cDocumento& banca, const std::string& sBanca,
                                               ParametriCandidato& info);
