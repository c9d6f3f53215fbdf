#pragma once
// What both programs set up once their application object exists, so that
// their windows look whole and answer the keyboard alike on any desktop: the
// font map, the net that keeps texts inside their boxes, the keyboard rules,
// what a screen reader is told.
void PreparaDesktop();

class QScreen;
class QWidget;

// Places a window in the middle of the screen's free area; one larger than
// that area (large text on a small screen) keeps its top left corner, and so
// its caption, in sight, so that it can still be moved.
void CentraSulloSchermo(QWidget* pFinestra, const QScreen* pSchermo);
