/*
 * Turns a Document into the bytes of a .docx package. ScriviDocx derives the style ids once, has
 * each XML part written into its own byte array, and zips the parts in memory with libzip. Every
 * property element goes through Proprieta, which collects children in any order, writes them in
 * the schema's sequence, and throws on a name its sequence lacks. Tables are sized before they are
 * written, either from their set widths or by measuring cell text in the document's fonts through
 * MisuraTesto. Two pieces of shared state must agree across parts: the style id map, used by the
 * document and styles parts, and the relationship numbering, which gives the footer kIdPiede only
 * when HaPiede holds.
 */
#include "WordDocx.h"

#include "MisuraTesto.h"
#include "ScrittoreXml.h"
#include "Word.h"

#include <QHash>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Word {

namespace {

// Namespace URIs for the w and r prefixes and for package relationships. Element names in this
// file carry their prefix literally, so each part's root must bind the prefixes it uses through
// xmlns attributes.
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kR =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kRelPkg =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// Points to twentieths of a point, rounded to the nearest: 12.3 pt gives 246 and 0.5 pt gives 10.
// Every length written to the XML in twips passes through here.
int Twip(double dPunti) {
    return static_cast<int>(std::lround(dPunti * 20.0));
}

// Shorthand for the decimal text of an integer attribute value.
QString N(int n) {
    return QString::number(n);
}

// ---------------------------------------------------------------- element order

// The children of every property element this writer emits, in the order of
// the schema's sequences (WordprocessingML, ISO/IEC 29500 transitional).
// LibreOffice reads children in any order; Word refuses or "repairs" a
// document whose children come in another. Every property element is
// written through Proprieta, which puts its children in this order, so the
// order is kept here and nowhere else.
using Sequenza = std::vector<std::string_view>;

const Sequenza kPPr{"w:pStyle",
                    "w:keepNext",
                    "w:keepLines",
                    "w:pageBreakBefore",
                    "w:framePr",
                    "w:widowControl",
                    "w:numPr",
                    "w:suppressLineNumbers",
                    "w:pBdr",
                    "w:shd",
                    "w:tabs",
                    "w:suppressAutoHyphens",
                    "w:kinsoku",
                    "w:wordWrap",
                    "w:overflowPunct",
                    "w:topLinePunct",
                    "w:autoSpaceDE",
                    "w:autoSpaceDN",
                    "w:bidi",
                    "w:adjustRightInd",
                    "w:snapToGrid",
                    "w:spacing",
                    "w:ind",
                    "w:contextualSpacing",
                    "w:mirrorIndents",
                    "w:suppressOverlap",
                    "w:jc",
                    "w:textDirection",
                    "w:textAlignment",
                    "w:textboxTightWrap",
                    "w:outlineLvl",
                    "w:divId",
                    "w:cnfStyle",
                    "w:rPr",
                    "w:sectPr",
                    "w:pPrChange"};
// Serves both the runs' own rPr and the rPr nested in a pPr, which sets the font of the paragraph
// mark.
const Sequenza kRPr{"w:rStyle",
                    "w:rFonts",
                    "w:b",
                    "w:bCs",
                    "w:i",
                    "w:iCs",
                    "w:caps",
                    "w:smallCaps",
                    "w:strike",
                    "w:dstrike",
                    "w:outline",
                    "w:shadow",
                    "w:emboss",
                    "w:imprint",
                    "w:noProof",
                    "w:snapToGrid",
                    "w:vanish",
                    "w:webHidden",
                    "w:color",
                    "w:spacing",
                    "w:w",
                    "w:kern",
                    "w:position",
                    "w:sz",
                    "w:szCs",
                    "w:highlight",
                    "w:u",
                    "w:effect",
                    "w:bdr",
                    "w:shd",
                    "w:fitText",
                    "w:vertAlign",
                    "w:rtl",
                    "w:cs",
                    "w:em",
                    "w:lang",
                    "w:eastAsianLayout",
                    "w:specVanish",
                    "w:oMath"};
const Sequenza kTblPr{"w:tblStyle",
                      "w:tblpPr",
                      "w:tblOverlap",
                      "w:bidiVisual",
                      "w:tblStyleRowBandSize",
                      "w:tblStyleColBandSize",
                      "w:tblW",
                      "w:jc",
                      "w:tblCellSpacing",
                      "w:tblInd",
                      "w:tblBorders",
                      "w:shd",
                      "w:tblLayout",
                      "w:tblCellMar",
                      "w:tblLook",
                      "w:tblCaption",
                      "w:tblDescription"};
// Diagonals belong to a cell's borders, never to the table's.
const Sequenza kBordiTabella{"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"};
// Used for the cell margins of each table and for the default margins of the TableNormal style.
const Sequenza kMarginiCella{"w:top", "w:left", "w:bottom", "w:right"};
// The schema lets these come in any order; this is the order it lists them.
const Sequenza kTrPr{"w:cnfStyle",  "w:divId",          "w:gridBefore", "w:gridAfter",
                     "w:wBefore",   "w:wAfter",         "w:cantSplit",  "w:trHeight",
                     "w:tblHeader", "w:tblCellSpacing", "w:jc",         "w:hidden"};
// In a merged row, tcW has to come before gridSpan; adding them in that order is not required,
// because the sort puts them there.
const Sequenza kTcPr{"w:cnfStyle",  "w:tcW",    "w:gridSpan", "w:hMerge", "w:vMerge",
                     "w:tcBorders", "w:shd",    "w:noWrap",   "w:tcMar",  "w:textDirection",
                     "w:tcFitText", "w:vAlign", "w:hideMark"};
// footerReference comes first and docGrid near the end; ScriviSezione adds its children in roughly
// this order, but only the sort guarantees it.
const Sequenza kSectPr{"w:headerReference",
                       "w:footerReference",
                       "w:footnotePr",
                       "w:endnotePr",
                       "w:type",
                       "w:pgSz",
                       "w:pgMar",
                       "w:paperSrc",
                       "w:pgBorders",
                       "w:lnNumType",
                       "w:pgNumType",
                       "w:cols",
                       "w:formProt",
                       "w:vAlign",
                       "w:noEndnote",
                       "w:titlePg",
                       "w:textDirection",
                       "w:bidi",
                       "w:rtlGutter",
                       "w:docGrid",
                       "w:printerSettings",
                       "w:sectPrChange"};
// Both the user styles and the built-in ones are written through this sequence. Their attributes
// go on w:style itself, so only the children pass through Proprieta.
const Sequenza kStile{"w:name",          "w:aliases",
                      "w:basedOn",       "w:next",
                      "w:link",          "w:autoRedefine",
                      "w:hidden",        "w:uiPriority",
                      "w:semiHidden",    "w:unhideWhenUsed",
                      "w:qFormat",       "w:locked",
                      "w:personal",      "w:personalCompose",
                      "w:personalReply", "w:rsid",
                      "w:pPr",           "w:rPr",
                      "w:tblPr",         "w:trPr",
                      "w:tcPr",          "w:tblStylePr"};
// Entries with prefixes other than w: only hold positions; this writer adds no children under
// those names.
const Sequenza kImpostazioni{"w:writeProtection",
                             "w:view",
                             "w:zoom",
                             "w:removePersonalInformation",
                             "w:removeDateAndTime",
                             "w:doNotDisplayPageBoundaries",
                             "w:displayBackgroundShape",
                             "w:printPostScriptOverText",
                             "w:printFractionalCharacterWidth",
                             "w:printFormsData",
                             "w:embedTrueTypeFonts",
                             "w:embedSystemFonts",
                             "w:saveSubsetFonts",
                             "w:saveFormsData",
                             "w:mirrorMargins",
                             "w:alignBordersAndEdges",
                             "w:bordersDoNotSurroundHeader",
                             "w:bordersDoNotSurroundFooter",
                             "w:gutterAtTop",
                             "w:hideSpellingErrors",
                             "w:hideGrammaticalErrors",
                             "w:activeWritingStyle",
                             "w:proofState",
                             "w:formsDesign",
                             "w:attachedTemplate",
                             "w:linkStyles",
                             "w:stylePaneFormatFilter",
                             "w:stylePaneSortMethod",
                             "w:documentType",
                             "w:mailMerge",
                             "w:revisionView",
                             "w:trackRevisions",
                             "w:doNotTrackMoves",
                             "w:doNotTrackFormatting",
                             "w:documentProtection",
                             "w:autoFormatOverride",
                             "w:styleLockTheme",
                             "w:styleLockQFSet",
                             "w:defaultTabStop",
                             "w:autoHyphenation",
                             "w:consecutiveHyphenLimit",
                             "w:hyphenationZone",
                             "w:doNotHyphenateCaps",
                             "w:showEnvelope",
                             "w:summaryLength",
                             "w:clickAndTypeStyle",
                             "w:defaultTableStyle",
                             "w:evenAndOddHeaders",
                             "w:bookFoldRevPrinting",
                             "w:bookFoldPrinting",
                             "w:bookFoldPrintingSheets",
                             "w:drawingGridHorizontalSpacing",
                             "w:drawingGridVerticalSpacing",
                             "w:displayHorizontalDrawingGridEvery",
                             "w:displayVerticalDrawingGridEvery",
                             "w:doNotUseMarginsForDrawingGridOrigin",
                             "w:drawingGridHorizontalOrigin",
                             "w:drawingGridVerticalOrigin",
                             "w:doNotShadeFormData",
                             "w:noPunctuationKerning",
                             "w:characterSpacingControl",
                             "w:printTwoOnOne",
                             "w:strictFirstAndLastChars",
                             "w:noLineBreaksAfter",
                             "w:noLineBreaksBefore",
                             "w:savePreviewPicture",
                             "w:doNotValidateAgainstSchema",
                             "w:saveInvalidXml",
                             "w:ignoreMixedContent",
                             "w:alwaysShowPlaceholderText",
                             "w:doNotDemarcateInvalidXml",
                             "w:saveXmlDataOnly",
                             "w:useXSLTWhenSaving",
                             "w:saveThroughXslt",
                             "w:showXMLTags",
                             "w:alwaysMergeEmptyNamespace",
                             "w:updateFields",
                             "w:hdrShapeDefaults",
                             "w:footnotePr",
                             "w:endnotePr",
                             "w:compat",
                             "w:docVars",
                             "w:rsids",
                             "m:mathPr",
                             "w:attachedSchema",
                             "w:themeFontLang",
                             "w:clrSchemeMapping",
                             "w:doNotIncludeSubdocsInStats",
                             "w:doNotAutoCompressPictures",
                             "w:forceUpgrade",
                             "w:captions",
                             "w:readModeInkLockDown",
                             "w:smartTagType",
                             "sl:schemaLibrary",
                             "w:shapeDefaults",
                             "w:doNotEmbedSmartTags",
                             "w:decimalSymbol",
                             "w:listSeparator"};
// Children of w:compat inside the settings part.
const Sequenza kCompatibilita{"w:doNotExpandShiftReturn", "w:compatSetting"};

using Attributo = std::pair<const char*, QString>;

// The children of one property element, collected in any order and written
// in the order of its sequence.
class Proprieta {
public:
    // Keeps only a pointer to the sequence, so the sequence must outlive the object; the
    // namespace-scope constants above do.
    explicit Proprieta(const Sequenza& sequenza) : m_pSequenza(&sequenza) {}

