#pragma once
// What a printed test holds, whoever lays it out (the wizard's document, the
// browser's print view): the questions the hand-off names, taken again from
// the bank and their answers shuffled when asked; the title; each question's
// one-line text with what the options add; the answer grid, ten pairs a line.
// Texts are Windows-1252 bytes.
#include "cDocumento.h"
#include "cQuesiti.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The most questions one print takes.
inline constexpr std::int32_t kLimiteStampa = 500;
// "E' possibile stampare solo fino a 500 quesiti per volta."
std::string TestoLimiteStampa();

struct OpzioniStampa {
    bool bMostraArgomenti = true;
    bool bMostraCodici = true;
    bool bMostraDifficolta = false;
};

// Text as it goes on one printed line: every control character but the
// vertical tab (the manual line break of word processors) becomes a blank, a
// CR LF pair two, and so do the bytes Windows-1252 leaves undefined.
std::string RigaSingola(std::string_view sTesto);
// The grid's letter of the question's correct answer: "?" when the bank gives
// a number outside 1 ... nNumRisposte.
std::string LetteraCorrettaStampa(const cQuesito& oQuesito, std::int32_t nNumRisposte);
// The one-line question text, numbered "n. " when asked, marked when annulled,
// then in brackets its topic, official number and difficulty as asked.
std::string TestoDomandaStampa(std::int32_t n, const cQuesito& oQuesito, bool bNumerata,
                               const OpzioniStampa& opzioni);
// "ATA - Assistenti Amministrativi - 23 quesiti": the competition of the bank
// (or the bank's name without extension) and the number of questions.
std::string TitoloStampa(std::string_view sNomeBanca, std::int32_t nQuesiti);
// The column headings of the layout in columns: "N.", "Domanda", "A", "B"...
std::vector<std::string> IntestazioniColonne(std::int32_t nNumRisposte);
// The heading of the answer grid.
inline constexpr std::string_view kTitoloGriglia = "Griglia delle risposte";

struct VoceGriglia {
    std::int32_t nNumero = 0;
    std::string sLettera;
};
// The answer grid: lines of ten (position, correct letter), the last shorter.
std::vector<std::vector<VoceGriglia>> RigheGriglia(const cQuesiti& quesiti,
                                                   std::int32_t nNumRisposte);

// The hand-off's lines the print reads: the bank on the settings line and the
// question codes, in test order.
struct TestDaStampare {
    enum class eErrore {
        Nessuno,
        NonSessione,     // the first line is no session header
        SenzaQuesiti,    // fewer than four lines
        RigaTroncata,    // the codes' line does not end with ";": it was cut
        CodiceNonValido, // sDettaglio holds the piece that is not a code
        SenzaBanca,      // the settings line names no bank
        BancaNonValida   // sBanca is no plain file name
    };
    eErrore Errore = eErrore::Nessuno;
    std::string sDettaglio;
    std::string sBanca;
    std::vector<std::int32_t> codici;
};
TestDaStampare LeggiTestDaStampare(std::string_view sSessione);

// The questions of the codes taken from the bank, in order, with the bank's
// answers per question; answers shuffled when asked. On a code missing from
// the bank or given twice: nothing, and nCodiceErrato (bDoppio for twice).
struct QuesitiStampa {
    QuesitiPtr oQuesiti; // empty pointer on failure
    std::int32_t nCodiceErrato = 0;
    bool bDoppio = false;
};
QuesitiStampa PrendiQuesitiDaStampare(const cDocumento& banca,
                                      const std::vector<std::int32_t>& codici, bool bMischia);
