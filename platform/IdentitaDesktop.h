#pragma once
// How a program shows itself on the desktop once installed: the icon of the
// theme for its windows and the desktop entry its windows belong to (the
// taskbar groups them under it).
#include <QString>

void ImpostaIdentitaDesktop(const QString& sVoceDesktop);
