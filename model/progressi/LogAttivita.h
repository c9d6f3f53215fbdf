#pragma once
// The activity log of a bank as the figures read it: one "DOM:" line with the
// settings when a test starts, one "DOM:<date time>|<code>|<1 or 0>" line per
// answer. The log is read as a stream, so memory does not grow with its length.
#include "DataOra.h"
#include "Numeri.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

struct VoceLog {
    enum class eTipo { Impostazioni, Risposta };
    eTipo Tipo = eTipo::Risposta;
    DataOra Quando;
    // Settings line: the chosen topic (0 = all, else its 1-based place) and order.
    std::int32_t nArgomento = 0;
    std::int32_t nOrdine = 0;
    // Answer line: the question's code and whether the answer was right.
    std::int32_t nCodice = 0;
    bool bEsatta = false;
};

// One line without its line end; nothing when it is neither kind of entry or
// any of its fields cannot be read (a date that does not exist, a code below 1).
// Spaces and tabs around any field are no part of it.
std::optional<VoceLog> LeggiVoceLog(std::string_view sRiga) noexcept;

struct EsitoLettura {
    bool bAperto = false;          // the file could be opened and read to its end
    std::int64_t nRighe = 0;       // lines read
    std::int64_t nIlleggibili = 0; // lines counted and skipped; blank lines are neither
};

// Calls fnVoce for every readable entry of the log, in file order. A
// byte-order mark at the start of the file is no part of its first line.
// The log's bytes in memory (bAperto always true), or the desktop's file read
// in chunks (file/LogAttivitaSuFile.cpp).
EsitoLettura LeggiLogAttivitaDaTesto(std::string_view sTesto,
                                     const std::function<void(const VoceLog&)>& fnVoce);
EsitoLettura LeggiLogAttivita(const std::filesystem::path& percorso,
                              const std::function<void(const VoceLog&)>& fnVoce);

// The date of the last answer line read the fast way, kept already checked:
// a log holds runs of many answers on one date.
struct DataRecenteLog {
    char sTesto[10] = {};
    int nGiorno = 0;
    int nMese = 0;
    int nAnno = 0;
};
// One line of a reading that carries recente from line to line: true with
// voce filled when the line is an entry.
bool VoceDiLettura(std::string_view sRiga, VoceLog& voce, DataRecenteLog& recente) noexcept;

// The loop of every reading: fnProssima(sRiga) gives the next line, false at
// the end. bAperto is left to the caller.
template <typename FnProssima>
EsitoLettura LeggiRigheLog(FnProssima&& fnProssima,
                           const std::function<void(const VoceLog&)>& fnVoce) {
    EsitoLettura esito;
    std::string_view sRiga;
    if (!fnProssima(sRiga)) {
        return esito;
    }
    // A log saved as UTF-8 by an editor may start with a byte-order mark.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (sRiga.substr(0, kBom.size()) == kBom) {
        sRiga.remove_prefix(kBom.size());
    }
    DataRecenteLog recente;
    VoceLog voce;
    do {
        ++esito.nRighe;
        if (VoceDiLettura(sRiga, voce, recente)) {
            fnVoce(voce);
        } else if (!SenzaBianchi(sRiga).empty()) {
            ++esito.nIlleggibili;
        }
    } while (fnProssima(sRiga));
    return esito;
}
