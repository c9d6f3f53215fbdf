/*
 * Runs a training quiz over a shared list of questions, one question at a time, and builds the
 * texts its screens show. Prossimo and Riprendi move the 1-based place to the next question whose
 * RispostaData is 0, and after the last one they wrap to the earliest unanswered one. Mostra then
 * records the view through the AccessoStatistiche callbacks and keeps the record as it was before
 * the view. Rispondi stores the answer on the question itself, so later scans skip it, and it
 * updates the score and the record. m_nSuperati, m_nEsatte and m_bFinito are shared by the
 * navigation and by the score texts.
 */
#include "Svolgimento.h"

#include "ErroreModello.h"

#include <algorithm>
#include <cstdio>

AccessoStatistiche AccessoSemplice(cStatistiche* p) {
    AccessoStatistiche a;
    // Reads are guarded: when there is no statistics object, when it is not initialised, or when
    // ReadRecord throws ErroreModello, the caller gets nothing instead of an exception.
    a.fnLeggi = [p](std::int32_t nCodice) -> std::optional<cRecordSpec> {
        if (!p || !p->Initialized()) {
            return std::nullopt;
        }
        try {
            return p->ReadRecord(nCodice);
        } catch (const ErroreModello&) {
            return std::nullopt;
        }
    };
    a.fnAggiorna =
        [p](std::int32_t nCodice,
            const std::function<void(cRecordSpec&)>& fnCambia) -> std::optional<cRecordSpec> {
        if (!p || !p->Initialized()) {
            return std::nullopt;
        }
        std::optional<cRecordSpec> letto;
        try {
            // letto is copied before fnCambia runs, so the value returned is the record as it was
            // before the change; Mostra relies on this to keep the figures from before the view.
            p->AggiornaRecord(nCodice, [&](cRecordSpec& r) {
                letto = r;
                fnCambia(r);
            });
        } catch (const ErroreModello&) {
            return std::nullopt;
        }
        return letto;
    };
    return a;
}

cSvolgimento::cSvolgimento(QuesitiPtr quesiti, AccessoStatistiche statistiche)
    : m_quesiti(quesiti ? std::move(quesiti) : std::make_shared<cQuesiti>()),
      m_statistiche(std::move(statistiche)) {}

bool cSvolgimento::Riprendi(std::int32_t nRipresa, std::int32_t nRipresaEsatte) {
    if (m_bFinito) {
        return false;
    }
    // The saved place is clamped to 0..Totale, and Prossimo then starts from the place after it.
    // For example, nRipresa 4 first tries question 5, and a value of Totale or more goes straight
    // to the wrap-around.
    m_nPosizione = std::clamp(nRipresa, 0, Totale());
    m_nEsatte = nRipresaEsatte;
    return Prossimo(false);
}

bool cSvolgimento::Prossimo(bool bContaVisualizzazione) {
    if (m_bFinito) {
        return false;
    }
    const std::int32_t nTotale = Totale();
    for (;;) {
        // Past the last question, the search for an unanswered one restarts from the beginning,
        // and the test ends when none is left. Example: with 10 questions and only question 3
        // unanswered, itLibero is at index 2, m_nPosizione becomes 2 and the increment below lands
        // on 3.
        if (m_nPosizione >= nTotale) {
            const auto itLibero =
                std::find_if(m_quesiti->begin(), m_quesiti->end(),
                             [](const QuesitoPtr& q) { return q->RispostaData == 0; });
            if (itLibero == m_quesiti->end()) {
                m_bFinito = true;
                return false;
            }
            // Reaching the end means all Totale questions have been passed once, so the score's
            // denominator becomes Totale.
            AggiornaSuperati(nTotale + 1);
            m_nPosizione = static_cast<std::int32_t>(itLibero - m_quesiti->begin());
        }
        ++m_nPosizione;
        if (m_quesiti->Item(m_nPosizione)->RispostaData == 0) {
            Mostra(m_nPosizione, bContaVisualizzazione);
            return true;
        }
    }
}

