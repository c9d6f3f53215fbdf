#pragma once
// Many answers applied at once, each to a different question: the
// same formulas as StatoFsrsDopo, run on several questions per instruction
// where the processor can (AVX-512 or AVX2 with FMA), one by one elsewhere.
#include "Fsrs.h"

#include <cstddef>
#include <span>

// n answers, all right or all wrong, all given on the same day as the
// question's previous answer or all on a later day. D and S hold each
// question's state and receive the new one; giorni holds the calendar days
// since the previous answer (unused on the same day).
struct BloccoFsrs {
    double* D = nullptr;
    double* S = nullptr;
    const double* giorni = nullptr;
    std::size_t n = 0;
    bool bEsatta = false;
    bool bStessoGiorno = false;
};

// The widest instructions this processor has.
void StatiFsrsInBlocchi(const ModelloFsrs& m, std::span<const BloccoFsrs> blocchi);

// Each way on its own, for the tests: those this processor lacks are not run.
enum class eIstruzioniFsrs { UnaAllaVolta, Avx2, Avx512 };
bool IstruzioniPresenti(eIstruzioniFsrs e) noexcept;
void StatiFsrsInBlocchi(eIstruzioniFsrs e, const ModelloFsrs& m,
                        std::span<const BloccoFsrs> blocchi);
