// The document's XML writer: whatever text it is given, an XML reader gets
// the same text back, in element content and in attributes.
#include "ScrittoreXml.h"

#include <QTest>
#include <QXmlStreamReader>

class TestScrittoreXml : public QObject {
    Q_OBJECT

private slots:
    void testoRiletto_data() {
        QTest::addColumn<QString>("sTesto");
        QTest::newRow("semplice") << QStringLiteral("Domanda 1");
        QTest::newRow("markup") << QStringLiteral("=A1&\" \"&B1 <u>non</u> a>b ]]>");
        QTest::newRow("spazi e fine riga") << QStringLiteral("  a\tb\r\nc  ");
        QTest::newRow("accenti ed euro") << QStringLiteral("perché 5.000 € «così» ±");
        QTest::newRow("fuori dal piano base") << QStringLiteral("x \U0001D11E y");
        QTest::newRow("vuoto") << QString();
    }
    void testoRiletto() {
        QFETCH(QString, sTesto);
        QByteArray dati;
        ScrittoreXml x(&dati);
        x.writeStartElement("w:p");
        x.writeAttribute(u"w:val", sTesto);
        x.writeEmptyElement("w:tab");
        x.writeAttribute("w:pos", u"1");
        x.writeTextElement("w:t", sTesto);
        x.writeStartElement(QStringLiteral("w:r"));
        x.writeEndDocument();

        QXmlStreamReader r(dati);
        r.setNamespaceProcessing(false);
        QVERIFY(r.readNextStartElement());
        QCOMPARE(r.qualifiedName(), QStringLiteral("w:p"));
        QCOMPARE(r.attributes().value(QStringLiteral("w:val")), sTesto);
        QVERIFY(r.readNextStartElement());
        QCOMPARE(r.qualifiedName(), QStringLiteral("w:tab"));
        QCOMPARE(r.attributes().value(QStringLiteral("w:pos")), QStringLiteral("1"));
        r.skipCurrentElement();
        QVERIFY(r.readNextStartElement());
        QCOMPARE(r.qualifiedName(), QStringLiteral("w:t"));
        QCOMPARE(r.readElementText(), sTesto);
        QVERIFY(r.readNextStartElement());
        QCOMPARE(r.qualifiedName(), QStringLiteral("w:r"));
        r.skipCurrentElement();
        while (!r.atEnd()) {
            r.readNext();
        }
        QVERIFY2(!r.hasError(), qPrintable(r.errorString() + QLatin1Char(' ') + dati));
        // An element left empty is closed in its start tag.
        QVERIFY(dati.contains("<w:tab w:pos=\"1\"/>"));
        QVERIFY(dati.contains("<w:r/>"));
    }

    // Half a surrogate pair cannot be encoded: it becomes the replacement
    // character and the file stays valid UTF-8.
    void surrogatoSpaiato() {
        QByteArray dati;
        ScrittoreXml x(&dati);
        x.writeTextElement("t", QString(QChar(0xD800)) + QLatin1Char('a'));
        QXmlStreamReader r(dati);
        QVERIFY(r.readNextStartElement());
        QCOMPARE(r.readElementText(), QString(QChar(0xFFFD)) + QLatin1Char('a'));
    }
};

QTEST_APPLESS_MAIN(TestScrittoreXml)
#include "test_scrittorexml.moc"
