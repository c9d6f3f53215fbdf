#pragma once
// A simulated candidate whose memory follows FSRS-6 with parameters known in
// advance: each answer is drawn from the true chance of remembering the
// question on the day it is asked. Tests and benchmarks use it to check that
// a fit finds what the candidate is like, and that a plan built on the model
// delivers what it announces.
#include "Fsrs.h"

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

// The simulated candidate's own memory: sure of what they know on the first
// day but forgetting faster over the weeks than the defaults say.
inline constexpr ParametriFsrs kParametriCandidatoSimulato = {
    0.6, 1.5, 4.0,  10.0, 5.5, 1.0, 2.0, 0.02, 1.3, 0.25, 1.1,
    1.8, 0.1, 0.35, 1.8,  0.6, 1.9, 0.6, 0.15, 0.1, 0.45};

class cCandidatoSimulato {
public:
    // dPrimaEsatta: the chance of answering a question never seen right.
    cCandidatoSimulato(const ParametriFsrs& w, double dPrimaEsatta, std::uint64_t nSeme);

    // The true chance of a right answer to nCodice on day nGiorno.
    double Ricordo(std::int32_t nCodice, std::int32_t nGiorno) const;
    // Draws the answer to nCodice on day nGiorno and lets it change the memory.
    bool Rispondi(std::int32_t nCodice, std::int32_t nGiorno);

private:
    struct Memoria {
        StatoFsrs stato;
        std::int32_t nGiorno = 0; // of the last answer
    };
    ParametriFsrs m_w;
    double m_dPrimaEsatta;
    std::mt19937_64 m_gen;
    std::unordered_map<std::int32_t, Memoria> m_memoria;
};

struct OpzioniStoriaSimulata {
    std::vector<std::int32_t> codici; // the questions that can be asked
    std::int64_t nRisposte = 3000;    // answers in all
    std::int32_t nGiorni = 90;        // days of training, ending on nUltimoGiorno
    std::int32_t nUltimoGiorno = 0;   // day number of the last day
    std::int32_t nDomandePerTest = 30;
    std::string sFileBanca = "banca.dat"; // named in the settings lines
    std::uint64_t nSeme = 1;
};

// The bytes of a log as the trainer writes it (Windows-1252, CR LF): on most
// days a few tests of random questions, the answers drawn from the candidate.
std::string StoriaSimulata(cCandidatoSimulato& candidato, const OpzioniStoriaSimulata& opzioni);
