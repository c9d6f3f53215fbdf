#pragma once
// Every question's memory after the answers of the activity log: one pass
// over the log in file order, each answer applied to its question's FSRS
// state. Memory is one small record per question of the bank, whatever the
// length of the log. The answers counted are those the figures of
// "Andamento" count: answers to questions of the bank (with a topic); other
// codes and lines the log reader skips are skipped.
#include "Fsrs.h"
#include "LogAttivita.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

class cDocumento;

struct MemoriaQuesito {
    StatoFsrs Stato;                // after the last answer; unset while nRisposte is 0
    std::int32_t nUltimoGiorno = 0; // NumeroGiorno of the last answer's local date
    std::int32_t nPrimoGiorno = 0;  // and of the first one's
    std::int32_t nRisposte = 0;
    std::int32_t nEsatte = 0;
    bool bUltimaEsatta = false; // the last answer in the log's order
    bool Visto() const noexcept { return nRisposte > 0; }
};

class cMemoriaLog {
public:
    // The questions of banca, none answered yet; banca is read here only.
    cMemoriaLog(const cDocumento& banca, const ParametriFsrs& parametri);

    // The question's memory; nullptr when the code is no question of the bank.
    const MemoriaQuesito* Quesito(std::int32_t nCodice) const noexcept {
        const auto n = static_cast<std::size_t>(nCodice);
        return nCodice > 0 && n < m_quesiti.size() && m_eCodici[n] != eCodice::FuoriBanca
                   ? &m_quesiti[n]
                   : nullptr;
    }
    // R on day nGiorno (a NumeroGiorno); 0 for a question never answered.
    double Ricordo(const MemoriaQuesito& q, std::int32_t nGiorno) const;

    const ParametriFsrs& Parametri() const noexcept { return m_modello.w; }
    const ModelloFsrs& Modello() const noexcept { return m_modello; }
    // Questions of the bank answered at least once, and of them those whose
    // first answer was right.
    std::int64_t QuesitiVisti() const noexcept { return m_nVisti; }
    std::int64_t PrimeEsatte() const noexcept { return m_nPrimeEsatte; }
    // The share of right first answers: 0.5 before any answer.
    double QuotaPrimeEsatte() const noexcept;

private:
    friend EsitoLettura RipercorriLogDaTesto(std::string_view sLog, cMemoriaLog& memoria);
    friend EsitoLettura RipercorriLog(const std::filesystem::path& percorso, cMemoriaLog& memoria);

    // An answer to a question of the bank, on the day of its number.
    struct Arrivo {
        std::int32_t nCodice = 0;
        std::int32_t nGiorno = 0;
        bool bEsatta = false;
    };
    enum class eCodice : std::uint8_t { FuoriBanca, InBanca, InAttesa };
    // The records of a large bank are far apart in memory: an answer is taken
    // up this many answers after it arrives, its record fetched meanwhile.
    static constexpr std::size_t kAnticipo = 16;
    static constexpr std::size_t kAttesaMassima = 256;
    // The answers of one kind (same day or later, right or wrong) waiting to
    // be applied in one block, each to a different question.
    struct Attesa {
        std::array<std::int32_t, kAttesaMassima> codici;
        std::array<double, kAttesaMassima> giorni;
        std::array<double, kAttesaMassima> D;
        std::array<double, kAttesaMassima> S;
        std::size_t n = 0;
    };

    // One entry of the log, in file order. The days between two answers are
    // the calendar days between their dates (a date earlier than the previous
    // answer's, from a clock set back, counts as the same day).
    void Aggiungi(const VoceLog& v);
    void Registra(const Arrivo& a);
    void Rimanda(std::size_t nCodice, std::int32_t nGiorni, bool bEsatta);
    // Takes up every answer that arrived and applies those waiting.
    void Completa();
    void ApplicaAttese();

    ModelloFsrs m_modello;
    std::vector<MemoriaQuesito> m_quesiti; // by code
    std::vector<eCodice> m_eCodici;        // by code
    std::int64_t m_nVisti = 0;
    std::int64_t m_nPrimeEsatte = 0;
    DataOra m_ultimaData;                                      // of the last answer read
    std::int32_t m_nUltimoGiorno = NumeroGiorno(m_ultimaData); // its day's number
    std::array<Arrivo, kAnticipo> m_arrivi;                    // a ring, oldest at m_nPrimoArrivo
    std::size_t m_nPrimoArrivo = 0;
    std::size_t m_nArrivi = 0;
    std::vector<Attesa> m_attese = std::vector<Attesa>(4); // one per kind, on the heap: 28 kB
    std::size_t m_nInAttesa = 0;
};

// Reads the whole log into memoria: its bytes, or the desktop's file
// (file/LogAttivitaSuFile.cpp).
EsitoLettura RipercorriLogDaTesto(std::string_view sLog, cMemoriaLog& memoria);
EsitoLettura RipercorriLog(const std::filesystem::path& percorso, cMemoriaLog& memoria);