    // A child without content. A name the sequence does not know is a
    // mistake of this writer, never of the document.
    Proprieta& Figlio(std::string_view sNome, std::initializer_list<Attributo> attributi = {}) {
        // Posto throws before anything is pushed, so an unknown name leaves the collection
        // unchanged.
        m_figli.push_back(Voce{Posto(sNome), sNome, attributi, nullptr});
        return *this;
    }
    Proprieta& Figlio(std::string_view sNome, std::vector<Attributo> attributi) {
        m_figli.push_back(Voce{Posto(sNome), sNome, std::move(attributi), nullptr});
        return *this;
    }
    // A child with children of its own; left out when it has none.
    Proprieta& Figlio(std::string_view sNome, Proprieta figli) {
        // An empty nested group adds nothing. A Voce with pFigli therefore always has at least one
        // child, which is why ScriviFigli writes it without bAncheVuota.
        if (!figli.Vuota()) {
            m_figli.push_back(
                Voce{Posto(sNome), sNome, {}, std::make_shared<Proprieta>(std::move(figli))});
        }
        return *this;
    }
    bool Vuota() const noexcept { return m_figli.empty(); }

    // The element sNome with the children in order; nothing when there are
    // none and bAncheVuota is false.
    void Scrivi(ScrittoreXml& x, std::string_view sNome, bool bAncheVuota = false) {
        // Returning here keeps optional groups such as w:pPr or w:trPr out of the file when
        // nothing was set.
        if (m_figli.empty() && !bAncheVuota) {
            return;
        }
        x.writeStartElement(Nome(sNome));
        ScriviFigli(x);
        x.writeEndElement();
    }
    // Only the children, for elements that have attributes of their own.
    void ScriviFigli(ScrittoreXml& x) {
        // Sorts by position in the sequence. The stable sort keeps a name added twice in the order
        // it was added. It sorts in place, so Scrivi cannot be const, and a second call gives the
        // same output.
        std::stable_sort(m_figli.begin(), m_figli.end(),
                         [](const Voce& a, const Voce& b) { return a.nPosto < b.nPosto; });
        for (Voce& v : m_figli) {
            if (v.pFigli) {
                v.pFigli->Scrivi(x, v.sNome);
                continue;
            }
            // An attribute attaches to the element just opened, so each child's attributes must
            // follow its writeEmptyElement immediately.
            x.writeEmptyElement(Nome(v.sNome));
            for (const auto& [pAttributo, sValore] : v.attributi) {
                x.writeAttribute(QLatin1String(pAttributo), sValore);
            }
        }
    }

private:
    // One collected child: its index in the sequence, its name, and either its attributes or a
    // nested group. sNome is a view over the caller's literal, so the text must outlive the
    // Proprieta. shared_ptr lets Voce hold the still-incomplete Proprieta and lets both be copied.
    struct Voce {
        std::size_t nPosto;
        std::string_view sNome;
        std::vector<Attributo> attributi;
        std::shared_ptr<Proprieta> pFigli;
    };
    const Sequenza* m_pSequenza;
    std::vector<Voce> m_figli;

