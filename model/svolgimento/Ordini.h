#pragma once
// The orders a test can be built in, by their index in the set-up screen's
// list, with the names the user sees.
#include <array>
#include <cstdint>
#include <string_view>

inline constexpr std::array<std::string_view, 7> kNomiOrdini = {"Casuale",
                                                                "Prima le risposte errate",
                                                                "Prima i quesiti meno proposti",
                                                                "Originale come da gazzetta",
                                                                "Solo le risposte errate",
                                                                "SIMULAZIONE ESAME",
                                                                "Ripasso (memoria)"};
inline constexpr std::int32_t kOrdineCasuale = 0;
inline constexpr std::int32_t kOrdinePrimaErrate = 1;
inline constexpr std::int32_t kOrdinePrimaMenoProposti = 2;
inline constexpr std::int32_t kOrdineGazzetta = 3;
inline constexpr std::int32_t kOrdineSoloErrate = 4;
inline constexpr std::int32_t kOrdineSimulazioneEsame = 5;
// The questions the memory model says are most worth answering today.
inline constexpr std::int32_t kOrdineRipasso = 6;

// The name of an order; a test built with no order chosen keeps the bank's.
inline std::string_view NomeOrdine(std::int32_t nOrdine) noexcept {
    if (nOrdine >= 0 && nOrdine < static_cast<std::int32_t>(kNomiOrdini.size())) {
        return kNomiOrdini[static_cast<std::size_t>(nOrdine)];
    }
    return "Ordine della banca";
}
