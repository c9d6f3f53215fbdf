#pragma once
// XML written straight into UTF-8 bytes, with the calls of QXmlStreamWriter
// that the document writer uses (elements, attributes, text, no formatting).
// QXmlStreamWriter builds every piece as UTF-16 and the whole is converted
// and copied once more at the end: for a document of some hundred questions
// that was most of the time the document took.
#include <QAnyStringView>
#include <QByteArray>
#include <QStringView>

#include <string>
#include <vector>

class ScrittoreXml {
public:
    // Appends to *pDati, which must outlive the writer.
    explicit ScrittoreXml(QByteArray* pDati) : m_pDati(pDati) {}

    void writeStartElement(QAnyStringView nome);
    // An element without content; attributes may follow.
    void writeEmptyElement(QAnyStringView nome);
    void writeAttribute(QAnyStringView nome, QStringView valore);
    void writeCharacters(QStringView testo);
    void writeTextElement(QAnyStringView nome, QStringView testo);
    // An element with nothing written inside ends as "<nome/>".
    void writeEndElement();
    // Ends every element still open.
    void writeEndDocument();

private:
    QByteArray* m_pDati;
    std::vector<std::string> m_aperti; // names of the open elements
    bool m_bInizioAperto = false;      // the last start tag still takes attributes
    bool m_bVuoto = false;             // ... and is an empty element

    void ChiudiInizio();
    void Nome(QAnyStringView nome, std::string* pCopia = nullptr);
    void Testo(QStringView testo, bool bAttributo);
};
