#pragma once
// A small word processor of our own with the object model the document
// builder drives: application, documents, styles, page setup, built-in
// properties, ranges, paragraphs, page breaks and tables. Showing a document
// writes it as an Office Open XML file (.docx) and opens it with the
// desktop's word processor.
//
// Character positions follow the usual model: every paragraph counts its
// text plus one paragraph mark; a table counts, per row, every cell's text
// plus one cell mark, plus one end-of-row mark.
#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Word {

// An automation error: a number and a description.
class Errore : public std::runtime_error {
public:
    Errore(int nNumero, const QString& sDescrizione);
    int Numero() const noexcept { return m_nNumero; }
    QString Descrizione() const { return m_sDescrizione; }

private:
    int m_nNumero;
    QString m_sDescrizione;
};

// Error numbers raised by this layer.
inline constexpr int errArgomentoNonValido = 5; // a value or position out of range
inline constexpr int errScrittura = 75;         // the document file cannot be written
inline constexpr int errNonSalvabile = 61;      // no room or no folder for the document to open
inline constexpr int errStileEsistente = 5173;  // Styles.Add with a name in use
inline constexpr int errStileMancante = 5834;   // a style name not in the document
inline constexpr int errTabella = 5992;         // a table operation not possible here

// Enumerated values.
inline constexpr int wdAlignParagraphLeft = 0;
inline constexpr int wdAlignParagraphCenter = 1;
inline constexpr int wdAlignParagraphRight = 2;
inline constexpr int wdAlignParagraphJustify = 3;
inline constexpr int wdStyleNormal = -1;
inline constexpr int wdAutoFitContent = 1;
inline constexpr int wdAutoFitFixed = 0;
inline constexpr int wdAdjustNone = 0;
inline constexpr int wdBorderTop = -1;
inline constexpr int wdBorderLeft = -2;
inline constexpr int wdBorderBottom = -3;
inline constexpr int wdBorderRight = -4;
inline constexpr int wdBorderHorizontal = -5;
inline constexpr int wdBorderVertical = -6;
inline constexpr int wdBorderDiagonalDown = -7;
inline constexpr int wdBorderDiagonalUp = -8;
inline constexpr int wdLineStyleNone = 0;
inline constexpr int wdLineStyleSingle = 1;
inline constexpr int wdLineWidth050pt = 4;
inline constexpr int wdColorAutomatic = -16777216;
inline constexpr int wdOrientPortrait = 0;
inline constexpr int wdOrientLandscape = 1;
inline constexpr int wdSectionNewPage = 2;
inline constexpr int wdAlignVerticalTop = 0;
inline constexpr int wdGutterPosLeft = 0;
inline constexpr int wdPrinterDefaultBin = 0;
inline constexpr int wdHeaderFooterPrimary = 1;
inline constexpr int wdFieldNumPages = 26;
inline constexpr int wdFieldPage = 33;

class Application;
class Document;
class Table;

// Font and paragraph properties of a style; unset ones come from Normal.
struct StyleFont {
    std::optional<QString> Name;
    std::optional<bool> Bold;
    std::optional<double> Size; // points
    std::optional<bool> Italic;
};

struct StyleParagraphFormat {
    std::optional<double> SpaceBefore; // points
    std::optional<double> SpaceAfter;
    std::optional<double> LeftIndent;
    std::optional<double> FirstLineIndent; // negative: hanging
    std::optional<int> Alignment;
};

class Style {
public:
    explicit Style(QString sNome) : m_sNome(std::move(sNome)) {}
    const QString& NameLocal() const noexcept { return m_sNome; }

    StyleFont Font;
    StyleParagraphFormat ParagraphFormat;

    // wdStyleNormal or the name of another style.
    void SetNextParagraphStyle(int nStileIncorporato);
    void SetNextParagraphStyle(const QString& sNome) { m_sSuccessivo = sNome; }
    const QString& NextParagraphStyle() const noexcept { return m_sSuccessivo; }

private:
    QString m_sNome;
    QString m_sSuccessivo; // empty: the style itself
};

class Styles {
public:
    Styles();
    // A new paragraph style; errStileEsistente when the name is in use.
    Style& Add(const QString& sNome);
    // Case is ignored, as in the word processor.
    Style* Trova(const QString& sNome);
    const Style* Trova(const QString& sNome) const;
    Style& Normal() { return m_stili.front(); }
    const std::deque<Style>& Tutti() const noexcept { return m_stili; }

private:
    std::deque<Style> m_stili;           // Normal first
    std::map<QString, Style*> m_perNome; // folded name
};

