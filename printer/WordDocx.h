#pragma once
// Writes a document of the word-processor layer as an Office Open XML
// word-processing package (.docx).
#include <QByteArray>

namespace Word {

class Document;

// The bytes of the .docx file; Errore(errScrittura) when the package
// cannot be assembled.
QByteArray ScriviDocx(const Document& oDoc);

} // namespace Word
