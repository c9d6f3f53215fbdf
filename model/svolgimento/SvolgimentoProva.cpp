/*
 * Runs an exam rehearsal in which answers are stored on the shared questions and can be chosen,
 * changed or cleared freely, with the time of each change kept per place in m_stato.modifiche.
 * PassaSecondo is called from outside once per second and tells the caller when to save or hand
 * in. Consegna can succeed only once: it walks every question in order, builds the ordered result,
 * sends each registration to the statistics and scores the test with the exam's rule. After the
 * hand-in, moving and answering are refused.
 */
#include "SvolgimentoProva.h"

#include "SessioneTest.h"

#include <algorithm>
#include <utility>

cSvolgimentoProva::cSvolgimentoProva(QuesitiPtr quesiti, StatoProva stato, std::int32_t nRipresa,
                                     std::int32_t nRisposte)
    : m_quesiti(quesiti ? std::move(quesiti) : std::make_shared<cQuesiti>()),
      m_stato(std::move(stato)),
      m_nRisposte(std::clamp<std::int32_t>(nRisposte, 1, cQuesito::kMaxRisposte)) {
    // Sized to one change time per question, so the indices place-1 used by Scegli, Cancella and
    // Consegna always exist, whatever size the saved state had.
    m_stato.modifiche.resize(static_cast<std::size_t>(Totale()));
    if (Totale() > 0) {
        // The saved place is the one before the question to show: nRipresa 4 opens question 5, a
        // negative value opens the first, and a value past the end opens the last. An empty test
        // stays at 0.
        m_nPosizione = nRipresa < 0 ? 1 : std::clamp(nRipresa + 1, 1, Totale());
    }
}

QuesitoPtr cSvolgimentoProva::Corrente() const {
    if (m_nPosizione < 1 || m_nPosizione > Totale()) {
        return nullptr;
    }
    return m_quesiti->Item(m_nPosizione);
}

bool cSvolgimentoProva::VaiA(std::int32_t nPosizione) {
    if (m_bConsegnata || nPosizione < 1 || nPosizione > Totale()) {
        return false;
    }
    m_nPosizione = nPosizione;
    return true;
}

bool cSvolgimentoProva::Scegli(std::int32_t nRisposta, const DataOra& quando) {
    const QuesitoPtr q = m_bConsegnata ? nullptr : Corrente();
    // Choosing the answer already given changes nothing and returns false, so its change time is
    // left untouched.
    if (!q || nRisposta < 1 || nRisposta > m_nRisposte || q->RispostaData == nRisposta) {
        return false;
    }
    q->RispostaData = nRisposta;
    m_stato.modifiche[static_cast<std::size_t>(m_nPosizione - 1)] = quando;
    return true;
}

bool cSvolgimentoProva::Cancella(const DataOra& quando) {
    const QuesitoPtr q = m_bConsegnata ? nullptr : Corrente();
    if (!q || q->RispostaData == 0) {
        return false;
    }
    q->RispostaData = 0;
    m_stato.modifiche[static_cast<std::size_t>(m_nPosizione - 1)] = quando;
    return true;
}

std::int32_t cSvolgimentoProva::NumeroNonDate() const {
    return static_cast<std::int32_t>(
        std::count_if(m_quesiti->begin(), m_quesiti->end(),
                      [](const QuesitoPtr& q) { return q->RispostaData == 0; }));
}

std::vector<std::int32_t> cSvolgimentoProva::RisposteDate() const {
    std::vector<std::int32_t> risposte;
    risposte.reserve(static_cast<std::size_t>(Totale()));
    for (const QuesitoPtr& q : *m_quesiti) {
        risposte.push_back(q->RispostaData);
    }
    return risposte;
}

std::string cSvolgimentoProva::RigaRisposteDate() const {
    return "Risposte date: " + std::to_string(Totale() - NumeroNonDate()) + " su " +
           std::to_string(Totale());
}

std::string cSvolgimentoProva::DomandaConsegna() const {
    return "Consegnare la prova? Quesiti senza risposta: " + std::to_string(NumeroNonDate()) + '.';
}

cSvolgimentoProva::eTempo cSvolgimentoProva::PassaSecondo() {
    if (m_bConsegnata) {
        return eTempo::Nulla;
    }
    ++m_stato.nSecondiUsati;
    // A limit of -1 is never decremented, so a test without a limit never reaches 0 and never
    // expires. Once 0 is reached, each later call reports Scaduto again until the exam is handed
    // in.
    if (m_stato.nSecondiResidui > 0) {
        --m_stato.nSecondiResidui;
    }
    if (m_stato.nSecondiResidui == 0) {
        return eTempo::Scaduto;
    }
    // With 25 seconds used, the calls at 10 and 20 ask for a save.
    return m_stato.nSecondiUsati % 10 == 0 ? eTempo::DaConservare : eTempo::Nulla;
}