struct PageSetup {
    bool LineNumberingActive = false;
    int Orientation = wdOrientPortrait;
    double TopMargin = 72; // points
    double BottomMargin = 72;
    double LeftMargin = 90;
    double RightMargin = 90;
    double Gutter = 0;
    double HeaderDistance = 36;
    double FooterDistance = 36;
    double PageWidth = 595.3;
    double PageHeight = 841.9;
    int FirstPageTray = wdPrinterDefaultBin;
    int OtherPagesTray = wdPrinterDefaultBin;
    int SectionStart = wdSectionNewPage;
    bool OddAndEvenPagesHeaderFooter = false;
    bool DifferentFirstPageHeaderFooter = false;
    int VerticalAlignment = wdAlignVerticalTop;
    bool SuppressEndnotes = false;
    bool MirrorMargins = false;
    bool TwoPagesOnOne = false;
    bool BookFoldPrinting = false;
    bool BookFoldRevPrinting = false;
    int BookFoldPrintingSheets = 1;
    int GutterPos = wdGutterPosLeft;
};

struct DocumentProperty {
    QString Value;
};

struct Template {
    bool Saved = false;
};

// One paragraph of text. A tab is character 9, a line break inside the
// paragraph character 11, a page break character 12.
struct Paragrafo {
    QString sTesto;
    QString sStile; // empty: Normal
    std::optional<int> nAllineamento;
    bool bKeepWithNext = false;    // on the same page as the paragraph after it
    bool bKeepTogether = false;    // all its lines on one page
    bool bPageBreakBefore = false; // starts a page
};

// A header or footer of the document's one section: a single paragraph of
// text and page fields, with its own font and alignment.
class HeaderFooter {
public:
    // Text or a field; the field is wdFieldPage or wdFieldNumPages.
    struct Pezzo {
        QString sTesto;
        int nCampo = 0;
    };
    void InsertAfter(const QString& sTesto);
    struct FieldsProxy {
        HeaderFooter* pHf;
        // errArgomentoNonValido for fields other than the page numbers.
        void Add(int nTipo);
    };
    FieldsProxy Fields() { return {this}; }
    StyleFont Font;
    std::optional<int> Alignment;

    const std::vector<Pezzo>& Pezzi() const noexcept { return m_pezzi; }

private:
    std::vector<Pezzo> m_pezzi;
};

// A stretch of the document between two character positions.
class Range {
public:
    Range(Document* pDoc, int nStart, int nEnd) : m_pDoc(pDoc), m_nStart(nStart), m_nEnd(nEnd) {}
    int Start() const noexcept { return m_nStart; }
    int End() const noexcept { return m_nEnd; }

    struct ParagraphsProxy {
        Range* pRange;
        class Paragraph Add();
    };
    ParagraphsProxy Paragraphs() { return {this}; }

    // Inserts text at the start; the range grows to hold it. A CR or LF
    // starts a new paragraph of the same style.
    void InsertBefore(const QString& sTesto);

    struct ParagraphFormatProxy {
        Range* pRange;
        void SetStyle(const QString& sNome);
        void SetAlignment(int nAllineamento);
        void SetKeepWithNext(bool b);
        void SetKeepTogether(bool b);
        void SetPageBreakBefore(bool b);
    };
    ParagraphFormatProxy ParagraphFormat() { return {this}; }

    // Turns the paragraphs of the range into a table, one row a paragraph,
    // one cell per piece between separators. The run starts at the first
    // paragraph with text in the range; a range without text makes a table
    // of one empty cell after it.
    Table& ConvertToTable(const QString& sSeparatore);
    void Select();

private:
    Document* m_pDoc;
    int m_nStart;
    int m_nEnd;
};

class Paragraph {
public:
    Paragraph(Document* pDoc, std::size_t nBlocco) : m_pDoc(pDoc), m_nBlocco(nBlocco) {}
    Word::Range Range() const;

private:
    Document* m_pDoc;
    std::size_t m_nBlocco;
};

struct Border {
    int LineStyle = wdLineStyleNone;
    int LineWidth = wdLineWidth050pt;
    int Color = wdColorAutomatic;
};

