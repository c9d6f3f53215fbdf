#pragma once
// The running test kept as a session file in the user's data folder, one for
// each bank, so that a quiz window closed before the end or a crash never
// loses it: written whole after every answer and put-off, removed when the
// test ends or the user saves it, offered by the set-up screen meanwhile.
#include <QString>

#include <cstdint>
#include <string>

class QWidget;

// The file of the bank in use (sFileBanca).
QString PercorsoTestInterrotto();
// Writes the running test's session file bytes. On failure returns false
// with the reason in sErrore, leaving the file written last as it was.
bool RegistraTestInterrotto(const std::string& sTesto, std::string& sErrore);
void RimuoviTestInterrotto();
// The set-up screen's notice when the bank in use has an interrupted test,
// naming when it was last written; empty when there is none.
QString AvvisoTestInterrotto();
// Asked (Yes or No, No the default) before another test takes the place of
// the bank's interrupted one, which could not be resumed after: true to go
// on, also when there is none or it is the file being loaded.
bool SostituireTestInterrotto(QWidget* pGenitore, const QString& sDaCaricare = {});
