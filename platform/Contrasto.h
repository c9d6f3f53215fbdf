#pragma once
// Text colours checked against their background by the WCAG 2.2 contrast
// formula: 4.5:1 for text, 3:1 for large text (18 points, or 14 bold). A
// colour of the layouts that falls short is made darker or lighter, the least
// that reaches the ratio, keeping its hue and saturation.
#include <QColor>
#include <QFont>

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminanza(const QColor& c);
// (lighter + 0.05) / (darker + 0.05), from 1 to 21.
double RapportoContrasto(const QColor& a, const QColor& b);
// The ratio text in font f needs: 3 when large, else 4.5.
double ContrastoRichiesto(const QFont& f);
// testo itself when it reaches dMinimo against sfondo, else the nearest
// colour of the same hue and saturation that does.
QColor ColoreLeggibile(const QColor& testo, const QColor& sfondo, double dMinimo);
// The same, with the ratio the font needs.
QColor ColoreLeggibile(const QColor& testo, const QColor& sfondo, const QFont& f);
