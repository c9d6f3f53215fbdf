#pragma once
// The order "Ripasso (memoria)": which questions of a topic to drill today,
// from what the memory model says the candidate remembers.
//
// Without an exam date: first the questions due (answered before, R today at
// most 0.90 or answered wrong today), lowest R first; then the questions never answered, in bank
// order; then the rest, lowest R first.
// With an exam date after today: highest gain first, ties by lowest R today,
// then bank order. A question's gain is E - L: L its R on exam day if left
// alone (0 if never answered), E its R on exam day if answered today,
// R today x R_exam(after a right answer) + (1 - R today) x R_exam(after a
// wrong one); for a question never answered R today is the candidate's share
// of right first answers and the states are the first-answer ones.
#include "Fsrs.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class cMemoriaLog;
class cQuesiti;

// At or below this R today an answered question is due; so is one whose
// last answer, given today, was wrong (R is 1 right after any answer).
inline constexpr double kRicordoDovuto = 0.90;
// At or above this R today a question counts as remembered, unless its last
// answer, given today, was wrong.
inline constexpr double kRicordoRicordato = 0.90;

// One question as the order sees it.
struct QuesitoRipasso {
    std::int32_t nCodice = 0;
    bool bVisto = false;            // answered at least once
    StatoFsrs Stato;                // when bVisto
    std::int32_t nUltimoGiorno = 0; // day (NumeroGiorno) of the last answer, when bVisto
    std::int32_t nPrimoGiorno = 0;  // and of the first, when bVisto
    bool bUltimaEsatta = false;     // the last answer, when bVisto
};

// What the order needs besides the questions: the parameters, the share of
// right first answers (0.5 when there are none), today and the exam day
// (NumeroGiorno); an exam day not after today counts as none.
struct ContestoRipasso {
    ModelloFsrs Modello{kParametriFsrsPredefiniti};
    double dQuotaPrimeEsatte = 0.5;
    std::int32_t nOggi = 0;
    std::optional<std::int32_t> nEsame;
    bool ConEsame() const noexcept { return nEsame && *nEsame > nOggi; }
};

// R today of a question (0 if never answered).
double RicordoOggi(const QuesitoRipasso& q, const ContestoRipasso& c);
// Answered wrong at its last answer, given today: neither remembered nor done with.
inline bool SbagliatoOggi(const QuesitoRipasso& q, const ContestoRipasso& c) noexcept {
    return q.bVisto && !q.bUltimaEsatta && q.nUltimoGiorno >= c.nOggi;
}
// Answered before and due today, its R today being r.
inline bool DovutoOggi(const QuesitoRipasso& q, const ContestoRipasso& c, double r) noexcept {
    return q.bVisto && (r <= kRicordoDovuto || SbagliatoOggi(q, c));
}
// Remembered today, its R today being r.
inline bool RicordatoOggi(const QuesitoRipasso& q, const ContestoRipasso& c, double r) noexcept {
    return q.bVisto && r >= kRicordoRicordato && !SbagliatoOggi(q, c);
}
// E - L of a question, for an exam day after today.
double GuadagnoEsame(const QuesitoRipasso& q, const ContestoRipasso& c);

// Positions in quesiti (taken in bank order) of the first nNumero questions
// of the order.
std::vector<std::size_t> OrdinaRipasso(const std::vector<QuesitoRipasso>& quesiti,
                                       const ContestoRipasso& c, std::size_t nNumero);

// The questions as the replay of the log left them, in the order of quesiti.
std::vector<QuesitoRipasso> QuesitiRipasso(const cQuesiti& quesiti, const cMemoriaLog& memoria);
// The context of the replay's parameters and first answers.
ContestoRipasso ContestoDi(const cMemoriaLog& memoria, std::int32_t nOggi,
                           std::optional<std::int32_t> nEsame);

// The test the order builds: the codes of the first nNumero (0 = all) of
// quesiti (the topic's questions that are not annulled, in bank order), in
// test order, with the parameters the replay used.
std::vector<std::int32_t> SelezionaRipasso(const cQuesiti& quesiti, const cMemoriaLog& memoria,
                                           std::int32_t nOggi, std::optional<std::int32_t> nEsame,
                                           std::size_t nNumero);
