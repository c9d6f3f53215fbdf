/*
 * Builds the print wizard's word-processor document through the Word wrapper. Build creates a
 * document and sets its styles, page, footer and properties, writes the title, then the questions
 * in the chosen layout, and ends with an answer grid on a page of its own. Text always goes in by
 * appending paragraphs at the document's end. The column layout and the grid write tab-separated
 * paragraphs, turn the range holding them into a table, and then style it by selecting columns and
 * rows through the application's Selection. Progress goes out twice through OnSetMax and
 * OnSetCurrent, once for the questions and once for the grid. The Word application is created on
 * first use and kept in m_oWordApp for later documents.
 */
#include "CStampario.h"

#include "Numeri.h"
#include "StampaTest.h"
#include "Testo.h"

#include <QChar>
#include <QStringList>

namespace {

// Used both as the document's Author property and inside its Comments text.
const QString kSitoAutore = QStringLiteral("www.quivaronet.it");
// The tab character separates the cells of a row in the text that ConvertToTable later turns into
// a table.
const QChar kTab(9);

// Maps a 1-based answer number to its capital letter: 1 gives "A" and 4 gives "D". The number is
// not checked against any range.
QString Lettera(std::int32_t k) {
    return QString(QChar(static_cast<char16_t>(u'A' + k - 1)));
}

// A style's properties are given one by one; a style that cannot be added
// keeps the definition it has.
template <class F> void Stile(Word::Document& oDoc, const QString& sNome, F&& imposta) {
    // If Add or any setter in imposta throws, the remaining steps are skipped, so properties set
    // before the failure stay. SetNextParagraphStyle makes the paragraph typed after one in this
    // style fall back to Normal.
    try {
        Word::Style& oStile = oDoc.Styles().Add(sNome);
        imposta(oStile);
        oStile.SetNextParagraphStyle(Word::wdStyleNormal);
    } catch (const Word::Errore&) {
    }
}

} // namespace

// The question list exists from construction, so Quesiti() and TitoloDocumento can be used before
// any session is loaded. The Word application is not started here.
CStampario::CStampario(QObject* pGenitore)
    : QObject(pGenitore), m_oQuesiti(std::make_shared<cQuesiti>()) {}

CStampario::~CStampario() = default;

std::vector<Word::DocumentoMostrato> CStampario::DocumentiMostrati() const {
    // Empty until GetWordApp has created the application, that is, until Build has run.
    return m_oWordApp ? m_oWordApp->DocumentiMostrati() : std::vector<Word::DocumentoMostrato>{};
}

QString CStampario::LetteraCorretta(const cQuesito& oQuesito) const {
    // The shared print helpers work on byte strings, and DaCp1252 turns the result into a QString.
    // The current answer count decides which numbers are out of range.
    return DaCp1252(LetteraCorrettaStampa(oQuesito, m_nNumRisposte));
}

QString CStampario::FormatQuestion(std::int32_t n, const cQuesito& oQuesito, bool bNumbered) const {
    // The three flags go in this order: topics, official codes, difficulty.
    return DaCp1252(TestoDomandaStampa(n, oQuesito, bNumbered,
                                       {MostraArgomenti, MostraCodici, MostraDifficolta}));
}

QString CStampario::Risposta(const cQuesito& oQuesito, std::int32_t k) {
    return DaCp1252(RigaSingola(oQuesito.VisualRisposta(k)));
}

// The output path is read only when the application is created. Calling SetPercorsoUscita after
// the first Build therefore does not affect the existing application.
Word::Application& CStampario::GetWordApp() {
    if (!m_oWordApp) {
        m_oWordApp =
            std::make_unique<Word::Application>(Word::Application::Opzioni{m_sPercorsoUscita});
    }
    return *m_oWordApp;
}

Word::Range CStampario::AddParagraph(Word::Document& oDoc, const QString& sTesto,
                                     const QString& sStile) {
    // Each call adds a new paragraph at the end of the document and puts the text in front of its
    // paragraph mark. An empty sStile keeps whatever style the new paragraph got. The returned
    // range lets callers set keep-with-next or page breaks on it.
    Word::Paragraph oPar = oDoc.Range().Paragraphs().Add();
    oPar.Range().InsertBefore(sTesto);
    if (!sStile.isEmpty()) {
        oPar.Range().ParagraphFormat().SetStyle(sStile);
    }
    return oPar.Range();
}