void cSvolgimento::Mostra(std::int32_t nPosizione, bool bContaVisualizzazione) {
    const QuesitoPtr q = m_quesiti->Item(nPosizione);
    std::optional<cRecordSpec> r;
    // When the view is counted, the update returns the record as it was before the increment. A
    // read is the fallback when counting was not asked for or the update gave nothing, and an
    // empty record is used when both fail.
    if (bContaVisualizzazione && m_statistiche.fnAggiorna) {
        r = m_statistiche.fnAggiorna(q->Codice, [](cRecordSpec& c) { ++c.nVisualizzate; });
    }
    if (!r && m_statistiche.fnLeggi) {
        r = m_statistiche.fnLeggi(q->Codice);
    }
    m_recordMostrato = r.value_or(cRecordSpec{});
    // Every question before the one shown counts as passed: showing place 5 raises m_nSuperati to
    // at least 4, and it never drops when put-off questions come back.
    AggiornaSuperati(nPosizione);
}

void cSvolgimento::AggiornaSuperati(std::int32_t nPosizione) noexcept {
    m_nSuperati = std::max(m_nSuperati, nPosizione - 1);
}

QuesitoPtr cSvolgimento::Corrente() const {
    if (m_nPosizione < 1 || m_nPosizione > Totale()) {
        return nullptr;
    }
    return m_quesiti->Item(m_nPosizione);
}

std::optional<EsitoRisposta> cSvolgimento::Rispondi(std::int32_t nRisposta, const DataOra& quando) {
    const QuesitoPtr q = m_bFinito ? nullptr : Corrente();
    // Rejects the answer when the test is over, nothing is on screen, the question already has an
    // answer or nRisposta is outside 1..kMaxRisposte, so only the first answer to a question
    // counts.
    if (!q || q->RispostaData != 0 || nRisposta < 1 || nRisposta > cQuesito::kMaxRisposte) {
        return std::nullopt;
    }
    q->RispostaData = nRisposta;
    EsitoRisposta esito;
    esito.bEsatta = q->RispostaData == q->RispostaCorretta;
    esito.nCorretta = q->RispostaCorretta;
    // The log line is "DOM:" followed by the time, the question's code, and 1 for right or 0 for
    // wrong, separated by '|'.
    esito.sRigaLog = "DOM:" + FormattaDataOra(quando) + '|' + std::to_string(q->Codice) + '|' +
                     (esito.bEsatta ? '1' : '0');
    if (esito.bEsatta) {
        ++m_nEsatte;
    }
    if (m_statistiche.fnAggiorna) {
        m_statistiche.fnAggiorna(q->Codice, [bEsatta = esito.bEsatta](cRecordSpec& r) {
            if (bEsatta) {
                ++r.nEsatte;
            } else {
                // A wrong answer sets bnUltimoEsito to 2, the value CambiaErrata toggles; a right
                // answer leaves it as it is.
                r.bnUltimoEsito = 2;
                ++r.nSbagliate;
            }
        });
    }
    return esito;
}

void cSvolgimento::CambiaErrata() {
    const QuesitoPtr q = m_bFinito ? nullptr : Corrente();
    if (!q || !m_statistiche.fnAggiorna) {
        return;
    }
    m_statistiche.fnAggiorna(
        q->Codice, [](cRecordSpec& r) { r.bnUltimoEsito = r.bnUltimoEsito == 2 ? 1 : 2; });
}

std::optional<cRecordSpec> cSvolgimento::RecordAttuale() const {
    const QuesitoPtr q = Corrente();
    if (!q || !m_statistiche.fnLeggi) {
        return std::nullopt;
    }
    return m_statistiche.fnLeggi(q->Codice);
}

std::string cSvolgimento::Intestazione() const {
    // Corrente is null before the first question, and IntestazioneQuesito then prints code 0.
    return IntestazioneQuesito(m_nPosizione, Totale(), Corrente().get());
}

std::string IntestazioneQuesito(std::int32_t nPosizione, std::int32_t nTotale, const cQuesito* q) {
    return "Quesito n." + std::to_string(nPosizione) + " su " + std::to_string(nTotale) +
           " totali - (codice " + std::to_string(q ? q->IDGazzetta : 0) + ')';
}

