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
    Avanzamenti(const QString& sFamiglia, bool bGrassetto, bool bCorsivo)
        : m_font(FamigliaMisurabile(sFamiglia)), m_metriche(Prepara(m_font, bGrassetto, bCorsivo)) {
        for (char16_t c = 0; c < m_latini.size(); ++c) {
            m_latini[c] = m_metriche.horizontalAdvance(QChar(c));
        }
    }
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

Avanzamenti& AvanzamentiDi(const CarattereTesto& car) {
    static std::map<std::tuple<QString, bool, bool>, std::unique_ptr<Avanzamenti>> facce;
    auto& p = facce[{car.sFamiglia, car.bGrassetto, car.bCorsivo}];
    if (!p) {
        p = std::make_unique<Avanzamenti>(car.sFamiglia, car.bGrassetto, car.bCorsivo);
    }
    return *p;
}

} // namespace

MisuraRiga MisuraTesto(const QString& sTesto, const CarattereTesto& car) {
    MisuraRiga m;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        // Wider than any letter of a proportional face, except a few capitals.
        const double dLettera = car.dPunti * (car.bGrassetto ? 0.62 : 0.57);
        qsizetype nParola = 0, nLunga = 0;
        for (const QChar c : sTesto) {
            nParola = c == QLatin1Char(' ') ? 0 : nParola + 1;
            nLunga = std::max(nLunga, nParola);
        }
        m.dRiga = static_cast<double>(sTesto.size()) * dLettera;
        m.dParola = static_cast<double>(nLunga) * dLettera;
        return m;
    }
    Avanzamenti& av = AvanzamentiDi(car);
    double dParola = 0;
    for (const QChar c : sTesto) {
        const double d = av.Di(c);
        m.dRiga += d;
        dParola = c == QLatin1Char(' ') ? 0 : dParola + d;
        m.dParola = std::max(m.dParola, dParola);
    }
    m.dRiga *= car.dPunti / kTaglia;
    m.dParola *= car.dPunti / kTaglia;
    return m;
}
