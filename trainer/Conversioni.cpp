/*
 * Text becomes numbers and yes/no values: blanks are trimmed, the text goes to Cp1252 for the
 * shared decimal reader, whole numbers reuse its rounding, and yes/no tries the words before a
 * number.
 */
#include "Conversioni.h"

#include "DataOra.h"
#include "Testo.h"
#include "ValoriTesto.h"

#include <chrono>

std::optional<double> LeggiNumero(const QString& sTesto) {
    return ValoreDecimale(ACp1252(sTesto.trimmed()));
}

std::optional<std::int32_t> ArrotondaLong(double dValore) {
    return ArrotondaIntero(dValore);
}

std::optional<std::int32_t> LeggiLong(const QString& sTesto) {
    const auto d = LeggiNumero(sTesto);
    // An unreadable text and a number outside 32 bits both give nothing.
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
    // Any other text is read as a number: "0" gives false, "2" or "-1" true, "yes" nothing.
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
