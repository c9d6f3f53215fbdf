#pragma once
// What the candidate remembers of each topic of a bank, by the memory model:
// the questions remembered today, the share expected on exam day by keeping
// to the plan of the order "Ripasso (memoria)", and the questions never
// answered. Annulled questions are left out.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class cDocumento;
class cMemoriaLog;

struct RigaMemoriaArgomento {
    std::int32_t nPosizione = 0; // 1-based place in the bank
    std::string sDescrizione;    // Windows-1252
    std::int32_t nQuesiti = 0;   // not annulled
    std::int32_t nMaiVisti = 0;
    std::int32_t nRicordatiOggi = 0; // RicordatoOggi
    // The plan's expected mean R on exam day (0..1), with an exam date after today.
    std::optional<double> dRicordoEsame;
};

// The exam-day share in millionths, so that the percentage routines round it
// to one decimal as they round a count (0 without an exam date).
inline constexpr std::int64_t kMilionesimi = 1000000;
inline std::int64_t MilionesimiEsame(const RigaMemoriaArgomento& r) noexcept {
    return std::llround(r.dRicordoEsame.value_or(0.0) * static_cast<double>(kMilionesimi));
}

// Every topic of the bank, in bank order.
std::vector<RigaMemoriaArgomento> MemoriaPerArgomento(const cDocumento& banca,
                                                      const cMemoriaLog& memoria,
                                                      std::int32_t nOggi,
                                                      std::optional<std::int32_t> nEsame);
