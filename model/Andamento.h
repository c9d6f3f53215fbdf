#pragma once
// How a candidate's preparation is going: answers and right answers per day,
// per topic and per test, from the activity log of a bank. The figures are
// fed one log entry at a time, so any number of periods can be computed in
// one reading of the log.
#include "LogAttivita.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

class cDocumento;

// Days (as NumeroGiorno counts them), both ends included.
struct Periodo {
    std::int32_t nDa = std::numeric_limits<std::int32_t>::min();
    std::int32_t nA = std::numeric_limits<std::int32_t>::max();
    bool Contiene(std::int32_t nGiorno) const noexcept { return nGiorno >= nDa && nGiorno <= nA; }
};

struct RigaGiorno {
    std::int32_t nGiorno = 0;
    std::int32_t nRisposte = 0;
    std::int32_t nEsatte = 0;
};

struct RigaArgomento {
    std::int32_t nPosizione = 0; // 1-based place in the bank
    std::string sDescrizione;    // Windows-1252
    std::int32_t nRisposte = 0;
    std::int32_t nEsatte = 0;
    std::int32_t nQuesitiVisti = 0; // not annulled, answered at least once
    std::int32_t nQuesiti = 0;      // not annulled
};

struct RigaTest {
    DataOra Inizio;
    std::int32_t nOrdine = 0;
    std::int32_t nArgomento = 0; // 0 = all topics
    std::string sArgomento;      // Windows-1252
    std::int32_t nRisposte = 0;
    std::int32_t nEsatte = 0;
};

class cAndamento {
public:
    // pBanca gives the topics and annulled questions; without it there are no
    // per-topic figures and test topics are named by number. Only entries of
    // the period count: answers by their own day, tests by the day they
    // started (with all their answers).
    explicit cAndamento(const cDocumento* pBanca, Periodo periodo = {});

    // Not copied: it keeps a place in its own table of days.
    cAndamento(const cAndamento&) = delete;
    cAndamento& operator=(const cAndamento&) = delete;

    void Aggiungi(const VoceLog& v);

    // Days with answers, oldest first.
    std::vector<RigaGiorno> Giorni() const;
    // Every topic of the bank: the lowest share of right answers first, ties
    // and topics without answers (last) in bank order.
    std::vector<RigaArgomento> Argomenti() const;
    // One row per test started, in time order.
    std::vector<RigaTest> Test() const;
    // Answers in the period whose code is no question of the bank.
    std::int64_t RisposteFuoriBanca() const noexcept { return m_nFuoriBanca; }

private:
    struct Conteggio {
        std::int32_t nRisposte = 0;
        std::int32_t nEsatte = 0;
    };
    struct Quesito {
        std::int32_t nArgomento = 0; // 1-based, 0 when none
        bool bAnnullato = false;
        Conteggio conteggio;
    };

    const cDocumento* m_pBanca;
    Periodo m_periodo;
    std::vector<Quesito> m_quesiti; // by code
    std::map<std::int32_t, Conteggio> m_giorni;
    std::map<std::int32_t, Conteggio>::iterator m_itGiorno = m_giorni.end();
    DataOra m_ultimaData;                                      // of the last line read
    std::int32_t m_nUltimoGiorno = NumeroGiorno(m_ultimaData); // its day's number
    std::vector<RigaTest> m_test;
    std::int64_t m_nTestCorrente = -1; // index in m_test, -1 when answers belong to no test
    std::int64_t m_nFuoriBanca = 0;
};

// Reads the whole log into every one of the given figures; a line that cannot
// be read is counted and skipped.
EsitoLettura AnalizzaLog(const std::filesystem::path& percorso,
                         const std::vector<cAndamento*>& figure);
