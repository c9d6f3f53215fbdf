#pragma once
// The "Numero di quesiti" box of the set-up screen: its fixed entries, any
// whole number typed from 1 to the questions available, and, when the plan
// of "Ripasso (memoria)" has an exam date, the plan's day first in the list.
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class QComboBox;

// Makes cb take typed numbers: nothing is completed ("5" stays 5) and what
// is neither an entry nor a number in range cannot be typed.
void PreparaSceltaNumero(QComboBox* cb);
// The largest number that can be typed (the questions available).
void ImpostaMassimoNumero(QComboBox* cb, std::int32_t nMassimo);
// Puts "N + M (piano di oggi)" first, or takes it away with nothing; the
// choice stays on the plan's entry when it was on it, and goes to it with
// bScegli.
void ImpostaVocePiano(QComboBox* cb, std::optional<std::pair<std::int32_t, std::int32_t>> piano,
                      bool bScegli = false);
bool VocePianoScelta(const QComboBox* cb);
// The number asked for: 0 for "Tutti" or a text that is no number.
std::int32_t NumeroScelto(const QComboBox* cb);
// Selects the entry whose text is sTesto, or shows sTesto when it is a
// number the box takes; false, changing nothing, otherwise.
bool SelezionaNumero(QComboBox* cb, const QString& sTesto);