QString CStampario::TitoloDocumento() const {
    return DaCp1252(TitoloStampa(ACp1252(m_sBanca), m_oQuesiti->Count()));
}

// Only the styles the chosen layout uses are defined. The title style and the two grid styles are
// always defined, because every Build writes the title and the grid. With a Formato other than 1
// or 2, no Domanda or Risposta style is created.
void CStampario::CreateStyles(Word::Document& oDoc) {
    Stile(oDoc, QStringLiteral("Titolo documento"), [](Word::Style& s) {
        s.Font.Name = QStringLiteral("Arial");
        s.Font.Size = 16;
        s.Font.Bold = false;
        s.ParagraphFormat.SpaceBefore = 0;
        s.ParagraphFormat.SpaceAfter = 14;
    });
    if (Formato == kFormatoRighe) {
        Stile(oDoc, QStringLiteral("Domanda"), [](Word::Style& s) {
            s.Font.Name = QStringLiteral("Arial");
            s.Font.Size = 8;
            s.Font.Bold = true;
            s.ParagraphFormat.Alignment = Word::wdAlignParagraphJustify;
            s.ParagraphFormat.LeftIndent = 0;
            s.ParagraphFormat.SpaceBefore = 6;
            s.ParagraphFormat.SpaceAfter = 1;
        });
        Stile(oDoc, QStringLiteral("Risposta"), [](Word::Style& s) {
            s.Font.Name = QStringLiteral("Arial");
            s.Font.Size = 8;
            s.Font.Bold = false;
            s.ParagraphFormat.Alignment = Word::wdAlignParagraphLeft;
            // A hanging indent: the first line starts at 24 - 11.5 = 12.5 points, where "A) "
            // goes, and wrapped lines line up at 24 points.
            s.ParagraphFormat.LeftIndent = 24;
            s.ParagraphFormat.FirstLineIndent = -11.5;
            s.ParagraphFormat.SpaceBefore = 0;
            s.ParagraphFormat.SpaceAfter = 1;
        });
    } else if (Formato == kFormatoColonne) {
        Stile(oDoc, QStringLiteral("HeaderTab"), [](Word::Style& s) {
            s.Font.Name = QStringLiteral("Arial");
            s.Font.Size = 10;
            s.Font.Bold = true;
            s.ParagraphFormat.Alignment = Word::wdAlignParagraphCenter;
        });
        Stile(oDoc, QStringLiteral("NumeroDom"), [](Word::Style& s) {
            s.Font.Name = QStringLiteral("Arial");
            s.Font.Size = 8;
            s.Font.Bold = false;
            s.ParagraphFormat.Alignment = Word::wdAlignParagraphLeft;
        });
        Stile(oDoc, QStringLiteral("Domanda"), [](Word::Style& s) {
            s.Font.Name = QStringLiteral("Arial");
            s.Font.Size = 8;
            s.Font.Bold = false;
            s.ParagraphFormat.Alignment = Word::wdAlignParagraphLeft;
        });
        Stile(oDoc, QStringLiteral("Risposta"), [](Word::Style& s) {
            s.Font.Name = QStringLiteral("Arial");
            s.Font.Size = 8;
            s.Font.Bold = false;
            s.Font.Italic = true;
            s.ParagraphFormat.Alignment = Word::wdAlignParagraphLeft;
        });
    }
    Stile(oDoc, QStringLiteral("Griglia domanda"), [](Word::Style& s) {
        s.Font.Name = QStringLiteral("Arial");
        s.Font.Size = 8;
        s.Font.Bold = false;
        s.ParagraphFormat.Alignment = Word::wdAlignParagraphLeft;
    });
    Stile(oDoc, QStringLiteral("Griglia risposta"), [](Word::Style& s) {
        s.Font.Name = QStringLiteral("Arial");
        s.Font.Size = 8;
        s.Font.Bold = false;
        s.Font.Italic = true;
        s.ParagraphFormat.Alignment = Word::wdAlignParagraphLeft;
    });
}

