/*
 * Replays an answer log into one FSRS state per question code. Aggiungi keeps only answers to bank
 * codes and queues them in a ring of kAnticipo slots, after prefetching the question's record.
 * Registra applies a first answer at once; Rimanda sets later answers aside in four batches, by
 * same day or later and by right or wrong. ApplicaAttese runs those batches together through
 * StatiFsrsInBlocchi. Completa must follow the last Aggiungi, before any state is read, to drain
 * both the ring and the batches.
 */
#include "MemoriaLog.h"

#include "FsrsInBlocco.h"
#include "cDocumento.h"

#include <algorithm>

cMemoriaLog::cMemoriaLog(const cDocumento& banca, const ParametriFsrs& parametri)
    : m_modello(parametri) {
    for (const QuesitoPtr& q : *banca.Quesiti()) {
        // Codes below 1 and questions without a topic are skipped and never become InBanca.
        if (q->Codice < 1 || !q->Argomento()) {
            continue;
        }
        const auto nCodice = static_cast<std::size_t>(q->Codice);
        // The vectors grow to the largest code, and gaps stay FuoriBanca: codes 3 and 7 give size
        // 8 with only those two InBanca.
        if (m_quesiti.size() <= nCodice) {
            m_quesiti.resize(nCodice + 1);
            m_eCodici.resize(nCodice + 1, eCodice::FuoriBanca);
        }
        m_eCodici[nCodice] = eCodice::InBanca;
    }
}

void cMemoriaLog::Aggiungi(const VoceLog& v) {
    if (v.Tipo != VoceLog::eTipo::Risposta) {
        return;
    }
    const auto nCodice = static_cast<std::size_t>(v.nCodice);
    if (nCodice >= m_quesiti.size() || m_eCodici[nCodice] == eCodice::FuoriBanca) {
        return;
    }
    // Answers come in runs of one day: the day's number changes with the date.
    if (v.Quando.nGiorno != m_ultimaData.nGiorno || v.Quando.nMese != m_ultimaData.nMese ||
        v.Quando.nAnno != m_ultimaData.nAnno) {
        m_ultimaData = v.Quando;
        m_nUltimoGiorno = NumeroGiorno(v.Quando);
    }
    __builtin_prefetch(&m_quesiti[nCodice], 1);
    // With the ring full, the oldest arrival is registered and its slot freed. Each answer is thus
    // registered kAnticipo arrivals after its prefetch.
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
    // A first answer sets the initial state and counts toward the questions seen and the share of
    // first answers that were right.
    if (q.nRisposte == 0) {
        q.Stato = PrimoStatoFsrs(m_modello, a.bEsatta);
        q.nPrimoGiorno = a.nGiorno;
        ++m_nVisti;
        m_nPrimeEsatte += a.bEsatta ? 1 : 0;
    } else {
        // The gap is clamped at 0, so an answer dated before the previous one counts as same-day.
        // The max below keeps nUltimoGiorno from going back.
        Rimanda(static_cast<std::size_t>(a.nCodice), std::max(0, a.nGiorno - q.nUltimoGiorno),
                a.bEsatta);
    }
    q.nUltimoGiorno = std::max(q.nUltimoGiorno, a.nGiorno);
    ++q.nRisposte;
    q.nEsatte += a.bEsatta ? 1 : 0;
    q.bUltimaEsatta = a.bEsatta;
}

void cMemoriaLog::Rimanda(std::size_t nCodice, std::int32_t nGiorni, bool bEsatta) {
    // A question holds at most one pending answer, because its D and S are read only when the
    // batches run. A second one flushes all batches first, so it starts from the updated state.
    if (m_eCodici[nCodice] == eCodice::InAttesa) {
        // Its previous answer first.
        ApplicaAttese();
    }
    // Batch 0 holds same-day wrong answers, 1 same-day right, 2 later wrong and 3 later right.
    // This matches k % 2 == 1 for right and k < 2 for same-day when the blocks are built.
    Attesa& a = m_attese[(nGiorni == 0 ? 0 : 2) + (bEsatta ? 1 : 0)];
    a.codici[a.n] = static_cast<std::int32_t>(nCodice);
    a.giorni[a.n] = nGiorni;
    ++a.n;
    m_eCodici[nCodice] = eCodice::InAttesa;
    ++m_nInAttesa;
    // A full batch is run at once, so a.n never goes past kAttesaMassima.
    if (a.n == kAttesaMassima) {
        ApplicaAttese();
    }
}

void cMemoriaLog::ApplicaAttese() {
    if (m_nInAttesa == 0) {
        return;
    }
    std::array<BloccoFsrs, 4> blocchi;
    for (std::size_t k = 0; k < blocchi.size(); ++k) {
        Attesa& a = m_attese[k];
        for (std::size_t i = 0; i < a.n; ++i) {
            // States are copied in just before running, so each one includes every answer applied
            // so far.
            const StatoFsrs& stato = m_quesiti[static_cast<std::size_t>(a.codici[i])].Stato;
            a.D[i] = stato.D;
            a.S[i] = stato.S;
        }
        blocchi[k] = {a.D.data(), a.S.data(), a.giorni.data(), a.n, k % 2 == 1, k < 2};
    }
    StatiFsrsInBlocchi(m_modello, blocchi);
    for (Attesa& a : m_attese) {
        for (std::size_t i = 0; i < a.n; ++i) {
            const auto nCodice = static_cast<std::size_t>(a.codici[i]);
            m_quesiti[nCodice].Stato = {a.D[i], a.S[i]};
            m_eCodici[nCodice] = eCodice::InBanca;
        }
        a.n = 0;
    }
    m_nInAttesa = 0;
}

void cMemoriaLog::Completa() {
    // Drains the ring in arrival order, then runs whatever batches remain.
    for (; m_nArrivi > 0; --m_nArrivi) {
        Registra(m_arrivi[m_nPrimoArrivo]);
        m_nPrimoArrivo = (m_nPrimoArrivo + 1) % kAnticipo;
    }
    ApplicaAttese();
}

// A question never answered has recall 0. A day before the last answer counts as 0 days.
double cMemoriaLog::Ricordo(const MemoriaQuesito& q, std::int32_t nGiorno) const {
    if (!q.Visto()) {
        return 0.0;
    }
    return RicordoFsrs(m_modello, std::max(0, nGiorno - q.nUltimoGiorno), q.Stato.S);
}

double cMemoriaLog::QuotaPrimeEsatte() const noexcept {
    // 0.5 when no question has been answered.
    return m_nVisti > 0 ? static_cast<double>(m_nPrimeEsatte) / static_cast<double>(m_nVisti) : 0.5;
}

EsitoLettura RipercorriLogDaTesto(std::string_view sLog, cMemoriaLog& memoria) {
    const EsitoLettura esito =
        LeggiLogAttivitaDaTesto(sLog, [&memoria](const VoceLog& v) { memoria.Aggiungi(v); });
    // Without this, the last answers still queued would not count.
    memoria.Completa();
    return esito;
}
