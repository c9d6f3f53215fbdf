#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One topic of a bank.
struct cArgomento {
    std::int32_t Codice = 0;
    std::string Descrizione; // Windows-1252, never scrambled
};
using ArgomentoPtr = std::shared_ptr<cArgomento>;

// The ordered topic list of a bank, also keyed by name (case ignored).
class cArgomenti {
public:
    // 1-based position or key; ErroreModello when missing.
    ArgomentoPtr Item(std::int32_t nIndex) const;
    ArgomentoPtr Item(std::string_view sChiave) const;
    // As Item, but an empty pointer when missing.
    ArgomentoPtr SafeItem(std::int32_t nIndex) const noexcept;
    ArgomentoPtr SafeItem(std::string_view sChiave) const noexcept;
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(m_lista.size()); }
    auto begin() const noexcept { return m_lista.begin(); }
    auto end() const noexcept { return m_lista.end(); }
    // Returns the existing topic of that name, or appends a new one.
    ArgomentoPtr Add(std::string_view sDescrizione);
    void Clear() noexcept;

private:
    std::vector<ArgomentoPtr> m_lista;
    std::unordered_map<std::string, ArgomentoPtr> m_chiavi; // folded key
};
