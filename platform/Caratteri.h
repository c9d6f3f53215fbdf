#pragma once
// The layouts name Windows font families. On Linux each one is replaced by a
// Debian-packaged family chosen so that the layouts' texts fit their boxes at
// the sizes the layouts give; both programs install the map at start-up.
#include <QString>
#include <QStringList>

#include <span>

struct SostitutoCarattere {
    const char* sFamigliaWindows;
    // Tried in order: the chosen family first, then what is left when its
    // package is missing.
    QStringList sostituti;
};

// The one font map of both programs.
std::span<const SostitutoCarattere> TabellaSostitutiCaratteri();
// Registers the map with Qt's font matching. Call once, after the
// application object exists.
void InstallaSostitutiCaratteri();
