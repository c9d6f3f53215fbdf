#pragma once
// The candidate's own 21 memory parameters, fitted to their answers as the
// reference optimizer of the FSRS project fits them: the first-answer
// stabilities pre-trained from how the first interval went, then Adam on the
// binary cross-entropy of every predicted answer with its whole history (newer
// answers weigh more), an L2 pull toward the starting values, every parameter
// clipped to its bounds after each step. Too few answers keep the defaults,
// and so does a fit that predicts the answers it was fitted on no better than
// the defaults do.
#include "Fsrs.h"
#include "StorieMemoria.h"

#include <cstdint>
#include <functional>
#include <span>

// Fewer predicted answers than this keep the defaults, as in the reference.
inline constexpr std::int64_t kMinPrevisioniAdattamento = 8;

struct EsitoAdattamento {
    ParametriFsrs parametri = kParametriFsrsPredefiniti;
    bool bAdattati = false;       // false: the defaults were kept
    std::int64_t nPrevisioni = 0; // the answers predicted (see PassoPrevisto)
    // Mean log loss on those answers; with the defaults kept both are equal.
    double dLogLossPredefiniti = 0.0;
    double dLogLossAdattati = 0.0;
};

// Hears the share of the training done (0..1), after each of its steps.
using AvanzamentoAdattamento = std::function<void(double)>;

// risposte in the order they were given.
EsitoAdattamento AdattaParametriFsrs(std::span<const RispostaMemoria> risposte,
                                     const AvanzamentoAdattamento& fnAvanzamento = {});

// Mean log loss of the parameters on every predicted answer of the histories;
// 0 when there is none.
double LogLossFsrs(const ParametriFsrs& w, std::span<const StoriaQuesito> storie);
