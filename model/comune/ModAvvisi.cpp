/*
 * Holds one process-wide handler; MostraAvviso forwards text to it, or drops the text when none is
 * set.
 */
#include "ModAvvisi.h"

#include <utility>

namespace {
GestoreAvvisi& Gestore() {
    static GestoreAvvisi gestore;
    return gestore;
}
} // namespace

void ImpostaGestoreAvvisi(GestoreAvvisi fnGestore) {
    Gestore() = std::move(fnGestore);
}

void MostraAvviso(const std::string& sTesto) {
    if (Gestore()) {
        Gestore()(sTesto);
    }
}
