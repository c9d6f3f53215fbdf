/*
 * Replays the answers of a log into one FSRS state per question of the bank. Aggiungi keeps the
 * latest answers in a ring of kAnticipo slots and prefetches each question's entry, so Registra
 * finds it already loaded when that answer leaves the ring. Registra gives a first answer the
 * initial state and sends each later one to one of four batches, split by same day or not and
 * right or wrong; ApplicaAttese updates those batches in bulk. Completa must follow the last
 * Aggiungi to drain the ring and the batches; RipercorriLog does both.
 */
#include "MemoriaLog.h"

#include "FsrsInBlocco.h"
#include "cDocumento.h"

#include <algorithm>

// The tables are indexed by code: only questions with a code of 1 or more and a topic are InBanca,
// and every gap in between is FuoriBanca.
cMemoriaLog::cMemoriaLog(const cDocumento& banca, const ParametriFsrs& parametri)
    : m_modello(parametri) {
    for (const QuesitoPtr& q : *banca.Quesiti()) {
        if (q->Codice < 1 || !q->Argomento()) {
            continue;
        }
        const auto nCodice = static_cast<std::size_t>(q->Codice);
        if (m_quesiti.size() <= nCodice) {
            m_quesiti.resize(nCodice + 1);
            m_eCodici.resize(nCodice + 1, eCodice::FuoriBanca);
        }
        m_eCodici[nCodice] = eCodice::InBanca;
    }
    // Reserving kAttesaMassima up front keeps push_back in Rimanda from reallocating, since a
    // batch is applied as soon as it reaches that size.
    for (Attesa& a : m_attese) {
        a.codici.reserve(kAttesaMassima);
        a.giorni.reserve(kAttesaMassima);
    }
}

void cMemoriaLog::Aggiungi(const VoceLog& v) {
    if (v.Tipo != VoceLog::eTipo::Risposta) {
        return;
    }
    const auto nCodice = static_cast<std::size_t>(v.nCodice);
    // A negative code turns into a huge size_t and fails the size test, like any code that is too
    // high.
    if (nCodice >= m_quesiti.size() || m_eCodici[nCodice] == eCodice::FuoriBanca) {
        return;
    }
    // Answers come in runs of one day: the day's number changes with the date.
    if (v.Quando.nGiorno != m_ultimaData.nGiorno || v.Quando.nMese != m_ultimaData.nMese ||
        v.Quando.nAnno != m_ultimaData.nAnno) {
        // NumeroGiorno is worked out only when the date changes, so a run of answers on one day
        // reuses m_nUltimoGiorno.
        m_ultimaData = v.Quando;
        m_nUltimoGiorno = NumeroGiorno(v.Quando);
    }
    __builtin_prefetch(&m_quesiti[nCodice], 1);
    // When the ring is full, the oldest answer is registered before its slot is reused, so answers
    // reach Registra in log order.
    if (m_nArrivi == kAnticipo) {
        Registra(m_arrivi[m_nPrimoArrivo]);
        m_nPrimoArrivo = (m_nPrimoArrivo + 1) % kAnticipo;
        --m_nArrivi;
    }
    m_arrivi[(m_nPrimoArrivo + m_nArrivi) % kAnticipo] = {v.nCodice, m_nUltimoGiorno, v.bEsatta};
    ++m_nArrivi;
}

void cMemoriaLog::Registra(const Arrivo& a) {
    MemoriaQuesito& q = m_quesiti[static_cast<std::size_t>(a.nCodice)];
    if (q.nRisposte == 0) {
        q.Stato = PrimoStatoFsrs(m_modello, a.bEsatta);
        ++m_nVisti;
        m_nPrimeEsatte += a.bEsatta ? 1 : 0;
    } else {
        // A log date earlier than the previous answer counts as a gap of 0 days; nUltimoGiorno is
        // read here before the line below updates it.
        Rimanda(static_cast<std::size_t>(a.nCodice), std::max(0, a.nGiorno - q.nUltimoGiorno),
                a.bEsatta);
    }
    // max keeps the latest day even when the log goes back in time.
    q.nUltimoGiorno = std::max(q.nUltimoGiorno, a.nGiorno);
    ++q.nRisposte;
    q.nEsatte += a.bEsatta ? 1 : 0;
}