class Table {
public:
    explicit Table(Document* pDoc) : m_pDoc(pDoc) {}

    double TopPadding = 0; // points
    double BottomPadding = 0;
    double LeftPadding = 5.4;
    double RightPadding = 5.4;
    double Spacing = 0;
    bool AllowAutoFit = true;

    struct RowsProxy {
        bool AllowBreakAcrossPages = true;
    };
    RowsProxy& Rows() noexcept { return m_righe; }
    const RowsProxy& Rows() const noexcept { return m_righe; }
    class RowHandle {
    public:
        RowHandle(Table* pTab, int nRiga) : m_pTab(pTab), m_nRiga(nRiga) {}
        void Select();
        // A heading row repeats at the top of every page the table runs
        // onto; only an unbroken run of heading rows from the first repeats.
        void SetHeadingFormat(bool b);
        struct CellsProxy {
            Table* pTab;
            int nRiga;
            // The row's cells become one that spans the table, holding the
            // texts of the cells that had any, one line each. From then on
            // the columns can no longer be reached one by one (errTabella).
            void Merge();
        };
        CellsProxy Cells() { return {m_pTab, m_nRiga}; }

    private:
        Table* m_pTab;
        int m_nRiga;
    };
    RowHandle Rows(int nRiga);

    struct ColumnsProxy {
        Table* pTab;
        int Count() const;
    };
    ColumnsProxy Columns() { return {this}; }
    class ColumnHandle {
    public:
        ColumnHandle(Table* pTab, int nColonna) : m_pTab(pTab), m_nColonna(nColonna) {}
        void Select();
        void SetWidth(double dPunti, int nRegola);

    private:
        Table* m_pTab;
        int m_nColonna;
    };
    ColumnHandle Columns(int nColonna);

    void AutoFitBehavior(int nComportamento);

    struct BordersProxy {
        Table* pTab;
        bool& Shadow() { return pTab->m_bOmbra; }
    };
    BordersProxy Borders() { return {this}; }
    Border& Borders(int nBordo);

    // Contents and layout, for the writer.
    std::vector<std::vector<Paragrafo>> righe; // every row has nColonne cells
    int Colonne() const noexcept { return m_nColonne; }
    bool AdattaAlContenuto() const noexcept { return m_bAdattaContenuto; }
    const std::vector<std::optional<double>>& Larghezze() const noexcept { return m_larghezze; }
    const Border& Bordo(int nBordo) const;
    bool Ombra() const noexcept { return m_bOmbra; }
    int Lunghezza() const noexcept { return m_nLunghezza; }
    bool RigaDiIntestazione(std::size_t nRiga) const {
        return nRiga < m_intestazioni.size() && m_intestazioni[nRiga];
    }
    // A merged row: its first cell spans the table, the others are empty
    // and not part of the document.
    bool RigaUnita(std::size_t nRiga) const { return nRiga < m_unite.size() && m_unite[nRiga]; }

private:
    friend class Range;
    friend class Selection;
    Document* m_pDoc;
    RowsProxy m_righe;
    int m_nLunghezza = 0;
    int m_nColonne = 0;
    bool m_bAdattaContenuto = false;
    bool m_bOmbra = false;
    std::vector<std::optional<double>> m_larghezze;
    std::vector<bool> m_intestazioni;
    std::vector<bool> m_unite;
    Border m_bordi[8];
    void Dimensiona(int nColonne);
    void ControllaColonna(int nColonna) const;
    void UnisciRiga(std::size_t nRiga);
};

// A block of the document body: a paragraph, or a table when tab is set.
struct Blocco {
    Paragrafo par;
    std::shared_ptr<Table> tab;
    int Lunghezza() const {
        return tab ? tab->Lunghezza() : static_cast<int>(par.sTesto.size()) + 1;
    }
};

