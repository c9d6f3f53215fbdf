#pragma once
// The keyboard's place, seen in every window of both programs: a ring just
// outside the focused control, kSpessoreAnello pixels thick, in black or
// yellow, whichever stands out more from the colour around the control (at
// least 3:1, whatever that colour is).
#include <QColor>

class QWidget;

inline constexpr int kSpessoreAnello = 3;

// Call once, after the application object exists.
void InstallaAnelloFocus();
// The ring's colour around a control drawn on sfondo.
QColor ColoreAnello(const QColor& sfondo);
