// The word-processor layer on its own: positions, styles, tables, errors
// and the measure of texts.
#include "AiutiStampa.h"
#include "MisuraTesto.h"
#include "Word.h"

namespace {

// Lists one entry per block, a paragraph by its text and a table by the fixed marker "<tabella>",
// so a test can check the whole layout with one QStringList.
QStringList Paragrafi(const Word::Document& doc) {
    QStringList testi;
    for (const Word::Blocco& b : doc.Blocchi()) {
        testi.append(b.tab ? QStringLiteral("<tabella>") : b.par.sTesto);
    }
    return testi;
}

// Appends an empty paragraph at the end and inserts the text into it, so each call adds at least
// one paragraph and its mark.
void Aggiungi(Word::Document& doc, const QString& sTesto) {
    doc.Range().Paragraphs().Add().Range().InsertBefore(sTesto);
}

// Returns the number carried by a Word::Errore that f throws, or 0 if f throws nothing; any other
// exception reaches the test.
int Errore(const std::function<void()>& f) {
    try {
        f();
    } catch (const Word::Errore& e) {
        return e.Numero();
    }
    return 0;
}

} // namespace

class TestWord : public QObject {
    Q_OBJECT

private slots:
    // A text's pieces end where LibreOffice may break a line: each piece
    // measures as the text between two break points, blanks left out.
    void puntiDiRottura_data() {
        QTest::addColumn<QString>("sTesto");
        QTest::addColumn<QStringList>("pezzi");
        QTest::newRow("blanchi") << "Il  bando " << QStringList{"Il", "bando"};
        QTest::newRow("trattino") << "socio-economico" << QStringList{"socio-", "economico"};
        // A hyphen breaks even between digits, but not when a sign such as a bracket follows it.
        QTest::newRow("trattino tra cifre") << "2023-2024" << QStringList{"2023-", "2024"};
        QTest::newRow("trattino prima di un segno") << "a-(b)" << QStringList{"a-(b)"};
        QTest::newRow("barra") << "www.sito.it/bandi/2024" << QStringList{"www.sito.it/bandi/2024"};
        QTest::newRow("data") << "12/03/2024" << QStringList{"12/03/2024"};
        QTest::newRow("percorso") << "C:\\Dati\\x" << QStringList{"C:\\", "Dati\\", "x"};
        QTest::newRow("barra inversa tra cifre") << "1\\2" << QStringList{"1\\2"};
        QTest::newRow("formula") << "=SOMMA(A1:A10)" << QStringList{"=SOMMA(A1:A10)"};
        QTest::newRow("domanda") << "vero?falso!forse" << QStringList{"vero?", "falso!", "forse"};
        QTest::newRow("lineette") << "a–b—c" << QStringList{"a–", "b—", "c"};
        // A vertical tab forces a break and, like blanks, is left out of the pieces.
        QTest::newRow("a capo") << "prima\vseconda" << QStringList{"prima", "seconda"};
    }
    void puntiDiRottura() {
        QFETCH(QString, sTesto);
        QFETCH(QStringList, pezzi);
        const CarattereTesto car{QStringLiteral("Arial"), 8, false, true};
        std::vector<double> misurati;
        const MisuraRiga m = MisuraTesto(sTesto, car, &misurati);
        QCOMPARE(misurati.size(), static_cast<std::size_t>(pezzi.size()));
        double dLargo = 0;
        for (qsizetype i = 0; i < pezzi.size(); ++i) {
            // Each expected piece, measured on its own, must match the width recorded for it
            // within 1e-6.
            const double dAtteso = MisuraTesto(pezzi[i], car).dRiga;
            QVERIFY2(std::abs(misurati[static_cast<std::size_t>(i)] - dAtteso) < 1e-6,
                     qPrintable(pezzi[i]));
            dLargo = std::max(dLargo, dAtteso);
        }
        // dParola must equal the widest piece's measure exactly, not just within the tolerance
        // used above.
        QCOMPARE(m.dParola, dLargo);
    }

