#pragma once
// Widths of texts as a word processor sets them: Qt's font metrics on the
// metric-compatible faces this desktop has for the document's fonts (Arial
// is measured on Liberation Sans, Times New Roman on Liberation Serif), so a
// width measured here is the width Word and LibreOffice will give the text.
#include <QString>

struct CarattereTesto {
    QString sFamiglia;
    double dPunti = 12;
    bool bGrassetto = false;
    bool bCorsivo = false;
};

struct MisuraRiga {
    double dRiga = 0;   // the whole text on one line, in points
    double dParola = 0; // its longest run without blanks, which never breaks
};

// Without a running QGuiApplication there are no font metrics; the widths
// are then estimated generously from the number of characters.
MisuraRiga MisuraTesto(const QString& sTesto, const CarattereTesto& car);
