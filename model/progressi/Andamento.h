#pragma once
// How a candidate's preparation is going: answers and right answers per day,
// per topic and per test, from the activity log of a bank. The figures are
// fed one log entry at a time, so any number of periods can be computed in
// one reading of the log.
#include "LogAttivita.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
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

// The views a set of figures is kept for. The days and topics cost little
// whatever the log's length; the tests' rows, kept only for VistaTest, grow
// with it.
enum eVisteAndamento : unsigned {
    VistaGiorni = 1,
    VistaArgomenti = 2,
    VistaTest = 4,
    TutteLeViste = VistaGiorni | VistaArgomenti | VistaTest,
};

class cAndamento {
public:
    // pBanca gives the topics and annulled questions; without it there are no
    // per-topic figures and test topics are named by number. Only answers of
    // the period count, in every view: a test's row counts its answers in the
    // period, and there is a row for each test that has any or that started
    // in the period.
    explicit cAndamento(const cDocumento* pBanca, Periodo periodo = {},
                        unsigned nViste = TutteLeViste);

    // Not copied: it keeps a place in its own table of days.
    cAndamento(const cAndamento&) = delete;
    cAndamento& operator=(const cAndamento&) = delete;

    // The rows of the Test view go to fnRiga as each test completes, in log
    // order, instead of being kept: memory then does not grow with the
    // number of tests.
    void ConsegnaTest(std::function<void(const RigaTest&)> fnRiga);

    void Aggiungi(const VoceLog& v);
    // The log is over: its last test is complete.
    void Fine();

    // Days with answers, oldest first.
    std::vector<RigaGiorno> Giorni() const;
    // Every topic of the bank: the lowest share of right answers first, ties
    // and topics without answers (last) in bank order.
    std::vector<RigaArgomento> Argomenti() const;
    // The rows of the Test view kept, by start time (tests started at the
    // same moment in log order); complete once Fine has been called.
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
    // A test as the Test view needs it: its topic is named only for its row.
    struct TestLetto {
        DataOra Inizio;
        std::int32_t nOrdine = 0;
        std::int32_t nArgomento = 0;
        Conteggio conteggio;
        bool bIniziaNelPeriodo = false;
    };

    void ChiudiTest();
    RigaTest Riga(const TestLetto& t) const;

    const cDocumento* m_pBanca;
    Periodo m_periodo;
    unsigned m_nViste;
    std::vector<Quesito> m_quesiti; // by code
    std::map<std::int32_t, Conteggio> m_giorni;
    std::map<std::int32_t, Conteggio>::iterator m_itGiorno = m_giorni.end();
    DataOra m_ultimaData;                                      // of the last line read
    std::int32_t m_nUltimoGiorno = NumeroGiorno(m_ultimaData); // its day's number
    std::optional<TestLetto> m_testCorrente; // answers belong to it until the next test
    std::vector<TestLetto> m_test;           // kept rows, in log order
    std::function<void(const RigaTest&)> m_fnRiga;
    std::int64_t m_nFuoriBanca = 0;
};

// Reads the whole log into every one of the given figures (and ends each with
// Fine); a line that cannot be read is counted and skipped.
EsitoLettura AnalizzaLog(const std::filesystem::path& percorso,
                         const std::vector<cAndamento*>& figure);
// True when the log's tests start in time order, none before the one above
// it: their rows can then be written as they complete. Nothing when the log
// cannot be read.
std::optional<bool> TestInOrdineDiTempo(const std::filesystem::path& percorso);
