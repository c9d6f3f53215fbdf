#include "WordDocx.h"

#include "Word.h"

#include <QHash>
#include <QXmlStreamWriter>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Word {

namespace {

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kR =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kRelPkg =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

int Twip(double dPunti) {
    return static_cast<int>(std::lround(dPunti * 20.0));
}

QString N(int n) {
    return QString::number(n);
}

// ---------------------------------------------------------------- style ids

// Word's ids: the name without blanks and punctuation, unique.
QHash<QString, QString> IdStili(const Styles& stili) {
    QHash<QString, QString> ids;
    QHash<QString, bool> usati{{QStringLiteral("DefaultParagraphFont"), true},
                               {QStringLiteral("TableNormal"), true},
                               {QStringLiteral("NoList"), true}};
    int nProgressivo = 0;
    for (const Style& st : stili.Tutti()) {
        QString sId;
        for (const QChar c : st.NameLocal()) {
            if (c.isLetterOrNumber() && c.unicode() < 128) {
                sId += c;
            }
        }
        if (sId.isEmpty() || usati.contains(sId.toLower())) {
            do {
                sId = QStringLiteral("Stile") + N(++nProgressivo);
            } while (usati.contains(sId.toLower()));
        }
        usati.insert(sId.toLower(), true);
        ids.insert(st.NameLocal(), sId);
    }
    return ids;
}

// ---------------------------------------------------------------- text

bool DaPreservare(const QString& s) {
    return s.front() == QLatin1Char(' ') || s.back() == QLatin1Char(' ') ||
           s.contains(QLatin1String("  "));
}

void ScriviPezzo(QXmlStreamWriter& x, QString& sPezzo) {
    if (sPezzo.isEmpty()) {
        return;
    }
    x.writeStartElement(QStringLiteral("w:t"));
    if (DaPreservare(sPezzo)) {
        x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    }
    x.writeCharacters(sPezzo);
    x.writeEndElement();
    sPezzo.clear();
}

// One run: tabs and page breaks become their elements; other control
// characters have no place in the file and are left out.
void ScriviTesto(QXmlStreamWriter& x, const QString& sTesto) {
    if (sTesto.isEmpty()) {
        return;
    }
    x.writeStartElement(QStringLiteral("w:r"));
    QString sPezzo;
    qsizetype nInizio = 0; // first character not yet copied into sPezzo
    for (qsizetype i = 0; i < sTesto.size(); ++i) {
        const char16_t u = sTesto[i].unicode();
        if (u >= 0x20 && u != 0xFFFE && u != 0xFFFF) {
            continue;
        }
        sPezzo.append(QStringView(sTesto).sliced(nInizio, i - nInizio));
        nInizio = i + 1;
        if (u == 9) {
            ScriviPezzo(x, sPezzo);
            x.writeEmptyElement(QStringLiteral("w:tab"));
        } else if (u == 12) {
            ScriviPezzo(x, sPezzo);
            x.writeEmptyElement(QStringLiteral("w:br"));
            x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("page"));
        }
    }
    sPezzo.append(QStringView(sTesto).sliced(nInizio));
    ScriviPezzo(x, sPezzo);
    x.writeEndElement();
}

QString Allineamento(int n) {
    switch (n) {
    case wdAlignParagraphCenter:
        return QStringLiteral("center");
    case wdAlignParagraphRight:
        return QStringLiteral("right");
    case wdAlignParagraphJustify:
        return QStringLiteral("both");
    default:
        return QStringLiteral("left");
    }
}

void ScriviParagrafo(QXmlStreamWriter& x, const Paragrafo& par,
                     const QHash<QString, QString>& ids) {
    x.writeStartElement(QStringLiteral("w:p"));
    if (!par.sStile.isEmpty() || par.nAllineamento) {
        x.writeStartElement(QStringLiteral("w:pPr"));
        if (!par.sStile.isEmpty()) {
            x.writeEmptyElement(QStringLiteral("w:pStyle"));
            x.writeAttribute(QStringLiteral("w:val"), ids.value(par.sStile));
        }
        if (par.nAllineamento) {
            x.writeEmptyElement(QStringLiteral("w:jc"));
            x.writeAttribute(QStringLiteral("w:val"), Allineamento(*par.nAllineamento));
        }
        x.writeEndElement();
    }
    ScriviTesto(x, par.sTesto);
    x.writeEndElement();
}

// ---------------------------------------------------------------- tables

struct Carattere {
    double dPunti = 12;
    bool bGrassetto = false;
};

