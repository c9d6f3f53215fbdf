/*
 * Models a word-processor document in memory, with object and method names shaped like Word's.
 * Document keeps a list of blocks, each a paragraph or a shared table, and positions are offsets
 * into the whole text: a paragraph counts its text plus one for its mark, and a table counts each
 * cell's text plus one, plus one per row. Block starts are prefix sums computed lazily by Inizio;
 * m_nValidi says how many are still right, and every edit lowers it through Modificato or
 * InserisciParagrafo. Range, Paragraph and Selection find blocks by these positions, and paragraph
 * format setters run through a Selection walk. Application writes each document as .docx when it
 * is made visible.
 */
#include "Word.h"

#include "WordDocx.h"

#include "DocumentiTemporanei.h"
#include "Piattaforma.h"
#include "ScritturaAtomica.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Word {

namespace {

// Style names match ignoring surrounding white space and case, so " normal " finds Normal.
QString Chiave(const QString& sNome) {
    return sNome.trimmed().toCaseFolded();
}

// Splits a text at its line breaks (CR LF, CR or LF each end one line).
QStringList Righe(const QString& sTesto) {
    // "a\r\nb\rc" gives "a", "b", "c"; a trailing break gives an empty last line ("a\n" gives "a"
    // and ""), and a text with no break gives one line.
    QStringList righe;
    qsizetype nInizio = 0;
    for (qsizetype i = 0; i < sTesto.size(); ++i) {
        const QChar c = sTesto[i];
        if (c == QChar(13) || c == QChar(10)) {
            righe.append(sTesto.sliced(nInizio, i - nInizio));
            if (c == QChar(13) && i + 1 < sTesto.size() && sTesto[i + 1] == QChar(10)) {
                ++i;
            }
            nInizio = i + 1;
        }
    }
    righe.append(sTesto.sliced(nInizio));
    return righe;
}

} // namespace

// Carries both the number and the text; what() returns the same text as a std::string.
Errore::Errore(int nNumero, const QString& sDescrizione)
    : std::runtime_error(sDescrizione.toStdString()), m_nNumero(nNumero),
      m_sDescrizione(sDescrizione) {}

// ---------------------------------------------------------------- styles

void Style::SetNextParagraphStyle(int nStileIncorporato) {
    // Only Normal is accepted as the next style; any other built-in style throws.
    if (nStileIncorporato != wdStyleNormal) {
        throw Errore(errArgomentoNonValido, QStringLiteral("Stile incorporato non disponibile."));
    }
    m_sSuccessivo = QStringLiteral("Normal");
}

Styles::Styles() {
    // Normal is the first style, which NomeStile relies on, and m_perNome holds pointers to the
    // stored styles.
    m_stili.emplace_back(QStringLiteral("Normal"));
    m_perNome.emplace(Chiave(QStringLiteral("Normal")), &m_stili.front());
    // Names the file format keeps for its own default styles.
    for (const char* pRiservato : {"Default Paragraph Font", "Normal Table", "No List"}) {
        // Reserved names map to null. Add therefore refuses them as taken, and Trova finds nothing
        // for them, so ControllaStile rejects them.
        m_perNome.emplace(Chiave(QString::fromLatin1(pRiservato)), nullptr);
    }
}

Style& Styles::Add(const QString& sNome) {
    const QString sChiave = Chiave(sNome);
    if (sChiave.isEmpty()) {
        throw Errore(errArgomentoNonValido, QStringLiteral("Il nome dello stile è vuoto."));
    }
    // Duplicates are found by the folded key, so "NORMAL" clashes with Normal.
    if (m_perNome.count(sChiave) != 0) {
        throw Errore(errStileEsistente,
                     QStringLiteral("Esiste già uno stile con il nome \"%1\".").arg(sNome));
    }
    // The stored name is trimmed but keeps its case.
    Style& oStile = m_stili.emplace_back(sNome.trimmed());
    m_perNome.emplace(sChiave, &oStile);
    return oStile;
}

Style* Styles::Trova(const QString& sNome) {
    const auto it = m_perNome.find(Chiave(sNome));
    return it == m_perNome.end() ? nullptr : it->second;
}

