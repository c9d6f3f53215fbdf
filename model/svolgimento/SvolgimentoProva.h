#pragma once
// The exam rehearsal's run ("Prova d'esame"), as both editions show it: an
// answer is chosen, changed or cleared with no verdict; the questions are
// reached freely; the time limit is counted down; the hand-in, asked for or
// forced by the time, scores the test and says what the statistics, the log
// and the file of handed-in exams get. Nothing is counted before the hand-in.
// Texts are Windows-1252 bytes.
#include "DataOra.h"
#include "FileProve.h"
#include "ProvaEsame.h"
#include "Svolgimento.h"
#include "cQuesiti.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ConsegnaProva {
    RigaProva riga; // the row of "<bank>.prove"
    bool bTempoScaduto = false;
    // The log's lines of the answered questions, in the test's order, without
    // line end.
    std::vector<std::string> righeLog;
    // Right, wrong and unanswered per topic (names as in the bank).
    std::vector<EsitoArgomento> argomenti;
    // The places (1-based) of every question in the order the result lists
    // them: wrong and unanswered first, each part in the test's order.
    std::vector<std::int32_t> ordineRisultato;
    // The codes "Ripeti gli errori" takes: the wrong and unanswered questions.
    std::vector<std::int32_t> codiciDaRipetere;
};

class cSvolgimentoProva {
public:
    // The test's questions with their answers (a resumed exam's as saved),
    // the exam's state (its changes one per question; made so when they are
    // not) and the place to start from, as RiprendiSessione gives it (-1:
    // the first question). nRisposte is the answers a question of the bank
    // has (4 or 5).
    cSvolgimentoProva(QuesitiPtr quesiti, StatoProva stato, std::int32_t nRipresa = -1,
                      std::int32_t nRisposte = cQuesito::kMaxRisposte);

    std::int32_t Totale() const noexcept { return m_quesiti->Count(); }
    // The place of the question on screen, 1-based (0 for a test with none).
    std::int32_t Posizione() const noexcept { return m_nPosizione; }
    QuesitoPtr Corrente() const;
    const QuesitiPtr& Quesiti() const noexcept { return m_quesiti; }
    const StatoProva& Stato() const noexcept { return m_stato; }
    std::int32_t NumeroRisposte() const noexcept { return m_nRisposte; }

    // Moving: false when there is no such question or the exam is handed in.
    bool VaiA(std::int32_t nPosizione);
    bool Precedente() { return VaiA(m_nPosizione - 1); }
    bool Successivo() { return VaiA(m_nPosizione + 1); }

    // The answer nRisposta (1 to the bank's answers) to the question on
    // screen, replacing any other; false when nothing changed.
    bool Scegli(std::int32_t nRisposta, const DataOra& quando);
    // Clears the answer on screen; false when it had none.
    bool Cancella(const DataOra& quando);

    std::int32_t NumeroNonDate() const;
    // The answer given to each question, in the test's order (0 = none): the
    // summary ("Riepilogo").
    std::vector<std::int32_t> RisposteDate() const;
    // "Risposte date: X su N".
    std::string RigaRisposteDate() const;
    // "Consegnare la prova? Quesiti senza risposta: N."
    std::string DomandaConsegna() const;

    // The time: -1 left when there is no limit.
    std::int32_t SecondiResidui() const noexcept { return m_stato.nSecondiResidui; }
    std::int32_t SecondiUsati() const noexcept { return m_stato.nSecondiUsati; }
    enum class eTempo {
        Nulla,
        DaConservare, // keep the running exam now (every ten seconds)
        Scaduto       // hand the exam in now, with no question
    };
    // One second has passed.
    eTempo PassaSecondo();

    // Scores the test and records it once: every question's record through
    // statistiche (its view, and its answer as training counts one), the log
    // lines and the row to add. Nothing after the first hand-in.
    std::optional<ConsegnaProva> Consegna(const DataOra& quando, bool bTempoScaduto,
                                          const AccessoStatistiche& statistiche);
    bool Consegnata() const noexcept { return m_bConsegnata; }

    // The running exam as a session file: the test at the place on screen,
    // then the exam's two lines.
    std::string Sessione(std::string_view sRigaImpostazioni) const;

private:
    QuesitiPtr m_quesiti;
    StatoProva m_stato;
    std::int32_t m_nRisposte;
    std::int32_t m_nPosizione = 0;
    bool m_bConsegnata = false;
};

// The result's lines, one a line of its own: "Tempo scaduto: la prova è stata
// consegnata." when the time handed it in, "Punteggio: X su N", the parts,
// "Prova superata" or "Prova non superata" with the pass mark, the time used.
std::vector<std::string> TestoEsitoProva(const RigaProva& riga, bool bTempoScaduto);
