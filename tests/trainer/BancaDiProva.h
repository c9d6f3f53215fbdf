/*
 * Builds scrambled test banks and binary statistics files, and writes or reads them in the program
 * folder. TestoBanca writes the topic lines first, then each question as a QI line, a QD line and
 * four answer lines, all ending in CRLF. FileStatistiche packs each question code's record as five
 * 32-bit little-endian numbers. Writing and reading fail silently.
 */
#pragma once
// Small scrambled banks and prepared statistics files in the test program
// folder, for the set-up screen and the test builder.
#include "ModEncoding.h"
#include "ProgramFolder.h"
#include "Testo.h"
#include "cRecordSpec.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct DomandaDiProva {
    int nIDGazzetta;
    int nArgomento;
    int nDifficolta; // 9 = annulled
};

// Fifteen questions, codes 1 to 15 in this order: "Diritto" has official
// numbers 1-6 (3 annulled), "Informatica" 101-106 (104 annulled),
// "Contabilità" 201-203.
inline const QStringList kArgomentiDiProva = {
    QStringLiteral("Diritto"), QStringLiteral("Informatica"), QStringLiteral("Contabilità")};
// Each nArgomento is a one-based index into kArgomentiDiProva, so 1 is "Diritto".
inline const std::vector<DomandaDiProva> kDomandeDiProva = {
    {1, 1, 1},   {2, 1, 2},   {3, 1, 9},   {4, 1, 1},   {5, 1, 2},
    {6, 1, 3},   {101, 2, 1}, {102, 2, 2}, {103, 2, 1}, {104, 2, 9},
    {105, 2, 2}, {106, 2, 3}, {201, 3, 1}, {202, 3, 2}, {203, 3, 1},
};

inline QByteArray TestoBanca(const QStringList& argomenti,
                             const std::vector<DomandaDiProva>& domande) {
    QByteArray b;
    for (const QString& s : argomenti) {
        b += "AM:" + QByteArray::fromStdString(ACp1252(s)) + "\r\n";
    }
    for (const DomandaDiProva& d : domande) {
        // The last field is always 1. For example, {104, 2, 9} becomes "QI:104,2,9,1".
        b += QStringLiteral("QI:%1,%2,%3,1\r\n")
                 .arg(d.nIDGazzetta)
                 .arg(d.nArgomento)
                 .arg(d.nDifficolta)
                 .toLatin1();
        b += "QD:" +
             QByteArray::fromStdString(CodificaTesto("domanda " + std::to_string(d.nIDGazzetta))) +
             "\r\n";
        // Every question gets the same four answers, "risposta 1" to "risposta 4", each encoded on
        // its own line.
        for (int r = 1; r <= 4; ++r) {
            b += "R" + QByteArray::number(r) + ":" +
                 QByteArray::fromStdString(CodificaTesto("risposta " + std::to_string(r))) + "\r\n";
        }
    }
    return b;
}

inline QString NelProgrammaDiProva(const QString& sNome) {
    return QString::fromStdString((ProgramFolder() / sNome.toStdString()).string());
}

inline void ScriviFileDiProva(const QString& sPercorso, const QByteArray& dati) {
    QFile f(sPercorso);
    // If the file cannot be opened, nothing is written and no error is reported. Truncate discards
    // any earlier content.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(dati);
    }
}

inline QByteArray LeggiFileDiProva(const QString& sPercorso) {
    QFile f(sPercorso);
    // A missing or unreadable file returns an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Statistics by question code; codes not given are zero records.
inline QByteArray FileStatistiche(int nQuesiti, const std::map<int, cRecordSpec>& records) {
    QByteArray b;
    // Only codes 1 to nQuesiti are written, so map keys outside that range are dropped. Each code
    // takes 20 bytes.
    for (int c = 1; c <= nQuesiti; ++c) {
        const auto it = records.find(c);
        const cRecordSpec r = it == records.end() ? cRecordSpec{} : it->second;
        for (std::int32_t n :
             {r.nVisualizzate, r.nTralasciate, r.nEsatte, r.nSbagliate, r.bnUltimoEsito}) {
            for (int i = 0; i < 4; ++i) {
                // The low byte comes first. For example, 258 gives 02 01 00 00, and a negative
                // value keeps its two's-complement bytes.
                b.append(static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF));
            }
        }
    }
    return b;
}