const Style* Styles::Trova(const QString& sNome) const {
    const auto it = m_perNome.find(Chiave(sNome));
    return it == m_perNome.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- document

Document::Document(Application* pApp)
    : m_pApp(pApp),
      m_sCreato(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).left(19) + 'Z') {}

DocumentProperty& Document::BuiltInDocumentProperties(const QString& sNome) {
    // The lookup ignores case, but each value is stored under the canonical spelling, so Proprieta
    // must be asked for "Title", not "title".
    static const QStringList nomi{QStringLiteral("Title"),    QStringLiteral("Subject"),
                                  QStringLiteral("Author"),   QStringLiteral("Keywords"),
                                  QStringLiteral("Comments"), QStringLiteral("Category")};
    for (const QString& sNoto : nomi) {
        if (sNoto.compare(sNome, Qt::CaseInsensitive) == 0) {
            return m_proprieta[sNoto];
        }
    }
    throw Errore(errArgomentoNonValido,
                 QStringLiteral("Proprietà del documento sconosciuta: \"%1\".").arg(sNome));
}

HeaderFooter& Document::Footers(int nTipo) {
    // Only the primary footer exists; any other type throws.
    if (nTipo != wdHeaderFooterPrimary) {
        throw Errore(errArgomentoNonValido,
                     QStringLiteral("Piè di pagina non disponibile: %1.").arg(nTipo));
    }
    return m_piede;
}

void HeaderFooter::InsertAfter(const QString& sTesto) {
    // An empty text adds no piece.
    if (!sTesto.isEmpty()) {
        m_pezzi.push_back(Pezzo{sTesto, 0});
    }
}

void HeaderFooter::FieldsProxy::Add(int nTipo) {
    if (nTipo != wdFieldPage && nTipo != wdFieldNumPages) {
        throw Errore(errArgomentoNonValido,
                     QStringLiteral("Campo non disponibile: %1.").arg(nTipo));
    }
    // A field piece has empty text and carries its type; text pieces carry type 0.
    pHf->m_pezzi.push_back(Pezzo{QString(), nTipo});
}

QString Document::Proprieta(const QString& sNome) const {
    const auto it = m_proprieta.find(sNome);
    return it == m_proprieta.end() ? QString() : it->second.Value;
}

Word::Range Document::Range() {
    return Word::Range(this, 0, m_nFine);
}

Word::Range Document::Range(int nStart, int nEnd) {
    // The start is clamped to [0, end of document] and the end to [start, end of document]. With a
    // document end of 10, Range(-3, 20) gives 0..10 and Range(8, 5) gives 8..8.
    nStart = std::clamp(nStart, 0, m_nFine);
    nEnd = std::clamp(nEnd, nStart, m_nFine);
    return Word::Range(this, nStart, nEnd);
}

// Extends the prefix sums from m_nValidi up to nBlocco and reuses those below it. With block
// lengths 4 and 6, the starts are 0, 4 and 10.
int Document::Inizio(std::size_t nBlocco) const {
    if (m_inizi.size() < m_blocchi.size()) {
        m_inizi.resize(m_blocchi.size());
    }
    while (m_nValidi <= nBlocco) {
        m_inizi[m_nValidi] =
            m_nValidi == 0 ? 0 : m_inizi[m_nValidi - 1] + m_blocchi[m_nValidi - 1].Lunghezza();
        ++m_nValidi;
    }
    return m_inizi[nBlocco];
}

std::size_t Document::BloccoDi(int nPos) const {
    // Fills every start, then upper_bound finds the first start past nPos; the block before it
    // holds nPos. With starts 0, 4, 10, position 4 falls in block 1. The document must hold at
    // least one block, which every caller checks first.
    Inizio(m_blocchi.size() - 1);
    const auto it = std::upper_bound(m_inizi.begin(),
                                     m_inizi.begin() + static_cast<long>(m_blocchi.size()), nPos);
    return static_cast<std::size_t>(it - m_inizi.begin()) - 1;
}

void Document::Modificato(std::size_t nBlocco, int nDelta) {
    // Shifts the end of the document. The changed block keeps its start, while the starts after it
    // become stale.
    m_nFine += nDelta;
    m_nValidi = std::min(m_nValidi, nBlocco + 1);
}

