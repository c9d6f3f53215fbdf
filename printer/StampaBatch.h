#pragma once
// Batch printing without any window:
//   StamparioATA --output FILE.docx --layout righe|colonne [--no-argomenti]
//                [--no-codici] [--shuffle] SESSIONFILE
// An output name ending in ".pdf" gives the document as a PDF, made by
// LibreOffice; without it, exit status 4 and nothing written. Any name but
// ".docx" or ".pdf" is refused with exit status 2.
#include <QStringList>

// True when the command line asks for batch printing (its first argument is
// an option).
bool RigaComandoBatch(const QStringList& argomenti);
// Builds the document; 0 on success, otherwise an explanation on the error
// stream and a non-zero code. argomenti excludes the program name.
int EseguiBatch(const QStringList& argomenti);
