/*
 * Holds questions in a vector for order and in an open-addressing table from Codice to vector
 * position for lookup by code. AddObject is the only path that appends and keeps the two in step;
 * Clear empties both. Derived sets are new cQuesiti filled through AddObject with the same shared
 * question objects, so changing a question in one set shows in all of them; their
 * RispostePerQuesito starts at 0. Answer strings hold one decimal digit per question in set order.
 */
#include "cQuesiti.h"

#include "ErroreModello.h"
#include "ModRandom.h"
#include "Numeri.h"

#include <algorithm>

namespace {

// The digit of question nK (1-based) in an answer string.
std::int32_t Cifra(std::string_view sRisposte, std::int32_t nK) {
    // A zero or negative nK turns into a huge index and is reported as a string that is too short.
    const auto i = static_cast<std::size_t>(nK) - 1;
    if (i >= sRisposte.size()) {
        throw ErroreModello("Stringa delle risposte troppo corta");
    }
    const char c = sRisposte[i];
    if (c < '0' || c > '9') {
        throw ErroreModello("Carattere non valido nella stringa delle risposte");
    }
    return c - '0';
}

// The code of a key "cod<Codice>" written as Add writes it.
bool CodiceDaChiave(std::string_view sChiave, std::int32_t& nCodice) {
    // Needs "cod" plus at least one more character; OR-ing 0x20 accepts "COD17" too.
    if (sChiave.size() < 4) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if ((sChiave[i] | 0x20) != "cod"[i]) {
            return false;
        }
    }
    const auto sNumero = sChiave.substr(3);
    std::int32_t n = 0;
    // The round trip through Decimale rejects forms such as "cod017" or "cod+17", so each code has
    // one key.
    if (!LeggiIntero(sNumero, n) || Decimale(n) != sNumero) {
        return false;
    }
    nCodice = n;
    return true;
}

} // namespace

QuesitoPtr cQuesiti::Item(std::int32_t nIndex) const {
    if (nIndex < 1 || nIndex > Count()) {
        throw ErroreIndice("Quesito " + std::to_string(nIndex) + " fuori intervallo");
    }
    return m_lista[static_cast<std::size_t>(nIndex) - 1];
}

QuesitoPtr cQuesiti::Item(std::string_view sChiave) const {
    std::int32_t nCodice = 0;
    QuesitoPtr o;
    if (CodiceDaChiave(sChiave, nCodice)) {
        o = ItemByCodice(nCodice);
    }
    if (!o) {
        throw ErroreModello("Quesito \"" + std::string(sChiave) + "\" inesistente");
    }
    return o;
}

namespace {

// For codes below 65536 the high half is zero and the result is the code itself, e.g. code 37 goes
// to slot 37 of a 64-slot table.
std::size_t Dispersione(std::int32_t nCodice) noexcept {
    // Codes are mostly a dense run from 1: keeping neighbours in neighbouring
    // slots makes a bank's index cache-friendly and free of collisions.
    const auto x = static_cast<std::uint32_t>(nCodice);
    return static_cast<std::size_t>(x ^ (x >> 16));
}

} // namespace

const cQuesiti::Posto* cQuesiti::TrovaPosto(std::int32_t nCodice) const noexcept {
    if (m_indice.empty()) {
        return nullptr;
    }
    // The table size is a power of two, so masking is the modulo. The table is at most half full,
    // so the probe always reaches a free slot and the loop ends.
    const std::size_t nMaschera = m_indice.size() - 1;
    for (std::size_t i = Dispersione(nCodice) & nMaschera;; i = (i + 1) & nMaschera) {
        const Posto& posto = m_indice[i];
        if (posto.nPosizione < 0) {
            return nullptr;
        }
        if (posto.nCodice == nCodice) {
            return &posto;
        }
    }
}

void cQuesiti::Indicizza(std::int32_t nCodice, std::int32_t nPosizione) {
    const auto inserisci = [](std::vector<Posto>& indice, Posto nuovo) {
        const std::size_t nMaschera = indice.size() - 1;
        std::size_t i = Dispersione(nuovo.nCodice) & nMaschera;
        while (indice[i].nPosizione >= 0) {
            i = (i + 1) & nMaschera;
        }
        indice[i] = nuovo;
    };
    // Example: with 16 slots the 8th question gives (7+1)*2 = 16 and fits; the 9th gives 18 and
    // doubles the table to 32. The first call grows an empty index to 16 slots.
    if ((m_lista.size() + 1) * 2 > m_indice.size()) {
        // The new table is filled before the swap, so a failed allocation leaves the old index
        // untouched.
        std::vector<Posto> nuovo(std::max<std::size_t>(16, m_indice.size() * 2));
        for (const auto& posto : m_indice) {
            if (posto.nPosizione >= 0) {
                inserisci(nuovo, posto);
            }
        }
        m_indice.swap(nuovo);
    }
    inserisci(m_indice, {nCodice, nPosizione});
}

QuesitoPtr cQuesiti::ItemByCodice(std::int32_t nCodice) const noexcept {
    const Posto* posto = TrovaPosto(nCodice);
    return posto == nullptr ? QuesitoPtr{} : m_lista[static_cast<std::size_t>(posto->nPosizione)];
}

std::string cQuesiti::RisposteDate() const {
    std::string s;
    s.reserve(m_lista.size());
    for (const auto& q : m_lista) {
        // Example: given answers 1, 0 and 3 give "103".
        s += Decimale(q->RispostaData);
    }
    return s;
}

