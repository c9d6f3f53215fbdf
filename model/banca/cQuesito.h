#pragma once
#include "cArgomento.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class cQuesito;
using QuesitoPtr = std::shared_ptr<cQuesito>;

// One question of a bank. Texts are kept scrambled, as the bank stores them,
// and turned into display text (Windows-1252 bytes) only on request.
class cQuesito {
public:
    std::int32_t Codice = 0;
    std::string Descrizione; // scrambled
    std::int32_t IDGazzetta = 0;
    std::int32_t RispostaCorretta = 0;
    std::int32_t RispostaData = 0; // 0 = no answer given
    std::int32_t Difficolta = 0;   // 9 = annulled
    std::string Note;              // scrambled

    static constexpr std::int32_t kMaxRisposte = 5;
    static constexpr std::int32_t kDifficoltaAnnullato = 9;

    // Officially annulled: left out of tests, marked where it still shows.
    bool Annullato() const noexcept { return Difficolta == kDifficoltaAnnullato; }

    // Answer nLettera (1 to 5) as stored; ErroreIndice outside 1 to 5.
    const std::string& Risposta(std::int32_t nLettera) const;
    void SetRisposta(std::int32_t nLettera, std::string sTesto);

    const ArgomentoPtr& Argomento() const noexcept { return m_argomento; }
    void SetArgomento(ArgomentoPtr oArgomento) noexcept { m_argomento = std::move(oArgomento); }

    // Display texts: unscrambled, cleaned up, trimmed of blanks. With
    // bMinuscole every character after the first is turned to lower case.
    std::string VisualDescrizione(bool bMinuscole = false) const;
    std::string VisualNote(bool bMinuscole = false) const;
    std::string VisualRisposta(std::int32_t nLettera) const;

    // One-line form: eleven NUL-separated fields (no note, no topic).
    std::string Serial() const;
    void SetSerial(std::string_view sSerial);

    QuesitoPtr GetClone() const;
    // Puts answers 1 to nNumRisposte in a uniformly random order, following
    // the correct and the given answer. Uses the shared generator.
    void ShuffleAnswers(std::int32_t nNumRisposte);

    // The display clean-up of markup and entities, the same on screen and on
    // paper (exposed for tests).
    static std::string PulisciTesto(std::string sTesto);

private:
    std::array<std::string, kMaxRisposte> m_risposte;
    ArgomentoPtr m_argomento;
};
