#pragma once
// The activity log of a bank as the figures read it: one "DOM:" line with the
// settings when a test starts, one "DOM:<date time>|<code>|<1 or 0>" line per
// answer. The log is read as a stream, so memory does not grow with its length.
#include "DataOra.h"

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
EsitoLettura LeggiLogAttivita(const std::filesystem::path& percorso,
                              const std::function<void(const VoceLog&)>& fnVoce);