void cQuesiti::SetRisposteDate(std::string_view sRisposte) {
    for (std::int32_t k = 1; k <= Count(); ++k) {
        // When a digit is missing, the questions before it already hold their new values.
        m_lista[static_cast<std::size_t>(k) - 1]->RispostaData = Cifra(sRisposte, k);
    }
}

std::string cQuesiti::RisposteCorrette() const {
    std::string s;
    s.reserve(m_lista.size());
    for (const auto& q : m_lista) {
        s += Decimale(q->RispostaCorretta);
    }
    return s;
}

void cQuesiti::SetRisposteCorrette(std::string_view sRisposte) {
    for (std::int32_t k = 1; k <= Count(); ++k) {
        m_lista[static_cast<std::size_t>(k) - 1]->RispostaCorretta = Cifra(sRisposte, k);
    }
}

void cQuesiti::SetRisposteCorretteFix(std::string_view sRisposte) {
    for (std::int32_t k = 1; k <= Count(); ++k) {
        cQuesito& q = *m_lista[static_cast<std::size_t>(k) - 1];
        const std::int32_t t = Cifra(sRisposte, k);
        // Questions already at the given position and those with RispostaData 0 are left alone.
        // Example: correct answer at 2 and digit 4 swaps the texts of answers 2 and 4 and sets the
        // correct answer to 4; RispostaData is not changed.
        if (q.RispostaCorretta == t || q.RispostaData == 0) {
            continue;
        }
        // Both positions are checked before anything moves.
        std::string sCorretta = q.Risposta(q.RispostaCorretta);
        std::string sAltra = q.Risposta(t);
        q.SetRisposta(q.RispostaCorretta, std::move(sAltra));
        q.SetRisposta(t, std::move(sCorretta));
        q.RispostaCorretta = t;
    }
}

std::int32_t cQuesiti::NumRisposteEsatte() const noexcept {
    std::int32_t n = 0;
    for (const auto& q : m_lista) {
        if (q->RispostaData == q->RispostaCorretta) {
            ++n;
        }
    }
    return n;
}

QuesitiPtr cQuesiti::GetFirstN(std::int32_t nQuanti) const {
    auto oNuovi = std::make_shared<cQuesiti>();
    // A count larger than the set gives the whole set; zero or less gives an empty one.
    for (std::int32_t k = 0; k < nQuanti && k < Count(); ++k) {
        oNuovi->AddObject(m_lista[static_cast<std::size_t>(k)]);
    }
    return oNuovi;
}

QuesitiPtr cQuesiti::EliminaQuesitiAnnullati() const {
    auto oNuovi = std::make_shared<cQuesiti>();
    for (const auto& q : m_lista) {
        if (!q->Annullato()) {
            oNuovi->AddObject(q);
        }
    }
    return oNuovi;
}

QuesitiPtr cQuesiti::GetRangeGazzetta(std::int32_t nPrimoID, std::int32_t nUltimoID) const {
    // An upper bound of zero or less means no upper bound.
    const std::int32_t nMassimo = nUltimoID > 0 ? nUltimoID : 999999;
    auto oNuovi = std::make_shared<cQuesiti>();
    for (const auto& q : m_lista) {
        if (q->IDGazzetta >= nPrimoID && q->IDGazzetta <= nMassimo && !q->Annullato()) {
            oNuovi->AddObject(q);
        }
    }
    return oNuovi;
}

QuesitiPtr cQuesiti::FilterByArgomento(const ArgomentoPtr& oArgomento) const {
    auto oNuovi = std::make_shared<cQuesiti>();
    for (const auto& q : m_lista) {
        // Topics are compared as pointers, not by name; an empty pointer selects the questions
        // without topic.
        if (q->Argomento() == oArgomento) {
            oNuovi->AddObject(q);
        }
    }
    return oNuovi;
}

QuesitoPtr cQuesiti::Add(std::int32_t nCodice) {
    auto o = std::make_shared<cQuesito>();
    o->Codice = nCodice;
    return AddObject(std::move(o));
}

QuesitoPtr cQuesiti::AddObject(QuesitoPtr oQuesito) {
    if (!oQuesito) {
        throw ErroreModello("Quesito mancante");
    }
    // A duplicate code throws before the list or the index changes.
    if (TrovaPosto(oQuesito->Codice) != nullptr) {
        throw ErroreModello("Quesito cod" + std::to_string(oQuesito->Codice) + " gia' presente");
    }
    // Room first, so that nothing can fail after the index knows the question.
    if (m_lista.size() == m_lista.capacity()) {
        m_lista.reserve(std::max<std::size_t>(16, m_lista.capacity() * 2));
    }
    // Count() before the push is the slot the question is about to take.
    Indicizza(oQuesito->Codice, Count());
    m_lista.push_back(oQuesito);
    return oQuesito;
}

void cQuesiti::ShuffleAnswers() {
    // Every call re-seeds from the clock first.
    RandomizeDaOrologio();
    for (const auto& q : m_lista) {
        q->ShuffleAnswers(m_nRispostePerQuesito);
    }
}

// Counts the questions whose correct answer is letter nLettera.
std::int32_t cQuesiti::NumberOfCorrectAnswers(std::int32_t nLettera) const noexcept {
    std::int32_t n = 0;
    for (const auto& q : m_lista) {
        if (q->RispostaCorretta == nLettera) {
            ++n;
        }
    }
    return n;
}

void cQuesiti::Clear() noexcept {
    m_lista.clear();
    // RispostePerQuesito is kept.
    m_indice.clear();
}