std::optional<ConsegnaProva> cSvolgimentoProva::Consegna(const DataOra& quando, bool bTempoScaduto,
                                                         const AccessoStatistiche& statistiche) {
    if (m_bConsegnata) {
        return std::nullopt;
    }
    // The exam is marked as handed in before anything else, so a second call, whether from the
    // button or from the expired time, returns nothing and records nothing twice.
    m_bConsegnata = true;
    ConsegnaProva c;
    c.bTempoScaduto = bTempoScaduto;

    std::vector<QuesitoConsegnato> consegnati;
    std::vector<RispostaProva> risposte;
    std::vector<std::pair<std::string, RispostaProva>> perArgomento;
    std::vector<std::int32_t> giuste;
    for (std::int32_t i = 1; i <= Totale(); ++i) {
        const QuesitoPtr q = m_quesiti->Item(i);
        const RispostaProva r{q->RispostaData, q->RispostaCorretta};
        consegnati.push_back({q->Codice, q->RispostaData, q->RispostaCorretta,
                              m_stato.modifiche[static_cast<std::size_t>(i - 1)]});
        risposte.push_back(r);
        perArgomento.emplace_back(q->Argomento() ? q->Argomento()->Descrizione : std::string(), r);
        // An unanswered question has nData 0, so unless its correct answer is also 0 it joins the
        // wrong ones. Example: with five questions where 2 and 4 are wrong, ordineRisultato ends
        // as 2, 4, 1, 3, 5.
        if (r.nData != r.nCorretta) {
            c.ordineRisultato.push_back(i);
            c.codiciDaRipetere.push_back(q->Codice);
        } else {
            giuste.push_back(i);
        }
    }
    c.ordineRisultato.insert(c.ordineRisultato.end(), giuste.begin(), giuste.end());

    for (const RegistrazioneConsegna& r : RegistrazioniConsegna(consegnati, quando)) {
        if (statistiche.fnAggiorna) {
            statistiche.fnAggiorna(r.nCodice,
                                   [&r](cRecordSpec& record) { ApplicaConsegna(r, record); });
        }
        // Registrations with an empty log line still update the record but add no line.
        if (!r.sRigaLog.empty()) {
            c.righeLog.push_back(r.sRigaLog);
        }
    }
    c.riga.data = quando;
    c.riga.regola = m_stato.regola;
    c.riga.esito = CalcolaPunteggio(m_stato.regola, risposte);
    c.riga.nSecondi = m_stato.nSecondiUsati;
    c.argomenti = EsitoPerArgomento(perArgomento);
    return c;
}

std::string cSvolgimentoProva::Sessione(std::string_view sRigaImpostazioni) const {
    return TestoSessione(*m_quesiti, sRigaImpostazioni, m_nPosizione) + RigheStatoProva(m_stato);
}

std::vector<std::string> TestoEsitoProva(const RigaProva& riga, bool bTempoScaduto) {
    const EsitoProva& e = riga.esito;
    const RegolaPunteggio& r = riga.regola;
    // Each part reads as count, points per answer and their product, with the product computed in
    // 64 bits so a large count times the points cannot overflow.
    const auto Parte = [](std::int32_t nQuanti, std::int32_t nPunti) {
        return std::to_string(nQuanti) + " \xD7 " + FormattaCentesimi(nPunti) + " = " +
               FormattaCentesimi(std::int64_t{nQuanti} * nPunti);
    };
    std::vector<std::string> righe;
    if (bTempoScaduto) {
        righe.emplace_back("Tempo scaduto: la prova \xE8 stata consegnata.");
    }
    righe.push_back("Punteggio: " + FormattaCentesimi(e.nPunteggio) + " su " +
                    FormattaCentesimi(e.nMassimo));
    righe.push_back("Esatte: " + Parte(e.nEsatte, r.nEsatta) + "; errate: " +
                    Parte(e.nErrate, r.nErrata) + "; non date: " + Parte(e.nNonDate, r.nNonData));
    // The pass line needs both a verdict and a pass mark, so a rule without a threshold prints
    // none.
    if (e.bSuperata && r.nSoglia) {
        righe.push_back(std::string(*e.bSuperata ? "Prova superata" : "Prova non superata") +
                        " (soglia: " + FormattaCentesimi(*r.nSoglia) + ')');
    }
    righe.push_back("Tempo impiegato: " + TestoTempo(riga.nSecondi));
    return righe;
}