class Document {
public:
    explicit Document(Application* pApp);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Word::Styles& Styles() noexcept { return m_stili; }
    const Word::Styles& Styles() const noexcept { return m_stili; }
    Word::PageSetup& PageSetup() noexcept { return m_pagina; }
    const Word::PageSetup& PageSetup() const noexcept { return m_pagina; }
    // "Title", "Subject", "Author", "Keywords", "Comments", "Category";
    // errArgomentoNonValido for any other name.
    DocumentProperty& BuiltInDocumentProperties(const QString& sNome);
    QString Proprieta(const QString& sNome) const;
    bool ShowGrammaticalErrors = true;
    bool ShowSpellingErrors = true;
    Word::Range Range();
    Word::Range Range(int nStart, int nEnd);
    Template& AttachedTemplate() noexcept { return m_modello; }
    // The footer of every page (the document has one section);
    // errArgomentoNonValido for a kind other than wdHeaderFooterPrimary.
    HeaderFooter& Footers(int nTipo);
    const HeaderFooter& PiePagina() const noexcept { return m_piede; }

    Application& App() const noexcept { return *m_pApp; }
    const std::vector<Blocco>& Blocchi() const noexcept { return m_blocchi; }
    const QString& Creato() const noexcept { return m_sCreato; }

private:
    friend class Range;
    friend class Paragraph;
    friend class Table;
    friend class Selection;
    Application* m_pApp;
    Word::Styles m_stili;
    Word::PageSetup m_pagina;
    std::map<QString, DocumentProperty> m_proprieta;
    Template m_modello;
    HeaderFooter m_piede;
    std::vector<Blocco> m_blocchi;
    mutable std::vector<int> m_inizi; // start position of each block, valid below m_nValidi
    mutable std::size_t m_nValidi = 0;
    int m_nFine = 0;
    QString m_sCreato;

    int Inizio(std::size_t nBlocco) const;
    std::size_t BloccoDi(int nPos) const; // block holding position nPos (< m_nFine)
    void Modificato(std::size_t nBlocco, int nDelta);
    Paragrafo& ParagrafoDi(std::size_t nBlocco);
    std::size_t InserisciParagrafo(std::size_t nPrima, Paragrafo par);
    void ControllaStile(const QString& sNome) const;
};

class Selection {
public:
    struct ParagraphFormatProxy {
        Selection* pSel;
        void SetStyle(const QString& sNome);
        void SetAlignment(int nAllineamento);
        void SetKeepWithNext(bool b);
        void SetKeepTogether(bool b);
        void SetPageBreakBefore(bool b);
    };
    ParagraphFormatProxy ParagraphFormat() { return {this}; }

    void SelezionaIntervallo(Document* pDoc, int nStart, int nEnd);
    void SelezionaColonna(Table* pTab, int nColonna);
    void SelezionaRiga(Table* pTab, int nRiga);

private:
    enum class eTipo { Nessuna, Intervallo, Colonna, Riga } m_eTipo = eTipo::Nessuna;
    Document* m_pDoc = nullptr;
    Table* m_pTab = nullptr;
    int m_nStart = 0, m_nEnd = 0, m_nIndice = 0;
    template <class F> void PerOgniParagrafo(F&& f);
};

class Documents {
public:
    explicit Documents(Application* pApp) : m_pApp(pApp) {}
    Document& Add();
    int Count() const noexcept { return static_cast<int>(m_documenti.size()); }
    Document& Item(int nIndice);

private:
    Application* m_pApp;
    std::vector<std::unique_ptr<Document>> m_documenti;
};

// Where a shown document went.
struct DocumentoMostrato {
    QString sPercorso;
    bool bAperto = false;
};

class Application {
public:
    // How shown documents are written. By default each goes to a new file
    // in the user's private temporary folder and is opened with the
    // desktop's word processor; a fixed path writes there and opens nothing.
    struct Opzioni {
        QString sPercorsoFisso;
    };
    // errNonSalvabile, with the reason, when there is no folder for documents.
    explicit Application(Opzioni opzioni = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Word::Documents& Documents() noexcept { return m_documenti; }
    static double CentimetersToPoints(double dCm) noexcept { return dCm * 72.0 / 2.54; }
    Word::Selection& Selection() noexcept { return m_selezione; }
    // Making the application visible shows every document not yet shown.
    void SetVisible(bool bVisibile);

    const std::vector<DocumentoMostrato>& DocumentiMostrati() const noexcept { return m_mostrati; }

private:
    Opzioni m_opzioni;
    QString m_sCartella;
    Word::Documents m_documenti;
    Word::Selection m_selezione;
    int m_nMostrati = 0;
    std::vector<DocumentoMostrato> m_mostrati;
    void Mostra(Document& oDoc);
};

} // namespace Word