Paragrafo& Document::ParagrafoDi(std::size_t nBlocco) {
    if (m_blocchi[nBlocco].tab) {
        throw Errore(errTabella, QStringLiteral("L'intervallo si trova in una tabella."));
    }
    return m_blocchi[nBlocco].par;
}

std::size_t Document::InserisciParagrafo(std::size_t nPrima, Paragrafo par) {
    // A paragraph takes its text plus one for its mark.
    const int nLunghezza = static_cast<int>(par.sTesto.size()) + 1;
    m_blocchi.insert(m_blocchi.begin() + static_cast<long>(nPrima), Blocco{std::move(par), {}});
    m_nFine += nLunghezza;
    // The start at nPrima is stale too, since a new block now stands there.
    m_nValidi = std::min(m_nValidi, nPrima);
    return nPrima;
}

void Document::ControllaStile(const QString& sNome) const {
    if (m_stili.Trova(sNome) == nullptr) {
        throw Errore(errStileMancante, QStringLiteral("Lo stile \"%1\" non esiste.").arg(sNome));
    }
}

namespace {
// The stored name of a style: empty for Normal.
QString NomeStile(const Styles& stili, const QString& sNome) {
    const Style* pStile = stili.Trova(sNome);
    // Normal is stored as an empty name; callers make sure the style exists before asking.
    return pStile == &stili.Tutti().front() ? QString() : pStile->NameLocal();
}
} // namespace

// ---------------------------------------------------------------- ranges

Paragraph Range::ParagraphsProxy::Add() {
    Document& d = *pRange->m_pDoc;
    Paragrafo nuovo;
    std::size_t nDopo = 0;
    if (!d.m_blocchi.empty()) {
        // The range's last character, clamped inside the document; the new paragraph goes after
        // the block that holds it, or first when the document is empty.
        const int nUltimo = std::clamp(pRange->m_nEnd - 1, pRange->m_nStart, d.m_nFine - 1);
        const std::size_t nBlocco = d.BloccoDi(std::max(nUltimo, 0));
        nDopo = nBlocco + 1;
        const Blocco& prec = d.m_blocchi[nBlocco];
        if (!prec.tab) {
            // The new paragraph takes the style that follows its neighbour's.
            const Style* pStile = d.m_stili.Trova(
                prec.par.sStile.isEmpty() ? QStringLiteral("Normal") : prec.par.sStile);
            const QString sSucc = pStile ? pStile->NextParagraphStyle() : QString();
            // Uses the neighbour's next style when it has one, otherwise the neighbour's own
            // style. After a table, the new paragraph keeps an empty style, which is Normal.
            nuovo.sStile = sSucc.isEmpty() ? prec.par.sStile : NomeStile(d.m_stili, sSucc);
        }
    }
    d.InserisciParagrafo(nDopo, std::move(nuovo));
    return Paragraph(&d, nDopo);
}

void Range::InsertBefore(const QString& sTesto) {
    Document& d = *m_pDoc;
    if (sTesto.isEmpty()) {
        return;
    }
    // Text needs a paragraph to go into: an empty document, or a range at its end when the last
    // block is a table, gets a new empty paragraph at the end.
    if (d.m_blocchi.empty() || (m_nStart >= d.m_nFine && d.m_blocchi.back().tab)) {
        d.InserisciParagrafo(d.m_blocchi.size(), Paragrafo{});
    }
    // Clamped to the last position, so text aimed past the end goes before the final mark.
    const int nPos = std::min(m_nStart, d.m_nFine - 1);
    const std::size_t nBlocco = d.BloccoDi(nPos);
    Paragrafo& par = d.ParagrafoDi(nBlocco);
    // The offset is capped so that a position on the mark inserts at the end of the text.
    const qsizetype nOffset = std::min<qsizetype>(nPos - d.Inizio(nBlocco), par.sTesto.size());

    const QStringList righe = Righe(sTesto);
    int nDelta = 0;
    if (righe.size() == 1) {
        par.sTesto.insert(nOffset, sTesto);
        nDelta = static_cast<int>(sTesto.size());
        d.Modificato(nBlocco, nDelta);
    } else {
        const QString sCoda = par.sTesto.mid(nOffset);
        const int nVecchia = static_cast<int>(par.sTesto.size());
        par.sTesto = par.sTesto.left(nOffset) + righe.front();
        d.Modificato(nBlocco, static_cast<int>(par.sTesto.size()) - nVecchia);
        Paragrafo modello = par;
        modello.sTesto.clear();
        for (qsizetype i = 1; i < righe.size(); ++i) {
            Paragrafo nuovo = modello;
            nuovo.sTesto = righe[i] + (i + 1 == righe.size() ? sCoda : QString());
            d.InserisciParagrafo(nBlocco + static_cast<std::size_t>(i), std::move(nuovo));
        }
        for (const QString& sRiga : righe) {
            nDelta += static_cast<int>(sRiga.size());
        }
        // The total counts every line's characters plus one mark per new paragraph: 1 + 1 + 1 = 3
        // in the example above.
        nDelta += static_cast<int>(righe.size()) - 1;
    }
    m_nStart = nPos;
    // The range then starts at the insertion point and its end moves past the inserted text, even
    // if it ended before that point.
    m_nEnd = std::max(m_nEnd, nPos) + nDelta;
}

