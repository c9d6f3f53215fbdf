#pragma once
// The file of handed-in exams, "<bank>.prove": UTF-8 text, one row a hand-in
// after a header line, fields separated by ";", decimal comma:
// data;quesiti;esatte;errate;non_date;punteggio;esatta;errata;non_data;soglia;esito;secondi
// The rows are made and read here as text; where the file lives and how a row
// is added to it belong to each program.
#include "DataOra.h"
#include "ProvaEsame.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RigaProva {
    DataOra data; // hand-in time
    EsitoProva esito;
    RegolaPunteggio regola;
    std::int32_t nSecondi = 0; // whole seconds used

    friend bool operator==(const RigaProva&, const RigaProva&) = default;
};

// The header line, with its CR LF.
std::string IntestazioneProve();
// One row, with its CR LF.
std::string FormattaRigaProva(const RigaProva& riga);
// What to append to a file holding sEsistente for one more row: the header
// first when the file is empty, a line end first when its last row lacks one.
std::string AggiuntaProva(std::string_view sEsistente, const RigaProva& riga);

struct ElencoProve {
    std::vector<RigaProva> righe; // in file order
    std::size_t nScartate = 0;    // damaged rows skipped
};

// The rows of a whole file; the header and blank lines are skipped, and so
// is any row that cannot be read, never the rest of the file.
ElencoProve LeggiProve(std::string_view sDati);
