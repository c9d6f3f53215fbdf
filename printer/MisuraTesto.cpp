/*
 * Gives the widths of a text as MisuraTesto reports them. It first picks how one character is
 * measured: a flat estimate per character when no QGuiApplication runs, or Qt advances of the face
 * the document names, scaled from a 1000-pixel size. Misura then walks the text once and sums each
 * advance into the whole text, the current line and the current piece between break points, using
 * SpezzaDopo to decide where a piece ends. Faces are built once per family, bold and italic and
 * kept for the whole run in a function-static map.
 */
#include "MisuraTesto.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Advances are taken unhinted at this pixel size and scaled, so they are
// the font's own proportions, whatever the screen.
constexpr double kTaglia = 1000.0;

// The faces made to the same widths as the fonts documents name.
QString FamigliaMisurabile(const QString& sFamiglia) {
    // Only these four names are swapped. Any other family, or one whose compatible face is not
    // installed, is measured under its own name.
    static const std::pair<const char*, const char*> compatibili[] = {
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& [pNome, pCompatibile] : compatibili) {
        if (sFamiglia.compare(QLatin1String(pNome), Qt::CaseInsensitive) == 0 &&
            QFontDatabase::hasFamily(QString::fromLatin1(pCompatibile))) {
            return QString::fromLatin1(pCompatibile);
        }
    }
    return sFamiglia;
}

// The advance of every character of one face, in thousandths of its size.
class Avanzamenti {
public:
    // m_font is declared before m_metriche, so it is built first and Prepara can set it up before
    // the metrics are made from it. The first 0x180 code units (Basic Latin to Latin Extended-A)
    // are measured here once, so the common characters need no hash lookup later.
    Avanzamenti(const QString& sFamiglia, bool bGrassetto, bool bCorsivo)
        : m_font(FamigliaMisurabile(sFamiglia)), m_metriche(Prepara(m_font, bGrassetto, bCorsivo)) {
        for (char16_t c = 0; c < m_latini.size(); ++c) {
            m_latini[c] = m_metriche.horizontalAdvance(QChar(c));
        }
    }
    // Returns the advance at kTaglia pixels; the caller scales it to points. A character past the
    // table is measured on first use and kept in m_altri, so each one is measured only once per
    // face.
    double Di(QChar c) {
        if (c.unicode() < m_latini.size()) {
            return m_latini[c.unicode()];
        }
        auto it = m_altri.find(c.unicode());
        if (it == m_altri.end()) {
            it = m_altri.insert(c.unicode(), m_metriche.horizontalAdvance(c));
        }
        return *it;
    }

private:
    // Works on m_font through the reference and returns a copy for the metrics. Kerning is off
    // because Misura adds up single advances, so a character's width must not depend on its
    // neighbours.
    static QFont Prepara(QFont& font, bool bGrassetto, bool bCorsivo) {
        font.setPixelSize(static_cast<int>(kTaglia));
        font.setBold(bGrassetto);
        font.setItalic(bCorsivo);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        return font;
    }
    QFont m_font;
    QFontMetricsF m_metriche;
    std::array<double, 0x180> m_latini{};
    QHash<char16_t, double> m_altri;
};

// One Avanzamenti per family, bold and italic, made on first use and kept for the run. The point
// size is not part of the key because advances are scaled later, so 10 pt and 12 pt Arial share
// one entry.
Avanzamenti& AvanzamentiDi(const CarattereTesto& car) {
    static std::map<std::tuple<QString, bool, bool>, std::unique_ptr<Avanzamenti>> facce;
    auto& p = facce[{car.sFamiglia, car.bGrassetto, car.bCorsivo}];
    if (!p) {
        p = std::make_unique<Avanzamenti>(car.sFamiglia, car.bGrassetto, car.bCorsivo);
    }
    return *p;
}

// True when a line may break after the character at i.
bool SpezzaDopo(const QString& sTesto, qsizetype i) {
    // There is no break at the end of the text, or before anything that is not a letter or digit.
    // So "ab-cd" breaks after the dash, "a-)" does not, and "3\4" does not because its backslash
    // stands between digits.
    if (i + 1 >= sTesto.size() || !sTesto[i + 1].isLetterOrNumber()) {
        return false;
    }
    switch (sTesto[i].unicode()) {
    case u'\\':
        return !(i > 0 && sTesto[i - 1].isDigit() && sTesto[i + 1].isDigit());
    case u'-':
    case u'?':
    case u'!':
    case u'|':
    case u'\u2013': // en dash
    case u'\u2014': // em dash
    case u'\u2026': // ellipsis
        return true;
    default:
        return false;
    }
}

// dPezzo holds the width of the current piece and dLinea the width of the current line. Chiudi
// records a piece only when it has width, so a run of blanks or a line break adds no empty pieces
// to pPezzi.
template <class Avanzamento>
MisuraRiga Misura(const QString& sTesto, Avanzamento&& avanzamento, std::vector<double>* pPezzi) {
    MisuraRiga m;
    double dPezzo = 0, dLinea = 0;
    const auto Chiudi = [&] {
        if (dPezzo > 0) {
            m.dParola = std::max(m.dParola, dPezzo);
            if (pPezzi) {
                pPezzi->push_back(dPezzo);
            }
        }
        dPezzo = 0;
    };
    for (qsizetype i = 0; i < sTesto.size(); ++i) {
        const QChar c = sTesto[i];
        // Character 11, LF and CR end a line. They close the piece, restart the line width and add
        // nothing to dTesto.
        if (c.unicode() == 11 || c.unicode() == 10 || c.unicode() == 13) {
            Chiudi();
            dLinea = 0;
            continue;
        }
        const double d = avanzamento(c);
        m.dTesto += d;
        dLinea += d;
        m.dRiga = std::max(m.dRiga, dLinea);
        // A blank counts toward the text and line widths but belongs to no piece; it closes the
        // one before it. With an advance of 1 each, "ab cd" gives dTesto 5, dRiga 5, pieces 2 and
        // 2, and dParola 2.
        if (c == QLatin1Char(' ')) {
            Chiudi();
            continue;
        }
        dPezzo += d;
        // The breaking character stays in the piece it ends, so "ab-cd" gives pieces of 3 and 2.
        if (SpezzaDopo(sTesto, i)) {
            Chiudi();
        }
    }
    // The last piece has no blank or break after it, so it is closed here.
    Chiudi();
    return m;
}

} // namespace

MisuraRiga MisuraTesto(const QString& sTesto, const CarattereTesto& car,
                       std::vector<double>* pPezzi) {
    // Font metrics need a GUI application; with only a QCoreApplication, or none, every character
    // gets the same estimate. At 12 points that is 6.84 per character for regular text and 7.44
    // for bold.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        // Wider than any letter of a proportional face, except a few capitals.
        const double dLettera = car.dPunti * (car.bGrassetto ? 0.62 : 0.57);
        return Misura(
            sTesto, [dLettera](QChar) { return dLettera; }, pPezzi);
    }
    Avanzamenti& av = AvanzamentiDi(car);
    // Advances were taken at 1000 pixels, so at 12 points an advance of 556 becomes 556 × 0.012 =
    // 6.672 points.
    const double dScala = car.dPunti / kTaglia;
    return Misura(
        sTesto, [&av, dScala](QChar c) { return av.Di(c) * dScala; }, pPezzi);
}