    void posizioniEParagrafi() {
        Word::Application app({CartellaRadiceTest() + QStringLiteral("/posizioni.docx")});
        Word::Document& doc = app.Documents().Add();
        // Positions count characters plus one mark per paragraph: an empty document ends at 0, and
        // "abc" with its mark ends at 4.
        QCOMPARE(doc.Range().End(), 0);
        Aggiungi(doc, QStringLiteral("abc"));
        QCOMPARE(doc.Range().End(), 4);
        // Line breaks start new paragraphs.
        Aggiungi(doc, QStringLiteral("uno\r\ndue\nsei"));
        QCOMPARE(Paragrafi(doc), (QStringList{"abc", "uno", "due", "sei"}));
        // "\r\n" counts as one break, so four paragraphs of three letters, each with a mark, give
        // 16.
        QCOMPARE(doc.Range().End(), 4 + 4 + 4 + 4);
        // Text inserted at a position inside a paragraph.
        doc.Range(1, 1).InsertBefore(QStringLiteral("XY"));
        QCOMPARE(Paragrafi(doc).front(), QStringLiteral("aXYbc"));
        // Positions start at 0, so Range(1, 1) is the empty range after "a"; the two inserted
        // letters move the end from 16 to 18.
        QCOMPARE(doc.Range().End(), 18);
    }

    void stili() {
        Word::Application app({CartellaRadiceTest() + QStringLiteral("/stili.docx")});
        Word::Document& doc = app.Documents().Add();
        Word::Style& st = doc.Styles().Add(QStringLiteral("Domanda"));
        st.SetNextParagraphStyle(Word::wdStyleNormal);
        // Style names are compared without regard to case, so "domanda" clashes with "Domanda".
        QCOMPARE(Errore([&] { doc.Styles().Add(QStringLiteral("domanda")); }),
                 Word::errStileEsistente);
        // Built-in styles such as "Normal" already exist in a new document.
        QCOMPARE(Errore([&] { doc.Styles().Add(QStringLiteral("Normal")); }),
                 Word::errStileEsistente);
        Aggiungi(doc, QStringLiteral("q"));
        QCOMPARE(Errore([&] { doc.Range().ParagraphFormat().SetStyle(QStringLiteral("Manca")); }),
                 Word::errStileMancante);
        // Lookup by name ignores case, but the paragraph stores the name as the style was added.
        doc.Range().ParagraphFormat().SetStyle(QStringLiteral("DOMANDA"));
        QCOMPARE(doc.Blocchi()[0].par.sStile, QStringLiteral("Domanda"));
        // A new paragraph after it takes the style that follows "Domanda".
        Aggiungi(doc, QStringLiteral("dopo"));
        // The style that follows is wdStyleNormal, and a paragraph in that style stores an empty
        // style name.
        QCOMPARE(doc.Blocchi()[1].par.sStile, QString());
    }