// An A4 portrait page, 21 by 29.7 cm, with 1.2 cm margins top and bottom and 1 cm at the sides.
// CentimetersToPoints converts each length into points, so 21 cm comes to about 595 points.
void CStampario::SetupPage(Word::Document& oDoc) {
    Word::Application& app = GetWordApp();
    Word::PageSetup& ps = oDoc.PageSetup();
    ps.LineNumberingActive = false;
    ps.Orientation = Word::wdOrientPortrait;
    ps.TopMargin = app.CentimetersToPoints(1.2);
    ps.BottomMargin = app.CentimetersToPoints(1.2);
    ps.LeftMargin = app.CentimetersToPoints(1);
    ps.RightMargin = app.CentimetersToPoints(1);
    ps.Gutter = app.CentimetersToPoints(0);
    ps.HeaderDistance = app.CentimetersToPoints(1.25);
    ps.FooterDistance = app.CentimetersToPoints(1.25);
    ps.PageWidth = app.CentimetersToPoints(21);
    ps.PageHeight = app.CentimetersToPoints(29.7);
    ps.FirstPageTray = Word::wdPrinterDefaultBin;
    ps.OtherPagesTray = Word::wdPrinterDefaultBin;
    ps.SectionStart = Word::wdSectionNewPage;
    ps.OddAndEvenPagesHeaderFooter = false;
    ps.DifferentFirstPageHeaderFooter = false;
    ps.VerticalAlignment = Word::wdAlignVerticalTop;
    ps.SuppressEndnotes = false;
    ps.MirrorMargins = false;
    ps.TwoPagesOnOne = false;
    ps.BookFoldPrinting = false;
    ps.BookFoldRevPrinting = false;
    ps.BookFoldPrintingSheets = 1;
    ps.GutterPos = Word::wdGutterPosLeft;
}

// "Pagina N di M" at the foot of every page, centred, in Arial 8.
void CStampario::SetupFooter(Word::Document& oDoc) {
    // The four appends happen in order inside a single try. A failure partway leaves the parts
    // already added and skips the rest.
    try {
        Word::HeaderFooter& piede = oDoc.Footers(Word::wdHeaderFooterPrimary);
        piede.Font.Name = QStringLiteral("Arial");
        piede.Font.Size = 8;
        piede.Alignment = Word::wdAlignParagraphCenter;
        piede.InsertAfter(QStringLiteral("Pagina "));
        piede.Fields().Add(Word::wdFieldPage);
        piede.InsertAfter(QStringLiteral(" di "));
        piede.Fields().Add(Word::wdFieldNumPages);
    } catch (const Word::Errore&) {
    }
}

void CStampario::SetDocumentProperties(Word::Document& oDoc) {
    // Each property has its own try, so a property the document refuses does not stop the others
    // from being set.
    const auto Imposta = [&oDoc](const QString& sNome, const QString& sValore) {
        try {
            oDoc.BuiltInDocumentProperties(sNome).Value = sValore;
        } catch (const Word::Errore&) {
        }
    };
    Imposta(QStringLiteral("Subject"), QStringLiteral("Quiz a risposta multipla"));
    Imposta(QStringLiteral("Author"), kSitoAutore);
    Imposta(QStringLiteral("Comments"),
            QStringLiteral("Documento creato con Stampario, scaricabile dal sito ") + kSitoAutore +
                QStringLiteral(", il portale gratuito per la preparazione ai concorsi pubblici"));
    oDoc.ShowGrammaticalErrors = false;
    oDoc.ShowSpellingErrors = false;
}

void CStampario::SetTableBorder(Word::Table& oTab, int nBordo) {
    try {
        // nBordo is the Word border index. If the border cannot be set, that one border is skipped
        // and the others are still attempted.
        Word::Border& b = oTab.Borders(nBordo);
        b.LineStyle = Word::wdLineStyleSingle;
        b.LineWidth = Word::wdLineWidth050pt;
        b.Color = Word::wdColorAutomatic;
    } catch (const Word::Errore&) {
    }
}

void CStampario::SetTableBorders(Word::Table& oTab) {
    // The outer edges plus the inner horizontal and vertical lines give every cell a single 0.5 pt
    // line. The diagonals are then cleared.
    for (const int nBordo :
         {Word::wdBorderLeft, Word::wdBorderRight, Word::wdBorderTop, Word::wdBorderBottom,
          Word::wdBorderHorizontal, Word::wdBorderVertical}) {
        SetTableBorder(oTab, nBordo);
    }
    try {
        oTab.Borders(Word::wdBorderDiagonalDown).LineStyle = Word::wdLineStyleNone;
        oTab.Borders(Word::wdBorderDiagonalUp).LineStyle = Word::wdLineStyleNone;
        oTab.Borders().Shadow() = false;
    } catch (const Word::Errore&) {
    }
}

