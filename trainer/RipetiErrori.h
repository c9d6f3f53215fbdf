#pragma once
// "Ripeti gli errori": a training test of exactly the questions given, from
// the bank in use, with the set-up choices of the test they come from.
#include <cstdint>
#include <vector>

class QWidget;

// Builds the test, logs its start, closes the set-up screen and opens the
// quiz window; false when nothing started (the user kept an interrupted
// test, or none of the questions is in the bank any more).
bool AvviaRipetizione(const std::vector<std::int32_t>& codici, QWidget* pGenitore);
