#include "Caratteri.h"

#include <QFont>

#include <array>

namespace {

// Arial, Times New Roman and Courier New have metric-compatible Liberation
// families. The others have none; each gets the widest packaged sans that
// still fits every fixed box of both programs at the layouts' sizes
// (measured in px at 96 dpi, worst text against its box):
//  - Tahoma: DejaVu Sans Condensed runs the quiz window's top band to its
//    last pixel (305.6 of 306 for "Quesito n.1000 su 1100 totali - (codice
//    11000)"); Liberation Sans leaves room everywhere (278).
//  - MS Sans Serif, the small bitmap face of dialogs: Liberation Sans already
//    overruns "Statistiche dell'argomento:" (128.5 of 128), so the narrow
//    cut of Liberation Sans.
//  - Verdana, only the question text, which wraps in a large box: the
//    condensed cut of DejaVu Sans, the family drawn on Verdana's widths.
// DejaVu Sans, wider than all of them, is the last resort of each list.
// The families come from fonts-liberation, fonts-liberation2 and
// fonts-dejavu-extra: the set-up script installs them and the package
// depends on them (QUIVARO_FONT_PACKAGES).
const std::array<SostitutoCarattere, 7> kTabella = {{
    {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    {"Arial Black", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    {"Times New Roman", {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
    {"Courier New", {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
    {"Tahoma",
     {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
      QStringLiteral("DejaVu Sans")}},
    {"MS Sans Serif",
     {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
      QStringLiteral("DejaVu Sans")}},
    {"Verdana",
     {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
      QStringLiteral("DejaVu Sans")}},
}};

} // namespace

std::span<const SostitutoCarattere> TabellaSostitutiCaratteri() {
    return kTabella;
}

void InstallaSostitutiCaratteri() {
    for (const SostitutoCarattere& s : kTabella) {
        const QString sFamiglia = QString::fromLatin1(s.sFamigliaWindows);
        QFont::removeSubstitutions(sFamiglia);
        QFont::insertSubstitutions(sFamiglia, s.sostituti);
    }
}