void CStampario::Build() {
    Word::Application& app = GetWordApp();
    Word::Document& oDoc = app.Documents().Add();
    // The styles must exist before any AddParagraph or selection refers to them by name. The page,
    // footer and properties are set once, before the text goes in.
    CreateStyles(oDoc);
    SetupPage(oDoc);
    SetupFooter(oDoc);
    SetDocumentProperties(oDoc);

    // The questions report their progress out of nQuesiti. The grid then restarts from 0 out of
    // the same total.
    const int nQuesiti = m_oQuesiti->Count();
    emit OnSetMax(nQuesiti);
    emit OnSetCurrent(0);
    AddParagraph(oDoc, TitoloDocumento(), QStringLiteral("Titolo documento"));
    // With any other Formato, the document holds only the title and the answer grid.
    if (Formato == kFormatoRighe) {
        LayoutRighe(oDoc);
    } else if (Formato == kFormatoColonne) {
        LayoutColonne(oDoc);
    }
    emit OnSetCurrent(nQuesiti);

    emit OnSetMax(nQuesiti);
    emit OnSetCurrent(0);
    GrigliaRisposte(oDoc);

    // The caret is put back at the start of the document before it is shown.
    oDoc.Range(0, 0).Select();
    app.SetVisible(true);
    oDoc.AttachedTemplate().Saved = true;
}

void CStampario::LayoutRighe(Word::Document& oDoc) {
    // One counter serves as both the printed question number and the progress value, so both
    // follow printing order starting at 1.
    std::int32_t i = 0;
    for (const QuesitoPtr& oQuesito : *m_oQuesiti) {
        ++i;
        emit OnSetCurrent(i);
        // A question never splits across pages: every paragraph of it but
        // the last keeps with the next, and each keeps its lines together.
        Word::Range oDomanda =
            AddParagraph(oDoc, FormatQuestion(i, *oQuesito, true), QStringLiteral("Domanda"));
        oDomanda.ParagraphFormat().SetKeepWithNext(true);
        oDomanda.ParagraphFormat().SetKeepTogether(true);
        for (std::int32_t k = 1; k <= m_nNumRisposte; ++k) {
            Word::Range oRisposta =
                AddParagraph(oDoc, Lettera(k) + QStringLiteral(") ") + Risposta(*oQuesito, k),
                             QStringLiteral("Risposta"));
            // Only the last answer does not keep with the next paragraph, so the next question may
            // begin a new page. With 4 answers, answers 1 to 3 keep and answer 4 does not.
            oRisposta.ParagraphFormat().SetKeepWithNext(k < m_nNumRisposte);
            oRisposta.ParagraphFormat().SetKeepTogether(true);
        }
    }
}

void CStampario::LayoutColonne(Word::Document& oDoc) {
    // Taken before the heading paragraph is added, so the table range below starts at the
    // headings.
    const int nInizio = oDoc.Range().End();
    QStringList intestazioni;
    for (const std::string& s : IntestazioniColonne(m_nNumRisposte)) {
        intestazioni << DaCp1252(s);
    }
    const QString sIntestazione = intestazioni.join(kTab);
    AddParagraph(oDoc, sIntestazione, QString());

    std::int32_t i = 0;
    for (const QuesitoPtr& oQuesito : *m_oQuesiti) {
        ++i;
        emit OnSetCurrent(i);
        // Each row is number, question and then one cell per answer. With 4 answers that is 6
        // cells, separated by 5 tabs.
        QString sRiga = QString::number(i) + kTab + FormatQuestion(i, *oQuesito, false);
        for (std::int32_t k = 1; k <= m_nNumRisposte; ++k) {
            sRiga += kTab + Risposta(*oQuesito, k);
        }
        AddParagraph(oDoc, sRiga, QString());
    }
    const int nFine = oDoc.Range().End();

    // Each paragraph from the headings to the last question becomes one table row, and each tab a
    // cell boundary.
    Word::Table& oTab = oDoc.Range(nInizio - 1, nFine).ConvertToTable(QString(kTab));
    Word::Application& app = GetWordApp();
    oTab.TopPadding = app.CentimetersToPoints(0.1);
    oTab.BottomPadding = app.CentimetersToPoints(0.1);
    oTab.LeftPadding = app.CentimetersToPoints(0.12);
    oTab.RightPadding = app.CentimetersToPoints(0.12);
    oTab.Spacing = 0;
    // A question row never splits across a page break.
    oTab.Rows().AllowBreakAcrossPages = false;

    oTab.Columns(1).Select();
    app.Selection().ParagraphFormat().SetStyle(QStringLiteral("NumeroDom"));
    oTab.Columns(2).Select();
    app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Domanda"));
    // The answer columns come after the number and question columns. With 4 answers these are
    // columns 3 to 6.
    for (int c = 3; c <= 2 + m_nNumRisposte; ++c) {
        oTab.Columns(c).Select();
        app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Risposta"));
    }
    oTab.Rows(1).Select();
    app.Selection().ParagraphFormat().SetStyle(QStringLiteral("HeaderTab"));
    // The column headings open every page the table runs onto.
    oTab.Rows(1).SetHeadingFormat(true);

    oDoc.Range(0, 0).Select();
    // Column widths follow their content, once the rows and styles are final.
    oTab.AutoFitBehavior(Word::wdAutoFitContent);
    SetTableBorders(oTab);
}

