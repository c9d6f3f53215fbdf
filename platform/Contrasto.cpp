/*
 * Computes the relative luminance and contrast ratio of colours. When a text colour falls short of
 * the ratio, it searches lightness values of the same hue and saturation for the nearest one that
 * passes. The font overload only picks the ratio and passes it on to the numeric overload.
 */
#include "Contrasto.h"

#include <algorithm>
#include <cmath>

namespace {

double Lineare(int nCanale) {
    // This undoes the sRGB transfer curve: small channel values scale linearly and the rest follow
    // the 2.4 power. Channel 0 gives 0 and channel 255 gives 1.0.
    const double c = nCanale / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double Luminanza(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * Lineare(rgb.red()) + 0.7152 * Lineare(rgb.green()) +
           0.0722 * Lineare(rgb.blue());
}

double RapportoContrasto(const QColor& a, const QColor& b) {
    const double la = Luminanza(a);
    const double lb = Luminanza(b);
    // The larger luminance goes on top, so argument order does not matter. White on black gives
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double ContrastoRichiesto(const QFont& f) {
    const double dPunti = f.pointSizeF();
    // A font sized in pixels has pointSizeF() of -1, so it counts as small and needs 4.5.
    const bool bGrande = dPunti >= 18.0 || (dPunti >= 14.0 && f.bold());
    return bGrande ? 3.0 : 4.5;
}

// Lightness moves one step at a time, both ways, and the first colour that
// reaches the ratio wins: on a tie the darker one.
QColor ColoreLeggibile(const QColor& testo, const QColor& sfondo, double dMinimo) {
    if (RapportoContrasto(testo, sfondo) >= dMinimo) {
        return testo;
    }
    const QColor hsl = testo.toHsl();
    const int h = hsl.hslHue();
    const int s = hsl.hslSaturation();
    const int l = hsl.lightness();
    // Because d grows from 1, the first passing value is the nearest in lightness. With l = 100
    // the order is 99, 101, 98, 102 and so on, and values outside 0 to 255 are skipped.
    for (int d = 1; d <= 255; ++d) {
        for (const int nLuce : {l - d, l + d}) {
            if (nLuce < 0 || nLuce > 255) {
                continue;
            }
            const QColor c = QColor::fromHsl(h, s, nLuce).toRgb();
            if (RapportoContrasto(c, sfondo) >= dMinimo) {
                return c;
            }
        }
    }
    return Luminanza(sfondo) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor ColoreLeggibile(const QColor& testo, const QColor& sfondo, const QFont& f) {
    return ColoreLeggibile(testo, sfondo, ContrastoRichiesto(f));
}
