#pragma once
#include "cQuesito.h"

#include <string>

// An orderer of a test: gives each question an order key (at most 16
// characters, compared as text) or the exclusion mark kSkip.
class IQuesitoSorter {
public:
    static constexpr const char* kSkip = "_SKIP_";
    virtual ~IQuesitoSorter() = default;
    virtual std::string GetOrder(const cQuesito& oQuesito) = 0;
};