    // A Latin-1 view over the name, with no copy; the element names are plain ASCII.
    static QLatin1String Nome(std::string_view sNome) {
        return QLatin1String(sNome.data(), static_cast<qsizetype>(sNome.size()));
    }
    // Linear search for the name's index. In kPPr, "w:pStyle" is 0 and "w:jc" is 26, so a jc added
    // before pStyle is still written after it.
    std::size_t Posto(std::string_view sNome) const {
        const auto it = std::find(m_pSequenza->begin(), m_pSequenza->end(), sNome);
        if (it == m_pSequenza->end()) {
            throw std::logic_error("element outside its schema sequence: " + std::string(sNome));
        }
        return static_cast<std::size_t>(it - m_pSequenza->begin());
    }
};

// ---------------------------------------------------------------- style ids

// Word's ids: the name without blanks and punctuation, unique.
QHash<QString, QString> IdStili(const Styles& stili) {
    // Maps each style's local name to its styleId. ScriviParagrafo and ParteStili look ids up by
    // that same name.
    QHash<QString, QString> ids;
    // These three ids belong to the built-in styles that ParteStili writes after the user styles,
    // so no user style may take them. Keys are stored lowercase, and all comparisons go through
    // toLower.
    QHash<QString, bool> usati{{QStringLiteral("DefaultParagraphFont"), true},
                               {QStringLiteral("TableNormal"), true},
                               {QStringLiteral("NoList"), true}};
    // The counter is shared by all styles, so the fallback ids Stile1, Stile2 and so on never
    // repeat within one call.
    int nProgressivo = 0;
    for (const Style& st : stili.Tutti()) {
        QString sId;
        for (const QChar c : st.NameLocal()) {
            // Keeps only ASCII letters and digits: "Heading 1" gives "Heading1", and "Titolo è"
            // gives "Titolo".
            if (c.isLetterOrNumber() && c.unicode() < 128) {
                sId += c;
            }
        }
        // An empty id, or one already taken regardless of case, falls back to StileN. For example,
        // "Table Normal" strips to "TableNormal", which is reserved, so it becomes "Stile1", or a
        // later number if that one is taken too.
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

bool DaPreservare(QStringView s) {
    // Called only with non-empty text, because front() and back() need a character. Leading,
    // trailing or doubled blanks would be collapsed by readers without xml:space="preserve".
    return s.front() == QLatin1Char(' ') || s.back() == QLatin1Char(' ') ||
           s.contains(QLatin1String("  "));
}

void ScriviPezzo(ScrittoreXml& x, QStringView sPezzo) {
    // Empty pieces appear between adjacent breaks or at the ends of a run; they produce no w:t.
    if (sPezzo.isEmpty()) {
        return;
    }
    x.writeStartElement("w:t");
    if (DaPreservare(sPezzo)) {
        x.writeAttribute("xml:space", u"preserve");
    }
    x.writeCharacters(sPezzo);
    x.writeEndElement();
}

// One run: tabs, line breaks (character 11) and page breaks become their
// elements; other control characters have no place in the file and are
// left out.
void ScriviTesto(ScrittoreXml& x, QStringView sTesto, Proprieta* pCarattere = nullptr) {
    // Empty text gives no run at all, rather than an empty w:r.
    if (sTesto.isEmpty()) {
        return;
    }
    x.writeStartElement("w:r");
    // rPr has to be the first child of w:r, ahead of any text or break.
    if (pCarattere) {
        pCarattere->Scrivi(x, "w:rPr");
    }
    // A piece of text runs on over left-out characters; those are rare, so
    // the piece is copied only when one is met.
    QString sPezzo;
    // Trace of "a\x01b\tc": at i=1, sPezzo becomes "a" and nInizio becomes 2. At the tab at i=3,
    // "ab" is written and w:tab follows, with nInizio set to 4. At the end, "c" is written
    // directly from the view.
    qsizetype nInizio = 0; // first character not yet written or copied
    for (qsizetype i = 0; i < sTesto.size(); ++i) {
        const char16_t u = sTesto[i].unicode();
        // Anything at 0x20 or above stays, except U+FFFE and U+FFFF. This also drops line feed
        // (10) and carriage return (13), which are neither tab nor character 11 or 12.
        if (u >= 0x20 && u != 0xFFFE && u != 0xFFFF) {
            continue;
        }
        if (u == 9 || u == 11 || u == 12) {
            // Text gathered so far is written before the break element, so the element sits
            // between two w:t elements in the same run.
            if (sPezzo.isEmpty()) {
                ScriviPezzo(x, sTesto.sliced(nInizio, i - nInizio));
            } else {
                sPezzo.append(sTesto.sliced(nInizio, i - nInizio));
                ScriviPezzo(x, sPezzo);
                sPezzo.clear();
            }
            if (u == 9) {
                x.writeEmptyElement("w:tab");
            } else if (u == 11) {
                x.writeEmptyElement("w:br");
            } else {
                x.writeEmptyElement("w:br");
                x.writeAttribute("w:type", u"page");
            }
        } else {
            // A dropped character: the text before it joins sPezzo, and the character itself is
            // skipped because nInizio moves past it.
            sPezzo.append(sTesto.sliced(nInizio, i - nInizio));
        }
        nInizio = i + 1;
    }
    // The tail after the last special character. When nothing special was met, this writes the
    // whole text as one w:t, with no copy.
    if (sPezzo.isEmpty()) {
        ScriviPezzo(x, sTesto.sliced(nInizio));
    } else {
        sPezzo.append(sTesto.sliced(nInizio));
        ScriviPezzo(x, sPezzo);
    }
    x.writeEndElement();
}

// Maps the alignment constants to w:jc values; any other value, including left, gives "left".
// Paragraphs, the footer and styles all use it.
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

// Writes one body or cell paragraph: its properties, then all of its text as a single run with no
// rPr, so character formatting comes only from the style.
void ScriviParagrafo(ScrittoreXml& x, const Paragrafo& par, const QHash<QString, QString>& ids) {
    x.writeStartElement(QStringLiteral("w:p"));
    Proprieta pPr(kPPr);
    if (!par.sStile.isEmpty()) {
        // The id comes from the IdStili map, keyed by the style's local name.
        pPr.Figlio("w:pStyle", {{"w:val", ids.value(par.sStile)}});
    }
    if (par.bKeepWithNext) {
        pPr.Figlio("w:keepNext");
    }
    if (par.bKeepTogether) {
        pPr.Figlio("w:keepLines");
    }
    if (par.bPageBreakBefore) {
        pPr.Figlio("w:pageBreakBefore");
    }
    // nAllineamento is optional; when unset, no w:jc is written and the style's alignment applies.
    if (par.nAllineamento) {
        pPr.Figlio("w:jc", {{"w:val", Allineamento(*par.nAllineamento)}});
    }
    // Omitted entirely when no property was set.
    pPr.Scrivi(x, "w:pPr");
    ScriviTesto(x, par.sTesto);
    x.writeEndElement();
}

// The run properties of a font; the name goes to every script.
Proprieta ProprietaCarattere(const StyleFont& f) {
    Proprieta rPr(kRPr);
    if (f.Name) {
        // The same family goes to the ascii, hAnsi and complex-script slots; eastAsia is left to
        // the document defaults.
        rPr.Figlio("w:rFonts", {{"w:ascii", *f.Name}, {"w:hAnsi", *f.Name}, {"w:cs", *f.Name}});
    }
    // Three states: unset writes nothing, so the value is inherited; true writes the bare element;
    // false writes w:val="0" to switch off an inherited setting.
    const auto Interruttore = [&](std::string_view sNome, const std::optional<bool>& b) {
        if (b) {
            if (*b) {
                rPr.Figlio(sNome);
            } else {
                rPr.Figlio(sNome, {{"w:val", QStringLiteral("0")}});
            }
        }
    };
    // Bold and italic drive both the Latin and complex-script variants, so both scripts look
    // alike.
    Interruttore("w:b", f.Bold);
    Interruttore("w:bCs", f.Bold);
    Interruttore("w:i", f.Italic);
    Interruttore("w:iCs", f.Italic);
    if (f.Size) {
        // Sizes go in half-points: 10.5 pt gives 21, and 11.25 pt gives 22.5, which lround makes
        // 23.
        const QString sMezziPunti = N(static_cast<int>(std::lround(*f.Size * 2)));
        rPr.Figlio("w:sz", {{"w:val", sMezziPunti}});
        rPr.Figlio("w:szCs", {{"w:val", sMezziPunti}});
    }
    return rPr;
}

// ---------------------------------------------------------------- tables

// The font a paragraph of that style is set in: the style's own settings
// over Normal's over the document defaults (Times New Roman 12).
CarattereTesto CarattereDi(const Styles& stili, const QString& sStile) {
    // These defaults have to match the w:docDefaults that ParteStili writes (Times New Roman at 24
    // half-points), or measurement and rendering would disagree.
    CarattereTesto car{QStringLiteral("Times New Roman"), 12, false, false};
    const auto Applica = [&car](const Style& st) {
        car.sFamiglia = st.Font.Name.value_or(car.sFamiglia);
        car.dPunti = st.Font.Size.value_or(car.dPunti);
        car.bGrassetto = st.Font.Bold.value_or(car.bGrassetto);
        car.bCorsivo = st.Font.Italic.value_or(car.bCorsivo);
    };
    // The first style in Tutti is the one ParteStili marks as default and the others are based on.
    // Tutti must not be empty.
    Applica(stili.Tutti().front());
    // With an empty or unknown name, only the first style applies. Naming the first style applies
    // it twice, with the same result.
    if (const Style* pStile = sStile.isEmpty() ? nullptr : stili.Trova(sStile)) {
        Applica(*pStile);
    }
    return car;
}

// The least widths of fitted columns, in points, when their widest pieces
// do not fit the page together: the widest piece of all goes first, so only
// the columns whose longest piece is too long give width, and each keeps
// what its next piece needs, never less than its floor. A piece left
// without room breaks inside, as the word processor breaks it. Short pieces
// (numbers, headings) go only after every wider one, that is never while a
// page holds that many columns of them.
std::vector<double> MinimiRidotti(std::vector<std::vector<double>> pezzi,
                                  const std::vector<double>& pavimento, double dPagina,
                                  const std::function<double(double)>& conMargine) {
    const std::size_t nColonne = pezzi.size();
    std::vector<double> d(nColonne);
    // For each column, the index of the next piece not yet given up. It persists across rounds, so
    // each piece is skipped at most once.
    std::vector<std::size_t> prossimo(nColonne, 0);
    double dSomma = 0;
    for (std::size_t c = 0; c < nColonne; ++c) {
        std::sort(pezzi[c].begin(), pezzi[c].end(), std::greater<>());
        // The starting width is the widest piece plus margin, and never below the floor. A column
        // with no pieces starts at conMargine(0), which is just its padding.
        d[c] = std::max(pavimento[c], conMargine(pezzi[c].empty() ? 0 : pezzi[c].front()));
        dSomma += d[c];
    }
    // Each round lowers one column strictly: its new width is either a piece narrower than dOra or
    // its floor, which is below dOra. Since pieces are finite, the loop ends.
    while (dSomma > dPagina) {
        std::size_t nLarga = nColonne;
        for (std::size_t c = 0; c < nColonne; ++c) {
            // Picks the widest column still above its floor; on ties, the lower index wins.
            if (d[c] > pavimento[c] && (nLarga == nColonne || d[c] > d[nLarga])) {
                nLarga = c;
            }
        }
        if (nLarga == nColonne) {
            // Not even the floors fit: everything gives alike.
            for (double& dColonna : d) {
                // Scales everything so the sum equals the page. Floors of 300 and 300 on a 400
                // page become 200 each.
                dColonna *= dPagina / dSomma;
            }
            break;
        }
        const std::vector<double>& p = pezzi[nLarga];
        std::size_t& i = prossimo[nLarga];
        const double dOra = d[nLarga];
        // Skips every piece at least as wide as the current width. Those pieces will break inside
        // the new, narrower column.
        while (i < p.size() && conMargine(p[i]) >= dOra) {
            ++i;
        }
        // Trace with conMargine as identity, zero floors and a page of 120: the columns hold
        // pieces {100, 40} and {60}, so widths start at {100, 60} with a sum of 160. Column 0
        // skips 100 and drops to 40. The sum is now 100, so the result is {40, 60}.
        d[nLarga] = std::max(pavimento[nLarga], i < p.size() ? conMargine(p[i]) : 0.0);
        dSomma += d[nLarga] - dOra;
    }
    return d;
}

// Column widths in twips. Set widths are kept. A table fitted to its
// contents is measured with the document's fonts: every column gets at
// least its widest piece between break points, so no word is cut, and the
// rest of the page is shared in proportion to how much text each column
// holds, never beyond what its longest text needs on one line. Sharing by
// the longest text alone gives a column of short answers with one long one
// as much room as the questions, whose rows then run to many lines. When
// the widest pieces do not fit, MinimiRidotti says who gives; a heading row
// is never cut.
std::vector<int> LarghezzeColonne(const Table& tab, const Styles& stili, int nPagina) {
    const std::size_t nColonne = static_cast<std::size_t>(tab.Colonne());
    std::vector<int> larghezze(nColonne, 0);
    // Cell padding in points. It enters every measured width through ConMargine and the floor of
    // unset fixed columns.
    const double dMargini = tab.LeftPadding + tab.RightPadding;
    // Tables not fitted to content keep their set widths, and unset columns share what remains.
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
        // Example: a page of 9000 twips with one column set to 3000 leaves 3000 each for two free
        // columns. If the set widths exceed the page, nResto is 0 and the floor below applies.
        const int nResto = nLibere ? std::max(nPagina - nFisse, 0) / static_cast<int>(nLibere) : 0;
        for (std::size_t c = 0; c < nColonne; ++c) {
            if (!tab.Larghezze()[c]) {
                // The floor is the padding plus 200 twips, so a free column is never narrower than
                // that.
                larghezze[c] = std::max(nResto, Twip(dMargini) + 200);
            }
        }
        return larghezze;
    }

    // Per column: minimo is the widest unbreakable piece, massimo the longest text on one line,
    // testo the total text used as a sharing weight, and intestazione the widest piece in heading
    // rows.
    std::vector<double> minimo(nColonne, 0), massimo(nColonne, 0), testo(nColonne, 0),
        intestazione(nColonne, 0);
    std::vector<std::vector<double>> pezzi(nColonne);
    // Fonts are cached by style name, so CarattereDi runs once for each style the table uses.
    QHash<QString, CarattereTesto> caratteri;
    for (std::size_t r = 0; r < tab.righe.size(); ++r) {
        if (tab.RigaUnita(r)) {
            continue; // it spans every column, which it does not size
        }
        for (std::size_t c = 0; c < nColonne; ++c) {
            const Paragrafo& cella = tab.righe[r][c];
            auto it = caratteri.find(cella.sStile);
            if (it == caratteri.end()) {
                it = caratteri.insert(cella.sStile, CarattereDi(stili, cella.sStile));
            }
            // MisuraTesto also appends every piece's width to pezzi[c], which MinimiRidotti uses
            // if the widest pieces do not fit.
            const MisuraRiga m = MisuraTesto(cella.sTesto, *it, &pezzi[c]);
            minimo[c] = std::max(minimo[c], m.dParola);
            massimo[c] = std::max(massimo[c], m.dRiga);
            testo[c] += m.dTesto;
            // Heading pieces become the floors for MinimiRidotti, which is how a heading row
            // avoids being cut.
            if (tab.RigaDiIntestazione(r)) {
                intestazione[c] = std::max(intestazione[c], m.dParola);
            }
        }
    }
    // A little room over the measure: word processors round each glyph's
    // position, and a word that just fits must not be pushed to a new line.
    const auto ConMargine = [dMargini](double d) { return d * 1.02 + dMargini + 1.5; };
    double dMin = 0, dMax = 0;
    for (std::size_t c = 0; c < nColonne; ++c) {
        // A 100 pt word with 5 pt padding on each side needs 102 + 10 + 1.5 = 113.5 pt.
        minimo[c] = ConMargine(minimo[c]);
        // A column is never wider on one line than its widest word needs.
        massimo[c] = std::max(ConMargine(massimo[c]), minimo[c]);
        intestazione[c] = ConMargine(intestazione[c]);
        dMin += minimo[c];
        dMax += massimo[c];
    }
    // nPagina is in twips; the sizing below works in points.
    const double dPagina = nPagina / 20.0;
    std::vector<double> d(nColonne);
    // When every one-line width fits, each column gets its own, and any page left over stays
    // unused.
    if (dMax <= dPagina) {
        d = massimo;
    } else {
        if (dMin > dPagina) {
            // MinimiRidotti returns widths whose sum is at or below the page, so dResto below is
            // never negative.
            minimo = MinimiRidotti(std::move(pezzi), intestazione, dPagina, ConMargine);
            dMin = 0;
            for (const double dColonna : minimo) {
                dMin += dColonna;
            }
        }
        // Columns that reach their one-line width leave their share to the
        // others; each round fills at least one column or ends.
        d = minimo;
        double dResto = dPagina - dMin;
        std::vector<bool> piena(nColonne, false);
        // Trace on a 380 pt page with minimo {50, 50}, massimo {300, 100} and testo {90, 10}:
        // dResto is 280. Column 0 gets min(252, 250) = 250 and fills. Column 1 gets 28, reaching
        // 78. In the next round the remaining 2 goes to column 1, giving 80. It does not fill, so
        // the loop stops at {300, 80}.
        while (dResto > 1e-6) {
            double dPesi = 0;
            for (std::size_t c = 0; c < nColonne; ++c) {
                if (!piena[c]) {
                    dPesi += testo[c];
                }
            }
            // If the open columns hold no text, there is nothing to weight the rest by, so it
            // stays unshared.
            if (dPesi <= 0) {
                break;
            }
            double dDato = 0;
            bool bRiempita = false;
            for (std::size_t c = 0; c < nColonne; ++c) {
                if (piena[c]) {
                    continue;
                }
                // A column's share is proportional to its text, but capped at what takes it to its
                // one-line width.
                const double dQuota = std::min(dResto * testo[c] / dPesi, massimo[c] - d[c]);
                d[c] += dQuota;
                dDato += dQuota;
                if (d[c] >= massimo[c] - 1e-9) {
                    piena[c] = true;
                    bRiempita = true;
                }
            }
            dResto -= dDato;
            if (!bRiempita) {
                break;
            }
        }
    }
    for (std::size_t c = 0; c < nColonne; ++c) {
        // Rounding down to whole twips keeps the twip total from exceeding the points total times
        // 20.
        larghezze[c] = static_cast<int>(std::floor(d[c] * 20.0));
    }
    return larghezze;
}

// Maps the border line style codes 2 to 7 to w:val names; every other code, including single,
// gives "single". The caller filters out the none style first.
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
    // The colour holds red in the low byte, then green, then blue. For example, 0x0080FF gives
    // r=FF, g=80, b=00, which is written as "FF8000".
    const int r = n & 0xFF, g = (n >> 8) & 0xFF, b = (n >> 16) & 0xFF;
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

void ScriviTabella(ScrittoreXml& x, const Table& tab, const Document& doc,
                   const QHash<QString, QString>& ids) {
    const PageSetup& ps = doc.PageSetup();
    // The text width of the page in twips. For example, 595 pt minus margins of 56.7 pt each and
    // no gutter is 481.6 pt, or 9632 twips.
    const int nPagina = Twip(ps.PageWidth - ps.LeftMargin - ps.RightMargin - ps.Gutter);
    const std::vector<int> larghezze = LarghezzeColonne(tab, doc.Styles(), nPagina);
    // The total width serves as the table's w:tblW and as the width of a merged row's single cell.
    int nTotale = 0;
    for (const int n : larghezze) {
        nTotale += n;
    }
    const QString sDxa = QStringLiteral("dxa");
    // Measured or set widths are written as they are, so that every word
    // processor lays the table out alike; only a table left to span the
    // page is laid out by the word processor.
    const bool bAutomatica = tab.AllowAutoFit && !tab.AdattaAlContenuto();

    x.writeStartElement(QStringLiteral("w:tbl"));
    Proprieta tblPr(kTblPr);
    if (bAutomatica) {
        // An auto-width table gets w:w="0" with type auto and is laid out by the word processor.
        tblPr.Figlio("w:tblW", {{"w:w", QStringLiteral("0")}, {"w:type", QStringLiteral("auto")}});
    } else {
        tblPr.Figlio("w:tblW", {{"w:w", N(nTotale)}, {"w:type", sDxa}});
    }
    if (tab.Spacing > 0) {
        // Cell spacing is written only when positive; otherwise the element is left out.
        tblPr.Figlio("w:tblCellSpacing", {{"w:w", N(Twip(tab.Spacing))}, {"w:type", sDxa}});
    }
    // Pairs each table border index with its element name; there are no diagonals, as
    // kBordiTabella notes.
    static const std::pair<int, std::string_view> bordi[] = {{wdBorderTop, "w:top"},
                                                             {wdBorderLeft, "w:left"},
                                                             {wdBorderBottom, "w:bottom"},
                                                             {wdBorderRight, "w:right"},
                                                             {wdBorderHorizontal, "w:insideH"},
                                                             {wdBorderVertical, "w:insideV"}};
    Proprieta tblBorders(kBordiTabella);
    for (const auto& [nBordo, sNome] : bordi) {
        const Border& b = tab.Bordo(nBordo);
        // Borders with no line are skipped. If all six are skipped, tblBorders is empty and Figlio
        // drops it.
        if (b.LineStyle == wdLineStyleNone) {
            continue;
        }
        // When the table has a shadow, every border that is written carries w:shadow.
        if (tab.Ombra()) {
            tblBorders.Figlio(sNome, {{"w:val", StileLinea(b.LineStyle)},
                                      {"w:sz", N(b.LineWidth)},
                                      {"w:space", QStringLiteral("0")},
                                      {"w:color", Colore(b.Color)},
                                      {"w:shadow", QStringLiteral("1")}});
        } else {
            tblBorders.Figlio(sNome, {{"w:val", StileLinea(b.LineStyle)},
                                      {"w:sz", N(b.LineWidth)},
                                      {"w:space", QStringLiteral("0")},
                                      {"w:color", Colore(b.Color)}});
        }
    }
    tblPr.Figlio("w:tblBorders", std::move(tblBorders));
    // The layout follows bAutomatica: fixed for measured or set widths, so the grid below is used
    // as written.
    tblPr.Figlio("w:tblLayout",
                 {{"w:type", bAutomatica ? QStringLiteral("autofit") : QStringLiteral("fixed")}});
    Proprieta tblCellMar(kMarginiCella);
    tblCellMar.Figlio("w:top", {{"w:w", N(Twip(tab.TopPadding))}, {"w:type", sDxa}});
    tblCellMar.Figlio("w:left", {{"w:w", N(Twip(tab.LeftPadding))}, {"w:type", sDxa}});
    tblCellMar.Figlio("w:bottom", {{"w:w", N(Twip(tab.BottomPadding))}, {"w:type", sDxa}});
    tblCellMar.Figlio("w:right", {{"w:w", N(Twip(tab.RightPadding))}, {"w:type", sDxa}});
    tblPr.Figlio("w:tblCellMar", std::move(tblCellMar));
    tblPr.Figlio("w:tblLook", {{"w:val", QStringLiteral("0000")}});
    // Passing true keeps w:tblPr even when empty; here w:tblW is always added, so it never is.
    tblPr.Scrivi(x, "w:tblPr", true);

    // The grid comes after tblPr and before the rows, with one gridCol for each computed width.
    x.writeStartElement(QStringLiteral("w:tblGrid"));
    for (const int n : larghezze) {
        x.writeEmptyElement(QStringLiteral("w:gridCol"));
        x.writeAttribute(QStringLiteral("w:w"), N(n));
    }
    x.writeEndElement();

    // Width strings are built once and reused for every row's cells.
    std::vector<QString> sLarghezze;
    for (const int n : larghezze) {
        sLarghezze.push_back(N(n));
    }
    for (std::size_t r = 0; r < tab.righe.size(); ++r) {
        const auto& riga = tab.righe[r];
        x.writeStartElement(QStringLiteral("w:tr"));
        Proprieta trPr(kTrPr);
        // Each row is kept from breaking across pages when the table does not allow row breaks.
        if (!tab.Rows().AllowBreakAcrossPages) {
            trPr.Figlio("w:cantSplit");
        }
        // Heading rows carry w:tblHeader and repeat at the top of each page.
        if (tab.RigaDiIntestazione(r)) {
            trPr.Figlio("w:tblHeader");
        }
        trPr.Scrivi(x, "w:trPr");
        const bool bUnita = tab.RigaUnita(r);
        // A merged row writes one cell holding riga[0]; the row's other paragraphs are not
        // written.
        for (std::size_t c = 0; c < (bUnita ? 1 : riga.size()); ++c) {
            x.writeStartElement(QStringLiteral("w:tc"));
            Proprieta tcPr(kTcPr);
            if (bUnita) {
                tcPr.Figlio("w:tcW", {{"w:w", N(nTotale)}, {"w:type", sDxa}});
                // The single cell spans riga.size() grid columns at the table's full width.
                tcPr.Figlio("w:gridSpan", {{"w:val", N(static_cast<int>(riga.size()))}});
            } else {
                tcPr.Figlio("w:tcW", {{"w:w", sLarghezze[c]}, {"w:type", sDxa}});
            }
            tcPr.Scrivi(x, "w:tcPr");
            // Every cell holds exactly one paragraph.
            ScriviParagrafo(x, riga[c], ids);
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement(); // tbl
}

// ---------------------------------------------------------------- parts

// Every part starts with the declaration naming its encoding.
QByteArray NuovaParte(qsizetype nSpazio = 4096) {
    // Reserves space up front to cut reallocation while the writer appends.
    QByteArray dati;
    dati.reserve(nSpazio);
    dati.append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    return dati;
}

// The relationship of the footer part from the document part.
const QString kIdPiede = QStringLiteral("rId3");

// The footer exists only when it has pieces. This one test decides the footer part, its content
// type, its relationship and the section's footerReference, so all four agree.
bool HaPiede(const Document& doc) {
    return !doc.PiePagina().Pezzi().empty();
}

// Writes the body's closing w:sectPr with the page setup; it has to be the body's last child.
void ScriviSezione(ScrittoreXml& x, const Document& doc) {
    const PageSetup& ps = doc.PageSetup();
    Proprieta sectPr(kSectPr);
    if (HaPiede(doc)) {
        // r:id must equal the footer's id in document.xml.rels, which ScriviDocx numbers so that
        // it is kIdPiede.
        sectPr.Figlio("w:footerReference",
                      {{"w:type", QStringLiteral("default")}, {"r:id", kIdPiede}});
    }
    static const char* const inizi[] = {"continuous", "nextColumn", "nextPage", "evenPage",
                                        "oddPage"};
    // Out-of-range values are clamped: 9 gives "oddPage", and -1 gives "continuous".
    sectPr.Figlio("w:type",
                  {{"w:val", QString::fromLatin1(inizi[std::clamp(ps.SectionStart, 0, 4)])}});
    // Width and height are written as given, with no swap; only the orient attribute marks
    // landscape.
    if (ps.Orientation == wdOrientLandscape) {
        sectPr.Figlio("w:pgSz", {{"w:w", N(Twip(ps.PageWidth))},
                                 {"w:h", N(Twip(ps.PageHeight))},
                                 {"w:orient", QStringLiteral("landscape")}});
    } else {
        sectPr.Figlio("w:pgSz", {{"w:w", N(Twip(ps.PageWidth))}, {"w:h", N(Twip(ps.PageHeight))}});
    }
    sectPr.Figlio("w:pgMar", {{"w:top", N(Twip(ps.TopMargin))},
                              {"w:right", N(Twip(ps.RightMargin))},
                              {"w:bottom", N(Twip(ps.BottomMargin))},
                              {"w:left", N(Twip(ps.LeftMargin))},
                              {"w:header", N(Twip(ps.HeaderDistance))},
                              {"w:footer", N(Twip(ps.FooterDistance))},
                              {"w:gutter", N(Twip(ps.Gutter))}});
    // Paper trays are written only when either one is set.
    if (ps.FirstPageTray != 0 || ps.OtherPagesTray != 0) {
        sectPr.Figlio("w:paperSrc",
                      {{"w:first", N(ps.FirstPageTray)}, {"w:other", N(ps.OtherPagesTray)}});
    }
    if (ps.LineNumberingActive) {
        // Line numbering counts every line.
        sectPr.Figlio("w:lnNumType", {{"w:countBy", QStringLiteral("1")}});
    }
    sectPr.Figlio("w:cols", {{"w:space", QStringLiteral("708")}});
    static const char* const verticali[] = {"top", "center", "both", "bottom"};
    // Clamped to the four names, so 7 gives "bottom".
    sectPr.Figlio(
        "w:vAlign",
        {{"w:val", QString::fromLatin1(verticali[std::clamp(ps.VerticalAlignment, 0, 3)])}});
    if (ps.SuppressEndnotes) {
        sectPr.Figlio("w:noEndnote");
    }
    if (ps.DifferentFirstPageHeaderFooter) {
        sectPr.Figlio("w:titlePg");
    }
    // Gutter position 2 marks a right-to-left gutter here; position 1 is written as gutterAtTop in
    // the settings part.
    if (ps.GutterPos == 2) {
        sectPr.Figlio("w:rtlGutter");
    }
    sectPr.Figlio("w:docGrid", {{"w:linePitch", QStringLiteral("360")}});
    // Written even if empty, since every section ends with it.
    sectPr.Scrivi(x, "w:sectPr", true);
}

QByteArray ParteDocumento(const Document& doc, const QHash<QString, QString>& ids) {
    // Reserves one MiB, since the body is usually the largest part.
    QByteArray dati = NuovaParte(1 << 20);
    ScrittoreXml x(&dati);
    x.writeStartElement(QStringLiteral("w:document"));
    // The namespace bindings must follow the root start element directly, as attributes of it.
    x.writeAttribute(QStringLiteral("xmlns:w"), kW);
    x.writeAttribute(QStringLiteral("xmlns:r"), kR);
    x.writeStartElement(QStringLiteral("w:body"));
    // Blocks are written in document order, each as either a table or a paragraph.
    for (const Blocco& b : doc.Blocchi()) {
        if (b.tab) {
            ScriviTabella(x, *b.tab, doc, ids);
        } else {
            ScriviParagrafo(x, b.par, ids);
        }
    }
    // The body always ends with a paragraph, also after a table. That one
    // is only there for the file format: one point high, it never takes a
    // page of its own after a table that fills the last.
    if (doc.Blocchi().empty() || doc.Blocchi().back().tab) {
        // The font size is 2 half-points (1 pt) and the line is exactly 20 twips (1 pt). The rPr
        // inside pPr sets the paragraph mark's font to match.
        x.writeStartElement(QStringLiteral("w:p"));
        Proprieta rPr(kRPr);
        rPr.Figlio("w:sz", {{"w:val", QStringLiteral("2")}})
            .Figlio("w:szCs", {{"w:val", QStringLiteral("2")}});
        Proprieta pPr(kPPr);
        pPr.Figlio("w:spacing", {{"w:before", QStringLiteral("0")},
                                 {"w:after", QStringLiteral("0")},
                                 {"w:line", QStringLiteral("20")},
                                 {"w:lineRule", QStringLiteral("exact")}})
            .Figlio("w:rPr", std::move(rPr));
        pPr.Scrivi(x, "w:pPr");
        x.writeEndElement();
    }
    // The section properties are written after the last block, so they close the body.
    ScriviSezione(x, doc);
    x.writeEndElement(); // body
    x.writeEndElement(); // document
    x.writeEndDocument();
    return dati;
}

// The footer: one paragraph; page numbers are fields, so each word
// processor numbers the pages as it lays them out.
QByteArray PartePiede(const Document& doc) {
    const HeaderFooter& piede = doc.PiePagina();
    // Uses the default reserve, since a footer is small.
    QByteArray dati = NuovaParte();
    ScrittoreXml x(&dati);
    x.writeStartElement(QStringLiteral("w:ftr"));
    x.writeAttribute(QStringLiteral("xmlns:w"), kW);
    x.writeAttribute(QStringLiteral("xmlns:r"), kR);
    x.writeStartElement(QStringLiteral("w:p"));
    Proprieta pPr(kPPr);
    // The alignment is written only when set.
    if (piede.Alignment) {
        pPr.Figlio("w:jc", {{"w:val", Allineamento(*piede.Alignment)}});
    }
    // The paragraph mark uses the same font as the pieces.
    pPr.Figlio("w:rPr", ProprietaCarattere(piede.Font));
    pPr.Scrivi(x, "w:pPr");
    for (const HeaderFooter::Pezzo& pezzo : piede.Pezzi()) {
        // Each piece gets a fresh set of run properties.
        Proprieta rPr = ProprietaCarattere(piede.Font);
        // Pieces with nCampo 0 are plain text.
        if (pezzo.nCampo == 0) {
            ScriviTesto(x, pezzo.sTesto, &rPr);
            continue;
        }
        x.writeStartElement(QStringLiteral("w:fldSimple"));
        // The page field gives PAGE; any other nonzero field code gives NUMPAGES.
        x.writeAttribute(QStringLiteral("w:instr"), pezzo.nCampo == wdFieldPage
                                                        ? QStringLiteral(" PAGE ")
                                                        : QStringLiteral(" NUMPAGES "));
        // The value shown until the word processor updates the field.
        ScriviTesto(x, QStringLiteral("1"), &rPr);
        x.writeEndElement();
    }
    x.writeEndElement(); // p
    x.writeEndElement(); // ftr
    x.writeEndDocument();
    return dati;
}

Proprieta ProprietaParagrafoStile(const StyleParagraphFormat& p) {
    Proprieta pPr(kPPr);
    // Both spacings go into one w:spacing, since the element may appear only once.
    if (p.SpaceBefore && p.SpaceAfter) {
        pPr.Figlio("w:spacing",
                   {{"w:before", N(Twip(*p.SpaceBefore))}, {"w:after", N(Twip(*p.SpaceAfter))}});
    } else if (p.SpaceBefore) {
        pPr.Figlio("w:spacing", {{"w:before", N(Twip(*p.SpaceBefore))}});
    } else if (p.SpaceAfter) {
        pPr.Figlio("w:spacing", {{"w:after", N(Twip(*p.SpaceAfter))}});
    }
    if (p.LeftIndent || p.FirstLineIndent) {
        std::vector<Attributo> rientri;
        if (p.LeftIndent) {
            rientri.emplace_back("w:left", N(Twip(*p.LeftIndent)));
        }
        // A negative first-line indent becomes a hanging indent of its size: -18 pt gives
        // w:hanging="360".
        if (p.FirstLineIndent && *p.FirstLineIndent < 0) {
            rientri.emplace_back("w:hanging", N(Twip(-*p.FirstLineIndent)));
        } else if (p.FirstLineIndent) {
            rientri.emplace_back("w:firstLine", N(Twip(*p.FirstLineIndent)));
        }
        // Attribute order inside w:ind does not matter; only child element order is checked.
        pPr.Figlio("w:ind", std::move(rientri));
    }
    if (p.Alignment) {
        pPr.Figlio("w:jc", {{"w:val", Allineamento(*p.Alignment)}});
    }
    return pPr;
}

// Writes one of the built-in default styles whose ids IdStili reserves. Each is marked semi-hidden
// and unhidden when used.
void ScriviStileInterno(ScrittoreXml& x, const char* pTipo, const char* pId, const char* pNome,
                        int nPriorita, Proprieta tblPr = Proprieta(kTblPr)) {
    x.writeStartElement(QStringLiteral("w:style"));
    x.writeAttribute(QStringLiteral("w:type"), QString::fromLatin1(pTipo));
    x.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
    x.writeAttribute(QStringLiteral("w:styleId"), QString::fromLatin1(pId));
    Proprieta stile(kStile);
    stile.Figlio("w:name", {{"w:val", QString::fromLatin1(pNome)}});
    stile.Figlio("w:uiPriority", {{"w:val", N(nPriorita)}});
    stile.Figlio("w:semiHidden");
    stile.Figlio("w:unhideWhenUsed");
    // An empty tblPr, as for the character and numbering styles, is dropped.
    stile.Figlio("w:tblPr", std::move(tblPr));
    // ScriviFigli is used because the type, default and id attributes sit on w:style itself.
    stile.ScriviFigli(x);
    x.writeEndElement();
}

QByteArray ParteStili(const Document& doc, const QHash<QString, QString>& ids) {
    QByteArray dati = NuovaParte();
    ScrittoreXml x(&dati);
    x.writeStartElement(QStringLiteral("w:styles"));
    x.writeAttribute(QStringLiteral("xmlns:w"), kW);

    // The document defaults match the fallback font in CarattereDi: Times New Roman at 24
    // half-points.
    x.writeStartElement(QStringLiteral("w:docDefaults"));
    x.writeStartElement(QStringLiteral("w:rPrDefault"));
    const QString sPredefinito = QStringLiteral("Times New Roman");
    Proprieta rPrPredefinite(kRPr);
    rPrPredefinite
        .Figlio("w:rFonts", {{"w:ascii", sPredefinito},
                             {"w:eastAsia", sPredefinito},
                             {"w:hAnsi", sPredefinito},
                             {"w:cs", sPredefinito}})
        .Figlio("w:sz", {{"w:val", QStringLiteral("24")}})
        .Figlio("w:szCs", {{"w:val", QStringLiteral("24")}})
        .Figlio("w:lang", {{"w:val", QStringLiteral("it-IT")},
                           {"w:eastAsia", QStringLiteral("it-IT")},
                           {"w:bidi", QStringLiteral("ar-SA")}});
    rPrPredefinite.Scrivi(x, "w:rPr");
    x.writeEndElement(); // rPrDefault
    x.writeStartElement(QStringLiteral("w:pPrDefault"));
    // An empty paragraph default: paragraph properties come only from the styles.
    x.writeEmptyElement(QStringLiteral("w:pPr"));
    x.writeEndElement();
    x.writeEndElement(); // docDefaults

    bool bPrimo = true;
    // The first style is the default paragraph style. Every other style is custom, based on
    // Normal, and marked for the quick-style gallery.
    for (const Style& st : doc.Styles().Tutti()) {
        x.writeStartElement(QStringLiteral("w:style"));
        x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("paragraph"));
        if (bPrimo) {
            x.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
        } else {
            x.writeAttribute(QStringLiteral("w:customStyle"), QStringLiteral("1"));
        }
        x.writeAttribute(QStringLiteral("w:styleId"), ids.value(st.NameLocal()));
        Proprieta stile(kStile);
        stile.Figlio("w:name", {{"w:val", st.NameLocal()}});
        if (!bPrimo) {
            // The base is the id mapped from the name "Normal".
            stile.Figlio("w:basedOn", {{"w:val", ids.value(QStringLiteral("Normal"))}});
        }
        // w:next is written only when the named successor exists among the styles.
        if (const Style* pSucc = st.NextParagraphStyle().isEmpty()
                                     ? nullptr
                                     : doc.Styles().Trova(st.NextParagraphStyle())) {
            stile.Figlio("w:next", {{"w:val", ids.value(pSucc->NameLocal())}});
        }
        stile.Figlio("w:qFormat");
        // Empty pPr or rPr groups are dropped by Figlio.
        stile.Figlio("w:pPr", ProprietaParagrafoStile(st.ParagraphFormat));
        stile.Figlio("w:rPr", ProprietaCarattere(st.Font));
        stile.ScriviFigli(x);
        x.writeEndElement();
        bPrimo = false;
    }

    // The built-in styles follow the user styles, with the ids IdStili kept free for them.
    ScriviStileInterno(x, "character", "DefaultParagraphFont", "Default Paragraph Font", 1);
    const QString sDxa = QStringLiteral("dxa");
    Proprieta margini(kMarginiCella);
    margini.Figlio("w:top", {{"w:w", QStringLiteral("0")}, {"w:type", sDxa}})
        .Figlio("w:left", {{"w:w", QStringLiteral("108")}, {"w:type", sDxa}})
        .Figlio("w:bottom", {{"w:w", QStringLiteral("0")}, {"w:type", sDxa}})
        .Figlio("w:right", {{"w:w", QStringLiteral("108")}, {"w:type", sDxa}});
    Proprieta tblPr(kTblPr);
    tblPr.Figlio("w:tblInd", {{"w:w", QStringLiteral("0")}, {"w:type", sDxa}})
        .Figlio("w:tblCellMar", std::move(margini));
    ScriviStileInterno(x, "table", "TableNormal", "Normal Table", 99, std::move(tblPr));
    ScriviStileInterno(x, "numbering", "NoList", "No List", 99);

    x.writeEndElement(); // styles
    x.writeEndDocument();
    return dati;
}

QByteArray ParteImpostazioni(const Document& doc) {
    const PageSetup& ps = doc.PageSetup();
    QByteArray dati = NuovaParte();
    ScrittoreXml x(&dati);
    x.writeStartElement(QStringLiteral("w:settings"));
    x.writeAttribute(QStringLiteral("xmlns:w"), kW);
    Proprieta imp(kImpostazioni);
    // Adds a bare flag element only when its condition holds.
    const auto Se = [&](bool b, std::string_view sNome) {
        if (b) {
            imp.Figlio(sNome);
        }
    };
    imp.Figlio("w:zoom", {{"w:percent", QStringLiteral("100")}});
    Se(ps.MirrorMargins, "w:mirrorMargins");
    // Gutter position 1 goes here as gutterAtTop; position 2 goes into the section.
    Se(ps.GutterPos == 1, "w:gutterAtTop");
    Se(!doc.ShowSpellingErrors, "w:hideSpellingErrors");
    Se(!doc.ShowGrammaticalErrors, "w:hideGrammaticalErrors");
    imp.Figlio("w:defaultTabStop", {{"w:val", QStringLiteral("709")}});
    Se(ps.OddAndEvenPagesHeaderFooter, "w:evenAndOddHeaders");
    Se(ps.BookFoldRevPrinting, "w:bookFoldRevPrinting");
    Se(ps.BookFoldPrinting, "w:bookFoldPrinting");
    // The sheet count is written only with one of the book-fold modes.
    if (ps.BookFoldPrinting || ps.BookFoldRevPrinting) {
        imp.Figlio("w:bookFoldPrintingSheets", {{"w:val", N(ps.BookFoldPrintingSheets)}});
    }
    imp.Figlio("w:characterSpacingControl", {{"w:val", QStringLiteral("doNotCompress")}});
    Se(ps.TwoPagesOnOne, "w:printTwoOnOne");
    Proprieta compat(kCompatibilita);
    // A justified line that ends in a line break keeps its spacing, as the
    // line before a paragraph's end does.
    compat.Figlio("w:doNotExpandShiftReturn");
    // Sets the compatibility mode through compatSetting, inside w:compat after
    // doNotExpandShiftReturn.
    compat.Figlio("w:compatSetting",
                  {{"w:name", QStringLiteral("compatibilityMode")},
                   {"w:uri", QStringLiteral("http://schemas.microsoft.com/office/word")},
                   {"w:val", QStringLiteral("15")}});
    imp.Figlio("w:compat", std::move(compat));
    // Italian locale settings: the theme language, a comma as the decimal symbol and a semicolon
    // as the list separator.
    imp.Figlio("w:themeFontLang", {{"w:val", QStringLiteral("it-IT")}});
    imp.Figlio("w:decimalSymbol", {{"w:val", QStringLiteral(",")}});
    imp.Figlio("w:listSeparator", {{"w:val", QStringLiteral(";")}});
    // The children are written straight under w:settings, which carries its own namespace
    // attribute.
    imp.ScriviFigli(x);
    x.writeEndElement();
    x.writeEndDocument();
    return dati;
}

QByteArray ParteProprieta(const Document& doc) {
    QByteArray dati = NuovaParte();
    ScrittoreXml x(&dati);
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
    // Maps document property names to core-properties elements; properties with empty values are
    // skipped.
    static const std::pair<const char*, const char*> voci[] = {
        {"Title", "dc:title"},       {"Subject", "dc:subject"},      {"Author", "dc:creator"},
        {"Keywords", "cp:keywords"}, {"Comments", "dc:description"}, {"Category", "cp:category"}};
    for (const auto& [pProprieta, pElemento] : voci) {
        const QString sValore = doc.Proprieta(QString::fromLatin1(pProprieta));
        if (!sValore.isEmpty()) {
            x.writeTextElement(QString::fromLatin1(pElemento), sValore);
        }
    }
    // Both created and modified take doc.Creato(), written as is under the W3CDTF type.
    for (const char* pData : {"dcterms:created", "dcterms:modified"}) {
        x.writeStartElement(QString::fromLatin1(pData));
        x.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("dcterms:W3CDTF"));
        x.writeCharacters(doc.Creato());
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return dati;
}

// A fixed part that does not depend on the document, so it is returned as literal bytes without
// the writer.
QByteArray ParteApplicazione() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "extended-properties\" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "docPropsVTypes\"><Application>Stampario.ATA</Application><DocSecurity>0</DocSecurity>"
        "</Properties>");
}

QByteArray ParteTipi(bool bPiede) {
    // The Default entries cover every .rels and .xml name; each main part gets an Override with
    // its content type.
    QByteArray tipi = QByteArrayLiteral(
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
        "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>");
    // The footer type is listed exactly when ScriviDocx adds word/footer1.xml.
    if (bPiede) {
        tipi +=
            QByteArrayLiteral("<Override PartName=\"/word/footer1.xml\" "
                              "ContentType=\"application/"
                              "vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>");
    }
    return tipi + QByteArrayLiteral("</Types>");
}

// Writes a relationships part; the ids run rId1, rId2 and so on in the order of voci.
QByteArray Relazioni(const std::vector<std::pair<QString, QString>>& voci) {
    QByteArray dati = NuovaParte();
    ScrittoreXml x(&dati);
    x.writeStartElement(QStringLiteral("Relationships"));
    x.writeAttribute(QStringLiteral("xmlns"), kRelPkg);
    int nId = 0;
    for (const auto& [sTipo, sDestinazione] : voci) {
        x.writeEmptyElement(QStringLiteral("Relationship"));
        // kIdPiede depends on this numbering and on the footer being the third entry.
        x.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId") + N(++nId));
        x.writeAttribute(QStringLiteral("Type"), sTipo);
        x.writeAttribute(QStringLiteral("Target"), sDestinazione);
    }
    x.writeEndElement();
    x.writeEndDocument();
    return dati;
}

// ---------------------------------------------------------------- package

[[noreturn]] void ErroreZip(const char* pDove, zip_error_t* pErr) {
    // The message names the step that failed and adds libzip's text for the error.
    throw Errore(errScrittura, QStringLiteral("Impossibile comporre il documento (%1): %2")
                                   .arg(QString::fromLatin1(pDove),
                                        QString::fromLocal8Bit(zip_error_strerror(pErr))));
}

QByteArray Comprimi(const std::vector<std::pair<const char*, QByteArray>>& parti) {
    zip_error_t errore;
    zip_error_init(&errore);
    // An empty, growable buffer source that will receive the whole archive.
    zip_source_t* pSorgente = zip_source_buffer_create(nullptr, 0, 0, &errore);
    if (pSorgente == nullptr) {
        ErroreZip("buffer", &errore);
    }
    zip_t* pZip = zip_open_from_source(pSorgente, ZIP_TRUNCATE, &errore);
    if (pZip == nullptr) {
        // On failure, zip_open_from_source leaves the source with the caller, so it is freed here.
        zip_source_free(pSorgente);
        ErroreZip("apertura", &errore);
    }
    // An extra reference keeps the buffer alive after zip_close or zip_discard release the
    // archive's reference. The final zip_source_free drops this one.
    zip_source_keep(pSorgente);
    for (const auto& [pNome, dati] : parti) {
        // Each part's source reads the QByteArray without copying it, so the parts must stay alive
        // until zip_close has written them. parti does, because it belongs to the caller.
        zip_source_t* pParte =
            zip_source_buffer(pZip, dati.constData(), static_cast<zip_uint64_t>(dati.size()), 0);
        const zip_int64_t nIndice =
            pParte ? zip_file_add(pZip, pNome, pParte, ZIP_FL_ENC_UTF_8) : -1;
        if (nIndice < 0) {
            zip_source_free(pParte);
            zip_error_t copia;
            zip_error_init(&copia);
            // The error code is copied out before zip_discard, which frees the archive and its
            // error.
            zip_error_set(&copia, zip_error_code_zip(zip_get_error(pZip)), 0);
            zip_discard(pZip);
            zip_source_free(pSorgente);
            ErroreZip(pNome, &copia);
        }
        // Deflate at level 1, the fastest.
        zip_set_file_compression(pZip, static_cast<zip_uint64_t>(nIndice), ZIP_CM_DEFLATE, 1);
    }
    // zip_close writes the compressed archive into the kept buffer.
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
    // Reads the finished archive back out of the buffer in one read of its full size.
    if (zip_source_stat(pSorgente, &st) == 0 && zip_source_open(pSorgente) == 0) {
        risultato.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t nLetti =
            zip_source_read(pSorgente, risultato.data(), static_cast<zip_uint64_t>(st.size));
        zip_source_close(pSorgente);
        // A short read clears the result, which then raises the error below.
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
    // One id map serves both the document part and the styles part, so every w:pStyle matches a
    // w:styleId.
    const QHash<QString, QString> ids = IdStili(oDoc.Styles());
    const QString sOffice =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    const bool bPiede = HaPiede(oDoc);
    // The footer's relationship comes third: its id is kIdPiede.
    std::vector<std::pair<QString, QString>> relazioni{
        {sOffice + QStringLiteral("styles"), QStringLiteral("styles.xml")},
        {sOffice + QStringLiteral("settings"), QStringLiteral("settings.xml")}};
    // The footer relationship is added only with the footer part, which makes it rId3.
    if (bPiede) {
        relazioni.emplace_back(sOffice + QStringLiteral("footer"), QStringLiteral("footer1.xml"));
    }
    // Entries go into the archive in this order, with the content types first.
    std::vector<std::pair<const char*, QByteArray>> parti{
        {"[Content_Types].xml", ParteTipi(bPiede)},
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
        {"word/_rels/document.xml.rels", Relazioni(relazioni)},
        {"word/styles.xml", ParteStili(oDoc, ids)},
        {"word/settings.xml", ParteImpostazioni(oDoc)},
    };
    if (bPiede) {
        // The footer part comes last and only when present, matching ParteTipi(bPiede) and the
        // relationship added above.
        parti.emplace_back("word/footer1.xml", PartePiede(oDoc));
    }
    return Comprimi(parti);
}

} // namespace Word
