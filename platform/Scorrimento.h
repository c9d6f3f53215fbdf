#pragma once
// A window of fixed layout that may not fit the screen (large text on a
// small screen): its controls go into a scrolling area, so that each can
// still be reached, and the keyboard's focus scrolls it into sight.
class QWidget;

// Moves the child widgets of pFinestra, laid out for its present size, into
// a scrolling area that fills it. The window keeps that size when the
// screen has room for it, with its frame; otherwise it takes the room there
// is and the area scrolls. Call it once the controls are made.
void ContenutoScorrevole(QWidget* pFinestra);