Carattere CarattereDi(const Styles& stili, const QString& sStile) {
    const Style& normale = stili.Tutti().front();
    Carattere car{normale.Font.Size.value_or(12), normale.Font.Bold.value_or(false)};
    if (const Style* pStile = sStile.isEmpty() ? nullptr : stili.Trova(sStile)) {
        car.dPunti = pStile->Font.Size.value_or(car.dPunti);
        car.bGrassetto = pStile->Font.Bold.value_or(car.bGrassetto);
    }
    return car;
}

// Column widths in twips. Set widths are kept; a table fitted to its
// contents gets widths estimated from its text the way an automatic table
// layout shares the page: every column its longest word, the rest of the
// page in proportion to what each column would need on one line.
std::vector<int> LarghezzeColonne(const Table& tab, const Styles& stili, int nPagina) {
    const std::size_t nColonne = static_cast<std::size_t>(tab.Colonne());
    std::vector<int> larghezze(nColonne, 0);
    const double dMargini = tab.LeftPadding + tab.RightPadding;
    if (!tab.AdattaAlContenuto()) {
        int nFisse = 0;
        std::size_t nLibere = 0;
        for (std::size_t c = 0; c < nColonne; ++c) {
            if (tab.Larghezze()[c]) {
                larghezze[c] = Twip(*tab.Larghezze()[c]);
                nFisse += larghezze[c];
            } else {
                ++nLibere;
            }
        }
        const int nResto = nLibere ? std::max(nPagina - nFisse, 0) / static_cast<int>(nLibere) : 0;
        for (std::size_t c = 0; c < nColonne; ++c) {
            if (!tab.Larghezze()[c]) {
                larghezze[c] = std::max(nResto, Twip(dMargini) + 200);
            }
        }
        return larghezze;
    }

    std::vector<double> minimo(nColonne, 0), massimo(nColonne, 0);
    QHash<QString, Carattere> caratteri;
    for (const auto& riga : tab.righe) {
        for (std::size_t c = 0; c < nColonne; ++c) {
            const Paragrafo& cella = riga[c];
            auto it = caratteri.find(cella.sStile);
            if (it == caratteri.end()) {
                it = caratteri.insert(cella.sStile, CarattereDi(stili, cella.sStile));
            }
            // An average letter of a proportional face is about half its size.
            const double dLettera = it->dPunti * (it->bGrassetto ? 0.57 : 0.52);
            qsizetype nParola = 0, nLunga = 0;
            for (const QChar ch : cella.sTesto) {
                nParola = ch.isSpace() ? 0 : nParola + 1;
                nLunga = std::max(nLunga, nParola);
            }
            const double dTesto = static_cast<double>(std::max<qsizetype>(cella.sTesto.size(), 1));
            minimo[c] =
                std::max(minimo[c], static_cast<double>(std::max<qsizetype>(nLunga, 1)) * dLettera);
            massimo[c] = std::max(massimo[c], dTesto * dLettera);
        }
    }
    double dMin = 0, dMax = 0;
    for (std::size_t c = 0; c < nColonne; ++c) {
        minimo[c] += dMargini + 1;
        massimo[c] += dMargini + 1;
        dMin += minimo[c];
        dMax += massimo[c];
    }
    const double dPagina = nPagina / 20.0;
    for (std::size_t c = 0; c < nColonne; ++c) {
        double d;
        if (dMax <= dPagina) {
            d = massimo[c];
        } else if (dMin >= dPagina) {
            d = minimo[c] * dPagina / dMin;
        } else {
            d = minimo[c] + (massimo[c] - minimo[c]) * (dPagina - dMin) / (dMax - dMin);
        }
        larghezze[c] = Twip(d);
    }
    return larghezze;
}

QString StileLinea(int n) {
    switch (n) {
    case 2:
        return QStringLiteral("dotted");
    case 3:
        return QStringLiteral("dashSmallGap");
    case 4:
        return QStringLiteral("dashed");
    case 5:
        return QStringLiteral("dotDash");
    case 6:
        return QStringLiteral("dotDotDash");
    case 7:
        return QStringLiteral("double");
    default:
        return QStringLiteral("single");
    }
}

