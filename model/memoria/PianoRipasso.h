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
    std::int32_t nDaRipassare = 0; // answered before and due (DovutoOggi)
    // With an exam date: new questions to take each day so that every one is
    // seen before the exam (those never answered at the start of today spread
    // evenly over the days left). Without: the questions never answered.
    std::int32_t nNuoviAlGiorno = 0;
    // What is left of them for today: those first answered today are taken.
    std::int32_t nNuovi = 0;
    // With an exam date: the expected mean R on exam day (0..1) over the
    // questions, taking every day the questions of that day's plan.
    std::optional<double> dRicordoEsame;
    // "Oggi: N da ripassare, M nuovi · all'esame: X% dei quesiti ricordati", or
    // without an exam date "Oggi: N da ripassare, M mai visti", the singular
    // for one ("1 nuovo", "1 mai visto"); Windows-1252 bytes, as every text
    // of the model.
    std::string sTesto;
};

// Today's figures of the plan, without the forecast: the questions due, the
// new ones to take a day and what is left of them today, and those never
// answered.
struct ConteggiPiano {
    std::int32_t nDaRipassare = 0;
    std::int32_t nNuoviAlGiorno = 0;
    std::int32_t nNuovi = 0;
    std::int32_t nMaiVisti = 0;
};
ConteggiPiano ContaPiano(const std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c);

// The plan for quesiti (the topic's questions that are not annulled, as
// QuesitiRipasso gives them). The days to the exam are simulated one by one,
// each taking the questions that day's own plan lists (its due questions and
// its new ones, fewer as the reviews take hold), the answers drawn from R with
// a fixed seed: the same input gives the same plan. A small topic is
// simulated several times and the shares averaged.
PianoRipasso CalcolaPiano(const std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c);
// The same for quesiti (the topic's questions that are not annulled, in bank
// order) as the replay of the log left them, today nOggi (NumeroGiorno): the
// routine the set-up screen and the bank tool call.
PianoRipasso CalcolaPiano(const cQuesiti& quesiti, const cMemoriaLog& memoria, std::int32_t nOggi,
                          std::optional<std::int32_t> nEsame);

// Applies one answer given on day nGiorno to a question.
void RispostaRipasso(QuesitoRipasso& q, const ModelloFsrs& m, std::int32_t nGiorno, bool bEsatta);