void CStampario::GrigliaRisposte(Word::Document& oDoc) {
    // The grid starts its own page: by a paragraph that starts it, since one
    // holding a page break would, after a full page, make an empty one. It
    // also keeps the grid apart from a table of questions before it.
    AddParagraph(oDoc, QString(), QStringLiteral("Griglia domanda"))
        .ParagraphFormat()
        .SetPageBreakBefore(true);
    // The heading is the grid's first row, repeated on every page the grid
    // runs onto.
    const int nInizio = oDoc.Range().End();
    AddParagraph(oDoc, DaCp1252(kTitoloGriglia), QString());
    const int nQuesiti = m_oQuesiti->Count();
    // For each grid row, each entry adds its number, a tab, its letter and a tab. For entries 1/A
    // and 2/C this gives "1\tA\t2\tC\t".
    for (const std::vector<VoceGriglia>& riga : RigheGriglia(*m_oQuesiti, m_nNumRisposte)) {
        QString sRiga;
        for (const VoceGriglia& v : riga) {
            sRiga += QString::number(v.nNumero) + kTab + DaCp1252(v.sLettera) + kTab;
        }
        // Drops the trailing tab so the row does not end in an extra empty cell.
        sRiga.chop(1);
        // Progress advances only on full rows of 10 entries. The emit after the loop covers a
        // shorter last row.
        if (riga.size() == 10) {
            emit OnSetCurrent(riga.back().nNumero);
        }
        AddParagraph(oDoc, sRiga, QString());
    }
    emit OnSetCurrent(nQuesiti);

    const int nFine = oDoc.Range().End();
    // The heading paragraph has no tabs, so its row starts with a single cell, and the Merge below
    // makes the whole row one cell.
    Word::Table& oTab = oDoc.Range(nInizio - 1, nFine).ConvertToTable(QString(kTab));
    Word::Application& app = GetWordApp();
    oTab.TopPadding = app.CentimetersToPoints(0.15);
    oTab.BottomPadding = app.CentimetersToPoints(0.15);
    oTab.LeftPadding = app.CentimetersToPoints(0.12);
    oTab.RightPadding = app.CentimetersToPoints(0.12);
    oTab.Spacing = 0;
    // Unlike the question table, grid rows may break across pages. AllowAutoFit is turned off so
    // that the fixed widths set below stay as set.
    oTab.Rows().AllowBreakAcrossPages = true;
    oTab.AllowAutoFit = false;
    for (int c = 1; c <= oTab.Columns().Count(); ++c) {
        oTab.Columns(c).Select();
        // Odd columns hold question numbers, right-aligned in 32 pt; even columns hold letters,
        // left-aligned in 20 pt.
        if (c % 2 == 1) {
            app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Griglia domanda"));
            app.Selection().ParagraphFormat().SetAlignment(Word::wdAlignParagraphRight);
            oTab.Columns(c).SetWidth(32, Word::wdAdjustNone);
        } else {
            app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Griglia risposta"));
            app.Selection().ParagraphFormat().SetAlignment(Word::wdAlignParagraphLeft);
            oTab.Columns(c).SetWidth(20, Word::wdAdjustNone);
        }
    }
    // Merged after the widths are set, so the heading spans the full width of the grid.
    oTab.Rows(1).Cells().Merge();
    oTab.Rows(1).Select();
    app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Titolo documento"));
    app.Selection().ParagraphFormat().SetAlignment(Word::wdAlignParagraphLeft);
    oTab.Rows(1).SetHeadingFormat(true);
}
