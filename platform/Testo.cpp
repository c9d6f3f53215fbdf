#include "Testo.h"

#include "Cp1252.h"

#include <array>

namespace {

// Every Windows-1252 byte as its UTF-16 character, taken once from the
// converter of the model.
const std::array<char16_t, 256>& TabellaCp1252() {
    static const std::array<char16_t, 256> tabella = [] {
        std::array<char16_t, 256> t{};
        for (int n = 0; n < 256; ++n) {
            const char c = static_cast<char>(n);
            const QString s = QString::fromStdString(Cp1252ToUtf8(std::string_view(&c, 1)));
            const char16_t u = s.isEmpty() ? u'\uFFFD' : s.front().unicode();
            // The bytes Windows-1252 leaves undefined are invisible controls
            // on screen; a replacement mark shows that something is there.
            t[static_cast<std::size_t>(n)] = u >= 0x80 && u < 0xA0 ? u'\uFFFD' : u;
        }
        return t;
    }();
    return tabella;
}

} // namespace

QString DaCp1252(std::string_view sBytes) {
    const auto& tabella = TabellaCp1252();
    QString s(static_cast<qsizetype>(sBytes.size()), Qt::Uninitialized);
    QChar* p = s.data();
    for (const char c : sBytes) {
        *p++ = QChar(tabella[static_cast<unsigned char>(c)]);
    }
    return s;
}

std::string ACp1252(const QString& sTesto) {
    return Utf8ToCp1252(sTesto.toUtf8().toStdString());
}
