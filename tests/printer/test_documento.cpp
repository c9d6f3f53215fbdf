// The document the builder writes, read back with python-docx.
#include "AiutiStampa.h"
#include "MisuraTesto.h"
#include "ModRandom.h"

#include <QSignalSpy>

namespace {

// Turns a 1-based answer position into its letter by offset from 'A': 1 gives "A" and 4 gives "D".
// k is not range-checked, so 0 gives the character before 'A'.
QString Lettera(int k) {
    return QString(QChar(u'A' + k - 1));
}

// Eleven questions; the first has a line break and entities in its text,
// the second a tab in its first answer, the third is annulled, the fourth
// and fifth give a correct answer outside 1 to 4, the sixth carries the
// control characters of a text pasted from elsewhere and a byte Windows-1252
// leaves undefined.
std::vector<QuesitoChiaro> BancaUndici() {
    // The tests below expect each generated question i to read "Testo della domanda i?", with
    // answers "errata i.k" or "GIUSTA i.k", topic (i-1)%3+1 and number 100+i. Index 0 here is
    // question 1.
    auto quesiti = QuesitiGenerati(11);
    // Its printed form is TestoUndici(1). The break and the entity are both resolved before
    // printing.
    quesiti[0].sTesto = "Prima riga<br>seconda riga &euro; perch\xE9";
    quesiti[1].risposte[0] = "con\ttab";
    // A difficulty of 9 prints the question as annulled, as TestoUndici(3) and the "annullata"
    // rows of formatoDellaDomanda_data expect.
    quesiti[2].nDifficolta = 9;
    // Both out-of-range correct answers, here and on the next line, are what make LetteraUndici
    // give "?" for questions 4 and 5.
    quesiti[3].nCorretta = 7;
    quesiti[4].nCorretta = 0;
    // Printed as TestoUndici(6). The vertical tab becomes a line break, and each of the other four
    // control or undefined bytes becomes one space.
    quesiti[5].sTesto = "prima\vseconda\fterza\x01quarta\x7Fquinta\x81sesta";
    // Answer B of question 6 lands at body paragraph 1+5*5+2 = 28 in the line layout, where
    // suPiuRighe expects "B) a\ncapo pagina".
    quesiti[5].risposte[1] = "a\vcapo\fpagina";
    return quesiti;
}

// The question text of question i of BancaUndici as both layouts print it.
QString TestoUndici(int i) {
    // Only questions 1, 3 and 6 differ from the generated text. The double space in case 1 is
    // where the line break of BancaUndici printed.
    switch (i) {
    case 1:
        return QStringLiteral("Prima riga  seconda riga € perché");
    case 3:
        return QStringLiteral("Testo della domanda 3? (quesito annullato)");
    case 6:
        return QStringLiteral("prima\nseconda terza quarta quinta sesta");
    default:
        return QStringLiteral("Testo della domanda %1?").arg(i);
    }
}

// The grid's letter of question i of BancaUndici.
QString LetteraUndici(int i) {
    // The generated bank puts the correct answer at i*3%4+1. For example, i=1 gives 3%4+1 = 4
    // ("D") and i=2 gives 6%4+1 = 3 ("C"). Questions 4 and 5 carry an out-of-range answer and show
    // "?".
    return i == 4 || i == 5 ? QStringLiteral("?") : Lettera(i * 3 % 4 + 1);
}

// A missing "stili" key or style name yields an empty object, so lookups on it return undefined
// values rather than failing.
QJsonObject Stile(const QJsonObject& doc, const QString& sNome) {
    return doc.value(QStringLiteral("stili")).toObject().value(sNome).toObject();
}

QJsonArray Corpo(const QJsonObject& doc) {
    return doc.value(QStringLiteral("corpo")).toArray();
}

// Every pair of the answer grid in order: number and letter.
QStringList CoppieGriglia(const QJsonObject& tabella) {
    QStringList coppie;
    const QJsonArray righe = tabella.value(QStringLiteral("righe")).toArray();
    const QJsonArray intestazioni = tabella.value(QStringLiteral("intestazioni")).toArray();
    for (qsizetype r = 0; r < righe.size(); ++r) {
        if (intestazioni[r].toBool()) {
            continue;
        }
        const QStringList testi = TestiRiga(righe[r].toArray());
        // Stepping by two while c+1 is in range drops a lone trailing cell, so pairs never
        // straddle rows.
        for (qsizetype c = 0; c + 1 < testi.size(); c += 2) {
            // The last grid row is padded with blank cells (see the check on row 2 in suPiuRighe);
            // an empty number cell marks padding and is not a pair.
            if (!testi[c].isEmpty()) {
                coppie.append(testi[c] + QLatin1Char(' ') + testi[c + 1]);
            }
        }
    }
    return coppie;
}

} // namespace

