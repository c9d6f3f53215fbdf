#pragma once
// What the views of "Andamento" say in words: the line over them and, for a
// reader who does not see a chart, what each chart shows. The same for the
// desktop's window and the browser's screen. Texts in Windows-1252 (topic
// names are the bank's).
#include "Andamento.h"
#include "FileProve.h"

#include <cstddef>
#include <string>
#include <vector>

// "N risposte in M giorni, X% esatte; K test." or "Nessuna risposta nel periodo."
std::string RiepilogoAndamento(const std::vector<RigaGiorno>& giorni, std::size_t nTest);
std::string DescrizioneGiorni(const std::vector<RigaGiorno>& giorni);
// The weakest topic, then every bar in words.
std::string DescrizioneArgomenti(const std::vector<RigaArgomento>& argomenti);
std::string DescrizioneTest(const std::vector<RigaTest>& test);
// How many exams were handed in and the last one's score; damaged rows counted.
std::string DescrizioneProve(const ElencoProve& prove);

// A day as "GG/MM/AAAA"; a hand-in as "GG/MM/AAAA hh:mm".
std::string DataParlata(const DataOra& d);
std::string DataOraProva(const DataOra& d);
