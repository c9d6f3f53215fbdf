/*
 * Parses activity-log lines into VoceLog entries and streams a whole log through a callback.
 * LeggiVoceLog drops the "DOM:" prefix and splits at "|". The field count alone decides the kind:
 * three fields make an answer, ten make a settings line, and any other count rejects the line.
 * LeggiLogAttivita counts every line it gets and the ones LeggiVoceLog rejects.
 */
#include "LogAttivita.h"

#include "LettoreRighe.h"
#include "Numeri.h"

#include <array>
#include <cstring>

namespace {

constexpr std::string_view kPrefisso = "DOM:";
constexpr std::size_t kCampiImpostazioni = 10;
constexpr std::size_t kCampiRisposta = 3;

// Splits at "|" into at most kCampiImpostazioni + 1 fields; the count tells
// whether there were more.
std::size_t Campi(std::string_view s, std::array<std::string_view, kCampiImpostazioni + 1>& campi) {
    // Trace: "x|5|1" stores "x", "5" and "1" and returns 3. A line with eleven fields returns 11
    // and one with more returns 12, so neither matches a known kind.
    std::size_t n = 0;
    while (n < campi.size()) {
        const void* p = std::memchr(s.data(), '|', s.size());
        if (p == nullptr) {
            campi[n++] = s;
            return n;
        }
        const auto nLung = static_cast<std::size_t>(static_cast<const char*>(p) - s.data());
        campi[n++] = s.substr(0, nLung);
        s.remove_prefix(nLung + 1);
    }
    return n + 1; // too many
}

} // namespace

std::optional<VoceLog> LeggiVoceLog(std::string_view sRiga) noexcept {
    // substr clamps, so a line shorter than the prefix simply fails the comparison.
    if (sRiga.substr(0, kPrefisso.size()) != kPrefisso) {
        return std::nullopt;
    }
    sRiga.remove_prefix(kPrefisso.size());
    std::array<std::string_view, kCampiImpostazioni + 1> campi;
    const std::size_t nCampi = Campi(sRiga, campi);
    if (nCampi != kCampiRisposta && nCampi != kCampiImpostazioni) {
        return std::nullopt;
    }
    const std::optional<DataOra> quando = LeggiDataOra(campi[0]);
    if (!quando) {
        return std::nullopt;
    }
    VoceLog v;
    v.Quando = *quando;
    if (nCampi == kCampiRisposta) {
        v.Tipo = VoceLog::eTipo::Risposta;
        // An answer needs a code of at least 1 and an outcome of exactly "1" or "0" once
        // SenzaSpazi has trimmed it.
        if (!LeggiIntero(campi[1], v.nCodice) || v.nCodice < 1) {
            return std::nullopt;
        }
        const std::string_view sEsito = SenzaSpazi(campi[2]);
        if (sEsito != "1" && sEsito != "0") {
            return std::nullopt;
        }
        v.bEsatta = sEsito == "1";
        return v;
    }
    v.Tipo = VoceLog::eTipo::Impostazioni;
    // Only fields 1 and 3 of a settings line are read here; the topic must not be negative, while
    // the order may be any number.
    if (!LeggiIntero(campi[1], v.nArgomento) || v.nArgomento < 0 ||
        !LeggiIntero(campi[3], v.nOrdine)) {
        return std::nullopt;
    }
    return v;
}

EsitoLettura LeggiLogAttivita(const std::filesystem::path& percorso,
                              const std::function<void(const VoceLog&)>& fnVoce) {
    EsitoLettura esito;
    LettoreRighe lettore(percorso);
    // A file that cannot be opened gives bAperto false and zero counts, and fnVoce is never
    // called.
    if (!lettore.Aperto()) {
        return esito;
    }
    std::string_view sRiga;
    while (lettore.Prossima(sRiga)) {
        ++esito.nRighe;
        if (const std::optional<VoceLog> v = LeggiVoceLog(sRiga)) {
            fnVoce(*v);
        } else {
            ++esito.nIlleggibili;
        }
    }
    // Set only after the loop, so a read error midway still leaves every entry read before it
    // passed to fnVoce.
    esito.bAperto = !lettore.Errore();
    return esito;
}
