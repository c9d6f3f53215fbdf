#pragma once
// A folder of the user's own for the files our programs hand each other or
// leave for the desktop (mode 0700), so that other users of the machine can
// neither read them nor slip another file in their place.
#include <QString>

#include <ctime>
#include <functional>
#include <string_view>

// The temporary folder: $TMPDIR when it names an existing folder, otherwise
// the standard /tmp. Never a folder made up from a setting that points
// nowhere.
QString CartellaTemporanea();

// The private folder for sPrefisso, decided once and used for the rest of
// the run, so that a file written there is found there again:
// "<temporary folder>/<sPrefisso>-<uid>", made on first use; when that name
// is taken by anything but a folder of the user's, "<sPrefisso>" in the
// user's runtime folder; failing that, one new folder in the temporary
// folder. Empty when no folder can be had; pErrore then receives the reason.
QString CartellaTemporaneaPrivata(const QString& sPrefisso, QString* pErrore = nullptr);

// Whether sNome is a name mkstemps can make of the template sInizio +
// sSegnaposto + sFine: the same beginning and end, letters and digits in the
// placeholder's place.
bool NomeDaModello(std::string_view sNome, std::string_view sInizio, std::string_view sSegnaposto,
                   std::string_view sFine);

// Removes the plain files of sCartella whose name bNome accepts and that were
// last changed more than nSecondi ago; links and folders are left alone.
// Files our programs leave behind for a while (a hand-off no wizard read, a
// document already opened) go this way.
void RimuoviFileScaduti(const QString& sCartella,
                        const std::function<bool(std::string_view)>& bNome, std::time_t nSecondi);
