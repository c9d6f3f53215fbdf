#pragma once
// How well the memory model predicts answers it has not seen, measured as the
// field measures it: the predicted answers, oldest first, are cut into six
// equal parts; each of the last five is predicted by parameters fitted on the
// answers given before it. The same predictions are scored for three
// predictors: the question's own share of right answers so far (the baseline),
// FSRS-6 with the default parameters, and FSRS-6 with the fitted ones.
#include "StorieMemoria.h"

#include <cstdint>
#include <limits>
#include <span>

struct MisureMemoria {
    // Mean binary cross-entropy.
    double dLogLoss = std::numeric_limits<double>::quiet_NaN();
    // Root mean square gap between mean prediction and share right in bins of
    // interval, number of earlier days and lapses, weighted by bin size.
    double dRmseBins = std::numeric_limits<double>::quiet_NaN();
    // Area under the ROC curve (NaN when every answer had the same outcome).
    double dAuc = std::numeric_limits<double>::quiet_NaN();
};

struct ValutazioneMemoria {
    std::int64_t nPrevisioni = 0; // answers predicted; 0 when there are too few to split
    MisureMemoria media;
    MisureMemoria predefiniti;
    MisureMemoria adattati;
};

// risposte in the order they were given.
ValutazioneMemoria ValutaMemoria(std::span<const RispostaMemoria> risposte);

// The three figures of predictions p (chances of a right answer) against the
// outcomes, with each prediction's bin.
struct PrevisioneValutata {
    double p = 0.0;
    bool bEsatta = false;
    std::int32_t nGiorni = 0;           // interval since the previous answer
    std::int32_t nGiorniPrecedenti = 0; // earlier predicted answers of the question
    std::int32_t nErroriPrecedenti = 0; // earlier wrong predicted answers
};
MisureMemoria MisuraPrevisioni(std::span<const PrevisioneValutata> previsioni);