void Range::ParagraphFormatProxy::SetStyle(const QString& sNome) {
    // Each setter goes through a temporary Selection so ranges and selections share one walk; the
    // application's selection is left as it was.
    Selection sel;
    sel.SelezionaIntervallo(pRange->m_pDoc, pRange->m_nStart, pRange->m_nEnd);
    sel.ParagraphFormat().SetStyle(sNome);
}

void Range::ParagraphFormatProxy::SetAlignment(int nAllineamento) {
    Selection sel;
    sel.SelezionaIntervallo(pRange->m_pDoc, pRange->m_nStart, pRange->m_nEnd);
    sel.ParagraphFormat().SetAlignment(nAllineamento);
}

void Range::ParagraphFormatProxy::SetKeepWithNext(bool b) {
    Selection sel;
    sel.SelezionaIntervallo(pRange->m_pDoc, pRange->m_nStart, pRange->m_nEnd);
    sel.ParagraphFormat().SetKeepWithNext(b);
}

void Range::ParagraphFormatProxy::SetKeepTogether(bool b) {
    Selection sel;
    sel.SelezionaIntervallo(pRange->m_pDoc, pRange->m_nStart, pRange->m_nEnd);
    sel.ParagraphFormat().SetKeepTogether(b);
}

void Range::ParagraphFormatProxy::SetPageBreakBefore(bool b) {
    Selection sel;
    sel.SelezionaIntervallo(pRange->m_pDoc, pRange->m_nStart, pRange->m_nEnd);
    sel.ParagraphFormat().SetPageBreakBefore(b);
}

