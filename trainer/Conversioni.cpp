#include "Conversioni.h"

#include "DataOra.h"

#include <QRegularExpression>

#include <chrono>
#include <cmath>
#include <limits>

std::optional<double> LeggiNumero(const QString& sTesto) {
    static const QRegularExpression kNumero(
        QStringLiteral("^[+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)$"));
    QString s = sTesto.trimmed();
    if (!kNumero.match(s).hasMatch()) {
        return std::nullopt;
    }
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.endsWith(QLatin1Char('.'))) {
        s.chop(1);
    }
    bool bOk = false;
    const double d = s.toDouble(&bOk);
    if (!bOk || !std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

std::optional<std::int32_t> ArrotondaLong(double dValore) {
    if (!std::isfinite(dValore)) {
        return std::nullopt;
    }
    const double d = std::nearbyint(dValore); // the default mode rounds halves to even
    if (d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(d);
}

std::optional<std::int32_t> LeggiLong(const QString& sTesto) {
    const auto d = LeggiNumero(sTesto);
    return d ? ArrotondaLong(*d) : std::nullopt;
}

std::optional<bool> LeggiBooleano(const QString& sTesto) {
    const QString s = sTesto.trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    if (const auto d = LeggiNumero(s)) {
        return *d != 0.0;
    }
    return std::nullopt;
}

QString TestoBooleano(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString DataOraCorrente() {
    return QString::fromStdString(FormattaDataOra(std::chrono::system_clock::now()));
}
