#pragma once
#include "cQuesito.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class cQuesiti;
using QuesitiPtr = std::shared_ptr<cQuesiti>;
class IQuesitoSorter;

// An ordered set of shared questions, each also reachable by "cod<Codice>".
// Derived sets hold the very same question objects.
class cQuesiti {
public:
    // 1-based position or key ("cod17"); ErroreModello when missing.
    QuesitoPtr Item(std::int32_t nIndex) const;
    QuesitoPtr Item(std::string_view sChiave) const;
    // Hash lookup; empty pointer when the set has no such code.
    QuesitoPtr ItemByCodice(std::int32_t nCodice) const noexcept;
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(m_lista.size()); }
    auto begin() const noexcept { return m_lista.begin(); }
    auto end() const noexcept { return m_lista.end(); }

    // One digit per question, in set order. Writing stops with ErroreModello
    // at the first question the string has no digit for.
    std::string RisposteDate() const;
    void SetRisposteDate(std::string_view sRisposte);
    std::string RisposteCorrette() const;
    void SetRisposteCorrette(std::string_view sRisposte);
    // Moves the correct answer of every answered question back to the given
    // position, exchanging the answer texts.
    void SetRisposteCorretteFix(std::string_view sRisposte);
    std::int32_t NumRisposteEsatte() const noexcept;

    QuesitiPtr GetFirstN(std::int32_t nQuanti) const;
    QuesitiPtr EliminaQuesitiAnnullati() const;
    QuesitiPtr GetRangeGazzetta(std::int32_t nPrimoID, std::int32_t nUltimoID) const;
    // Random key per question; with a sorter, order key first and "_SKIP_"
    // leaves a question out. Without one, annulled questions are left out.
    QuesitiPtr GetRandomized(IQuesitoSorter* pSorter = nullptr) const;
    QuesitiPtr FilterByArgomento(const ArgomentoPtr& oArgomento) const;

    // ErroreModello when the code is already in the set.
    QuesitoPtr Add(std::int32_t nCodice);
    QuesitoPtr AddObject(QuesitoPtr oQuesito);

    // Re-seeds the shared generator from the clock, then shuffles every
    // question's answers over RispostePerQuesito answers.
    void ShuffleAnswers();
    std::int32_t NumberOfCorrectAnswers(std::int32_t nLettera) const noexcept;
    void Clear() noexcept;

    std::int32_t RispostePerQuesito() const noexcept { return m_nRispostePerQuesito; }
    void SetRispostePerQuesito(std::int32_t n) noexcept { m_nRispostePerQuesito = n; }

private:
    // Open-addressing index from code to position: no allocation per question.
    struct Posto {
        std::int32_t nCodice = 0;
        std::int32_t nPosizione = -1; // -1: free
    };
    const Posto* TrovaPosto(std::int32_t nCodice) const noexcept;
    void Indicizza(std::int32_t nCodice, std::int32_t nPosizione);

    std::vector<QuesitoPtr> m_lista;
    std::vector<Posto> m_indice; // size 0 or a power of two, at most half full
    std::int32_t m_nRispostePerQuesito = 0;
};
