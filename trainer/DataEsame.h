#pragma once
// The exam date the candidate may set on the set-up screen: one per
// competition, kept in the settings as "AAAA-MM-GG" (empty when none), and
// days counted as NumeroGiorno counts them.
#include "DataOra.h"

#include <QString>

#include <cstdint>
#include <optional>

// The stored exam date of the chosen competition; nothing when none is set or
// the stored text is no date.
std::optional<std::int32_t> DataEsameRegistrata();
void RegistraDataEsame(std::optional<std::int32_t> nGiorno);

// A settings key of the chosen competition: sNome followed by its code, so
// that each competition keeps its own exam date and exam choices.
QString ChiaveDelConcorso(const QString& sNome);