Table& Range::ConvertToTable(const QString& sSeparatore) {
    Document& d = *m_pDoc;
    if (sSeparatore.isEmpty()) {
        throw Errore(errArgomentoNonValido, QStringLiteral("Separatore di colonna mancante."));
    }
    // Only the first character of the separator is used.
    const QChar cSep = sSeparatore.front();
    const std::size_t nBlocchi = d.m_blocchi.size();

    // The blocks the range touches, then the run from the first with text.
    std::size_t nPrimo = nBlocchi;
    std::size_t nUltimo = 0;
    if (nBlocchi > 0) {
        const int nA = std::clamp(m_nStart, 0, d.m_nFine - 1);
        const int nB = std::clamp(m_nEnd - 1, nA, d.m_nFine - 1);
        nPrimo = d.BloccoDi(nA);
        nUltimo = d.BloccoDi(nB);
        // Any table already in the range stops the conversion before anything changes.
        for (std::size_t i = nPrimo; i <= nUltimo; ++i) {
            if (d.m_blocchi[i].tab) {
                throw Errore(errTabella, QStringLiteral("L'intervallo comprende già una tabella."));
            }
        }
        // Leading blocks whose text the range does not overlap are skipped, and an empty range
        // counts as one character. A range starting on the mark of "ab" (2..5) gives max(0, 2) =
        // 2, which is not below min(2, 5) = 2, so that paragraph is left out.
        while (nPrimo <= nUltimo) {
            const int nInizioTesto = d.Inizio(nPrimo);
            const int nFineTesto =
                nInizioTesto + static_cast<int>(d.m_blocchi[nPrimo].par.sTesto.size());
            if (std::max(nInizioTesto, m_nStart) <
                std::min(nFineTesto, std::max(m_nEnd, m_nStart + 1))) {
                break;
            }
            ++nPrimo;
        }
    }

    auto tabella = std::make_shared<Table>(&d);
    std::size_t nPosto = 0;
    int nTolti = 0;
    // With no text to convert, a single empty cell goes after the last block the range touches, or
    // at 0 in an empty document.
    if (nPrimo > nUltimo || nBlocchi == 0) {
        // No text: one empty cell after the range.
        tabella->righe.push_back({Paragrafo{}});
        nPosto = nBlocchi == 0 ? 0 : nUltimo + 1;
    } else {
        int nColonne = 1;
        for (std::size_t i = nPrimo; i <= nUltimo; ++i) {
            const Paragrafo& par = d.m_blocchi[i].par;
            // nTolti sums the lengths of the removed paragraphs, marks included.
            nTolti += static_cast<int>(par.sTesto.size()) + 1;
            std::vector<Paragrafo> celle;
            // Each paragraph becomes a row, split at the separator, and every cell keeps the
            // paragraph's style and alignment.
            for (const QString& sCella : par.sTesto.split(cSep)) {
                celle.push_back(Paragrafo{sCella, par.sStile, par.nAllineamento});
            }
            nColonne = std::max(nColonne, static_cast<int>(celle.size()));
            tabella->righe.push_back(std::move(celle));
        }
        // Short rows are padded with empty cells that copy their last cell's style and alignment,
        // so rows "a,b,c" and "d" become three cells each.
        for (auto& riga : tabella->righe) {
            const Paragrafo vuoto{QString(), riga.back().sStile, riga.back().nAllineamento};
            riga.resize(static_cast<std::size_t>(nColonne), vuoto);
        }
        d.m_blocchi.erase(d.m_blocchi.begin() + static_cast<long>(nPrimo),
                          d.m_blocchi.begin() + static_cast<long>(nUltimo) + 1);
        nPosto = nPrimo;
    }
    // After padding, every row has the same number of cells; Dimensiona leaves every column width
    // unset.
    tabella->Dimensiona(static_cast<int>(tabella->righe.front().size()));
    int nLunghezza = 0;
    // Each cell counts its text plus one, and each row adds one more. For the rows above: (2 + 2 +
    // 2 + 1) + (2 + 1 + 1 + 1) = 12.
    for (const auto& riga : tabella->righe) {
        for (const Paragrafo& cella : riga) {
            nLunghezza += static_cast<int>(cella.sTesto.size()) + 1;
        }
        ++nLunghezza;
    }
    tabella->m_nLunghezza = nLunghezza;
    d.m_blocchi.insert(d.m_blocchi.begin() + static_cast<long>(nPosto), Blocco{{}, tabella});
    // The end of the document moves by the difference, and starts from the table onward become
    // stale.
    d.m_nFine += nLunghezza - nTolti;
    d.m_nValidi = std::min(d.m_nValidi, nPosto);

    // The range now covers exactly the new table.
    m_nStart = d.Inizio(nPosto);
    m_nEnd = m_nStart + nLunghezza;
    return *tabella;
}

void Range::Select() {
    m_pDoc->App().Selection().SelezionaIntervallo(m_pDoc, m_nStart, m_nEnd);
}

Word::Range Paragraph::Range() const {
    const int nInizio = m_pDoc->Inizio(m_nBlocco);
    // The range includes the paragraph's mark.
    return Word::Range(m_pDoc, nInizio, nInizio + m_pDoc->ParagrafoDi(m_nBlocco).sTesto.size() + 1);
}

// ---------------------------------------------------------------- tables

void Table::Dimensiona(int nColonne) {
    m_nColonne = nColonne;
    m_larghezze.assign(static_cast<std::size_t>(nColonne), std::nullopt);
}