QString Colore(int n) {
    if (n == wdColorAutomatic) {
        return QStringLiteral("auto");
    }
    const int r = n & 0xFF, g = (n >> 8) & 0xFF, b = (n >> 16) & 0xFF;
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

void ScriviMisura(QXmlStreamWriter& x, const QString& sNome, int nTwip) {
    x.writeEmptyElement(sNome);
    x.writeAttribute(QStringLiteral("w:w"), N(nTwip));
    x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
}

void ScriviTabella(QXmlStreamWriter& x, const Table& tab, const Document& doc,
                   const QHash<QString, QString>& ids) {
    const PageSetup& ps = doc.PageSetup();
    const int nPagina = Twip(ps.PageWidth - ps.LeftMargin - ps.RightMargin - ps.Gutter);
    const std::vector<int> larghezze = LarghezzeColonne(tab, doc.Styles(), nPagina);
    int nTotale = 0;
    for (const int n : larghezze) {
        nTotale += n;
    }

    x.writeStartElement(QStringLiteral("w:tbl"));
    x.writeStartElement(QStringLiteral("w:tblPr"));
    x.writeEmptyElement(QStringLiteral("w:tblW"));
    if (tab.AllowAutoFit) {
        x.writeAttribute(QStringLiteral("w:w"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("auto"));
    } else {
        x.writeAttribute(QStringLiteral("w:w"), N(nTotale));
        x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    }
    if (tab.Spacing > 0) {
        ScriviMisura(x, QStringLiteral("w:tblCellSpacing"), Twip(tab.Spacing));
    }
    static const std::pair<int, const char*> bordi[] = {{wdBorderTop, "w:top"},
                                                        {wdBorderLeft, "w:left"},
                                                        {wdBorderBottom, "w:bottom"},
                                                        {wdBorderRight, "w:right"},
                                                        {wdBorderHorizontal, "w:insideH"},
                                                        {wdBorderVertical, "w:insideV"}};
    bool bBordi = false;
    for (const auto& [nBordo, pNome] : bordi) {
        const Border& b = tab.Bordo(nBordo);
        if (b.LineStyle == wdLineStyleNone) {
            continue;
        }
        if (!bBordi) {
            x.writeStartElement(QStringLiteral("w:tblBorders"));
            bBordi = true;
        }
        x.writeEmptyElement(QString::fromLatin1(pNome));
        x.writeAttribute(QStringLiteral("w:val"), StileLinea(b.LineStyle));
        x.writeAttribute(QStringLiteral("w:sz"), N(b.LineWidth));
        x.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("w:color"), Colore(b.Color));
        if (tab.Ombra()) {
            x.writeAttribute(QStringLiteral("w:shadow"), QStringLiteral("1"));
        }
    }
    if (bBordi) {
        x.writeEndElement();
    }
    x.writeEmptyElement(QStringLiteral("w:tblLayout"));
    x.writeAttribute(QStringLiteral("w:type"),
                     tab.AllowAutoFit ? QStringLiteral("autofit") : QStringLiteral("fixed"));
    x.writeStartElement(QStringLiteral("w:tblCellMar"));
    ScriviMisura(x, QStringLiteral("w:top"), Twip(tab.TopPadding));
    ScriviMisura(x, QStringLiteral("w:left"), Twip(tab.LeftPadding));
    ScriviMisura(x, QStringLiteral("w:bottom"), Twip(tab.BottomPadding));
    ScriviMisura(x, QStringLiteral("w:right"), Twip(tab.RightPadding));
    x.writeEndElement();
    x.writeEmptyElement(QStringLiteral("w:tblLook"));
    x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("0000"));
    x.writeEndElement(); // tblPr

    x.writeStartElement(QStringLiteral("w:tblGrid"));
    for (const int n : larghezze) {
        x.writeEmptyElement(QStringLiteral("w:gridCol"));
        x.writeAttribute(QStringLiteral("w:w"), N(n));
    }
    x.writeEndElement();

    const QString sLarghezze[] = {QStringLiteral("w:w"), QStringLiteral("w:type")};
    for (const auto& riga : tab.righe) {
        x.writeStartElement(QStringLiteral("w:tr"));
        if (!tab.Rows().AllowBreakAcrossPages) {
            x.writeStartElement(QStringLiteral("w:trPr"));
            x.writeEmptyElement(QStringLiteral("w:cantSplit"));
            x.writeEndElement();
        }
        for (std::size_t c = 0; c < riga.size(); ++c) {
            x.writeStartElement(QStringLiteral("w:tc"));
            x.writeStartElement(QStringLiteral("w:tcPr"));
            x.writeEmptyElement(QStringLiteral("w:tcW"));
            x.writeAttribute(sLarghezze[0], N(larghezze[c]));
            x.writeAttribute(sLarghezze[1], QStringLiteral("dxa"));
            x.writeEndElement();
            ScriviParagrafo(x, riga[c], ids);
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement(); // tbl
}

// ---------------------------------------------------------------- parts

void Intestazione(QXmlStreamWriter& x) {
    x.setAutoFormatting(false);
}

// The parts are written to a string, so the declaration naming their
// encoding comes separately.
QByteArray InUtf8(const QString& sXml) {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
           sXml.toUtf8();
}

QByteArray ParteDocumento(const Document& doc, const QHash<QString, QString>& ids) {
    // Writing to a string, then encoding once, is much faster than through a
    // device.
    QString dati;
    dati.reserve(1 << 20);
    QXmlStreamWriter x(&dati);
    Intestazione(x);
    x.writeStartElement(QStringLiteral("w:document"));
    x.writeAttribute(QStringLiteral("xmlns:w"), kW);
    x.writeAttribute(QStringLiteral("xmlns:r"), kR);
    x.writeStartElement(QStringLiteral("w:body"));
    for (const Blocco& b : doc.Blocchi()) {
        if (b.tab) {
            ScriviTabella(x, *b.tab, doc, ids);
        } else {
            ScriviParagrafo(x, b.par, ids);
        }
    }
    // The body always ends with a paragraph, also after a table.
    if (doc.Blocchi().empty() || doc.Blocchi().back().tab) {
        x.writeEmptyElement(QStringLiteral("w:p"));
    }

    const PageSetup& ps = doc.PageSetup();
    x.writeStartElement(QStringLiteral("w:sectPr"));
    static const char* const inizi[] = {"continuous", "nextColumn", "nextPage", "evenPage",
                                        "oddPage"};
    x.writeEmptyElement(QStringLiteral("w:type"));
    x.writeAttribute(QStringLiteral("w:val"),
                     QString::fromLatin1(inizi[std::clamp(ps.SectionStart, 0, 4)]));
    x.writeEmptyElement(QStringLiteral("w:pgSz"));
    x.writeAttribute(QStringLiteral("w:w"), N(Twip(ps.PageWidth)));
    x.writeAttribute(QStringLiteral("w:h"), N(Twip(ps.PageHeight)));
    if (ps.Orientation == wdOrientLandscape) {
        x.writeAttribute(QStringLiteral("w:orient"), QStringLiteral("landscape"));
    }
    x.writeEmptyElement(QStringLiteral("w:pgMar"));
    x.writeAttribute(QStringLiteral("w:top"), N(Twip(ps.TopMargin)));
    x.writeAttribute(QStringLiteral("w:right"), N(Twip(ps.RightMargin)));
    x.writeAttribute(QStringLiteral("w:bottom"), N(Twip(ps.BottomMargin)));
    x.writeAttribute(QStringLiteral("w:left"), N(Twip(ps.LeftMargin)));
    x.writeAttribute(QStringLiteral("w:header"), N(Twip(ps.HeaderDistance)));
    x.writeAttribute(QStringLiteral("w:footer"), N(Twip(ps.FooterDistance)));
    x.writeAttribute(QStringLiteral("w:gutter"), N(Twip(ps.Gutter)));
    if (ps.FirstPageTray != 0 || ps.OtherPagesTray != 0) {
        x.writeEmptyElement(QStringLiteral("w:paperSrc"));
        x.writeAttribute(QStringLiteral("w:first"), N(ps.FirstPageTray));
        x.writeAttribute(QStringLiteral("w:other"), N(ps.OtherPagesTray));
    }
    if (ps.LineNumberingActive) {
        x.writeEmptyElement(QStringLiteral("w:lnNumType"));
        x.writeAttribute(QStringLiteral("w:countBy"), QStringLiteral("1"));
    }
    x.writeEmptyElement(QStringLiteral("w:cols"));
    x.writeAttribute(QStringLiteral("w:space"), QStringLiteral("708"));
    static const char* const verticali[] = {"top", "center", "both", "bottom"};
    x.writeEmptyElement(QStringLiteral("w:vAlign"));
    x.writeAttribute(QStringLiteral("w:val"),
                     QString::fromLatin1(verticali[std::clamp(ps.VerticalAlignment, 0, 3)]));
    if (ps.SuppressEndnotes) {
        x.writeEmptyElement(QStringLiteral("w:noEndnote"));
    }
    if (ps.DifferentFirstPageHeaderFooter) {
        x.writeEmptyElement(QStringLiteral("w:titlePg"));
    }
    if (ps.GutterPos == 2) {
        x.writeEmptyElement(QStringLiteral("w:rtlGutter"));
    }
    x.writeEmptyElement(QStringLiteral("w:docGrid"));
    x.writeAttribute(QStringLiteral("w:linePitch"), QStringLiteral("360"));
    x.writeEndElement(); // sectPr
    x.writeEndElement(); // body
    x.writeEndElement(); // document
    x.writeEndDocument();
    return InUtf8(dati);
}

void ScriviCarattereStile(QXmlStreamWriter& x, const StyleFont& f) {
    if (!f.Name && !f.Bold && !f.Size && !f.Italic) {
        return;
    }
    x.writeStartElement(QStringLiteral("w:rPr"));
    if (f.Name) {
        x.writeEmptyElement(QStringLiteral("w:rFonts"));
        for (const char* pAttr : {"w:ascii", "w:hAnsi", "w:cs"}) {
            x.writeAttribute(QString::fromLatin1(pAttr), *f.Name);
        }
    }
    const auto Interruttore = [&](const char* pNome, const std::optional<bool>& b) {
        if (b) {
            x.writeEmptyElement(QString::fromLatin1(pNome));
            if (!*b) {
                x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("0"));
            }
        }
    };
    Interruttore("w:b", f.Bold);
    Interruttore("w:bCs", f.Bold);
    Interruttore("w:i", f.Italic);
    Interruttore("w:iCs", f.Italic);
    if (f.Size) {
        const QString sMezziPunti = N(static_cast<int>(std::lround(*f.Size * 2)));
        x.writeEmptyElement(QStringLiteral("w:sz"));
        x.writeAttribute(QStringLiteral("w:val"), sMezziPunti);
        x.writeEmptyElement(QStringLiteral("w:szCs"));
        x.writeAttribute(QStringLiteral("w:val"), sMezziPunti);
    }
    x.writeEndElement();
}

void ScriviParagrafoStile(QXmlStreamWriter& x, const StyleParagraphFormat& p) {
    if (!p.SpaceBefore && !p.SpaceAfter && !p.LeftIndent && !p.FirstLineIndent && !p.Alignment) {
        return;
    }
    x.writeStartElement(QStringLiteral("w:pPr"));
    if (p.SpaceBefore || p.SpaceAfter) {
        x.writeEmptyElement(QStringLiteral("w:spacing"));
        if (p.SpaceBefore) {
            x.writeAttribute(QStringLiteral("w:before"), N(Twip(*p.SpaceBefore)));
        }
        if (p.SpaceAfter) {
            x.writeAttribute(QStringLiteral("w:after"), N(Twip(*p.SpaceAfter)));
        }
    }
    if (p.LeftIndent || p.FirstLineIndent) {
        x.writeEmptyElement(QStringLiteral("w:ind"));
        if (p.LeftIndent) {
            x.writeAttribute(QStringLiteral("w:left"), N(Twip(*p.LeftIndent)));
        }
        if (p.FirstLineIndent) {
            if (*p.FirstLineIndent < 0) {
                x.writeAttribute(QStringLiteral("w:hanging"), N(Twip(-*p.FirstLineIndent)));
            } else {
                x.writeAttribute(QStringLiteral("w:firstLine"), N(Twip(*p.FirstLineIndent)));
            }
        }
    }
    if (p.Alignment) {
        x.writeEmptyElement(QStringLiteral("w:jc"));
        x.writeAttribute(QStringLiteral("w:val"), Allineamento(*p.Alignment));
    }
    x.writeEndElement();
}

void ScriviStileInterno(QXmlStreamWriter& x, const char* pTipo, const char* pId, const char* pNome,
                        int nPriorita) {
    x.writeStartElement(QStringLiteral("w:style"));
    x.writeAttribute(QStringLiteral("w:type"), QString::fromLatin1(pTipo));
    x.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
    x.writeAttribute(QStringLiteral("w:styleId"), QString::fromLatin1(pId));
    x.writeEmptyElement(QStringLiteral("w:name"));
    x.writeAttribute(QStringLiteral("w:val"), QString::fromLatin1(pNome));
    x.writeEmptyElement(QStringLiteral("w:uiPriority"));
    x.writeAttribute(QStringLiteral("w:val"), N(nPriorita));
    x.writeEmptyElement(QStringLiteral("w:semiHidden"));
    x.writeEmptyElement(QStringLiteral("w:unhideWhenUsed"));
}

QByteArray ParteStili(const Document& doc, const QHash<QString, QString>& ids) {
    QString dati;
    QXmlStreamWriter x(&dati);
    Intestazione(x);
    x.writeStartElement(QStringLiteral("w:styles"));
    x.writeAttribute(QStringLiteral("xmlns:w"), kW);

    x.writeStartElement(QStringLiteral("w:docDefaults"));
    x.writeStartElement(QStringLiteral("w:rPrDefault"));
    x.writeStartElement(QStringLiteral("w:rPr"));
    x.writeEmptyElement(QStringLiteral("w:rFonts"));
    for (const char* pAttr : {"w:ascii", "w:eastAsia", "w:hAnsi", "w:cs"}) {
        x.writeAttribute(QString::fromLatin1(pAttr), QStringLiteral("Times New Roman"));
    }
    x.writeEmptyElement(QStringLiteral("w:sz"));
    x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("24"));
    x.writeEmptyElement(QStringLiteral("w:szCs"));
    x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("24"));
    x.writeEmptyElement(QStringLiteral("w:lang"));
    x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("it-IT"));
    x.writeAttribute(QStringLiteral("w:eastAsia"), QStringLiteral("it-IT"));
    x.writeAttribute(QStringLiteral("w:bidi"), QStringLiteral("ar-SA"));
    x.writeEndElement(); // rPr
    x.writeEndElement(); // rPrDefault
    x.writeStartElement(QStringLiteral("w:pPrDefault"));
    x.writeEmptyElement(QStringLiteral("w:pPr"));
    x.writeEndElement();
    x.writeEndElement(); // docDefaults

    bool bPrimo = true;
    for (const Style& st : doc.Styles().Tutti()) {
        x.writeStartElement(QStringLiteral("w:style"));
        x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("paragraph"));
        if (bPrimo) {
            x.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
        } else {
            x.writeAttribute(QStringLiteral("w:customStyle"), QStringLiteral("1"));
        }
        x.writeAttribute(QStringLiteral("w:styleId"), ids.value(st.NameLocal()));
        x.writeEmptyElement(QStringLiteral("w:name"));
        x.writeAttribute(QStringLiteral("w:val"), st.NameLocal());
        if (!bPrimo) {
            x.writeEmptyElement(QStringLiteral("w:basedOn"));
            x.writeAttribute(QStringLiteral("w:val"), ids.value(QStringLiteral("Normal")));
        }
        if (const Style* pSucc = st.NextParagraphStyle().isEmpty()
                                     ? nullptr
                                     : doc.Styles().Trova(st.NextParagraphStyle())) {
            x.writeEmptyElement(QStringLiteral("w:next"));
            x.writeAttribute(QStringLiteral("w:val"), ids.value(pSucc->NameLocal()));
        }
        x.writeEmptyElement(QStringLiteral("w:qFormat"));
        ScriviParagrafoStile(x, st.ParagraphFormat);
        ScriviCarattereStile(x, st.Font);
        x.writeEndElement();
        bPrimo = false;
    }

    ScriviStileInterno(x, "character", "DefaultParagraphFont", "Default Paragraph Font", 1);
    x.writeEndElement();
    ScriviStileInterno(x, "table", "TableNormal", "Normal Table", 99);
    x.writeStartElement(QStringLiteral("w:tblPr"));
    ScriviMisura(x, QStringLiteral("w:tblInd"), 0);
    x.writeStartElement(QStringLiteral("w:tblCellMar"));
    ScriviMisura(x, QStringLiteral("w:top"), 0);
    ScriviMisura(x, QStringLiteral("w:left"), 108);
    ScriviMisura(x, QStringLiteral("w:bottom"), 0);
    ScriviMisura(x, QStringLiteral("w:right"), 108);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    ScriviStileInterno(x, "numbering", "NoList", "No List", 99);
    x.writeEndElement();

    x.writeEndElement(); // styles
    x.writeEndDocument();
    return InUtf8(dati);
}

