#pragma once
// What the "Memoria" view of Andamento says in words, the same for the
// desktop's window and the browser's screen: what the parameters behind its
// figures are, and every bar for a reader who does not see the chart. Texts
// in Windows-1252 (topic names are the bank's).
#include "MemoriaArgomenti.h"
#include "ParametriCandidato.h"

#include <string>
#include <string_view>
#include <vector>

// "parametri predefiniti" or "parametri adattati su N risposte", with the
// log loss of the fit when there was one ("0,4321": decimal comma).
std::string TestoParametri(const ParametriCandidato& p);

// What default and fitted parameters mean, under the figures.
inline constexpr std::string_view kSignificatoParametri =
    "Parametri predefiniti: la memoria di uno studente medio; adattati: stimati dalle tue "
    "risposte, usati quando le prevedono meglio dei predefiniti.";

// "Per argomento: <topic>, X% ricordati oggi[, Y% ricordati all'esame
// (previsti)], Z% mai visti; ...". The exam-day share only with bEsame and
// where the topic has one.
std::string DescrizionePerArgomento(const std::vector<RigaMemoriaArgomento>& righe, bool bEsame);
