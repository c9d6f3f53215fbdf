#pragma once
// The display boundary: model texts are Windows-1252 bytes.
#include <QString>
#include <string>
#include <string_view>

QString DaCp1252(std::string_view sBytes);
std::string ACp1252(const QString& sTesto);