QByteArray ParteImpostazioni(const Document& doc) {
    const PageSetup& ps = doc.PageSetup();
    QString dati;
    QXmlStreamWriter x(&dati);
    Intestazione(x);
    x.writeStartElement(QStringLiteral("w:settings"));
    x.writeAttribute(QStringLiteral("xmlns:w"), kW);
    x.writeEmptyElement(QStringLiteral("w:zoom"));
    x.writeAttribute(QStringLiteral("w:percent"), QStringLiteral("100"));
    const auto Se = [&](bool b, const char* pNome) {
        if (b) {
            x.writeEmptyElement(QString::fromLatin1(pNome));
        }
    };
    Se(ps.MirrorMargins, "w:mirrorMargins");
    Se(ps.GutterPos == 1, "w:gutterAtTop");
    Se(!doc.ShowSpellingErrors, "w:hideSpellingErrors");
    Se(!doc.ShowGrammaticalErrors, "w:hideGrammaticalErrors");
    x.writeEmptyElement(QStringLiteral("w:defaultTabStop"));
    x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("709"));
    Se(ps.OddAndEvenPagesHeaderFooter, "w:evenAndOddHeaders");
    Se(ps.BookFoldRevPrinting, "w:bookFoldRevPrinting");
    Se(ps.BookFoldPrinting, "w:bookFoldPrinting");
    if (ps.BookFoldPrinting || ps.BookFoldRevPrinting) {
        x.writeEmptyElement(QStringLiteral("w:bookFoldPrintingSheets"));
        x.writeAttribute(QStringLiteral("w:val"), N(ps.BookFoldPrintingSheets));
    }
    x.writeEmptyElement(QStringLiteral("w:characterSpacingControl"));
    x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("doNotCompress"));
    Se(ps.TwoPagesOnOne, "w:printTwoOnOne");
    x.writeStartElement(QStringLiteral("w:compat"));
    x.writeEmptyElement(QStringLiteral("w:compatSetting"));
    x.writeAttribute(QStringLiteral("w:name"), QStringLiteral("compatibilityMode"));
    x.writeAttribute(QStringLiteral("w:uri"),
                     QStringLiteral("http://schemas.microsoft.com/office/word"));
    x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("15"));
    x.writeEndElement();
    x.writeEmptyElement(QStringLiteral("w:themeFontLang"));
    x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("it-IT"));
    x.writeEmptyElement(QStringLiteral("w:decimalSymbol"));
    x.writeAttribute(QStringLiteral("w:val"), QStringLiteral(","));
    x.writeEmptyElement(QStringLiteral("w:listSeparator"));
    x.writeAttribute(QStringLiteral("w:val"), QStringLiteral(";"));
    x.writeEndElement();
    x.writeEndDocument();
    return InUtf8(dati);
}

