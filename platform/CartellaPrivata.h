#pragma once
// A folder of the user's own inside the temporary folder (mode 0700), so that
// files handed between our programs can be neither read nor replaced by other
// users of the machine.
#include <QString>

// "<temporary folder>/<sPrefisso>-<uid>", made on first use. When that name is
// taken by something that is not a private folder of ours, a fresh folder of
// this run is made instead. Empty when no folder can be made.
QString CartellaTemporaneaPrivata(const QString& sPrefisso);
