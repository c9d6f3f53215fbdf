/*
 * Writes a count with its noun, singular only for exactly one.
 */
#include "Conteggi.h"

std::string Conteggio(std::int64_t n, std::string_view sUno, std::string_view sMolti) {
    return std::to_string(n) + ' ' + std::string(n == 1 ? sUno : sMolti);
}
