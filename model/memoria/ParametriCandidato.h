#pragma once
// The candidate's own memory parameters and when they are fitted again: the
// 21 numbers of "<bank>.memoria" (FileParametriFsrs.h) and, beside them in
// "<bank>.adattamento", the count of answers the fit used and its figures, so
// that the parameter file stays the 21 numbers the bank tool reads. Bytes in
// and out: where the two files live is each program's.
#include "AdattaFsrs.h"
#include "Fsrs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class cDocumento;
class cMemoriaLog;

// The log must hold this many answers more than at the last fit to fit again.
inline constexpr std::int64_t kRisposteNuovoAdattamento = 400;

struct ParametriCandidato {
    ParametriFsrs parametri = kParametriFsrsPredefiniti;
    bool bAdattati = false;       // false: the defaults
    std::int64_t nRisposte = 0;   // answers of the log when they were fitted
    std::int64_t nPrevisioni = 0; // answers the fit predicted (0: too few to fit)
    double dLogLossPredefiniti = 0.0;
    double dLogLossAdattati = 0.0;
};

// The ".adattamento" text: "chiave=valore" lines, "." as decimal point.
std::string TestoAdattamento(const ParametriCandidato& p);

// The stored parameters from the two files' bytes; nothing when either is
// empty or invalid (then they are fitted again).
std::optional<ParametriCandidato> LeggiParametriCandidato(std::string_view sMemoria,
                                                          std::string_view sAdattamento);

// Answers of the log to questions of the bank, as the replay counted them.
std::int64_t RisposteContate(const cDocumento& banca, const cMemoriaLog& memoria);

// Whether the parameters are to be fitted, with nRisposte answers in the log:
// none stored, kRisposteNuovoAdattamento answers more than at the fit, or
// fewer than then (another log).
bool AdattamentoDovuto(const std::optional<ParametriCandidato>& registrati,
                       std::int64_t nRisposte) noexcept;

// The fit on the log's answers; nRisposte is recorded as the answers it used.
// fnAvanzamento, when given, hears the share done (0..1) as the fit goes.
ParametriCandidato AdattaCandidato(std::span<const RispostaMemoria> risposte,
                                   std::int64_t nRisposte,
                                   const std::function<void(double)>& fnAvanzamento = {});
