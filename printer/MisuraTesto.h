#pragma once
// Widths of texts as a word processor sets them: Qt's font metrics on the
// metric-compatible faces this desktop has for the document's fonts (Arial
// is measured on Liberation Sans, Times New Roman on Liberation Serif), so a
// width measured here is the width Word and LibreOffice will give the text.
#include <QString>

#include <vector>

struct CarattereTesto {
    QString sFamiglia;
    double dPunti = 12;
    bool bGrassetto = false;
    bool bCorsivo = false;
};

struct MisuraRiga {
    double dRiga = 0;   // its longest line (a text breaks at character 11), in points
    double dTesto = 0;  // all of it end to end
    double dParola = 0; // its widest piece between two break points
};

// A line may break after a blank, and after a dash, a backslash, a question
// or exclamation mark, a bar or an ellipsis that a letter or digit follows,
// except a backslash between two digits: where LibreOffice breaks. A slash
// is no break: LibreOffice keeps a path or an address whole after a blank
// and breaks it only where it must. Blanks at a break hang in the margin
// and count in no piece. With pPezzi, the width of every piece is appended.
//
// Without a running QGuiApplication there are no font metrics; the widths
// are then estimated generously from the number of characters.
MisuraRiga MisuraTesto(const QString& sTesto, const CarattereTesto& car,
                       std::vector<double>* pPezzi = nullptr);