class TestDocumento : public QObject {
    Q_OBJECT

private slots:
    // Both documents are built and read back once and then shared by every test through mDocRighe
    // and mDocColonne. Default options give the line layout, which is the shape suPiuRighe checks.
    void initTestCase() {
        mDocRighe = StampaELeggi(PreparaSessione(QStringLiteral("righe"), BancaUndici()), {},
                                 QStringLiteral("righe"));
        OpzioniStampa o;
        o.nFormato = CStampario::kFormatoColonne;
        mDocColonne = StampaELeggi(PreparaSessione(QStringLiteral("colonne"), BancaUndici()), o,
                                   QStringLiteral("colonne"));
        // Fails the whole case early when either read-back came back empty, since every later test
        // would otherwise fail on missing keys.
        QVERIFY(!mDocRighe.isEmpty() && !mDocColonne.isEmpty());
    }

    void suPiuRighe() {
        const QJsonObject& doc = mDocRighe;
        const QJsonArray corpo = Corpo(doc);
        // One title, five paragraphs for each of the 11 questions, then three for the grid: a
        // page-starting paragraph, the table and the closing paragraph. That makes 59.
        QCOMPARE(corpo.size(), 1 + 11 * 5 + 3);
        const QJsonObject titolo = corpo[0].toObject();
        QCOMPARE(titolo.value(QStringLiteral("testo")).toString(),
                 QStringLiteral("banca - 11 quesiti"));
        QCOMPARE(titolo.value(QStringLiteral("stile")).toString(),
                 QStringLiteral("Titolo documento"));

        // Five paragraphs per question: the numbered question, then A to D,
        // kept on one page: each keeps its lines, all but D keep with the next.
        for (int i = 1; i <= 11; ++i) {
            // Question i starts at 1+(i-1)*5. For example, question 3 is paragraph 11 and its
            // answers are 12 to 15.
            const QJsonObject domanda = corpo[1 + (i - 1) * 5].toObject();
            QCOMPARE(domanda.value(QStringLiteral("stile")).toString(), QStringLiteral("Domanda"));
            // Topics cycle 1, 2, 3, so question 4 is again "Argomento 1".
            const int nArgomento = (i - 1) % 3 + 1;
            const QString sAtteso = QStringLiteral("%1. %2  (Argomento %3, n.%4)")
                                        .arg(i)
                                        .arg(TestoUndici(i))
                                        .arg(nArgomento)
                                        .arg(100 + i);
            QCOMPARE(domanda.value(QStringLiteral("testo")).toString(), sAtteso);
            QVERIFY(domanda.value(QStringLiteral("tieni_successivo")).toBool());
            QVERIFY(domanda.value(QStringLiteral("tieni_righe")).toBool());
            for (int k = 1; k <= 4; ++k) {
                const QJsonObject risposta = corpo[1 + (i - 1) * 5 + k].toObject();
                // Only D drops "keep with next", so a page may break between questions but never
                // inside one.
                QCOMPARE(risposta.value(QStringLiteral("tieni_successivo")).toBool(), k < 4);
                QVERIFY(risposta.value(QStringLiteral("tieni_righe")).toBool());
                QCOMPARE(risposta.value(QStringLiteral("stile")).toString(),
                         QStringLiteral("Risposta"));
                const QString sTesto = risposta.value(QStringLiteral("testo")).toString();
                QVERIFY2(sTesto.startsWith(Lettera(k) + QStringLiteral(") ")), qPrintable(sTesto));
            }
        }
        // Paragraph 7 is answer A of question 2 (question at 6). Its tab prints as one space.
        QCOMPARE(corpo[7].toObject().value(QStringLiteral("testo")).toString(),
                 QStringLiteral("A) con tab"));
        QCOMPARE(corpo[28].toObject().value(QStringLiteral("testo")).toString(),
                 QStringLiteral("B) a\ncapo pagina"));
        // No paragraph carries a manual page break; the only page start is the grid's
        // "inizia_pagina" paragraph.
        for (const auto& par : corpo) {
            QVERIFY(!par.toObject().value(QStringLiteral("interruzione")).toBool());
        }
        // Paragraph 5 is answer D of question 1, the one LetteraUndici(1) names.
        QCOMPARE(corpo[5].toObject().value(QStringLiteral("testo")).toString(),
                 QStringLiteral("D) GIUSTA 1.4"));

        // A paragraph starts the grid's page; the grid's heading is its
        // first row, repeated on every page it runs onto; then ten pairs a
        // line, the last shorter.
        QVERIFY(!corpo[55].toObject().value(QStringLiteral("tieni_successivo")).toBool());
        QCOMPARE(corpo[56].toObject().value(QStringLiteral("testo")).toString(), QString());
        QVERIFY(corpo[56].toObject().value(QStringLiteral("inizia_pagina")).toBool());
        const QJsonObject griglia = corpo[57].toObject();
        QCOMPARE(griglia.value(QStringLiteral("tipo")).toString(), QStringLiteral("tbl"));
        const QJsonArray righe = griglia.value(QStringLiteral("righe")).toArray();
        // Ten pairs a row for 11 questions makes two data rows, plus the heading row.
        QCOMPARE(righe.size(), 3);
        const QJsonObject intestazione = righe[0].toArray()[0].toObject();
        QCOMPARE(intestazione.value(QStringLiteral("testo")).toString(),
                 QStringLiteral("Griglia delle risposte"));
        QCOMPARE(intestazione.value(QStringLiteral("stile")).toString(),
                 QStringLiteral("Titolo documento"));
        // The heading cell spans all 20 cells of a row, one number and one letter for each of the
        // ten pairs.
        QCOMPARE(griglia.value(QStringLiteral("celle_unite")).toArray()[0].toInt(), 20);
        QCOMPARE(griglia.value(QStringLiteral("intestazioni")).toArray(),
                 (QJsonArray{true, false, false}));
        QCOMPARE(TestiRiga(righe[1].toArray()).size(), 20);
        // Row 2 holds only question 11's pair. Its third cell is blank padding, which
        // CoppieGriglia skips.
        QCOMPARE(TestiRiga(righe[2].toArray()).mid(0, 3),
                 (QStringList{QStringLiteral("11"), LetteraUndici(11), QString()}));
        QStringList attese;
        for (int i = 1; i <= 11; ++i) {
            attese.append(QString::number(i) + QLatin1Char(' ') + LetteraUndici(i));
        }
        QCOMPARE(CoppieGriglia(griglia), attese);
        const QJsonObject cella = righe[1].toArray()[0].toObject();
        QCOMPARE(cella.value(QStringLiteral("stile")).toString(),
                 QStringLiteral("Griglia domanda"));
        // In the numbering python-docx uses, where the footer's 1 is centred and the Domanda
        // style's 3 justified, 2 aligns the number cells to the right.
        QCOMPARE(cella.value(QStringLiteral("allineamento")).toInt(), 2);
        QCOMPARE(righe[1].toArray()[1].toObject().value(QStringLiteral("stile")).toString(),
                 QStringLiteral("Griglia risposta"));
        QCOMPARE(griglia.value(QStringLiteral("layout")).toString(), QStringLiteral("fixed"));
        // Widths are in twentieths of a point: 640 is 32 pt for each number column and 400 is 20
        // pt for each letter column.
        QCOMPARE(griglia.value(QStringLiteral("colonne")).toArray()[0].toInt(), 640);
        QCOMPARE(griglia.value(QStringLiteral("colonne")).toArray()[1].toInt(), 400);
        // A cell top padding of 85 twentieths, that is 4.25 pt.
        QCOMPARE(griglia.value(QStringLiteral("margini"))
                     .toObject()
                     .value(QStringLiteral("top"))
                     .toInt(),
                 85);
        QVERIFY(griglia.value(QStringLiteral("bordi")).toObject().isEmpty());
        // Unlike the question table, whose rows are all unsplittable, the grid's first row is
        // allowed to break across pages.
        QVERIFY(!griglia.value(QStringLiteral("non_spezzabili")).toArray()[0].toBool());
        // The paragraph the file format wants after a table takes no room.
        const QJsonObject chiusura = corpo[58].toObject();
        QCOMPARE(chiusura.value(QStringLiteral("tipo")).toString(), QStringLiteral("p"));
        // An exact line height of 1 pt and a 1 pt paragraph mark keep this required paragraph from
        // pushing a full grid page onto a new one.
        QCOMPARE(chiusura.value(QStringLiteral("interlinea_esatta")).toDouble(), 1.0);
        QCOMPARE(chiusura.value(QStringLiteral("punti_segno")).toDouble(), 1.0);

        // Every page's footer numbers it with fields, centred, in Arial 8.
        QCOMPARE(doc.value(QStringLiteral("piede")).toObject(),
                 (QJsonObject{{"testo", "Pagina 1 di 1"},
                              {"campi", QJsonArray{"PAGE", "NUMPAGES"}},
                              {"allineamento", 1},
                              {"font", "Arial"},
                              {"size", 8}}));

        // Styles, page, properties and proofing marks.
        QVERIFY(
            !doc.value(QStringLiteral("stili")).toObject().contains(QStringLiteral("HeaderTab")));
        QCOMPARE(
            doc.value(QStringLiteral("proprieta")).toObject(),
            (QJsonObject{{QStringLiteral("subject"), QStringLiteral("Quiz a risposta multipla")},
                         {QStringLiteral("author"), QStringLiteral("www.quivaronet.it")},
                         {QStringLiteral("comments"),
                          QStringLiteral("Documento creato con Stampario, scaricabile dal "
                                         "sito www.quivaronet.it, il portale gratuito per la "
                                         "preparazione ai concorsi pubblici")}}));
        const QJsonObject pagina = doc.value(QStringLiteral("pagina")).toObject();
        // Page measures in centimetres. They are compared within 0.01 because the stored values
        // are converted from other units.
        const std::pair<const char*, double> misure[] = {
            {"larghezza", 21}, {"altezza", 29.7},   {"sopra", 1.2},         {"sotto", 1.2},
            {"sinistra", 1},   {"destra", 1},       {"intestazione", 1.25}, {"pie", 1.25},
            {"rilegatura", 0}, {"orientamento", 0}, {"inizio", 2}};
        for (const auto& [pNome, dValore] : misure) {
            QVERIFY2(std::abs(pagina.value(QLatin1String(pNome)).toDouble() - dValore) < 0.01,
                     pNome);
        }
        QVERIFY(doc.value(QStringLiteral("nascondi_ortografia")).toBool());
        QVERIFY(doc.value(QStringLiteral("nascondi_grammatica")).toBool());
        // A justified question line that ends in a line break is not spread.
        QVERIFY(doc.value(QStringLiteral("a_capo_non_giustificato")).toBool());
    }

