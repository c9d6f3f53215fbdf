#include "MemoriaLog.h"

#include "cDocumento.h"

#include <algorithm>

cMemoriaLog::cMemoriaLog(const cDocumento& banca, const ParametriFsrs& parametri)
    : m_modello(parametri) {
    for (const QuesitoPtr& q : *banca.Quesiti()) {
        if (q->Codice < 1 || !q->Argomento()) {
            continue;
        }
        const auto nCodice = static_cast<std::size_t>(q->Codice);
        if (m_quesiti.size() <= nCodice) {
            m_quesiti.resize(nCodice + 1);
            m_bInBanca.resize(nCodice + 1);
        }
        m_bInBanca[nCodice] = true;
    }
}

void cMemoriaLog::Aggiungi(const VoceLog& v) {
    if (v.Tipo != VoceLog::eTipo::Risposta) {
        return;
    }
    const auto nCodice = static_cast<std::size_t>(v.nCodice);
    if (nCodice >= m_quesiti.size() || !m_bInBanca[nCodice]) {
        return;
    }
    // Answers come in runs of one day: the day's number changes with the date.
    if (v.Quando.nGiorno != m_ultimaData.nGiorno || v.Quando.nMese != m_ultimaData.nMese ||
        v.Quando.nAnno != m_ultimaData.nAnno) {
        m_ultimaData = v.Quando;
        m_nUltimoGiorno = NumeroGiorno(v.Quando);
    }
    MemoriaQuesito& q = m_quesiti[nCodice];
    if (q.nRisposte == 0) {
        q.Stato = PrimoStatoFsrs(m_modello, v.bEsatta);
        ++m_nVisti;
        m_nPrimeEsatte += v.bEsatta ? 1 : 0;
    } else {
        const std::int32_t nGiorni = std::max(0, m_nUltimoGiorno - q.nUltimoGiorno);
        q.Stato = StatoFsrsDopo(m_modello, q.Stato, nGiorni, v.bEsatta);
    }
    q.nUltimoGiorno = std::max(q.nUltimoGiorno, m_nUltimoGiorno);
    ++q.nRisposte;
    q.nEsatte += v.bEsatta ? 1 : 0;
}

double cMemoriaLog::Ricordo(const MemoriaQuesito& q, std::int32_t nGiorno) const {
    if (!q.Visto()) {
        return 0.0;
    }
    return RicordoFsrs(m_modello, std::max(0, nGiorno - q.nUltimoGiorno), q.Stato.S);
}

double cMemoriaLog::QuotaPrimeEsatte() const noexcept {
    return m_nVisti > 0 ? static_cast<double>(m_nPrimeEsatte) / static_cast<double>(m_nVisti) : 0.5;
}

EsitoLettura RipercorriLog(const std::filesystem::path& percorso, cMemoriaLog& memoria) {
    return LeggiLogAttivita(percorso, [&memoria](const VoceLog& v) { memoria.Aggiungi(v); });
}
