// The display boundary: Windows-1252 bytes to Qt text and back.
#include "AmbienteTest.h"
#include "Testo.h"

#include <QObject>

class TestTesto : public QObject {
    Q_OBJECT

private slots:
    void byteDiWindows1252() {
        // 0x80-0x9F hold the euro, the ellipsis and the curly quotes, not C1
        // controls; undefined bytes become the replacement character.
        const std::string sBytes = "\x80 \x85 \x93x\x94 \xE8 \xA7 \x81";
        QCOMPARE(DaCp1252(sBytes), QStringLiteral(u"€ … “x” è § \uFFFD"));
        QCOMPARE(DaCp1252(""), QString());
    }

    void andataERitorno() {
        std::string sTutti;
        for (int n = 1; n < 256; ++n) {
            if (n != 0x81 && n != 0x8D && n != 0x8F && n != 0x90 && n != 0x9D) {
                sTutti.push_back(static_cast<char>(n));
            }
        }
        QCOMPARE(ACp1252(DaCp1252(sTutti)), sTutti);
        QCOMPARE(ACp1252(QStringLiteral(u"Ω")), std::string("?"));
    }
};

QUIVARO_TEST_MAIN(TestTesto)
#include "test_testo.moc"
