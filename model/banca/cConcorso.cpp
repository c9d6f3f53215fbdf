/*
 * Supplies this edition's fixed list of two competitions, each with its bank file name, built once
 * on first call.
 */
#include "cConcorso.h"

const std::vector<cConcorso>& ConcorsiEdizione() {
    static const std::vector<cConcorso> concorsi = {
        {"AA", "ATA - Assistenti Amministrativi", "ata3_aa.dat", "", -1},
        {"AT", "ATA - Assistenti Tecnici", "ata3_at.dat", "", -1},
    };
    return concorsi;
}
