#pragma once
// Window layouts are given in twips: 1440 to the inch, so 15 to a pixel at
// 96 dpi. Sizes follow the screen's logical dpi.
#include "AdattaTesti.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cmath>

// Pixels for a length in twips on the screen of w (or the primary screen).
inline int Twips(int nTwips, const QWidget* w = nullptr) {
    const double dpi = w ? w->logicalDpiX() : 96.0;
    return static_cast<int>(std::lround(nTwips * dpi / 1440.0));
}

// Places w at left,top with width x height, all in twips; without a size
// it is sized to its content (an auto-size label).
inline void PosizionaTwips(QWidget* w, int nLeft, int nTop, int nWidth = -1, int nHeight = -1) {
    const QWidget* riferimento = w->parentWidget() ? w->parentWidget() : w;
    w->move(Twips(nLeft, riferimento), Twips(nTop, riferimento));
    if (nWidth >= 0 && nHeight >= 0) {
        w->setFixedSize(Twips(nWidth, riferimento), Twips(nHeight, riferimento));
    } else {
        AutoDimensiona(w);
    }
}

// A font by family and point size (as the layouts give them: 9.75, 11.25...).
inline QFont Carattere(const QString& sFamiglia, double dPunti, bool bGrassetto = false,
                       bool bCorsivo = false) {
    QFont f(sFamiglia);
    f.setPointSizeF(dPunti);
    f.setBold(bGrassetto);
    f.setItalic(bCorsivo);
    return f;
}