    void tabelle() {
        Word::Application app({CartellaRadiceTest() + QStringLiteral("/tabelle.docx")});
        Word::Document& doc = app.Documents().Add();
        Aggiungi(doc, QStringLiteral("prima"));
        Aggiungi(doc, QString());
        // After "prima" and the empty paragraph this is 6 + 1 = 7, so nInizio - 1 is the empty
        // paragraph's mark.
        const int nInizio = doc.Range().End();
        Aggiungi(doc, QStringLiteral("a\tb\tc"));
        Aggiungi(doc, QStringLiteral("d"));
        // Starting on the mark of the empty paragraph: it stays out of the table.
        Word::Table& t =
            doc.Range(nInizio - 1, doc.Range().End()).ConvertToTable(QStringLiteral("\t"));
        QCOMPARE(Paragrafi(doc), (QStringList{"prima", "", "<tabella>"}));
        // The longest row sets the column count, and the shorter row "d" is padded with empty
        // cells.
        QCOMPARE(t.Columns().Count(), 3);
        QCOMPARE(t.righe[1][0].sTesto, QStringLiteral("d"));
        QCOMPARE(t.righe[1][2].sTesto, QString());
        // Three cells plus a row mark per row.
        QCOMPARE(doc.Range().End(), 6 + 1 + (2 + 2 + 2 + 1) + (2 + 1 + 1 + 1));
        // A range that already takes in a table cannot be converted again.
        QCOMPARE(Errore([&] { doc.Range().ConvertToTable(QStringLiteral("\t")); }),
                 Word::errTabella);
        // Columns and rows count from 1, so with three columns and two rows, 4 and 3 are out of
        // range; a border index of -9 is refused too.
        QCOMPARE(Errore([&] { t.Columns(4); }), Word::errArgomentoNonValido);
        QCOMPARE(Errore([&] { t.Rows(3); }), Word::errArgomentoNonValido);
        QCOMPARE(Errore([&] { t.Borders(-9); }), Word::errArgomentoNonValido);
        t.Columns(2).Select();
        app.Selection().ParagraphFormat().SetAlignment(Word::wdAlignParagraphRight);
        // Columns(2) is the cell at index 1 of each row; only those cells get an alignment, and
        // the others keep none.
        QCOMPARE(t.righe[0][1].nAllineamento, std::optional<int>(Word::wdAlignParagraphRight));
        QCOMPARE(t.righe[0][0].nAllineamento, std::nullopt);

        // A merged row is one cell holding the texts, one line each; the
        // columns are then out of reach, as in the word processor.
        Aggiungi(doc, QStringLiteral("dopo"));
        t.Rows(2).Cells().Merge();
        QVERIFY(!t.RigaUnita(0));
        QVERIFY(t.RigaUnita(1));
        // Row two now holds only "d" plus the row mark, so its empty cells add no lines; "dopo"
        // adds four letters and a mark.
        QCOMPARE(doc.Range().End(), 6 + 1 + (2 + 2 + 2 + 1) + (2 + 1) + 5);
        t.Rows(1).Cells().Merge();
        QCOMPARE(t.righe[0][0].sTesto, QStringLiteral("a\vb\vc"));
        QCOMPARE(Paragrafi(doc).back(), QStringLiteral("dopo"));
        QCOMPARE(Errore([&] { t.Columns(1).Select(); }), Word::errTabella);
        t.Rows(1).Select();
        app.Selection().ParagraphFormat().SetAlignment(Word::wdAlignParagraphCenter);
        // Selecting the merged row reaches its one cell, which takes the alignment.
        QCOMPARE(t.righe[0][0].nAllineamento, std::optional<int>(Word::wdAlignParagraphCenter));
    }

    // Characters that XML cannot carry are left out; the file still opens.
    void caratteriDiControllo() {
        const QString sPercorso = CartellaRadiceTest() + QStringLiteral("/controllo.docx");
        Word::Application app({sPercorso});
        Word::Document& doc = app.Documents().Add();
        // QChar(1) and U+FFFF must vanish, while the double blank and the XML signs <, & and >
        // stay as text.
        Aggiungi(doc, QStringLiteral("a") + QChar(1) + QStringLiteral("b") + QChar(0xFFFF) +
                          QStringLiteral("  c <&> \"d\" €"));
        // Showing the application writes the document to the path given to Application, which
        // DocumentiMostrati then reports.
        app.SetVisible(true);
        QCOMPARE(app.DocumentiMostrati().size(), 1u);
        QCOMPARE(app.DocumentiMostrati()[0].sPercorso, sPercorso);
        // The file is read back, so the check covers what was written, not what was held in
        // memory.
        const QJsonArray corpo = LeggiDocx(sPercorso).value(QStringLiteral("corpo")).toArray();
        QCOMPARE(corpo[0].toObject().value(QStringLiteral("testo")).toString(),
                 QStringLiteral("ab  c <&> \"d\" €"));
    }
};

QUIVARO_TEST_MAIN(TestWord)
#include "test_word.moc"
