#pragma once
// The end of a line in bank text: the first CR or LF.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// First CR or LF in [p, fine), or fine when there is none.
inline const char* TrovaFineRiga(const char* p, const char* const fine) noexcept {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (fine - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int nMaschera =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (nMaschera != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(nMaschera));
        }
        p += 16;
    }
#endif
    while (p < fine && *p != '\n' && *p != '\r') {
        ++p;
    }
    return p;
}
