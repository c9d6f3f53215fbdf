#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One competition of this edition.
struct cConcorso {
    std::string Codice;
    std::string Descrizione;
    std::string NomeFile; // bank file name in the program folder
    std::string URL;
    std::int64_t Dimensione = -1;
};

// The competitions of this edition, in registration order.
const std::vector<cConcorso>& ConcorsiEdizione();
