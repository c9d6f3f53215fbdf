#pragma once
// The quiz run's rules: one question at a time, each view and answer counted
// in the question's statistics, the running score, questions put off coming
// back after the last one, and the end of the test. The windows of either
// edition show what it decides. Texts are Windows-1252 bytes.
#include "DataOra.h"
#include "Statistiche.h"
#include "cQuesiti.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// How the run reads and updates a question's record. Each gives the record as
// it was read, or nothing when it cannot be read or the update was skipped;
// the run goes on either way.
struct AccessoStatistiche {
    std::function<std::optional<cRecordSpec>(std::int32_t nCodice)> fnLeggi;
    std::function<std::optional<cRecordSpec>(std::int32_t nCodice,
                                             const std::function<void(cRecordSpec&)>& fnCambia)>
        fnAggiorna;
};
// Access to p that swallows its failures (nullptr: nothing to count in).
AccessoStatistiche AccessoSemplice(cStatistiche* p);

struct EsitoRisposta {
    bool bEsatta = false;
    std::int32_t nCorretta = 0; // 1 to 5
    std::string sRigaLog;       // the activity log's line, without line end
};

class cSvolgimento {
public:
    cSvolgimento(QuesitiPtr quesiti, AccessoStatistiche statistiche);

    // Moves on to the next question without an answer, counting its view when
    // asked; after the last one those put off come back. False when none is
    // left: the test is over. The first call shows the first question.
    bool Prossimo(bool bContaVisualizzazione);
    // A resumed test, once its first question is shown: moves to the saved
    // place (nRipresa as RiprendiSessione gives it; a place outside the test
    // starts from its end or its start) without counting a view, with the
    // right answers it had. False when the test is over.
    bool Riprendi(std::int32_t nRipresa, std::int32_t nRipresaEsatte);

    // The answer nRisposta (1 to 5) to the question on screen: counted in its
    // record (a wrong one also puts it on the wrong-answer list) and in the
    // score. Nothing when the test is over or the question has its answer.
    std::optional<EsitoRisposta> Rispondi(std::int32_t nRisposta, const DataOra& quando);
    // Puts the question on screen on the wrong-answer list, or takes it off.
    void CambiaErrata();
    // The record of the question on screen as it is now.
    std::optional<cRecordSpec> RecordAttuale() const;

    bool Finito() const noexcept { return m_bFinito; }
    const QuesitiPtr& Quesiti() const noexcept { return m_quesiti; }
    std::int32_t Totale() const noexcept { return m_quesiti->Count(); }
    // The place of the question on screen (1-based; 0 before the first); it
    // stays on the last one shown when the test is over.
    std::int32_t Posizione() const noexcept { return m_nPosizione; }
    QuesitoPtr Corrente() const;
    std::int32_t Esatte() const noexcept { return m_nEsatte; }
    // The statistics of the question on screen as they were before its view.
    const cRecordSpec& RecordMostrato() const noexcept { return m_recordMostrato; }

    // "Quesito n.X su N totali - (codice C)".
    std::string Intestazione() const;
    // "Risposte esatte: X su Y  (Z%)": Y the questions passed.
    std::string RigaPunteggio() const;
    // "  TEST COMPLETATO!..." with the right answers and their share.
    std::string TestoRisultato() const;
    std::int32_t PercentoEsatte() const noexcept;

    // Ending the test before its last answer ("F10 - Termina il test"): the
    // question asked first, then the end itself and its result, whose share
    // is of the answers given.
    std::int32_t SenzaRisposta() const;
    std::string DomandaTermina() const;
    void Termina() noexcept { m_bFinito = true; }
    std::string TestoTerminato() const;

private:
    void Mostra(std::int32_t nPosizione, bool bContaVisualizzazione);
    void AggiornaSuperati(std::int32_t nPosizione) noexcept;

    QuesitiPtr m_quesiti;
    AccessoStatistiche m_statistiche;
    std::int32_t m_nPosizione = 0;
    std::int32_t m_nEsatte = 0;
    std::int32_t m_nSuperati = 0;
    bool m_bFinito = false;
    cRecordSpec m_recordMostrato;
};

// "Quesito n.X su N totali - (codice C)" for question q at place nPosizione.
std::string IntestazioneQuesito(std::int32_t nPosizione, std::int32_t nTotale, const cQuesito* q);
// The letter of answer n: "A" for 1.
char LetteraRisposta(std::int32_t n) noexcept;
// "Risposta esatta!" or "Risposta errata! La risposta corretta è la 'X'".
std::string TestoEsito(bool bEsatta, std::int32_t nCorretta);
// "La risposta corretta per questa domanda è la 'X'." (the reveal).
std::string TestoRispostaCorretta(std::int32_t nCorretta);
// The notice shown with an annulled question.
std::string AvvisoQuesitoAnnullato(std::int32_t nCorretta);
// "facile", "media", "difficile", or empty.
std::string TestoDifficolta(std::int32_t nDifficolta);
// "hh:mm:ss" of a count of seconds.
std::string TestoTempo(std::int64_t nSecondi);
