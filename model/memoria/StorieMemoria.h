#pragma once
// The answers of a log as the fit of the memory model and its evaluation read
// them: every answer with its question, day and outcome in the order given,
// and the same answers grouped into each question's history.
#include "LogAttivita.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

class cMemoriaLog;

struct RispostaMemoria {
    std::int32_t nCodice = 0;
    std::int32_t nGiorno = 0; // day number of the answer's local date
    bool bEsatta = false;
};

// The answers of the log in file order; answers to a code for which fnNelBanco
// says false are skipped, and so are the lines the log reader skips. Each
// from the log's bytes or the desktop's file (file/LogAttivitaSuFile.cpp).
std::vector<RispostaMemoria>
LeggiRisposteMemoriaDaTesto(std::string_view sLog,
                            const std::function<bool(std::int32_t)>& fnNelBanco,
                            EsitoLettura& esito);
std::vector<RispostaMemoria>
LeggiRisposteMemoria(const std::filesystem::path& percorso,
                     const std::function<bool(std::int32_t)>& fnNelBanco, EsitoLettura& esito);

// The answers the replay of the log counts (see cMemoriaLog): those to
// questions of the bank memoria was made for.
std::vector<RispostaMemoria>
LeggiRisposteMemoriaDaTesto(std::string_view sLog, const cMemoriaLog& memoria, EsitoLettura& esito);
std::vector<RispostaMemoria> LeggiRisposteMemoria(const std::filesystem::path& percorso,
                                                  const cMemoriaLog& memoria, EsitoLettura& esito);

// One answer in its question's history.
struct PassoStoria {
    std::int32_t nGiorni = 0; // calendar days since the question's previous answer; 0 for the first
    bool bEsatta = false;
    std::int32_t nOrdine = 0; // place of the answer among all the answers
};

struct StoriaQuesito {
    std::int32_t nCodice = 0;
    std::vector<PassoStoria> passi;
};

// The histories of all the questions answered, by code. The days between two
// answers are counted as the replay of the log counts them (cMemoriaLog): a
// date earlier than the question's latest (a clock set back) is the same day.
std::vector<StoriaQuesito> StorieDeiQuesiti(std::span<const RispostaMemoria> risposte);

// The answers the model predicts: every answer given on a later day than the
// previous answer to the same question. The first answer and same-day repeats
// only move the state.
inline bool PassoPrevisto(const PassoStoria& passo) noexcept {
    return passo.nGiorni > 0;
}
