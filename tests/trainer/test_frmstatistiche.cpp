// The statistics window on a small scrambled bank with a prepared .rec file.
#include "AmbienteTest.h"
#include "Finestre.h"
#include "ModEncoding.h"
#include "ModGlobal.h"
#include "ModelloStatistiche.h"
#include "PiattaformaScriptata.h"
#include "RecordDiProva.h"
#include "Testo.h"
#include "cRecordSpec.h"
#include "frmStatistiche.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <memory>
#include <vector>

namespace {

// One bank question: its gazette number (the code the window shows), its 1-based topic index into
// kArgomenti, its difficulty, its plain text and the record written for it in the .rec file.
struct Domanda {
    int nIDGazzetta;
    int nArgomento;
    int nDifficolta;
    QString sTesto;
    cRecordSpec statistiche;
};

// Bank order; Codice is the place in this list. Question 2 is annulled, and
// question 5 has a count that the window never touches (nTralasciate).
const QStringList kArgomenti = {"Diritto", "Informatica", "Contabilità"};
// Records are written in this order, so the .rec entry at index i belongs to kDomande[i]. Index 4
// is question 14 of Contabilità, and indices 0, 1 and 5 are the Diritto questions 10, 11 and 9.
// The window lists rows by gazette number instead, so across all topics the codes read 9, 10, 12,
// 13, 14.
const std::vector<Domanda> kDomande = {
    {10, 1, 1, "abaco del diritto", {5, 0, 3, 2, 2}},
    {11, 1, 9, "domanda annullata", {4, 0, 1, 3, 2}},
    {12, 2, 2, "È vero che un byte ha otto bit?", {7, 0, 7, 0, 0}},
    {13, 2, 1, "Che cos'è un file?", {1, 0, 0, 1, 1}},
    {14, 3, 1, "cos'è la partita doppia?", {20, 6, 8, 12, 2}},
    {9, 1, 3, "Partita IVA e codice fiscale", {3, 0, 0, 3, 0}},
};

// The bank file name, relative to the program folder. The .rec file name is this name plus ".rec".
const QString kBanca = QStringLiteral("stats.dat");

// Topic names such as "Contabilità" go into the bank as Windows-1252 bytes, not UTF-8.
QByteArray Cp(const QString& s) {
    return QByteArray::fromStdString(ACp1252(s));
}

// The record bytes are concatenated in order. Two record lists compare equal only if every record
// matches at the same place.
QByteArray FileRecord(const std::vector<cRecordSpec>& records) {
    QByteArray b;
    for (const cRecordSpec& r : records) {
        b += Record(r);
    }
    return b;
}

std::vector<cRecordSpec> RecordIniziali() {
    std::vector<cRecordSpec> records;
    for (const Domanda& d : kDomande) {
        records.push_back(d.statistiche);
    }
    return records;
}

// QVERIFY returns only from this helper. A failed open is recorded, but the calling test still
// runs on.
void Scrivi(const QString& sPercorso, const QByteArray& dati) {
    QFile f(sPercorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

// An absent or unreadable file yields an empty array, so it never equals a written record file.
QByteArray Leggi(const QString& sPercorso) {
    QFile f(sPercorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds the bank text with CRLF line ends. It writes one AM: line per topic, then for each
// question a QI: line, a scrambled QD: text and four identical scrambled answers R1 to R4. For
// example, the first question gives "QI:10,1,1,1".
QByteArray Banca(const QStringList& argomenti, const std::vector<Domanda>& domande) {
    QByteArray b;
    for (const QString& s : argomenti) {
        b += "AM:" + Cp(s) + "\r\n";
    }
    for (const Domanda& d : domande) {
        b += QStringLiteral("QI:%1,%2,%3,1\r\n")
                 .arg(d.nIDGazzetta)
                 .arg(d.nArgomento)
                 .arg(d.nDifficolta)
                 .toLatin1();
        // The text is converted to Windows-1252 before CodificaTesto scrambles it, matching the
        // byte form the window unscrambles.
        b += "QD:" + QByteArray::fromStdString(CodificaTesto(ACp1252(d.sTesto))) + "\r\n";
        for (int r = 1; r <= 4; ++r) {
            b += "R" + QByteArray::number(r) + ":" +
                 QByteArray::fromStdString(CodificaTesto("risposta")) + "\r\n";
        }
    }
    return b;
}

// A program folder holding the bank and, unless told otherwise, its .rec file.
QString Prepara(bool bConStatistiche = true) {
    const QString sCartella = NuovaCartellaProgramma(QStringLiteral("programma"));
    Scrivi(sCartella + '/' + kBanca, Banca(kArgomenti, kDomande));
    if (bConStatistiche) {
        Scrivi(sCartella + '/' + kBanca + ".rec", FileRecord(RecordIniziali()));
    }
    // The .rec path is returned even when no file was written, so senzaFileStatistiche can check
    // that it is still absent afterwards.
    return sCartella + '/' + kBanca + ".rec";
}

// The globals are set before the window is built, since the window takes bank and topic from them:
// Apri(2, "INFORMATICA") opens on Informatica.
std::unique_ptr<frmStatistiche> Apri(int nArgomento, const QString& sArgomento) {
    ModGlobal::sFileBanca = kBanca;
    ModGlobal::nArgomento = nArgomento;
    ModGlobal::sArgomento = sArgomento;
    auto f = std::make_unique<frmStatistiche>();
    f->show();
    return f;
}

// Loading counts as done once the title is set. Callers poll this through QTRY_VERIFY, which
// retries until it holds or times out.
bool Caricata(const frmStatistiche& f) {
    return !f.windowTitle().isEmpty();
}

// Cells are read in the model's current row order, after any sort, and keep their padding blanks,
// e.g. "    20".
QStringList Colonna(const frmStatistiche& f, int nColonna) {
    const cModelloStatistiche& m = f.Modello();
    QStringList celle;
    for (int r = 0; r < m.rowCount(); ++r) {
        celle << m.Cella(r, nColonna);
    }
    return celle;
}

// Codes are right-aligned, so trimming turns "    14" into "14" for plain comparison.
QStringList Codici(const frmStatistiche& f) {
    QStringList codici;
    for (const QString& s : Colonna(f, kColCodice)) {
        codici << s.trimmed();
    }
    return codici;
}

// The click lands at the centre of the section in viewport coordinates. sectionViewportPosition
// already accounts for horizontal scrolling, and half the section size moves from its left edge to
// its middle.
void ClicIntestazione(frmStatistiche& f, int nColonna) {
    QHeaderView* h = f.findChild<QTreeView*>(QStringLiteral("lvDomande"))->header();
    const QPoint p(h->sectionViewportPosition(nColonna) + h->sectionSize(nColonna) / 2,
                   h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
}

// The buttons are found by object name. The tests check results right after this call, relying on
// the press being handled before click() returns.
void Premi(frmStatistiche& f, const char* sBottone) {
    f.findChild<QPushButton*>(QString::fromLatin1(sBottone))->click();
}

} // namespace

// Each test gets a fresh scripted platform through init and cleanup, so queued answers and
// recorded messages never carry over between tests.
class TestFrmStatistiche : public QObject {
    Q_OBJECT

    std::unique_ptr<PiattaformaScriptata> m_piattaforma;

private slots:
    void init() { m_piattaforma = std::make_unique<PiattaformaScriptata>(); }
    void cleanup() { m_piattaforma.reset(); }

    // Numbers are right-aligned in six characters. Longer ones are not cut, so 1234567 stays seven
    // characters, and -5 becomes "    -5".
    void formattaNumero_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("zero") << 0 << "     0";
        QTest::newRow("quattro cifre") << 1234 << "  1234";
        QTest::newRow("sei cifre") << 999999 << "999999";
        QTest::newRow("oltre sei cifre") << 1234567 << "1234567";
        QTest::newRow("negativo") << -5 << "    -5";
    }
    void formattaNumero() {
        QFETCH(int, n);
        QFETCH(QString, atteso);
        QCOMPARE(QString::fromStdString(FormattaNumero(n)), atteso);
    }

    // Opening with topic 0 lists every topic. The box holds the all-topics entry followed by the
    // three topics, so Contabilità is at index 3.
    void tuttiGliArgomenti() {
        Prepara();
        auto f = Apri(0, QStringLiteral("TUTTI GLI ARGOMENTI"));
        QTRY_VERIFY(Caricata(*f));
        QCOMPARE(f->windowTitle(), QStringLiteral("Statistiche di tutti gli argomenti"));

        auto* cb = f->findChild<QComboBox*>(QStringLiteral("cbArgomenti"));
        QCOMPARE(cb->count(), 4);
        QCOMPARE(cb->currentIndex(), 0);
        QCOMPARE(cb->itemText(0), QStringLiteral("TUTTI GLI ARGOMENTI"));
        QCOMPARE(cb->itemText(3), QStringLiteral("Contabilità"));

        // Every question but the annulled one, in the order of the official numbers.
        QCOMPARE(Codici(*f), QStringList({"9", "10", "12", "13", "14"}));
        // Row 4 is question 14, the highest code in gazette order. Its record {20, 6, 8, 12, 2}
        // shows as 20, 8, 12 and X.
        const cModelloStatistiche& m = f->Modello();
        const QStringList riga14 = {
            "    14", "Contabilità", "cos'è la partita doppia?", "    20", "     8", "    12", "X"};
        // A screen reader reads the row cell after cell without the headers:
        // each count says what it counts, without the aligning blanks.
        const QStringList letti14 = {"14",
                                     "Contabilità",
                                     "cos'è la partita doppia?",
                                     "visualizzazioni 20",
                                     "esatte 8",
                                     "errate 12",
                                     "ERRATA"};
        // Both the displayed text and the accessible text are checked for every column.
        for (int c = 0; c < kNumColonne; ++c) {
            QCOMPARE(m.Cella(4, c), riga14[c]);
            QCOMPARE(m.data(m.index(4, c), Qt::AccessibleTextRole).toString(), letti14[c]);
        }
        // The text as unscrambled, with the blank that padded its last group.
        QCOMPARE(m.Cella(1, kColTesto), QStringLiteral("abaco del diritto "));
        // X appears only for questions whose record ends in 2 (10 and 14). Question 13 ends in 1
        // and question 9 in 0, so both show blank.
        QCOMPARE(Colonna(*f, kColErrata), QStringList({"", "X", "", "", "X"}));
    }

    // Topic index 2 is Informatica, whose questions are 12 and 13.
    void unArgomento() {
        Prepara();
        // The topic box finds the handed-over topic whatever its case.
        auto f = Apri(2, QStringLiteral("INFORMATICA"));
        QTRY_VERIFY(Caricata(*f));
        QCOMPARE(f->windowTitle(), QStringLiteral("Statistiche dell'argomento:  Informatica"));
        auto* cb = f->findChild<QComboBox*>(QStringLiteral("cbArgomenti"));
        QCOMPARE(cb->currentText(), QStringLiteral("Informatica"));
        QCOMPARE(Codici(*f), QStringList({"12", "13"}));

        // The list starts on its first row, for the screen reader and the
        // first arrow key; so does the list of another topic.
        auto* lv = f->findChild<QAbstractItemView*>();
        QVERIFY(lv);
        QCOMPARE(lv->currentIndex().row(), 0);
        lv->setFocus();
        QTest::keyClick(lv, Qt::Key_Down);
        QCOMPARE(lv->currentIndex().row(), 1);

        // Combo index 3 is Contabilità, because index 0 is taken by the all-topics entry.
        cb->setCurrentIndex(3);
        QCOMPARE(f->windowTitle(), QStringLiteral("Statistiche dell'argomento:  Contabilità"));
        QCOMPARE(Codici(*f), QStringList({"14"}));
        QCOMPARE(lv->currentIndex().row(), 0);
        cb->setCurrentIndex(0);
        QCOMPARE(f->windowTitle(), QStringLiteral("Statistiche di tutti gli argomenti"));
        QCOMPARE(Codici(*f).size(), 5);
    }

    // A bank with one topic and no .rec file gets only the all-topics entry in the box, not a
    // separate entry for its topic.
    void bancaConUnSoloArgomento() {
        const QString sCartella = NuovaCartellaProgramma(QStringLiteral("programma"));
        Scrivi(sCartella + '/' + kBanca, Banca({"Unico"}, {{1, 1, 1, "sola domanda", {}}}));
        auto f = Apri(0, QStringLiteral("TUTTI GLI ARGOMENTI"));
        QTRY_VERIFY(Caricata(*f));
        auto* cb = f->findChild<QComboBox*>(QStringLiteral("cbArgomenti"));
        QCOMPARE(cb->count(), 1);
        QCOMPARE(cb->itemText(0), QStringLiteral("TUTTI GLI ARGOMENTI"));
        QCOMPARE(Codici(*f), QStringList({"1"}));
    }

    // Each row gives the expected codes after the first and second click on a header. Ties keep
    // their earlier gazette order in both directions.
    void ordinamento_data() {
        QTest::addColumn<int>("colonna");
        QTest::addColumn<QStringList>("primoClic");
        QTest::addColumn<QStringList>("secondoClic");
        // Counts first descending: "    12" before "     3" as text too.
        QTest::newRow("N.Err") << int(kColSbagliate) << QStringList{"14", "9", "10", "13", "12"}
                               << QStringList{"12", "13", "10", "9", "14"};
        // Rows of equal key keep the order they had.
        QTest::newRow("E") << int(kColErrata) << QStringList{"10", "14", "9", "12", "13"}
                           << QStringList{"9", "12", "13", "10", "14"};
        // Alphabetical, case and accents as a reader expects them.
        QTest::newRow("Testo") << int(kColTesto) << QStringList{"10", "13", "14", "12", "9"}
                               << QStringList{"9", "12", "14", "13", "10"};
        // Text columns sort ascending on the first click: Contabilità (14), Diritto (9, 10),
        // Informatica (12, 13). The second click gives the reverse topic order, with ties still in
        // gazette order.
        QTest::newRow("Argomento") << int(kColArgomento) << QStringList{"14", "9", "10", "12", "13"}
                                   << QStringList{"12", "13", "9", "10", "14"};
    }
    void ordinamento() {
        QFETCH(int, colonna);
        QFETCH(QStringList, primoClic);
        QFETCH(QStringList, secondoClic);
        Prepara();
        auto f = Apri(0, QStringLiteral("TUTTI GLI ARGOMENTI"));
        QTRY_VERIFY(Caricata(*f));
        ClicIntestazione(*f, colonna);
        QCOMPARE(Codici(*f), primoClic);
        ClicIntestazione(*f, colonna);
        QCOMPARE(Codici(*f), secondoClic);
        // A reload keeps the chosen key and order.
        const QStringList chiavi = Colonna(*f, colonna);
        // Reloading rebuilds the list from the files, and the sorted column must come back in the
        // same order.
        f->CaricaElenco();
        QCOMPARE(Colonna(*f, colonna), chiavi);
    }

    // The window is opened on Diritto, then the box switches to Contabilità, so the reset must
    // follow the topic currently shown rather than the one handed over.
    void azzeraRispErrateDelArgomentoMostrato() {
        const QString sRec = Prepara();
        // Opened on one topic, then switched to another: the question names
        // the topic that is listed and reset.
        auto f = Apri(1, QStringLiteral("Diritto"));
        QTRY_VERIFY(Caricata(*f));
        f->findChild<QComboBox*>(QStringLiteral("cbArgomenti"))->setCurrentIndex(3);
        // The queued Si answers the confirmation box. Without it the default, No, is taken.
        m_piattaforma->risposte.enqueue(eRisposta::Si);
        Premi(*f, "cmdAzzeraRispErrate");

        QCOMPARE(m_piattaforma->messaggi.size(), 1);
        const MessaggioVisto& msg = m_piattaforma->messaggi.first();
        QCOMPARE(msg.sTesto, QStringLiteral("Vuoi davvero azzerare l'elenco delle domande a cui "
                                            "hai risposto in maniera errata di Contabilità?"));
        QCOMPARE(msg.sTitolo, QStringLiteral("Attenzione!"));
        QVERIFY(msg.eBot == eBottoni::SiNo);
        QVERIFY(msg.eIco == eIcona::Avviso);
        QVERIFY(msg.ePredefinito == eRisposta::No);

        // Only question 14's record changes, its last value going from 2 to 1. The Diritto
        // questions 10 and 11 also end in 2 but stay as they were.
        std::vector<cRecordSpec> attesi = RecordIniziali();
        attesi[4].bnUltimoEsito = 1; // only the mark, counts untouched
        QCOMPARE(Leggi(sRec), FileRecord(attesi));
        // Contabilità lists only question 14, so each column has a single cell. Its error count of
        // 12 is unchanged.
        QCOMPARE(Colonna(*f, kColErrata), QStringList({""}));
        QCOMPARE(Colonna(*f, kColSbagliate), QStringList({"    12"}));
    }

    // With all topics shown, every record ending in 2 becomes 1. That includes index 1, which the
    // list never displays.
    void azzeraRispErrateTutti() {
        const QString sRec = Prepara();
        auto f = Apri(0, QStringLiteral("TUTTI GLI ARGOMENTI"));
        QTRY_VERIFY(Caricata(*f));
        m_piattaforma->risposte.enqueue(eRisposta::Si);
        Premi(*f, "cmdAzzeraRispErrate");
        std::vector<cRecordSpec> attesi = RecordIniziali();
        for (cRecordSpec& r : attesi) {
            if (r.bnUltimoEsito == 2) {
                r.bnUltimoEsito = 1; // the annulled question's mark too
            }
        }
        QCOMPARE(Leggi(sRec), FileRecord(attesi));
        QVERIFY(!Colonna(*f, kColErrata).contains(QStringLiteral("X")));
    }

    void azzeraStatistiche() {
        const QString sRec = Prepara();
        auto f = Apri(1, QStringLiteral("Diritto"));
        QTRY_VERIFY(Caricata(*f));
        m_piattaforma->risposte.enqueue(eRisposta::Si);
        Premi(*f, "cmdAzzera");

        QCOMPARE(m_piattaforma->Testi(),
                 QStringList({"Vuoi davvero azzerare tutte le statistiche di Diritto?"}));
        // Every record of the topic, the annulled question's included; the
        // other topics' records are untouched.
        std::vector<cRecordSpec> attesi = RecordIniziali();
        // All three Diritto records (questions 10, 11 and 9) become default records. Only 10 and 9
        // are listed, hence two zero cells per count column.
        attesi[0] = attesi[1] = attesi[5] = cRecordSpec{};
        QCOMPARE(Leggi(sRec), FileRecord(attesi));
        for (int c : {kColVisualizzate, kColEsatte, kColSbagliate}) {
            QCOMPARE(Colonna(*f, c), QStringList({"     0", "     0"}));
        }
        QCOMPARE(Colonna(*f, kColErrata), QStringList({"", ""}));
    }

    void rispostaNoNonCambiaNulla_data() {
        QTest::addColumn<QString>("bottone");
        QTest::newRow("Azzera statistiche") << "cmdAzzera";
        QTest::newRow("Azzera risp. errate") << "cmdAzzeraRispErrate";
    }
    // Without a queued answer the box takes its default, No. The .rec bytes and the X marks must
    // then stay as they were.
    void rispostaNoNonCambiaNulla() {
        QFETCH(QString, bottone);
        const QString sRec = Prepara();
        auto f = Apri(0, QStringLiteral("TUTTI GLI ARGOMENTI"));
        QTRY_VERIFY(Caricata(*f));
        // No answer queued: the default button, No, is pressed.
        Premi(*f, bottone.toLatin1().constData());
        QCOMPARE(m_piattaforma->messaggi.size(), 1);
        QCOMPARE(Leggi(sRec), FileRecord(RecordIniziali()));
        QCOMPARE(Colonna(*f, kColErrata), QStringList({"", "X", "", "", "X"}));
    }

    // Without a .rec file all five rows show zero counts and no mark. Confirming both resets must
    // not create the file.
    void senzaFileStatistiche() {
        const QString sRec = Prepara(false);
        auto f = Apri(0, QStringLiteral("TUTTI GLI ARGOMENTI"));
        QTRY_VERIFY(Caricata(*f));
        QCOMPARE(Colonna(*f, kColVisualizzate), QStringList(5, QStringLiteral("     0")));
        QCOMPARE(Colonna(*f, kColErrata), QStringList(5, QString()));
        for (const char* sBottone : {"cmdAzzera", "cmdAzzeraRispErrate"}) {
            m_piattaforma->risposte.enqueue(eRisposta::Si);
            Premi(*f, sBottone);
        }
        QVERIFY(!QFile::exists(sRec));
        QCOMPARE(Codici(*f).size(), 5);
    }

    // MostraFrmStatistiche runs the window modally and returns only when it closes. A timer firing
    // every 20 ms inside that loop waits until rows are loaded, records how many, and sends Escape
    // to end the loop.
    void apertaModaleChiusaConEscape() {
        Prepara();
        // The globals are set directly because this test opens the window through
        // MostraFrmStatistiche instead of Apri.
        ModGlobal::sFileBanca = kBanca;
        ModGlobal::nArgomento = 0;
        ModGlobal::sArgomento = QStringLiteral("TUTTI GLI ARGOMENTI");
        int nRighe = -1;
        QTimer timer;
        timer.setInterval(20);
        connect(&timer, &QTimer::timeout, [&] {
            auto* f = qobject_cast<frmStatistiche*>(QApplication::activeModalWidget());
            if (f && f->Modello().rowCount() > 0) {
                timer.stop();
                nRighe = f->Modello().rowCount();
                QTest::keyClick(f, Qt::Key_Escape);
            }
        });
        timer.start();
        MostraFrmStatistiche(nullptr);
        // Five rows prove the list had loaded before Escape. The -1 start value would show that
        // the timer never acted.
        QCOMPARE(nRighe, 5);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QUIVARO_TEST_MAIN(TestFrmStatistiche)
#include "test_frmstatistiche.moc"
