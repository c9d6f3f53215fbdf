#pragma once
// The one exception type of the model: every error "reported to the caller".
#include <stdexcept>
#include <string>

class ErroreModello : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A position or answer number outside its range.
class ErroreIndice : public ErroreModello {
public:
    using ErroreModello::ErroreModello;
};