void Table::ControllaColonna(int nColonna) const {
    if (nColonna < 1 || nColonna > m_nColonne) {
        throw Errore(errArgomentoNonValido,
                     QStringLiteral("La colonna %1 non esiste nella tabella.").arg(nColonna));
    }
    // Once any row is merged, no single column can be reached.
    if (std::find(m_unite.begin(), m_unite.end(), true) != m_unite.end()) {
        throw Errore(errTabella, QStringLiteral("Impossibile accedere alle singole colonne: la "
                                                "tabella contiene celle unite."));
    }
}

Table::RowHandle Table::Rows(int nRiga) {
    if (nRiga < 1 || nRiga > static_cast<int>(righe.size())) {
        throw Errore(errArgomentoNonValido,
                     QStringLiteral("La riga %1 non esiste nella tabella.").arg(nRiga));
    }
    return RowHandle(this, nRiga);
}

void Table::RowHandle::Select() {
    m_pTab->m_pDoc->App().Selection().SelezionaRiga(m_pTab, m_nRiga);
}

void Table::RowHandle::SetHeadingFormat(bool b) {
    std::vector<bool>& righe = m_pTab->m_intestazioni;
    // The flags grow as needed, and rows never set stay false.
    righe.resize(std::max(righe.size(), static_cast<std::size_t>(m_nRiga)), false);
    righe[static_cast<std::size_t>(m_nRiga - 1)] = b;
}

void Table::RowHandle::CellsProxy::Merge() {
    pTab->UnisciRiga(static_cast<std::size_t>(nRiga - 1));
}

void Table::UnisciRiga(std::size_t nRiga) {
    // Merging a row a second time does nothing.
    if (RigaUnita(nRiga)) {
        return;
    }
    std::vector<Paragrafo>& celle = righe[nRiga];
    Paragrafo unita = celle.front();
    int nPrima = 0;
    QStringList testi;
    for (const Paragrafo& cella : celle) {
        nPrima += static_cast<int>(cella.sTesto.size()) + 1;
        if (!cella.sTesto.isEmpty()) {
            testi.append(cella.sTesto);
        }
    }
    // The non-empty texts are joined with character 11, a line break within one paragraph, so "a",
    // "", "c" gives "a", break, "c". The first cell's format is kept, and the other cells stay in
    // the row, emptied.
    unita.sTesto = testi.join(QChar(11));
    std::fill(celle.begin(), celle.end(), Paragrafo{});
    celle.front() = unita;
    m_unite.resize(std::max(m_unite.size(), nRiga + 1), false);
    m_unite[nRiga] = true;

    const int nDelta = static_cast<int>(unita.sTesto.size()) + 1 - nPrima;
    m_nLunghezza += nDelta;
    // The table's block is found by a linear search, so the starts after it can be marked stale.
    for (std::size_t i = 0; i < m_pDoc->m_blocchi.size(); ++i) {
        if (m_pDoc->m_blocchi[i].tab.get() == this) {
            m_pDoc->Modificato(i, nDelta);
            break;
        }
    }
}

int Table::ColumnsProxy::Count() const {
    return pTab->m_nColonne;
}

Table::ColumnHandle Table::Columns(int nColonna) {
    ControllaColonna(nColonna);
    return ColumnHandle(this, nColonna);
}

void Table::ColumnHandle::Select() {
    m_pTab->m_pDoc->App().Selection().SelezionaColonna(m_pTab, m_nColonna);
}

void Table::ColumnHandle::SetWidth(double dPunti, int nRegola) {
    // Only wdAdjustNone is accepted, with a width in (0, 1584] points, which is 22 inches; the
    // test !(dPunti > 0) also refuses NaN. Setting a width turns off fitting to the content.
    if (nRegola != wdAdjustNone || !(dPunti > 0) || dPunti > 1584) {
        throw Errore(errArgomentoNonValido, QStringLiteral("Larghezza di colonna non valida."));
    }
    m_pTab->m_larghezze[static_cast<std::size_t>(m_nColonna - 1)] = dPunti;
    m_pTab->m_bAdattaContenuto = false;
}

