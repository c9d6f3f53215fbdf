#pragma once
// Today's plan toward the exam for the order "Ripasso (memoria)": how many
// questions are due, how many new ones to take, and how much of the topic the
// candidate will remember on exam day by keeping to it.
#include "SelezioneRipasso.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PianoRipasso {
    std::int32_t nDaRipassare = 0; // answered before, R today at most 0.90
    // With an exam date: new questions to take each day so that every one is
    // seen before the exam (those never answered spread evenly over the days
    // left). Without: the questions never answered.
    std::int32_t nNuovi = 0;
    // With an exam date: the expected mean R on exam day (0..1) over the
    // questions, taking nDaRipassare + nNuovi questions of the order every day.
    std::optional<double> dRicordoEsame;
    // "Oggi: N da ripassare, M nuovi · all'esame: X% dei quesiti ricordati", or
    // without an exam date "Oggi: N da ripassare, M mai visti"; Windows-1252
    // bytes, as every text of the model.
    std::string sTesto;
};

// The plan for quesiti (the topic's questions that are not annulled, as
// QuesitiRipasso gives them). The days to the exam are simulated one by one,
// the answers drawn from R with a fixed seed: the same input gives the same
// plan.
PianoRipasso CalcolaPiano(const std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c);
// The same for quesiti (the topic's questions that are not annulled, in bank
// order) as the replay of the log left them, today nOggi (NumeroGiorno): the
// routine the set-up screen and the bank tool call.
PianoRipasso CalcolaPiano(const cQuesiti& quesiti, const cMemoriaLog& memoria, std::int32_t nOggi,
                          std::optional<std::int32_t> nEsame);

// The mean R on day c.nOggi over quesiti (0 for a question never answered).
double RicordoMedio(const std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c);

// Applies one answer given on day nGiorno to a question.
void RispostaRipasso(QuesitoRipasso& q, const ModelloFsrs& m, std::int32_t nGiorno, bool bEsatta);

// One day of the order followed: the first nNumero questions of the order on
// day c.nOggi answered, right with probability R today (the share of right
// first answers for a new one), drawn from dCaso(), a uniform number in
// [0, 1). The plan's own simulation; tests follow the plan with it too.
template <class Caso>
void SimulaGiornoRipasso(std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c,
                         std::size_t nNumero, Caso&& dCaso) {
    for (const std::size_t i : OrdinaRipasso(quesiti, c, nNumero)) {
        QuesitoRipasso& q = quesiti[i];
        const double r = q.bVisto ? RicordoOggi(q, c) : c.dQuotaPrimeEsatte;
        RispostaRipasso(q, c.Modello, c.nOggi, dCaso() < r);
    }
}