    // Each row names a layout (1 for mDocRighe, otherwise mDocColonne), a style and the properties
    // it must have. The lambda adds font Arial and next style Normal, which every row shares.
    void stiliDelleDueImpaginazioni_data() {
        QTest::addColumn<int>("nFormato");
        QTest::addColumn<QString>("sStile");
        QTest::addColumn<QJsonObject>("atteso");
        const auto o = [](std::initializer_list<std::pair<const char*, QJsonValue>> voci) {
            QJsonObject obj{{QStringLiteral("font"), QStringLiteral("Arial")},
                            {QStringLiteral("successivo"), QStringLiteral("Normal")}};
            for (const auto& [k, v] : voci) {
                obj.insert(QLatin1String(k), v);
            }
            return obj;
        };
        QTest::newRow("righe Titolo documento")
            << 1 << "Titolo documento"
            << o({{"size", 16}, {"bold", false}, {"spazio_prima", 0}, {"spazio_dopo", 14}});
        QTest::newRow("righe Domanda") << 1 << "Domanda"
                                       << o({{"size", 8},
                                             {"bold", true},
                                             {"allineamento", 3},
                                             {"rientro_sinistro", 0},
                                             {"spazio_prima", 6},
                                             {"spazio_dopo", 1}});
        QTest::newRow("righe Risposta") << 1 << "Risposta"
                                        << o({{"size", 8},
                                              {"bold", false},
                                              {"allineamento", 0},
                                              {"rientro_sinistro", 24},
                                              {"prima_riga", -11.5},
                                              {"spazio_prima", 0},
                                              {"spazio_dopo", 1}});
        QTest::newRow("righe Griglia risposta")
            << 1 << "Griglia risposta"
            << o({{"size", 8}, {"bold", false}, {"italic", true}, {"allineamento", 0}});
        QTest::newRow("colonne HeaderTab")
            << 2 << "HeaderTab" << o({{"size", 10}, {"bold", true}, {"allineamento", 1}});
        QTest::newRow("colonne NumeroDom")
            << 2 << "NumeroDom" << o({{"size", 8}, {"bold", false}, {"allineamento", 0}});
        QTest::newRow("colonne Domanda")
            << 2 << "Domanda" << o({{"size", 8}, {"bold", false}, {"allineamento", 0}});
        QTest::newRow("colonne Risposta")
            << 2 << "Risposta"
            << o({{"size", 8}, {"bold", false}, {"italic", true}, {"allineamento", 0}});
        QTest::newRow("colonne Griglia domanda")
            << 2 << "Griglia domanda" << o({{"size", 8}, {"bold", false}, {"allineamento", 0}});
    }
    // Only the keys listed in atteso are compared, so a style may carry other properties without
    // failing.
    void stiliDelleDueImpaginazioni() {
        QFETCH(int, nFormato);
        QFETCH(QString, sStile);
        QFETCH(QJsonObject, atteso);
        const QJsonObject& doc = nFormato == 1 ? mDocRighe : mDocColonne;
        const QJsonObject stile = Stile(doc, sStile);
        for (auto it = atteso.begin(); it != atteso.end(); ++it) {
            QVERIFY2(stile.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") +
                                QJsonDocument(stile).toJson(QJsonDocument::Compact)));
        }
        // Properties the style does not set stay unset.
        for (const char* pChiave : {"italic", "rientro_sinistro", "prima_riga", "spazio_prima"}) {
            if (!atteso.contains(QLatin1String(pChiave))) {
                // QJsonObject::value gives undefined for a missing key, and isNull rejects
                // undefined. So each unset property must be written by the reader as an explicit
                // JSON null.
                QVERIFY2(stile.value(QLatin1String(pChiave)).isNull(), pChiave);
            }
        }
    }

    void suPiuColonne() {
        const QJsonObject& doc = mDocColonne;
        const QJsonArray corpo = Corpo(doc);
        // Title, table, heading, grid, closing paragraph.
        QCOMPARE(corpo.size(), 5);
        const QJsonObject tabella = corpo[1].toObject();
        QCOMPARE(tabella.value(QStringLiteral("tipo")).toString(), QStringLiteral("tbl"));
        const QJsonArray righe = tabella.value(QStringLiteral("righe")).toArray();
        // One header row plus one row per question. Row i is question i, so no offset is needed.
        QCOMPARE(righe.size(), 12);
        QCOMPARE(TestiRiga(righe[0].toArray()), (QStringList{"N.", "Domanda", "A", "B", "C", "D"}));
        QCOMPARE(TestiRiga(righe[1].toArray()),
                 (QStringList{"1", "Prima riga  seconda riga € perché  (Argomento 1, n.101)",
                              "errata 1.1", "errata 1.2", "errata 1.3", "GIUSTA 1.4"}));
        // Questions 3 and 6 carry the annulled mark and the control characters; both print as
        // TestoUndici in the question column.
        for (const int i : {3, 6}) {
            QCOMPARE(TestiRiga(righe[i].toArray())[1], QStringLiteral("%1  (Argomento %2, n.%3)")
                                                           .arg(TestoUndici(i))
                                                           .arg((i - 1) % 3 + 1)
                                                           .arg(100 + i));
        }
        // Column 3 of row 6 is answer B, the one whose vertical tab became a line break.
        QCOMPARE(TestiRiga(righe[6].toArray())[3], QStringLiteral("a\ncapo pagina"));
        // A tab inside a text does not push the answers into other columns.
        QCOMPARE(TestiRiga(righe[2].toArray()).mid(2),
                 (QStringList{"con tab", "errata 2.2", "GIUSTA 2.3", "errata 2.4"}));
        // Expected style per column for the data rows; row 0 uses HeaderTab in every cell instead.
        const QStringList stili{"NumeroDom", "Domanda",  "Risposta",
                                "Risposta",  "Risposta", "Risposta"};
        for (qsizetype r = 0; r < righe.size(); ++r) {
            const QJsonArray riga = righe[r].toArray();
            for (qsizetype c = 0; c < riga.size(); ++c) {
                QCOMPARE(riga[c].toObject().value(QStringLiteral("stile")).toString(),
                         r == 0 ? QStringLiteral("HeaderTab") : stili[c]);
            }
        }
        // Single half-point borders all round and inside, padding, rows kept whole.
        const QJsonObject bordi = tabella.value(QStringLiteral("bordi")).toObject();
        // QJsonObject::keys returns keys in sorted order, so this list is alphabetical and not in
        // the order the borders are written.
        QCOMPARE(bordi.keys(),
                 (QStringList{"bottom", "insideH", "insideV", "left", "right", "top"}));
        for (const auto& b : bordi) {
            QCOMPARE(b.toObject(),
                     (QJsonObject{{"val", "single"}, {"sz", "4"}, {"color", "auto"}}));
        }
        // Padding in twentieths of a point: 57 is 2.85 pt above and below, and 68 is 3.4 pt at
        // each side, the figure colonneConParoleTroppoLunghe subtracts twice.
        QCOMPARE(tabella.value(QStringLiteral("margini")).toObject(),
                 (QJsonObject{{"top", 57}, {"left", 68}, {"bottom", 57}, {"right", 68}}));
        for (const auto& b : tabella.value(QStringLiteral("non_spezzabili")).toArray()) {
            QVERIFY(b.toBool());
        }
        // The header row, and only it, repeats on every page.
        const QJsonArray intestazioni = tabella.value(QStringLiteral("intestazioni")).toArray();
        QCOMPARE(intestazioni.size(), 12);
        for (qsizetype r = 0; r < intestazioni.size(); ++r) {
            QCOMPARE(intestazioni[r].toBool(), r == 0);
        }
        // Fitted to its measured contents, within the page's 19 cm, widest
        // for the question; widths fixed so that every word processor keeps them.
        QCOMPARE(tabella.value(QStringLiteral("layout")).toString(), QStringLiteral("fixed"));
        const QJsonArray colonne = tabella.value(QStringLiteral("colonne")).toArray();
        QCOMPARE(colonne.size(), 6);
        int nTotale = 0;
        for (const auto& c : colonne) {
            QVERIFY(c.toInt() > 0);
            nTotale += c.toInt();
        }
        // 19 cm is 19/2.54*1440 ≈ 10771.7 twentieths of a point, so 10772 is the page's text width
        // rounded up.
        QVERIFY(nTotale <= 10772);
        // Column 1 is the question column and column 0 the number; the question must get more
        // room.
        QVERIFY(colonne[1].toInt() > colonne[0].toInt());

        // Paragraph 2 is the page-starting paragraph and paragraph 3 the grid.
        QVERIFY(corpo[2].toObject().value(QStringLiteral("inizia_pagina")).toBool());
        QStringList attese;
        for (int i = 1; i <= 11; ++i) {
            attese.append(QString::number(i) + QLatin1Char(' ') + LetteraUndici(i));
        }
        QCOMPARE(CoppieGriglia(corpo[3].toObject()), attese);
    }

    // With shuffled answers, the letter of the grid is where the correct
    // answer was printed.
    void risposteMescolateConcordano_data() {
        QTest::addColumn<int>("nRisposte");
        QTest::addColumn<int>("nFormato");
        QTest::newRow("4 risposte, righe") << 4 << 1;
        QTest::newRow("5 risposte, righe") << 5 << 1;
        QTest::newRow("5 risposte, colonne") << 5 << 2;
    }
    void risposteMescolateConcordano() {
        QFETCH(int, nRisposte);
        QFETCH(int, nFormato);
        // A fixed seed makes the shuffle repeatable for each data row. It is cleared right after
        // printing so later tests shuffle freely.
        ImpostaSemeFisso(20240517);
        const QString sNome = QStringLiteral("mescolate%1_%2").arg(nRisposte).arg(nFormato);
        const QString sSessione = PreparaSessione(sNome, QuesitiGenerati(30, nRisposte), nRisposte);
        OpzioniStampa o;
        o.nFormato = nFormato;
        o.bMischia = true;
        const QJsonObject doc = StampaELeggi(sSessione, o, sNome);
        ImpostaSemeFisso(std::nullopt);
        const QJsonArray corpo = Corpo(doc);

        QStringList stampate; // the letter of "GIUSTA" as printed
        int nSpostate = 0;    // questions whose correct answer left its bank place
        int nQuintaSpostata = 0;
        for (int i = 1; i <= 30; ++i) {
            QStringList risposte;
            if (nFormato == 1) {
                for (int k = 1; k <= nRisposte; ++k) {
                    // In the line layout each question takes nRisposte+1 paragraphs. For example,
                    // with 5 answers, question 2's answer A is 1+1*6+1 = 8.
                    const QString s = corpo[1 + (i - 1) * (nRisposte + 1) + k]
                                          .toObject()
                                          .value(QStringLiteral("testo"))
                                          .toString();
                    QVERIFY2(s.startsWith(Lettera(k) + QStringLiteral(") ")), qPrintable(s));
                    // Drops the three-character "A) " prefix, leaving the answer text as the bank
                    // wrote it.
                    risposte.append(s.mid(3));
                }
            } else {
                // In the column layout the table is paragraph 1. Row i is question i, and its
                // cells after the number and question are the answers.
                const QJsonArray righe =
                    corpo[1].toObject().value(QStringLiteral("righe")).toArray();
                QCOMPARE(TestiRiga(righe[0].toArray()).size(), 2 + nRisposte);
                risposte = TestiRiga(righe[i].toArray()).mid(2);
            }
            QCOMPARE(risposte.size(), nRisposte);
            int nGiusta = 0;
            for (int k = 1; k <= nRisposte; ++k) {
                if (risposte[k - 1].startsWith(QStringLiteral("GIUSTA"))) {
                    // A second "GIUSTA" in one question would mean the shuffle duplicated an
                    // answer.
                    QCOMPARE(nGiusta, 0);
                    nGiusta = k;
                }
                // The digits after the first dot give the answer's bank position. For example,
                // "errata 2.3" gives 3.
                const int nOrigine = risposte[k - 1].section(QLatin1Char('.'), 1, 1).toInt();
                QVERIFY(nOrigine >= 1 && nOrigine <= nRisposte);
                // Counts printed fifth slots holding another answer, showing the fifth answer is
                // mixed in rather than left in place.
                if (k == 5 && nOrigine != 5) {
                    ++nQuintaSpostata;
                }
            }
            QVERIFY(nGiusta > 0);
            // The bank puts the correct answer at i*3%nRisposte+1. For example, 5 answers and i=2
            // give 2. Any mismatch proves at least one answer moved.
            nSpostate += nGiusta != i * 3 % nRisposte + 1;
            stampate.append(QString::number(i) + QLatin1Char(' ') + Lettera(nGiusta));
        }
        // The grid is second to last, before the closing paragraph, in both layouts.
        const QJsonObject griglia = corpo[corpo.size() - 2].toObject();
        QCOMPARE(CoppieGriglia(griglia), stampate);
        QVERIFY(nSpostate > 0);
        if (nRisposte == 5) {
            QVERIFY2(nQuintaSpostata > 0, "the fifth answer takes part in the shuffle");
        }
    }

    void cinqueRisposteSenzaMescolare() {
        const QString sSessione =
            PreparaSessione(QStringLiteral("cinque"), QuesitiGenerati(2, 5), 5);
        const QJsonObject doc = StampaELeggi(sSessione, {}, QStringLiteral("cinque"));
        const QJsonArray corpo = Corpo(doc);
        // One title, six paragraphs for each of 2 questions, and the grid's three: 16.
        QCOMPARE(corpo.size(), 1 + 2 * 6 + 3);
        // Paragraph 6 is answer E of question 1, the fifth answer paragraph after the question at
        // 1.
        QCOMPARE(corpo[6].toObject().value(QStringLiteral("testo")).toString(),
                 QStringLiteral("E) errata 1.5"));
        // With five answers, E rather than D ends the question, so only E drops "keep with next".
        QVERIFY(!corpo[6].toObject().value(QStringLiteral("tieni_successivo")).toBool());
        QVERIFY(corpo[5].toObject().value(QStringLiteral("tieni_successivo")).toBool());
        // Without shuffling, A keeps the bank's first answer.
        QCOMPARE(corpo[2].toObject().value(QStringLiteral("testo")).toString(),
                 QStringLiteral("A) errata 1.1"));
    }

    // No layout chosen: the title, then the grid's heading on a new page and
    // the grid.
    void soloGriglia_data() {
        QTest::addColumn<int>("nFormato");
        QTest::newRow("nessun formato") << 0;
        QTest::newRow("formato sconosciuto") << 3;
    }
    // An unset or unknown layout prints no questions. The body holds only the title, the
    // page-starting paragraph, the grid and the closing paragraph.
    void soloGriglia() {
        QFETCH(int, nFormato);
        QString sSessione = PreparaSessione(QStringLiteral("griglia"), QuesitiGenerati(3));
        OpzioniStampa o;
        o.nFormato = nFormato;
        const QJsonArray corpo = Corpo(StampaELeggi(sSessione, o, QStringLiteral("griglia")));
        QCOMPARE(corpo.size(), 4);
        QCOMPARE(corpo[0].toObject().value(QStringLiteral("stile")).toString(),
                 QStringLiteral("Titolo documento"));
        QVERIFY(corpo[1].toObject().value(QStringLiteral("inizia_pagina")).toBool());
        const QJsonObject griglia = corpo[2].toObject();
        QCOMPARE(griglia.value(QStringLiteral("tipo")).toString(), QStringLiteral("tbl"));
        QCOMPARE(CoppieGriglia(griglia).size(), 3);
    }

    void formatoDellaDomanda_data() {
        QTest::addColumn<bool>("bArgomenti");
        QTest::addColumn<bool>("bCodici");
        QTest::addColumn<bool>("bDifficolta");
        QTest::addColumn<int>("nDifficolta");
        QTest::addColumn<bool>("bConArgomento");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("nessun dettaglio") << false << false << false << 2 << true << "12. Testo";
        QTest::newRow("argomento e numero")
            << true << true << false << 2 << true << "12. Testo  (Diritto, n.120)";
        QTest::newRow("solo numero") << false << true << false << 2 << true << "12. Testo  (n.120)";
        QTest::newRow("solo argomento")
            << true << false << false << 2 << true << "12. Testo  (Diritto)";
        QTest::newRow("tutto") << true << true << true << 3 << true
                               << "12. Testo  (Diritto, n.120, ***)";
        QTest::newRow("difficoltà 0") << false << false << true << 0 << true << "12. Testo  ()";
        QTest::newRow("annullata")
            << false << true << true << 9 << true << "12. Testo (quesito annullato)  (n.120, )";
        QTest::newRow("annullata senza dettagli")
            << false << false << false << 9 << true << "12. Testo (quesito annullato)";
        QTest::newRow("senza argomento")
            << true << true << false << 2 << false << "12. Testo  (n.120)";
    }
    // The third argument adds the question number. Without it the expected text loses its leading
    // "12. ", four characters.
    void formatoDellaDomanda() {
        QFETCH(bool, bArgomenti);
        QFETCH(bool, bCodici);
        QFETCH(bool, bDifficolta);
        QFETCH(int, nDifficolta);
        QFETCH(bool, bConArgomento);
        QFETCH(QString, atteso);
        cQuesito q;
        // The blanks around "Testo" do not reach the output, as every expected string shows.
        q.Descrizione = CodificaTesto("  Testo ");
        q.IDGazzetta = 120;
        q.Difficolta = nDifficolta;
        if (bConArgomento) {
            // Blanks around the topic's name, as around the text, do not print.
            q.SetArgomento(std::make_shared<cArgomento>(cArgomento{1, " \tDiritto  "}));
        }
        CStampario s;
        s.MostraArgomenti = bArgomenti;
        s.MostraCodici = bCodici;
        s.MostraDifficolta = bDifficolta;
        // Details join with ", " inside one pair of parentheses after two spaces. Difficulty
        // prints as stars (3 gives "***", 0 nothing), and an annulled question keeps an empty
        // difficulty slot.
        QCOMPARE(s.FormatQuestion(12, q, true), atteso);
        QCOMPARE(s.FormatQuestion(12, q, false), atteso.mid(4));
    }

    // Words too long for any column: only their columns give width, and the
    // numbers, the headings and every formula keep theirs, within the page.
    void colonneConParoleTroppoLunghe() {
        // Each answer column gets some of these formulas, since (i+k) cycles through all five.
        const std::vector<std::string> formule{"=SOMMA(A1:A10)", "=MEDIA(B2:B20)", "=CONTA(A1:A99)",
                                               "=SE(A1>10;1;0)", "=MAX(C1:C100)"};
        auto quesiti = QuesitiGenerati(12, 5);
        for (std::size_t i = 0; i < quesiti.size(); ++i) {
            for (std::size_t k = 0; k < 5; ++k) {
                quesiti[i].risposte[k] = formule[(i + k) % formule.size()];
            }
        }
        // A single 280-character run that no column can hold, inside the question column.
        quesiti[1].sTesto = "Indirizzo https://www.istruzione.it/" + std::string(280, 'x') + " ?";
        // A 300-digit word in the first answer column of question 3.
        quesiti[2].risposte[0] = std::string(300, '7');
        OpzioniStampa o;
        o.nFormato = CStampario::kFormatoColonne;
        const QJsonObject tabella =
            Corpo(StampaELeggi(PreparaSessione(QStringLiteral("troppo_lunghe"), quesiti, 5), o,
                               QStringLiteral("troppo_lunghe")))[1]
                .toObject();
        const QJsonArray colonne = tabella.value(QStringLiteral("colonne")).toArray();
        // Number, question and five answer columns.
        QCOMPARE(colonne.size(), 7);
        // Converts a width from twentieths of a point to points and takes off 3.4 pt of padding on
        // each side. For example, 640 gives 32-6.8 = 25.2 pt of text room.
        const auto Punti = [&](int c) { return colonne[c].toInt() / 20.0 - 2 * 3.4; };
        int nTotale = 0;
        for (const auto& c : colonne) {
            nTotale += c.toInt();
        }
        QVERIFY(nTotale <= 10772);
        // These fonts mirror the NumeroDom, HeaderTab and Risposta styles that
        // stiliDelleDueImpaginazioni checks for the column layout.
        const CarattereTesto numero{QStringLiteral("Arial"), 8, false, false},
            intestazione{QStringLiteral("Arial"), 10, true, false},
            risposta{QStringLiteral("Arial"), 8, false, true};
        // The number column must hold the widest number, "12", and the heading "N.". Each is
        // measured in its own font by MisuraTesto.
        QVERIFY(Punti(0) >= MisuraTesto(QStringLiteral("12"), numero).dRiga);
        QVERIFY(Punti(0) >= MisuraTesto(QStringLiteral("N."), intestazione).dRiga);
        QVERIFY(Punti(1) >= MisuraTesto(QStringLiteral("Domanda"), intestazione).dRiga);
        // "(Argomento" is the first word of the question details, so it too must fit the question
        // column whole.
        QVERIFY(Punti(1) >= MisuraTesto(QStringLiteral("(Argomento"), numero).dRiga);
        for (int c = 2; c < 7; ++c) {
            for (const std::string& sFormula : formule) {
                // Every formula must fit every answer column, even though each column holds only
                // some of them.
                QVERIFY2(Punti(c) >= MisuraTesto(QString::fromStdString(sFormula), risposta).dRiga,
                         qPrintable(QStringLiteral("colonna %1: %2")
                                        .arg(c + 1)
                                        .arg(QString::fromStdString(sFormula))));
            }
        }
    }

    void avanzamento() {
        const QString sSessione =
            PreparaSessione(QStringLiteral("avanzamento"), QuesitiGenerati(11));
        CStampario s;
        // Loads questions from the session without building anything; the layout and output path
        // are set before Build.
        s.CaricaQuesitiDaSessione(sSessione, false);
        s.Formato = CStampario::kFormatoRighe;
        s.SetPercorsoUscita(CartellaRadiceTest() + QStringLiteral("/avanzamento.docx"));
        QStringList eventi;
        // The lambdas capture the local list and run on the emitting thread, so events are
        // recorded in the order Build emits them.
        connect(&s, &CStampario::OnSetMax, this,
                [&](int n) { eventi.append(QStringLiteral("max%1").arg(n)); });
        connect(&s, &CStampario::OnSetCurrent, this,
                [&](int n) { eventi.append(QString::number(n)); });
        s.Build();
        // Two rounds of progress, each opening with its maximum of 11. The first reports every
        // question from 0 to 11 and then 11 again; the second reports only 0, 10 and 11.
        QCOMPARE(eventi.join(QLatin1Char(' ')),
                 QStringLiteral("max11 0 1 2 3 4 5 6 7 8 9 10 11 11 max11 0 10 11"));
    }

private:
    // Read back once in initTestCase and shared read-only by the tests: mDocRighe for the line
    // layout, and mDocColonne below for the column layout.
    QJsonObject mDocRighe;
    QJsonObject mDocColonne;
};

QUIVARO_TEST_MAIN(TestDocumento)
#include "test_documento.moc"
