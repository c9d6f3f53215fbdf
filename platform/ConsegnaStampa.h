#pragma once
// The print hand-off: the file the trainer writes a test into for the print
// wizard. Each print has one of its own, in the user's private temporary
// folder, so that two trainers printing at once never hand over each other's
// test; the wizard removes it once it has read it.
#include <QString>

// A new, empty hand-off file with a name no other has; empty, with the
// reason in pErrore, when none can be made. Hand-offs a day old, which no
// wizard read, are removed first.
QString NuovoFileConsegna(QString* pErrore = nullptr);
// True when sPercorso is a hand-off file: a regular file of the user's with
// a hand-off name in a private folder of the trainer's. A test saved
// anywhere else never is.
bool FileDiConsegna(const QString& sPercorso);
// Removes sPercorso when it is a hand-off file; anything else stays.
void RimuoviFileConsegna(const QString& sPercorso);
