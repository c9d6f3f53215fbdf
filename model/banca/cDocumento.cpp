/*
 * Loads a question bank from tagged text lines into topic and question lists, and writes it back
 * as text. Caricatore carries the parsing state from line to line: a running question counter and
 * the question that later QD, NO and R lines attach to. A question's topic number is looked up
 * when its QI line is read, so "AM:" lines must come before the questions that use them. Clear
 * swaps in new lists, so list pointers taken earlier keep the old ones.
 */
#include "cDocumento.h"

#include "FineRiga.h"
#include "Numeri.h"

// The references bind to the lists present now, which is why LoadFromBytes calls Clear before
// building the loader; the other way round, lines would go into the discarded lists.
cDocumento::Caricatore::Caricatore(cDocumento& doc)
    : m_doc(doc), m_argomenti(*doc.Argomenti()), m_quesiti(*doc.Quesiti()) {}

void cDocumento::Caricatore::Riga(std::string_view sRiga) {
    // Blank lines, short lines and lines without a colon after a two-character tag are skipped.
    if (sRiga.size() < 3 || sRiga[2] != ':') {
        return;
    }
    const std::string_view sValore = sRiga.substr(3);
    const char c0 = sRiga[0];
    const char c1 = sRiga[1];
    // "R1:" to "R5:" go to answer slot 1 to 5; answer, "QD:" and "NO:" lines seen before the first
    // "QI:" are dropped.
    if (c0 == 'R' && c1 >= '1' && c1 <= '5') {
        if (m_pCorrente != nullptr) {
            m_pCorrente->SetRisposta(c1 - '0', std::string(sValore));
        }
    } else if (c0 == 'Q' && c1 == 'D') {
        if (m_pCorrente != nullptr) {
            m_pCorrente->Descrizione.assign(sValore);
        }
    } else if (c0 == 'Q' && c1 == 'I') {
        NuovoQuesito(sValore);
    } else if (c0 == 'N' && c1 == 'O') {
        if (m_pCorrente != nullptr) {
            m_pCorrente->Note.assign(sValore);
        }
    } else if (c0 == 'A' && c1 == 'M') {
        m_argomenti.Add(sValore);
    } else if (c0 == 'N' && c1 == 'R') {
        std::int32_t n = 0;
        // Banks have one to five answers; any other count is ignored.
        if (LeggiIntero(sValore, n) && n >= 1 && n <= cQuesito::kMaxRisposte) {
            m_doc.SetNumRisposte(n);
        }
    }
}

void cDocumento::Caricatore::NuovoQuesito(std::string_view sValore) {
    // Codice is the load order from 1, not the official number, which comes from field 0.
    const QuesitoPtr q = m_quesiti.Add(++m_nContatore);
    m_pCorrente = q.get();
    std::int32_t n = 0;
    // Example: "QI:1203,2,3,1" gives official number 1203, topic 2, difficulty 3 and correct
    // answer 1; a missing or unreadable field keeps its default, and an unknown topic number gives
    // no topic.
    if (const auto f = CampoSeparato(sValore, 0); f && LeggiIntero(*f, n)) {
        q->IDGazzetta = n;
    }
    if (const auto f = CampoSeparato(sValore, 1); f && LeggiIntero(*f, n)) {
        q->SetArgomento(m_argomenti.SafeItem(n));
    }
    if (const auto f = CampoSeparato(sValore, 2); f && LeggiIntero(*f, n)) {
        q->Difficolta = n;
    }
    if (const auto f = CampoSeparato(sValore, 3); f && LeggiIntero(*f, n)) {
        q->RispostaCorretta = n;
    }
}

cDocumento::cDocumento() {
    Clear();
}

void cDocumento::SetNumRisposte(std::int32_t n) {
    m_nNumRisposte = n;
    m_quesiti->SetRispostePerQuesito(n);
}

void cDocumento::Clear() {
    m_argomenti = std::make_shared<cArgomenti>();
    m_quesiti = std::make_shared<cQuesiti>();
    SetNumRisposte(4);
}

// Both outputs stay 0 when no question has the topic. After a match, the first question of another
// topic ends the scan, so a topic split into two runs reports only the first run.
void cDocumento::GetRangePerArgomento(const ArgomentoPtr& oArgomento, std::int32_t& nPrimoID,
                                      std::int32_t& nUltimoID) const {
    nPrimoID = 0;
    nUltimoID = 0;
    for (const auto& q : *m_quesiti) {
        if (q->Argomento() == oArgomento) {
            if (nPrimoID == 0) {
                nPrimoID = q->IDGazzetta;
            }
            nUltimoID = q->IDGazzetta;
        } else if (nPrimoID > 0) {
            break;
        }
    }
}

// Lines before the first topic are passed over with true; the first non-"AM:" line after a topic
// returns false.
bool cDocumento::RigaElencoArgomenti(std::string_view sRiga) {
    if (sRiga.starts_with("AM:")) {
        m_argomenti->Add(sRiga.substr(3));
        return true;
    }
    return m_argomenti->Count() == 0;
}

void cDocumento::LoadArgomentiFromBytes(std::string_view sTesto) {
    // Only the topics are reset; the questions and the answer count stay as they were.
    m_argomenti->Clear();
    PerOgniRiga(sTesto, [this](std::string_view sRiga) { return RigaElencoArgomenti(sRiga); });
}

void cDocumento::LoadFromBytes(std::string_view sTesto) {
    Clear();
    Caricatore caricatore(*this);
    PerOgniRiga(sTesto, [&caricatore](std::string_view sRiga) {
        caricatore.Riga(sRiga);
        return true;
    });
}

// Each line ends with CR LF. "NR:" is written only for counts other than four, the count a load
// starts from.
std::string cDocumento::TestoBanca() const {
    std::string sOut;
    auto riga = [&sOut](std::string_view sEtichetta, std::string_view sValore) {
        sOut.append(sEtichetta);
        sOut.append(sValore);
        sOut.append("\r\n");
    };
    for (const auto& a : *m_argomenti) {
        riga("AM:", a->Descrizione);
    }
    if (m_nNumRisposte != 4) {
        riga("NR:", Decimale(m_nNumRisposte));
    }
    // Four answer lines, five for a five-answer bank.
    const std::int32_t nRisposte = m_nNumRisposte == 5 ? 5 : 4;
    static const char* const kEtichette[] = {"R1:", "R2:", "R3:", "R4:", "R5:"};
    for (const auto& q : *m_quesiti) {
        if (!q->Argomento()) {
            // A question without topic discards everything built so far, not just its own lines.
            return {};
        }
        riga("QI:", Decimale(q->IDGazzetta) + "," + Decimale(q->Argomento()->Codice) + "," +
                        Decimale(q->Difficolta) + "," + Decimale(q->RispostaCorretta));
        riga("QD:", q->Descrizione);
        if (!q->Note.empty()) {
            riga("NO:", q->Note);
        }
        for (std::int32_t k = 1; k <= nRisposte; ++k) {
            riga(kEtichette[k - 1], q->Risposta(k));
        }
    }
    return sOut;
}
