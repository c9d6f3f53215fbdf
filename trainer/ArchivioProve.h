#pragma once
// The handed-in exams of the bank in use, in "<bank>.prove" beside its
// statistics: one row added at each hand-in, read by "Andamento".
#include "FileProve.h"

#include <string>

// Adds the row, with the header first when the file is new or empty. On
// failure false with the reason in sErrore and the file as it was.
bool AggiungiProva(const RigaProva& riga, std::string& sErrore);
// The rows of the file; none when it is missing or cannot be read.
ElencoProve ProveRegistrate();
