#pragma once
#include "IQuesitoSorter.h"
#include "cSetEsame.h"

// Draws the questions of one row of the exam-simulation plan: those of its
// topic and difficulty (0 = any), all with the same key, so that they come in
// random order.
class cEsaSorter final : public IQuesitoSorter {
public:
    SetEsamePtr SetEsame;

    std::string GetOrder(const cQuesito& oQuesito) override;
};
