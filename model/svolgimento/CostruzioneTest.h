#pragma once
// The test builder's rule: from a loaded bank and the set-up choices to the
// questions of a test, in order. The caller loads the bank and opens the
// statistics; the desktop from its files, the browser from bytes.
#include "MemoriaLog.h"
#include "ScelteTest.h"
#include "Statistiche.h"
#include "cDocumento.h"
#include "cSetEsame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The exam-simulation plan of this edition: its rows, in order.
const std::vector<cSetEsame>& PianoEsameEdizione();

struct AmbienteCostruzione {
    const cStatistiche* pStatistiche = nullptr; // nothing: every record reads as zero
    std::vector<SetEsamePtr> pianoEsame;
    // "Ripasso (memoria)": the candidate's memory after the activity log,
    // asked for by that order only (the desktop may refit its parameters).
    std::function<std::unique_ptr<cMemoriaLog>()> fnMemoria;
    std::int32_t nOggi = 0; // NumeroGiorno of today
};

// Shuffles every question's answers unless the choices keep them in order,
// filters by topic, orders, cuts to the number chosen and clears the given
// answers. "Originale come da gazzetta" within a topic makes a first number
// below the topic's range relative to it (scelte.nNumeroIniziale changes).
// With bPoolRipresa, the pool a saved test is taken back from: "Ripasso
// (memoria)" and "SIMULAZIONE ESAME" then take every usable question of their
// pool as "Casuale" does, since what they picked depended on the day and on
// the draw of the build, so a saved test of theirs keeps all its questions.
// ErroreModello from the statistics or an orderer.
QuesitiPtr CostruisciQuesiti(cDocumento& banca, ScelteTest& scelte,
                             const AmbienteCostruzione& ambiente, bool bPoolRipresa = false);

// "Ripeti gli errori": a training test of the questions codici name, in that
// order and each once, answers shuffled unless the choices keep them in
// order. The choices become those of a random-order test of that many
// questions with no time limit, as its settings line and session tell.
QuesitiPtr QuesitiDaRipetere(cDocumento& banca, const std::vector<std::int32_t>& codici,
                             ScelteTest& scelte);