void Table::AutoFitBehavior(int nComportamento) {
    // Fitting to the content or to the window clears every set width; a fixed table keeps them.
    switch (nComportamento) {
    case wdAutoFitFixed:
        AllowAutoFit = false;
        m_bAdattaContenuto = false;
        break;
    case wdAutoFitContent:
        AllowAutoFit = true;
        m_bAdattaContenuto = true;
        std::fill(m_larghezze.begin(), m_larghezze.end(), std::nullopt);
        break;
    case 2: // the window: the table spans the page
        AllowAutoFit = true;
        m_bAdattaContenuto = false;
        std::fill(m_larghezze.begin(), m_larghezze.end(), std::nullopt);
        break;
    default:
        throw Errore(errArgomentoNonValido, QStringLiteral("Adattamento non valido."));
    }
}

Border& Table::Borders(int nBordo) {
    // Border numbers -1 to -8 map to indices 0 to 7, so -1 gives 0 and -8 gives 7.
    if (nBordo > -1 || nBordo < -8) {
        throw Errore(errArgomentoNonValido, QStringLiteral("Bordo non valido: %1.").arg(nBordo));
    }
    return m_bordi[-nBordo - 1];
}

const Border& Table::Bordo(int nBordo) const {
    return m_bordi[-nBordo - 1];
}

// ---------------------------------------------------------------- selection

void Selection::SelezionaIntervallo(Document* pDoc, int nStart, int nEnd) {
    // A range selection holds the document; a row or column selection holds the table instead.
    m_eTipo = eTipo::Intervallo;
    m_pDoc = pDoc;
    m_pTab = nullptr;
    m_nStart = nStart;
    m_nEnd = nEnd;
}

void Selection::SelezionaColonna(Table* pTab, int nColonna) {
    m_eTipo = eTipo::Colonna;
    m_pDoc = nullptr;
    m_pTab = pTab;
    m_nIndice = nColonna;
}

void Selection::SelezionaRiga(Table* pTab, int nRiga) {
    m_eTipo = eTipo::Riga;
    m_pDoc = nullptr;
    m_pTab = pTab;
    m_nIndice = nRiga;
}

template <class F> void Selection::PerOgniParagrafo(F&& f) {
    // A column selection takes that cell from every row, a row selection takes the cells of one
    // row, and a range takes every block it touches, with each table taken whole.
    switch (m_eTipo) {
    case eTipo::Nessuna:
        return;
    case eTipo::Colonna:
        for (auto& riga : m_pTab->righe) {
            f(riga[static_cast<std::size_t>(m_nIndice - 1)]);
        }
        return;
    case eTipo::Riga:
        for (auto& cella : m_pTab->righe[static_cast<std::size_t>(m_nIndice - 1)]) {
            f(cella);
        }
        return;
    case eTipo::Intervallo:
        break;
    }
    Document& d = *m_pDoc;
    if (d.m_blocchi.empty()) {
        return;
    }
    // The same clamp that ConvertToTable uses, so both find the same blocks for a given range.
    const int nA = std::clamp(m_nStart, 0, d.m_nFine - 1);
    const int nB = std::clamp(m_nEnd - 1, nA, d.m_nFine - 1);
    const std::size_t nUltimo = d.BloccoDi(nB);
    for (std::size_t i = d.BloccoDi(nA); i <= nUltimo; ++i) {
        Blocco& b = d.m_blocchi[i];
        if (b.tab) {
            for (auto& riga : b.tab->righe) {
                for (auto& cella : riga) {
                    f(cella);
                }
            }
        } else {
            f(b.par);
        }
    }
}

void Selection::ParagraphFormatProxy::SetStyle(const QString& sNome) {
    // The document comes from the range, or from the selected table; with neither, the call
    // throws.
    Document* pDoc = pSel->m_pDoc ? pSel->m_pDoc : pSel->m_pTab ? pSel->m_pTab->m_pDoc : nullptr;
    if (pDoc == nullptr) {
        throw Errore(errArgomentoNonValido, QStringLiteral("Nessuna selezione."));
    }
    // The style is checked before any paragraph changes, so an unknown name leaves everything as
    // it was.
    pDoc->ControllaStile(sNome);
    const QString sStile = NomeStile(pDoc->m_stili, sNome);
    pSel->PerOgniParagrafo([&](Paragrafo& par) { par.sStile = sStile; });
}

