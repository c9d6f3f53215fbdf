#pragma once
// Lines of bank, log and session text: a line ends at CR LF, a lone LF or a
// lone CR, and a final line end does not start another line.
#include <string_view>
#include <vector>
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

// Calls f(line) for every line of sTesto while f returns true.
template <typename F> void PerOgniRiga(std::string_view sTesto, F&& f) {
    const char* p = sTesto.data();
    const char* const fine = p + sTesto.size();
    while (p < fine) {
        const char* const q = TrovaFineRiga(p, fine);
        if (!f(std::string_view(p, static_cast<std::size_t>(q - p))) || q == fine) {
            return;
        }
        p = (*q == '\r' && q + 1 < fine && q[1] == '\n') ? q + 2 : q + 1;
    }
}

// The lines of sTesto, as views into it.
inline std::vector<std::string_view> DividiRighe(std::string_view sTesto) {
    std::vector<std::string_view> righe;
    PerOgniRiga(sTesto, [&righe](std::string_view sRiga) {
        righe.push_back(sRiga);
        return true;
    });
    return righe;
}
