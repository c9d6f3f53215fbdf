#include "LogAttivita.h"

#include "FineRiga.h"
#include "Numeri.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kPrefisso = "DOM:";
constexpr std::size_t kCampiImpostazioni = 10;
constexpr std::size_t kCampiRisposta = 3;

// Splits at "|" into at most kCampiImpostazioni + 1 fields; the count tells
// whether there were more.
std::size_t Campi(std::string_view s, std::array<std::string_view, kCampiImpostazioni + 1>& campi) {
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

// Two decimal digits.
bool Due(const char* p, int& n) noexcept {
    const unsigned a = static_cast<unsigned char>(p[0]) - '0';
    const unsigned b = static_cast<unsigned char>(p[1]) - '0';
    n = static_cast<int>(a * 10 + b);
    return a <= 9 && b <= 9;
}

// The number written in the n decimal digits at p (nothing else), n >= 1;
// the 8 bytes before p + n belong to the same line. Up to 8 digits are read
// at once: codes of every length follow one another in a log, and a loop
// per digit guesses its end wrong half the time.
bool Cifre(const char* p, std::size_t n, std::int64_t& nValore) noexcept {
    if (n > 8) {
        nValore = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned c = static_cast<unsigned char>(p[i]) - '0';
            if (c > 9) {
                return false;
            }
            nValore = nValore * 10 + c;
        }
        return true;
    }
    std::uint64_t w = 0;
    std::memcpy(&w, p + n - 8, 8);
    // The digits to the high bytes, the first at the lowest of them; the
    // bytes before them become '0'.
    const unsigned nVuoti = 8 * static_cast<unsigned>(8 - n);
    constexpr std::uint64_t kZeri = 0x3030303030303030;
    w = nVuoti == 0 ? w : (w >> nVuoti << nVuoti) | (kZeri >> (64 - nVuoti));
    if ((w & 0xF0F0F0F0F0F0F0F0) != kZeri ||
        ((w + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) != kZeri) {
        return false;
    }
    // Pairs, then fours, then the eight digits.
    w -= kZeri;
    w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FF;
    w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFF;
    w = (w * 10000 + (w >> 32)) & 0xFFFFFFFF;
    nValore = static_cast<std::int64_t>(w);
    return true;
}

using DataRecente = DataRecenteLog;

// "dd/MM/yyyy" at p into q, when it exists.
bool DataComune(const char* p, DataOra& q, DataRecente& recente) noexcept {
    if (recente.nAnno != 0 && std::memcmp(p, recente.sTesto, sizeof recente.sTesto) == 0) {
        q.nGiorno = recente.nGiorno;
        q.nMese = recente.nMese;
        q.nAnno = recente.nAnno;
        return true;
    }
    int nSecolo = 0;
    int nAnni = 0;
    if (!Due(p, q.nGiorno) || !Due(p + 3, q.nMese) || !Due(p + 6, nSecolo) || !Due(p + 8, nAnni)) {
        return false;
    }
    q.nAnno = nSecolo * 100 + nAnni;
    if (q.nAnno < 1 || q.nMese < 1 || q.nMese > 12 || q.nGiorno < 1 ||
        !std::chrono::year_month_day{std::chrono::year{q.nAnno},
                                     std::chrono::month{static_cast<unsigned>(q.nMese)},
                                     std::chrono::day{static_cast<unsigned>(q.nGiorno)}}
             .ok()) {
        return false;
    }
    std::memcpy(recente.sTesto, p, sizeof recente.sTesto);
    recente.nGiorno = q.nGiorno;
    recente.nMese = q.nMese;
    recente.nAnno = q.nAnno;
    return true;
}

// An answer line exactly as the trainer writes it today,
// "DOM:dd/MM/yyyy HH:mm:ss|code|1 or 0", read without splitting it: nearly
// every line of a log is one, and the general reading below costs several
// times more. Whatever this leaves goes the general way, which reads these
// lines alike.
bool RispostaComune(std::string_view s, VoceLog& v, DataRecente& recente) noexcept {
    constexpr std::size_t kCodice = 24; // "DOM:" and the date, time and "|"
    if (s.size() < kCodice + 3 || s.size() > kCodice + 12 || s[0] != 'D' || s[1] != 'O' ||
        s[2] != 'M' || s[3] != ':') {
        return false;
    }
    const char* d = s.data() + 4;
    if (d[2] != '/' || d[5] != '/' || d[10] != ' ' || d[13] != ':' || d[16] != ':' ||
        d[19] != '|') {
        return false;
    }
    DataOra& q = v.Quando;
    if (!Due(d + 11, q.nOra) || !Due(d + 14, q.nMinuto) || !Due(d + 17, q.nSecondo) ||
        q.nOra > 23 || q.nMinuto > 59 || q.nSecondo > 59 || !DataComune(d, q, recente)) {
        return false;
    }
    const std::size_t nFine = s.size() - 2; // the "|" before the outcome
    if (s[nFine] != '|' || (s.back() != '0' && s.back() != '1')) {
        return false;
    }
    std::int64_t nCodice = 0;
    if (!Cifre(s.data() + kCodice, nFine - kCodice, nCodice) || nCodice < 1 ||
        nCodice > INT32_MAX) {
        return false;
    }
    v.Tipo = VoceLog::eTipo::Risposta;
    v.nCodice = static_cast<std::int32_t>(nCodice);
    v.bEsatta = s.back() == '1';
    return true;
}

// Any entry, the general way.
std::optional<VoceLog> VoceGenerale(std::string_view sRiga) noexcept {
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
        if (!LeggiIntero(campi[1], v.nCodice) || v.nCodice < 1) {
            return std::nullopt;
        }
        const std::string_view sEsito = SenzaBianchi(campi[2]);
        if (sEsito != "1" && sEsito != "0") {
            return std::nullopt;
        }
        v.bEsatta = sEsito == "1";
        return v;
    }
    v.Tipo = VoceLog::eTipo::Impostazioni;
    if (!LeggiIntero(campi[1], v.nArgomento) || v.nArgomento < 0 ||
        !LeggiIntero(campi[3], v.nOrdine)) {
        return std::nullopt;
    }
    return v;
}

} // namespace

std::optional<VoceLog> LeggiVoceLog(std::string_view sRiga) noexcept {
    DataRecente recente;
    if (VoceLog v; RispostaComune(sRiga, v, recente)) {
        return v;
    }
    return VoceGenerale(sRiga);
}

bool VoceDiLettura(std::string_view sRiga, VoceLog& voce, DataRecenteLog& recente) noexcept {
    if (RispostaComune(sRiga, voce, recente)) {
        return true;
    }
    if (std::optional<VoceLog> v = VoceGenerale(sRiga)) {
        voce = *v;
        return true;
    }
    return false;
}

EsitoLettura LeggiLogAttivitaDaTesto(std::string_view sTesto,
                                     const std::function<void(const VoceLog&)>& fnVoce) {
    const char* p = sTesto.data();
    const char* const fine = p + sTesto.size();
    EsitoLettura esito = LeggiRigheLog(
        [&](std::string_view& sRiga) {
            if (p >= fine) {
                return false;
            }
            const char* const q = TrovaFineRiga(p, fine);
            sRiga = std::string_view(p, static_cast<std::size_t>(q - p));
            p = q == fine ? fine : (*q == '\r' && q + 1 < fine && q[1] == '\n') ? q + 2 : q + 1;
            return true;
        },
        fnVoce);
    esito.bAperto = true;
    return esito;
}
