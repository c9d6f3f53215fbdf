#pragma once
// The candidate's memory of the bank in use. The parameters are kept in
// "<bank>.memoria" and "<bank>.adattamento" where the statistics go (see
// ParametriCandidato.h for what they hold and when they are fitted again).
// Either file missing, unreadable or invalid is ignored and the parameters
// refitted; nothing here is ever fatal.
#include "MemoriaLog.h"
#include "ParametriCandidato.h"

#include <memory>
#include <optional>
#include <string>

class cDocumento;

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
