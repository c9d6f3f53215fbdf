#pragma once
#include "IQuesitoSorter.h"
#include "Statistiche.h"

// Orders a test by the statistics of its questions: the wrong-answer list
// first, or only that list, or the least shown first. Annulled questions are
// left out. Without an open statistics file every question reads as never
// shown and never answered.
class cMISorter final : public IQuesitoSorter {
public:
    const cStatistiche* RecordBase = nullptr; // not owned
    bool PrimaErrate = false;
    bool SoloErrate = false; // wins over PrimaErrate

    std::string GetOrder(const cQuesito& oQuesito) override;
};
