#pragma once
// PDF copies of our documents, made by LibreOffice without any window.
#include <QString>

#include <functional>

// The package that brings LibreOffice's word processor to this platform,
// named in the message shown when it is missing.
inline constexpr const char* kPacchettoLibreOffice = "libreoffice-writer-nogui";
// The package of the word processor that opens and prints our documents on
// this platform, named when no program could open one.
inline constexpr const char* kPacchettoWriter = "libreoffice-writer";

// LibreOffice's program on the PATH ("soffice", else "libreoffice"); empty
// when it is not installed.
QString ProgrammaLibreOffice();

// Converts the document sDocx into the PDF file sPdf, whole or not at all:
// LibreOffice runs with a profile of its own in a private temporary folder
// (so a LibreOffice the user has open neither interferes nor is touched),
// writes there, and the finished file then replaces sPdf in one step.
// While LibreOffice works, attesa is called about ten times a second. False,
// with the reason in sErrore, when anything fails; sPdf is then unchanged.
bool ConvertiInPdf(const QString& sDocx, const QString& sPdf, QString& sErrore,
                   const std::function<void()>& attesa = {});
