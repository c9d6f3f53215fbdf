#include "Testo.h"

#include "Cp1252.h"

QString DaCp1252(std::string_view sBytes) {
    const std::string sUtf8 = Cp1252ToUtf8(sBytes);
    return QString::fromUtf8(sUtf8.data(), static_cast<qsizetype>(sUtf8.size()));
}

std::string ACp1252(const QString& sTesto) {
    return Utf8ToCp1252(sTesto.toUtf8().toStdString());
}