QByteArray ParteProprieta(const Document& doc) {
    QString dati;
    QXmlStreamWriter x(&dati);
    Intestazione(x);
    x.writeStartElement(QStringLiteral("cp:coreProperties"));
    x.writeAttribute(QStringLiteral("xmlns:cp"),
                     QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/"
                                    "core-properties"));
    x.writeAttribute(QStringLiteral("xmlns:dc"),
                     QStringLiteral("http://purl.org/dc/elements/1.1/"));
    x.writeAttribute(QStringLiteral("xmlns:dcterms"), QStringLiteral("http://purl.org/dc/terms/"));
    x.writeAttribute(QStringLiteral("xmlns:dcmitype"),
                     QStringLiteral("http://purl.org/dc/dcmitype/"));
    x.writeAttribute(QStringLiteral("xmlns:xsi"),
                     QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    static const std::pair<const char*, const char*> voci[] = {
        {"Title", "dc:title"},       {"Subject", "dc:subject"},      {"Author", "dc:creator"},
        {"Keywords", "cp:keywords"}, {"Comments", "dc:description"}, {"Category", "cp:category"}};
    for (const auto& [pProprieta, pElemento] : voci) {
        const QString sValore = doc.Proprieta(QString::fromLatin1(pProprieta));
        if (!sValore.isEmpty()) {
            x.writeTextElement(QString::fromLatin1(pElemento), sValore);
        }
    }
    for (const char* pData : {"dcterms:created", "dcterms:modified"}) {
        x.writeStartElement(QString::fromLatin1(pData));
        x.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("dcterms:W3CDTF"));
        x.writeCharacters(doc.Creato());
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return InUtf8(dati);
}