std::string cSvolgimento::RigaPunteggio() const {
    std::string s =
        "Risposte esatte: " + std::to_string(m_nEsatte) + " su " + std::to_string(m_nSuperati);
    if (m_nSuperati > 0) {
        s +=
            "  (" + std::to_string(static_cast<std::int64_t>(m_nEsatte) * 100 / m_nSuperati) + "%)";
    }
    return s;
}

std::int32_t cSvolgimento::PercentoEsatte() const noexcept {
    const std::int32_t nTotale = Totale();
    // Unlike RigaPunteggio, this share is of all the questions: 7 right of 10 gives 70.
    return nTotale > 0
               ? static_cast<std::int32_t>(static_cast<std::int64_t>(m_nEsatte) * 100 / nTotale)
               : 0;
}

std::string cSvolgimento::TestoRisultato() const {
    return "  TEST COMPLETATO!\r\n\r\nSono stati indovinati " + std::to_string(m_nEsatte) +
           " quesiti, pari al " + std::to_string(PercentoEsatte()) + "% delle " +
           std::to_string(Totale()) + " domande totali.";
}

std::int32_t cSvolgimento::SenzaRisposta() const {
    return static_cast<std::int32_t>(
        std::count_if(m_quesiti->begin(), m_quesiti->end(),
                      [](const QuesitoPtr& q) { return q->RispostaData == 0; }));
}

std::string cSvolgimento::DomandaTermina() const {
    return "Terminare il test? Quesiti senza risposta: " + std::to_string(SenzaRisposta()) + '.';
}

std::string cSvolgimento::TestoTerminato() const {
    const std::int32_t nSenzaRisposta = SenzaRisposta();
    const std::int64_t nDate = Totale() - nSenzaRisposta;
    // The share here is of the answers given: 10 questions with 2 unanswered and 6 right give 600
    // / 8 = 75%.
    const std::int64_t nPercento = nDate > 0 ? std::int64_t{m_nEsatte} * 100 / nDate : 0;
    return "  TEST TERMINATO!\r\n\r\nSono stati indovinati " + std::to_string(m_nEsatte) +
           " quesiti, pari al " + std::to_string(nPercento) + "% delle " + std::to_string(nDate) +
           " risposte date; quesiti senza risposta: " + std::to_string(nSenzaRisposta) + '.';
}

char LetteraRisposta(std::int32_t n) noexcept {
    // Maps 1 to 'A' and 5 to 'E'; any other n gives the character at that offset from 'A'.
    return static_cast<char>('A' + (n - 1));
}

std::string TestoEsito(bool bEsatta, std::int32_t nCorretta) {
    if (bEsatta) {
        return "Risposta esatta!";
    }
    return std::string("Risposta errata! La risposta corretta \xE8 la '") +
           LetteraRisposta(nCorretta) + '\'';
}

std::string TestoRispostaCorretta(std::int32_t nCorretta) {
    return std::string("La risposta corretta per questa domanda \xE8 la '") +
           LetteraRisposta(nCorretta) + "'.";
}

std::string AvvisoQuesitoAnnullato(std::int32_t nCorretta) {
    return std::string(
               "Il quesito attualmente visualizzato \xE8 stato ufficialmente annullato.\r\n"
               "Esso NON verr\xE0 proposto in sede d'esame, e quindi NON \xE8 necessario "
               "memorizzarlo.\r\n\r\nIn questo test la risposta esatta \xE8 la lettera  --") +
           LetteraRisposta(nCorretta) + "--";
}

std::string TestoDifficolta(std::int32_t nDifficolta) {
    switch (nDifficolta) {
    case 1:
        return "facile";
    case 2:
        return "media";
    case 3:
        return "difficile";
    default:
        return {};
    }
}

std::string TestoTempo(std::int64_t nSecondi) {
    // Negative counts show as zero. For example, 3725 seconds gives 3725/3600 = 1, 3725/60%60 = 2
    // and 3725%60 = 5, so "01:02:05". Hours are not wrapped, so 100 hours or more print with extra
    // digits.
    nSecondi = std::max<std::int64_t>(nSecondi, 0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(nSecondi / 3600),
                  static_cast<long long>(nSecondi / 60 % 60),
                  static_cast<long long>(nSecondi % 60));
    return buf;
}
