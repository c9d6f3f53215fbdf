#pragma once
// The list of the statistics window: one row per question of a topic (or of
// the whole bank), how often it was shown, answered right and answered wrong,
// and whether it is on the wrong-answer list; and how the rows are sorted by
// a column, the same for the desktop's window and the browser's screen.
#include "Statistiche.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class cDocumento;

enum eColonnaStatistiche {
    kColCodice,
    kColArgomento,
    kColTesto,
    kColVisualizzate,
    kColEsatte,
    kColSbagliate,
    kColErrata,
    kNumColonne
};

// The headers, in column order: "Codice", "Argomento", "Testo", "N.Vis",
// "N.OK", "N.Err", "E".
extern const char* const kIntestazioniStatistiche[kNumColonne];

struct RigaStatistica {
    std::int32_t nCodice = 0;     // the question's place in the bank
    std::int32_t nIDGazzetta = 0; // its official number
    std::int32_t nArgomento = 0;  // 1-based place of its topic in the bank, 0 when none
    std::string sArgomento;       // Windows-1252
    std::string sTesto;           // unscrambled, as stored (Windows-1252)
    std::int32_t nVisualizzate = 0;
    std::int32_t nEsatte = 0;
    std::int32_t nSbagliate = 0;
    bool bErrata = false; // on the wrong-answer list
};

// The decimal text of n right-aligned in six characters ("     0", "  1234"),
// so that text order is numeric order; a longer number is its plain text.
std::string FormattaNumero(std::int32_t n);

// The rows of topic nArgomento (0 = all topics; a topic the bank lacks lists
// nothing), in bank order, annulled questions left out. Without statistics
// (nullptr) the counts are 0; a record that cannot be read counts as zeros.
std::vector<RigaStatistica> RigheStatistiche(const cDocumento& banca, std::int32_t nArgomento,
                                             const cStatistiche* pStatistiche);

// The text a column shows for a row (Windows-1252): the numbers by
// FormattaNumero, "X" or nothing for the list mark.
std::string CellaStatistica(const RigaStatistica& riga, int nColonna);

// The list opens in the order of the official numbers.
inline constexpr int kColonnaOrdineIniziale = kColCodice;

struct OrdineStatistiche {
    int nColonna = kColonnaOrdineIniziale;
    bool bCrescente = true;
    friend bool operator==(const OrdineStatistiche&, const OrdineStatistiche&) = default;
};

// The order after a click on the header of nColonna: the column sorted
// already reverses; another starts ascending for the names and descending
// for the counts and the mark, so that the most shown, right or wrong
// questions come first.
OrdineStatistiche OrdineDopoClic(OrdineStatistiche attuale, int nColonna);

// A key that orders Windows-1252 texts as a reader expects: case ignored,
// accented letters beside their plain ones (only a tie falls to the accents),
// blanks and punctuation before digits, digits before letters.
std::string ChiaveAlfabetica(std::string_view sCp1252);

// Sorts the places of the rows (indices into righe) by the column's text:
// the names alphabetically by ChiaveAlfabetica, the other columns as the
// text they show. Rows that compare equal keep the order they had in
// ordine. A column outside the list leaves ordine as it is.
void OrdinaStatistiche(const std::vector<RigaStatistica>& righe, std::vector<std::int32_t>& ordine,
                       OrdineStatistiche criterio);