QByteArray ParteApplicazione() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "extended-properties\" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "docPropsVTypes\"><Application>Stampario.ATA</Application><DocSecurity>0</DocSecurity>"
        "</Properties>");
}

QByteArray ParteTipi() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/"
        ">"
        "<Override PartName=\"/word/settings.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "<Override PartName=\"/docProps/app.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
        "</Types>");
}

QByteArray Relazioni(const std::vector<std::pair<QString, QString>>& voci) {
    QString dati;
    QXmlStreamWriter x(&dati);
    Intestazione(x);
    x.writeStartElement(QStringLiteral("Relationships"));
    x.writeAttribute(QStringLiteral("xmlns"), kRelPkg);
    int nId = 0;
    for (const auto& [sTipo, sDestinazione] : voci) {
        x.writeEmptyElement(QStringLiteral("Relationship"));
        x.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId") + N(++nId));
        x.writeAttribute(QStringLiteral("Type"), sTipo);
        x.writeAttribute(QStringLiteral("Target"), sDestinazione);
    }
    x.writeEndElement();
    x.writeEndDocument();
    return InUtf8(dati);
}

// ---------------------------------------------------------------- package

[[noreturn]] void ErroreZip(const char* pDove, zip_error_t* pErr) {
    throw Errore(errScrittura, QStringLiteral("Impossibile comporre il documento (%1): %2")
                                   .arg(QString::fromLatin1(pDove),
                                        QString::fromLocal8Bit(zip_error_strerror(pErr))));
}

