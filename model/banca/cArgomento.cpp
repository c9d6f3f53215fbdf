/*
 * Keeps a bank's topics both in insertion order and in a map keyed by the name folded to
 * Windows-1252 lower case, so a topic is found by its 1-based position or by its name in any case.
 * Add is the only way in and numbers each new topic with its position; Clear empties both
 * containers together, which keeps them in step.
 */
#include "cArgomento.h"

#include "Cp1252.h"
#include "ErroreModello.h"

namespace {

std::string Chiave(std::string_view sDescrizione) {
    return MinuscoleCp1252(sDescrizione);
}

} // namespace

ArgomentoPtr cArgomenti::Item(std::int32_t nIndex) const {
    auto o = SafeItem(nIndex);
    if (!o) {
        throw ErroreIndice("Argomento " + std::to_string(nIndex) + " inesistente");
    }
    return o;
}

ArgomentoPtr cArgomenti::Item(std::string_view sChiave) const {
    auto o = SafeItem(sChiave);
    if (!o) {
        throw ErroreModello("Argomento \"" + std::string(sChiave) + "\" inesistente");
    }
    return o;
}

ArgomentoPtr cArgomenti::SafeItem(std::int32_t nIndex) const noexcept {
    if (nIndex < 1 || nIndex > Count()) {
        return {};
    }
    // Position 1 is slot 0; the range test above also rejects zero and negatives.
    return m_lista[static_cast<std::size_t>(nIndex) - 1];
}

ArgomentoPtr cArgomenti::SafeItem(std::string_view sChiave) const noexcept {
    try {
        // Folding builds a new string; any exception from it becomes an empty result, as noexcept
        // requires.
        const auto it = m_chiavi.find(Chiave(sChiave));
        return it == m_chiavi.end() ? ArgomentoPtr{} : it->second;
    } catch (...) {
        return {};
    }
}

ArgomentoPtr cArgomenti::Add(std::string_view sDescrizione) {
    auto sChiave = Chiave(sDescrizione);
    // "Storia" and "STORIA" share one key, so the second returns the first topic and its original
    // spelling is kept.
    if (const auto it = m_chiavi.find(sChiave); it != m_chiavi.end()) {
        return it->second;
    }
    auto o = std::make_shared<cArgomento>();
    // The code equals the new 1-based position, e.g. the third distinct name gets 3, which is what
    // Item(3) and the "QI:" topic field use.
    o->Codice = Count() + 1;
    o->Descrizione = std::string(sDescrizione);
    m_lista.push_back(o);
    m_chiavi.emplace(std::move(sChiave), o);
    return o;
}

void cArgomenti::Clear() noexcept {
    m_lista.clear();
    m_chiavi.clear();
}
