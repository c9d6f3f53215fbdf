#pragma once
// The documents the wizard makes: the user's folder they are kept in and the
// names they get, and the wizard's private folder of working files.
#include <QString>

#include <string_view>

// The wizard's private folder of working files (a PDF being converted), the
// same for the whole run; empty, with the reason in pErrore, when there is none.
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
// Documents an earlier version left in the private folder go when they are
// older than this; the user's folder is never touched.
inline constexpr int kGiorniDocumenti = 30;
// Removes from the private folder the documents last written more than
// nGiorni days ago: only regular files named as the wizard named them there
// ("Stampario-XXXXXX.docx"), never through a symbolic link.
void RimuoviDocumentiScaduti(int nGiorni = kGiorniDocumenti);
