#pragma once
// The documents the wizard leaves for the desktop's word processor: the
// folder they go to, the names they get and how long they stay.
#include <QString>

#include <string_view>

// The wizard's private folder of documents, the same for the whole run;
// empty, with the reason in pErrore, when there is none.
QString CartellaDocumenti(QString* pErrore = nullptr);
// Where the wizard keeps the documents it makes for the user: "Quivaro ATA"
// in the user's documents folder, made when missing; empty, with the reason
// in pErrore, when it cannot be made.
QString CartellaDocumentiUtenteStampario(QString* pErrore = nullptr);
// Writes dati as a new document named for the user ("Test 13-12-2026
// 20.45.docx", with " (2)" and on when the name is taken) in sCartella and
// returns its path; empty, with the reason in sErrore, when it cannot be
// written whole.
QString ScriviDocumentoUtente(const QString& sCartella, std::string_view dati, QString& sErrore);
// Writes dati as a new document of its own name in sCartella and returns
// its path; empty, with the reason in sErrore, when it cannot be written
// whole (nothing is then left behind).
QString ScriviNuovoDocumento(const QString& sCartella, std::string_view dati, QString& sErrore);
// A word processor may still be reading a document when the wizard ends, so
// documents stay; the next start removes those older than this.
inline constexpr int kGiorniDocumenti = 30;
// Removes from the folder the documents last written more than nGiorni days
// ago: only regular files named as the wizard names its documents, never
// through a symbolic link.
void RimuoviDocumentiScaduti(int nGiorni = kGiorniDocumenti);