void cMemoriaLog::Rimanda(std::size_t nCodice, std::int32_t nGiorni, bool bEsatta) {
    // The question is already waiting in a batch. Applying every batch first lets its earlier
    // answer update the state this one starts from; otherwise both answers would start from the
    // same old state.
    if (m_eCodici[nCodice] == eCodice::InAttesa) {
        // Its previous answer first.
        ApplicaAttese();
    }
    // Index 0 is same day and wrong, 1 same day and right, 2 a later day and wrong, 3 a later day
    // and right; ApplicaAttese reads k % 2 and k < 2 back from it.
    Attesa& a = m_attese[(nGiorni == 0 ? 0 : 2) + (bEsatta ? 1 : 0)];
    a.codici.push_back(static_cast<std::int32_t>(nCodice));
    a.giorni.push_back(nGiorni);
    m_eCodici[nCodice] = eCodice::InAttesa;
    ++m_nInAttesa;
    if (a.codici.size() == kAttesaMassima) {
        ApplicaAttese();
    }
}

void cMemoriaLog::ApplicaAttese() {
    if (m_nInAttesa == 0) {
        return;
    }
    std::array<double, kAttesaMassima> D;
    std::array<double, kAttesaMassima> S;
    // The InAttesa flush in Rimanda keeps each code in at most one batch, so the order in which
    // the batches run does not change the results.
    for (std::size_t k = 0; k < m_attese.size(); ++k) {
        Attesa& a = m_attese[k];
        const std::size_t n = a.codici.size();
        for (std::size_t i = 0; i < n; ++i) {
            const StatoFsrs& stato = m_quesiti[static_cast<std::size_t>(a.codici[i])].Stato;
            D[i] = stato.D;
            S[i] = stato.S;
        }
        StatiFsrsInBlocco(m_modello, {D.data(), S.data(), a.giorni.data(), n, k % 2 == 1, k < 2});
        for (std::size_t i = 0; i < n; ++i) {
            const auto nCodice = static_cast<std::size_t>(a.codici[i]);
            m_quesiti[nCodice].Stato = {D[i], S[i]};
            m_eCodici[nCodice] = eCodice::InBanca;
        }
        a.codici.clear();
        a.giorni.clear();
    }
    m_nInAttesa = 0;
}

void cMemoriaLog::Completa() {
    for (; m_nArrivi > 0; --m_nArrivi) {
        Registra(m_arrivi[m_nPrimoArrivo]);
        m_nPrimoArrivo = (m_nPrimoArrivo + 1) % kAnticipo;
    }
    ApplicaAttese();
}

double cMemoriaLog::Ricordo(const MemoriaQuesito& q, std::int32_t nGiorno) const {
    if (!q.Visto()) {
        return 0.0;
    }
    // A day before the last answer counts as 0 days elapsed.
    return RicordoFsrs(m_modello, std::max(0, nGiorno - q.nUltimoGiorno), q.Stato.S);
}

double cMemoriaLog::QuotaPrimeEsatte() const noexcept {
    // Gives 0.5 when no question has been seen yet.
    return m_nVisti > 0 ? static_cast<double>(m_nPrimeEsatte) / static_cast<double>(m_nVisti) : 0.5;
}

EsitoLettura RipercorriLog(const std::filesystem::path& percorso, cMemoriaLog& memoria) {
    const EsitoLettura esito =
        LeggiLogAttivita(percorso, [&memoria](const VoceLog& v) { memoria.Aggiungi(v); });
    // Completa registers the answers still in the ring and applies the pending batches; the states
    // are complete only after it.
    memoria.Completa();
    return esito;
}