QByteArray Comprimi(const std::vector<std::pair<const char*, QByteArray>>& parti) {
    zip_error_t errore;
    zip_error_init(&errore);
    zip_source_t* pSorgente = zip_source_buffer_create(nullptr, 0, 0, &errore);
    if (pSorgente == nullptr) {
        ErroreZip("buffer", &errore);
    }
    zip_t* pZip = zip_open_from_source(pSorgente, ZIP_TRUNCATE, &errore);
    if (pZip == nullptr) {
        zip_source_free(pSorgente);
        ErroreZip("apertura", &errore);
    }
    zip_source_keep(pSorgente);
    for (const auto& [pNome, dati] : parti) {
        zip_source_t* pParte =
            zip_source_buffer(pZip, dati.constData(), static_cast<zip_uint64_t>(dati.size()), 0);
        const zip_int64_t nIndice =
            pParte ? zip_file_add(pZip, pNome, pParte, ZIP_FL_ENC_UTF_8) : -1;
        if (nIndice < 0) {
            zip_source_free(pParte);
            zip_error_t copia;
            zip_error_init(&copia);
            zip_error_set(&copia, zip_error_code_zip(zip_get_error(pZip)), 0);
            zip_discard(pZip);
            zip_source_free(pSorgente);
            ErroreZip(pNome, &copia);
        }
        zip_set_file_compression(pZip, static_cast<zip_uint64_t>(nIndice), ZIP_CM_DEFLATE, 1);
    }
    if (zip_close(pZip) != 0) {
        zip_error_t copia;
        zip_error_init(&copia);
        zip_error_set(&copia, zip_error_code_zip(zip_get_error(pZip)), 0);
        zip_discard(pZip);
        zip_source_free(pSorgente);
        ErroreZip("chiusura", &copia);
    }
    QByteArray risultato;
    zip_stat_t st;
    if (zip_source_stat(pSorgente, &st) == 0 && zip_source_open(pSorgente) == 0) {
        risultato.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t nLetti =
            zip_source_read(pSorgente, risultato.data(), static_cast<zip_uint64_t>(st.size));
        zip_source_close(pSorgente);
        if (nLetti != static_cast<zip_int64_t>(st.size)) {
            risultato.clear();
        }
    }
    zip_source_free(pSorgente);
    if (risultato.isEmpty()) {
        throw Errore(errScrittura, QStringLiteral("Impossibile comporre il documento."));
    }
    return risultato;
}

} // namespace

QByteArray ScriviDocx(const Document& oDoc) {
    const QHash<QString, QString> ids = IdStili(oDoc.Styles());
    const QString sOffice =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    return Comprimi({
        {"[Content_Types].xml", ParteTipi()},
        {"_rels/.rels",
         Relazioni(
             {{sOffice + QStringLiteral("officeDocument"), QStringLiteral("word/document.xml")},
              {QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/"
                              "metadata/core-properties"),
               QStringLiteral("docProps/core.xml")},
              {sOffice + QStringLiteral("extended-properties"),
               QStringLiteral("docProps/app.xml")}})},
        {"docProps/core.xml", ParteProprieta(oDoc)},
        {"docProps/app.xml", ParteApplicazione()},
        {"word/document.xml", ParteDocumento(oDoc, ids)},
        {"word/_rels/document.xml.rels",
         Relazioni({{sOffice + QStringLiteral("styles"), QStringLiteral("styles.xml")},
                    {sOffice + QStringLiteral("settings"), QStringLiteral("settings.xml")}})},
        {"word/styles.xml", ParteStili(oDoc, ids)},
        {"word/settings.xml", ParteImpostazioni(oDoc)},
    });
}

} // namespace Word
