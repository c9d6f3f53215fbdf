#pragma once
#include <cstdint>
#include <memory>

// One row of the exam-simulation plan.
struct cSetEsame {
    std::int32_t IDArgomento = 0;   // 0 = any topic
    std::int32_t Difficolta = 0;    // 0 = any difficulty
    std::int32_t NumeroDomande = 0; // questions the row contributes
};
using SetEsamePtr = std::shared_ptr<cSetEsame>;