void Selection::ParagraphFormatProxy::SetAlignment(int nAllineamento) {
    if (nAllineamento < wdAlignParagraphLeft || nAllineamento > wdAlignParagraphJustify) {
        throw Errore(errArgomentoNonValido,
                     QStringLiteral("Allineamento non valido: %1.").arg(nAllineamento));
    }
    pSel->PerOgniParagrafo([&](Paragrafo& par) { par.nAllineamento = nAllineamento; });
}

void Selection::ParagraphFormatProxy::SetKeepWithNext(bool b) {
    pSel->PerOgniParagrafo([&](Paragrafo& par) { par.bKeepWithNext = b; });
}

void Selection::ParagraphFormatProxy::SetKeepTogether(bool b) {
    pSel->PerOgniParagrafo([&](Paragrafo& par) { par.bKeepTogether = b; });
}

void Selection::ParagraphFormatProxy::SetPageBreakBefore(bool b) {
    pSel->PerOgniParagrafo([&](Paragrafo& par) { par.bPageBreakBefore = b; });
}

// ---------------------------------------------------------------- application

Document& Documents::Add() {
    // Each document lives in its own allocation, so a returned reference stays valid as more are
    // added.
    m_documenti.push_back(std::make_unique<Document>(m_pApp));
    return *m_documenti.back();
}

Document& Documents::Item(int nIndice) {
    // Numbered from 1, as in Word.
    if (nIndice < 1 || nIndice > Count()) {
        throw Errore(errArgomentoNonValido,
                     QStringLiteral("Il documento %1 non esiste.").arg(nIndice));
    }
    return *m_documenti[static_cast<std::size_t>(nIndice - 1)];
}

Application::Application(Opzioni opzioni) : m_opzioni(std::move(opzioni)), m_documenti(this) {
    // The user's folder is needed only without a fixed path; failing to make it throws here,
    // before any document exists.
    if (m_opzioni.sPercorsoFisso.isEmpty()) {
        QString sErrore;
        m_sCartella = CartellaDocumentiUtenteStampario(&sErrore);
        if (m_sCartella.isEmpty()) {
            throw Errore(errNonSalvabile, sErrore);
        }
    }
}

void Application::SetVisible(bool bVisibile) {
    if (!bVisibile) {
        return;
    }
    // m_nMostrati counts the documents already written, so each is written once and a later call
    // writes only the new ones. SetVisible(false) does nothing.
    while (m_nMostrati < m_documenti.Count()) {
        Mostra(m_documenti.Item(++m_nMostrati));
    }
}

void Application::Mostra(Document& oDoc) {
    // The document becomes .docx bytes once, whichever way they are written.
    const QByteArray dati = ScriviDocx(oDoc);
    DocumentoMostrato mostrato;
    if (!m_opzioni.sPercorsoFisso.isEmpty()) {
        // Written whole or not at all: a failed write never leaves half a
        // document under that name. A printout can always be made again, so
        // it is not forced to disk.
        std::string sErrore;
        if (!ScriviFileAtomico(
                QFile::encodeName(m_opzioni.sPercorsoFisso).toStdString(),
                std::string_view(dati.constData(), static_cast<std::size_t>(dati.size())), sErrore,
                false)) {
            throw Errore(errScrittura, QStringLiteral("Impossibile scrivere il documento %1: %2")
                                           .arg(m_opzioni.sPercorsoFisso,
                                                QString::fromLocal8Bit(sErrore.c_str())));
        }
        mostrato.sPercorso = m_opzioni.sPercorsoFisso;
    } else {
        QString sErrore;
        mostrato.sPercorso = ScriviDocumentoUtente(
            m_sCartella, std::string_view(dati.constData(), static_cast<std::size_t>(dati.size())),
            sErrore);
        if (mostrato.sPercorso.isEmpty()) {
            throw Errore(errNonSalvabile,
                         QStringLiteral("scrittura nella cartella %1 non riuscita (%2)")
                             .arg(QDir::toNativeSeparators(m_sCartella), sErrore));
        }
        // Only a document in the user's folder is opened; bAperto records whether the platform
        // managed to open it.
        mostrato.bAperto = Piattaforma().ApriDocumento(mostrato.sPercorso);
    }
    m_mostrati.push_back(mostrato);
}

} // namespace Word
