// Placeholder until the session files land.
#include "Sessione.h"

bool RegistraSessione(const QString&, std::int32_t) { return false; }

bool CaricaSessione(const QString&, QWidget*, const std::function<void()>&) { return false; }
