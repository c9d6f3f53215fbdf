// The window "Andamento" on the hand-written log of the fixtures: its three
// views, its periods, its export (the same bytes as the bank tool's) and the
// button of the set-up screen that opens it.
#include "AmbienteTest.h"
#include "BancaChiara.h"
#include "GraficiAndamento.h"
#include "ModGlobal.h"
#include "PiattaformaScriptata.h"
#include "VistaProve.h"
#include "frmAndamento.h"
#include "frmStart.h"

#include <QComboBox>
#include <QFile>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <memory>
#include <tuple>

namespace {

// Bank file name; its log is ata3_aa.log in the same folder, and exam results go to
// ata3_aa.dat.prove.
const QString kBanca = QStringLiteral("ata3_aa.dat");

// A missing or unreadable file reads as empty, so a comparison with expected bytes fails instead
// of aborting.
QByteArray Leggi(const QString& sPercorso) {
    QFile f(sPercorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder with the fixtures' bank and log; returns the folder.
QString Prepara(bool bConLog = true) {
    // A fresh folder per case; the bank is built from the fixture's clear text, and the fixture
    // log is copied in only when bConLog holds, so a case wanting its own lines passes false and
    // then uses ScriviLog.
    const QString sCartella = NuovaCartellaProgramma(QStringLiteral("andamento"));
    QFile banca(sCartella + '/' + kBanca);
    if (banca.open(QIODevice::WriteOnly)) {
        banca.write(QByteArray::fromStdString(
            BancaDaFileChiaro(Fixture(QStringLiteral("andamento_banca.txt")).toStdString())));
    }
    if (bConLog) {
        QFile::copy(Fixture(QStringLiteral("andamento.log")), sCartella + "/ata3_aa.log");
    }
    // The window takes the bank and the title from these globals.
    ModGlobal::sFileBanca = kBanca;
    ModGlobal::sTitoloConcorso = QStringLiteral("ATA - Assistenti Amministrativi");
    return sCartella;
}

// The bank's log in the program folder, holding exactly these lines.
bool ScriviLog(const QString& sCartella, const QByteArray& righe) {
    // Replaces any log already there; true only if every byte was written.
    QFile log(sCartella + "/ata3_aa.log");
    return log.open(QIODevice::WriteOnly) && log.write(righe) == righe.size();
}

QByteArray Strumento(const QStringList& argomenti) {
    QProcess p;
    // Runs the bank tool with the given arguments and waits up to 60 seconds; only standard output
    // comes back, so a tool that fails to start or prints nothing yields an empty array.
    p.start(QStringLiteral(QUIVARO_BIN_DIR "/quivaro-bank"), argomenti);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// Day number of a calendar date; the window gets it as today, so its periods do not follow the
// real clock.
std::int32_t Giorno(int a, int m, int g) {
    return NumeroGiorno(DataOra{a, m, g});
}

// Opens the window with no parent on the given today; loading may finish after show, so callers
// wait with Caricata.
std::unique_ptr<frmAndamento> Apri(std::int32_t nOggi) {
    auto f = std::make_unique<frmAndamento>(nullptr, nOggi);
    f->show();
    return f;
}

// The summary label is filled once the log is loaded, so non-empty text marks the window ready;
// QTRY_VERIFY polls this until it holds or times out.
bool Caricata(const frmAndamento& f) {
    return !f.lbRiepilogo->text().isEmpty();
}

// The chart's vertical axis with this title.
QValueAxis* AsseVerticale(QChart* pGrafico, const QString& sTitolo) {
    // Axes are told apart by title; null when no vertical axis has it or that axis is not a
    // QValueAxis.
    for (QAbstractAxis* a : pGrafico->axes(Qt::Vertical)) {
        if (a->titleText() == sTitolo) {
            return qobject_cast<QValueAxis*>(a);
        }
    }
    return nullptr;
}

// The chart shown at this size, laid out.
void MostraGrafico(QChartView& vista, int nLarghezza, int nAltezza) {
    // Waits until the view is on screen, then runs pending events so the chart is laid out at the
    // new size before its labels are read; a failing QVERIFY returns only from this helper, but
    // the failure is still recorded.
    vista.resize(nLarghezza, nAltezza);
    vista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vista));
    QCoreApplication::processEvents();
}

} // namespace

class TestFrmAndamento : public QObject {
    Q_OBJECT
private slots:
    // Each case gets its own scripted platform, which answers file dialogs from its queue and
    // records dialogs and messages; cleanup drops it so nothing carries over.
    void init() { m_piattaforma = std::make_unique<PiattaformaScriptata>(); }
    void cleanup() { m_piattaforma.reset(); }

    void TreVisteEdEsportazioneComeLoStrumento() {
        const QString sCartella = Prepara();
        auto f = Apri(Giorno(2024, 4, 15));
        QTRY_VERIFY(Caricata(*f));
        // Five tabs in this order; the frmAndamento view values used below index them.
        QCOMPARE(f->tabViste->count(), 5);
        QCOMPARE(f->tabViste->tabText(0), QStringLiteral("Giorni"));
        QCOMPARE(f->tabViste->tabText(1), QStringLiteral("Argomenti"));
        QCOMPARE(f->tabViste->tabText(2), QStringLiteral("Test"));
        QCOMPARE(f->tabViste->tabText(3), QStringLiteral("Memoria"));
        QCOMPARE(f->tabViste->tabText(4), QStringLiteral("Prove d'esame"));
        // With no results file, the exams tab says so and hides its list.
        QCOMPARE(f->vistaProve->lbProve->text(),
                 QStringLiteral("Nessuna prova d'esame consegnata."));
        QVERIFY(f->vistaProve->lvProve->isHidden());
        // Nothing in the last 30 days: the window opens on the last 90.
        QCOMPARE(f->cbPeriodo->currentIndex(), int(frmAndamento::Ultimi90));
        // The fixture log has three unreadable lines, reported in the plural.
        QCOMPARE(f->lbAvvisi->text(), QStringLiteral("3 righe del registro delle attività non "
                                                     "sono leggibili e sono state ignorate."));
        QVERIFY(f->Figure(frmAndamento::Ultimi30).Giorni().empty());

        // The whole period holds three tests.
        f->cbPeriodo->setCurrentIndex(frmAndamento::Tutto);
        QCOMPARE(f->lvTest->model()->rowCount(), 3);
        // A screen reader hears every bar of the topics' chart.
        QCOMPARE(f->grfArgomenti->accessibleDescription(),
                 QStringLiteral("Argomento più debole: Contabilità, 50,0% esatte su 2 risposte. "
                                "Per argomento: Contabilità, 50,0% esatte su 2 risposte, 100,0% "
                                "dei quesiti visti; Diritto, 66,7% esatte su 3 risposte, 50,0% "
                                "dei quesiti visti; Informatica, 66,7% esatte su 3 risposte, "
                                "100,0% dei quesiti visti; Inglese, nessuna risposta, 0,0% dei "
                                "quesiti visti."));
        // Row 1 is the exam simulation and is bold; row 0 is not.
        QCOMPARE(f->lvTest->model()->index(1, 1).data().toString(),
                 QStringLiteral("SIMULAZIONE ESAME"));
        QVERIFY(f->lvTest->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!f->lvTest->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        // Tab leaves the table from any cell, as it leaves every other control.
        f->tabViste->setCurrentIndex(2);
        // Keyboard focus only takes effect in an active window, so the window is activated first.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->lvTest->setFocus();
        f->lvTest->setCurrentIndex(f->lvTest->model()->index(0, 0));
        QTest::keyClick(f->lvTest, Qt::Key_Tab);
        QVERIFY(!f->lvTest->hasFocus());

        // For each of the first three views, one queued file name answers the save dialog, and the
        // bytes written must equal what the tool prints for that view; requiring four lines stops
        // an empty tool output from matching an empty file.
        const QString sLog = sCartella + "/ata3_aa.log";
        const QString sBanca = sCartella + '/' + kBanca;
        const char* const viste[] = {"--giorni", "--argomenti", "--test"};
        for (int v = 0; v < 3; ++v) {
            f->tabViste->setCurrentIndex(v);
            const QString sCsv = sCartella + QStringLiteral("/vista%1.csv").arg(v);
            m_piattaforma->file.enqueue(sCsv);
            QTest::mouseClick(f->cmdEsporta, Qt::LeftButton);
            const QByteArray atteso = Strumento(
                {QStringLiteral("andamento"), sBanca, sLog, QString::fromLatin1(viste[v])});
            QVERIFY(atteso.count('\n') >= 4);
            QCOMPARE(Leggi(sCsv), atteso);
        }
        // One dialog per export; the third, from the tests view, proposes andamento_test.csv.
        QCOMPARE(m_piattaforma->dialoghi.size(), 3);
        QCOMPARE(m_piattaforma->dialoghi[2].sNomeIniziale, QStringLiteral("andamento_test.csv"));

        // The last 90 days before 15 April start on 17 January: the same figures.
        f->cbPeriodo->setCurrentIndex(frmAndamento::Ultimi90);
        m_piattaforma->file.enqueue(sCartella + "/90.csv");
        QTest::mouseClick(f->cmdEsporta, Qt::LeftButton);
        QCOMPARE(Leggi(sCartella + "/90.csv"), Leggi(sCartella + "/vista2.csv"));

        // A cancelled dialog writes nothing; a folder that is not there says why.
        QTest::mouseClick(f->cmdEsporta, Qt::LeftButton);
        // A path inside a folder that does not exist fails; that only one message is recorded also
        // shows the cancelled export raised none.
        m_piattaforma->file.enqueue(sCartella + "/manca/x.csv");
        QTest::mouseClick(f->cmdEsporta, Qt::LeftButton);
        QCOMPARE(m_piattaforma->messaggi.size(), 1);
        QVERIFY(m_piattaforma->messaggi[0].sTesto.startsWith(
            QStringLiteral("Errore inaspettato nell'esportazione: ")));
        // The message's title is the program's name.
        QCOMPARE(m_piattaforma->messaggi[0].sTitolo, QStringLiteral("Quivaronet"));

        // Escape closes the window.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
    }

    // Two months of a realistic history over the bundled bank: every view
    // of the whole period exports what the bank tool prints.
    void StoriaGenerataComeLoStrumento() {
        // The bundled bank is copied into the new folder.
        const QString sCartella = NuovaCartellaProgramma(QStringLiteral("storia"), {kBanca});
        ModGlobal::sFileBanca = kBanca;
        ModGlobal::sTitoloConcorso = QStringLiteral("ATA - Assistenti Amministrativi");
        // The repository root, two folders above the fixtures.
        const QString sRadice = QStringLiteral(QUIVARO_FIXTURES "/../..");
        const QString sLog = sCartella + "/ata3_aa.log";
        // A Python script writes a generated history into the log, ending on the day used as
        // today; a non-zero exit fails the case before the window opens.
        QCOMPARE(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                   {sRadice + "/bench/storia_andamento.py",
                                    sRadice + "/banks/ata3_aa.txt", sLog, QStringLiteral("--fine"),
                                    QStringLiteral("2024-04-15")}),
                 0);
        auto f = Apri(Giorno(2024, 4, 15));
        QTRY_VERIFY(Caricata(*f));
        f->cbPeriodo->setCurrentIndex(frmAndamento::Tutto);
        // The generated history has more than 40 tests.
        QVERIFY(f->lvTest->model()->rowCount() > 40);
        const char* const viste[] = {"--giorni", "--argomenti", "--test"};
        for (int v = 0; v < 3; ++v) {
            f->tabViste->setCurrentIndex(v);
            const QString sCsv = sCartella + QStringLiteral("/vista%1.csv").arg(v);
            m_piattaforma->file.enqueue(sCsv);
            QTest::mouseClick(f->cmdEsporta, Qt::LeftButton);
            QCOMPARE(Leggi(sCsv), Strumento({QStringLiteral("andamento"), sCartella + '/' + kBanca,
                                             sLog, QString::fromLatin1(viste[v])}));
        }
        // No message was shown: every export succeeded.
        QVERIFY(m_piattaforma->messaggi.isEmpty());
    }

    // A test started before the last 30 days with an answer inside them is a
    // row of that period: the summary counts what the rows count, and a
    // count of one is said in the singular.
    void RiepilogoERigheDelTestConcordano() {
        const QString sCartella = Prepara(false);
        // The first test starts more than 30 days before today and has one later answer within
        // those 30 days; one line is junk; the second test's lines fall after today.
        QVERIFY(ScriviLog(sCartella,
                          "DOM:10/03/2024 10:00:00|0|ata3_aa.dat|0|0|False|True|0|0|1\r\n"
                          "DOM:10/03/2024 10:01:00|4|1\r\n"
                          "DOM:20/03/2024 10:01:00|5|1\r\n"
                          "riga senza senso\r\n"
                          "DOM:16/04/2024 10:00:00|0|ata3_aa.dat|0|0|False|True|0|0|1\r\n"
                          "DOM:16/04/2024 10:01:00|4|1\r\n"));
        auto f = Apri(Giorno(2024, 4, 15));
        QTRY_VERIFY(Caricata(*f));
        // An answer lies in the last 30 days, so the window opens on that period.
        QCOMPARE(f->cbPeriodo->currentIndex(), int(frmAndamento::Ultimi30));
        // The 30-day period counts only the first test's later answer, in the singular, in one
        // test row holding one answer.
        QCOMPARE(f->lbRiepilogo->text(),
                 QStringLiteral("1 risposta in 1 giorno, 100,0% esatte; 1 test."));
        QCOMPARE(f->lvTest->model()->rowCount(), 1);
        QCOMPARE(f->lvTest->model()->index(0, 3).data().toInt(), 1);
        // One junk line, reported in the singular.
        QCOMPARE(f->lbAvvisi->text(), QStringLiteral("1 riga del registro delle attività non è "
                                                     "leggibile ed è stata ignorata."));
        // The whole period adds the first answer and the second test: three answers on three days,
        // two tests.
        f->cbPeriodo->setCurrentIndex(frmAndamento::Tutto);
        QCOMPARE(f->lbRiepilogo->text(),
                 QStringLiteral("3 risposte in 3 giorni, 100,0% esatte; 2 test."));
    }

    void SenzaLogUnaFinestraVuota() {
        // No log at all: the window opens on the whole period, with nothing in it.
        Prepara(false);
        auto f = Apri(Giorno(2024, 4, 15));
        QTRY_VERIFY(Caricata(*f));
        QCOMPARE(f->cbPeriodo->currentIndex(), int(frmAndamento::Tutto));
        QCOMPARE(f->lbRiepilogo->text(), QStringLiteral("Nessuna risposta nel periodo."));
        QCOMPARE(f->lvTest->model()->rowCount(), 0);
        QVERIFY(f->lbAvvisi->text().startsWith(QStringLiteral("Nessun test")));
        // The Close button hides the window.
        QTest::mouseClick(f->cmdChiudi, Qt::LeftButton);
        QVERIFY(!f->isVisible());
    }

    // A long topic name leaves the figures of the tests' table in sight.
    void TabellaTestConArgomentoLungo() {
        // The fixture's clear text with the topic "Diritto" renamed to a long name, rebuilt into
        // the bank.
        const QString sCartella = Prepara(false);
        const QString sLungo = QStringLiteral(
            "Stato giuridico del personale della scuola, contratto collettivo nazionale di "
            "lavoro del comparto istruzione e ricerca e relative sequenze contrattuali");
        const QString sChiara = sCartella + QStringLiteral("/lunga.txt");
        QFile chiara(sChiara);
        QVERIFY(chiara.open(QIODevice::WriteOnly));
        chiara.write(Leggi(Fixture(QStringLiteral("andamento_banca.txt")))
                         .replace("AM:Diritto", "AM:" + sLungo.toUtf8()));
        chiara.close();
        QFile banca(sCartella + '/' + kBanca);
        QVERIFY(banca.open(QIODevice::WriteOnly));
        banca.write(QByteArray::fromStdString(BancaDaFileChiaro(sChiara.toStdString())));
        banca.close();
        // A log of one test header line and one answer.
        QVERIFY(ScriviLog(sCartella,
                          "DOM:01/03/2024 09:00:00|1|ata3_aa.dat|0|30|False|True|0|0|1\r\n"
                          "DOM:01/03/2024 09:01:00|1|1\r\n"));
        // Today is the day after, so the test falls in the last 30 days.
        auto f = Apri(Giorno(2024, 3, 2));
        QTRY_VERIFY(Caricata(*f));
        f->tabViste->setCurrentIndex(frmAndamento::VistaTest);
        // A narrow window, so the long name has to give way.
        f->resize(700, 500);
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QCoreApplication::processEvents();
        // The long name is held whole in the topic column.
        QCOMPARE(f->lvTest->model()->index(0, 2).data().toString(), sLungo);
        const QHeaderView* pIntestazione = f->lvTest->horizontalHeader();
        const int nUltima = f->lvTest->model()->columnCount() - 1;
        // The last column's right edge must stay inside the viewport, so the figures are not
        // pushed out of sight.
        QVERIFY(pIntestazione->sectionViewportPosition(nUltima) +
                    pIntestazione->sectionSize(nUltima) <=
                f->lvTest->viewport()->width());
    }

    // The table of tests has a current row from the start, the newest, in
    // sight: a screen reader reads it with the table, and the first arrow key
    // moves on from it (and is announced) instead of only making a row current.
    void LaTabellaDeiTestHaUnaRigaCorrente() {
        // The fixture log gives at least two tests.
        Prepara();
        auto f = Apri(Giorno(2024, 4, 15));
        QTRY_VERIFY(Caricata(*f));
        const int nRighe = f->lvTest->model()->rowCount();
        QVERIFY(nRighe >= 2);
        // The newest row, the last one, is current on opening.
        QCOMPARE(f->lvTest->currentIndex().row(), nRighe - 1);
        f->tabViste->setCurrentIndex(frmAndamento::VistaTest);
        f->lvTest->setFocus();
        // Up moves from the newest row to the one before, instead of only making a row current.
        QTest::keyClick(f->lvTest, Qt::Key_Up);
        QCOMPARE(f->lvTest->currentIndex().row(), nRighe - 2);
        // Another period fills the table again, with its newest row current.
        f->cbPeriodo->setCurrentIndex(frmAndamento::Tutto);
        // Changing the period refills the table and makes its newest row current again.
        QCOMPARE(f->lvTest->currentIndex().row(), f->lvTest->model()->rowCount() - 1);
    }

    // Per topic, on 15 April: question 1 answered right 5 days before is no
    // longer at 90%, question 4 answered right the day before still is.
    void MemoriaPerArgomentoEdEsportazione() {
        const QString sCartella = Prepara(false);
        // Question 5 wrong long before, question 1 right five days before today, question 4 right
        // the day before.
        QVERIFY(ScriviLog(sCartella, "DOM:01/01/2024 09:00:00|5|0\r\n"
                                     "DOM:10/04/2024 09:00:00|1|1\r\n"
                                     "DOM:14/04/2024 09:00:00|4|1\r\n"));
        // The expected export: a header and one row per topic; the last field stays empty while no
        // exam day is set.
        const QByteArray intestazione =
            "argomento;quesiti;mai_visti;ricordati_oggi;ricordati_esame\r\n";
        const QList<QByteArray> righe = {"Diritto;2;50,0;0,0;", "Informatica;2;0,0;50,0;",
                                         "Contabilit\xc3\xa0;2;100,0;0,0;", "Inglese;1;100,0;0,0;"};

        // No exam day, so nothing is expected at the exam in this first window.
        ModGlobal::nGiornoEsame.reset();
        auto f = Apri(Giorno(2024, 4, 15));
        QTRY_VERIFY(Caricata(*f));
        // Nothing of the memory is worked out, nor fitted, before its view opens.
        QVERIFY(f->Memoria().empty());
        QVERIFY(!QFile::exists(sCartella + "/ata3_aa.dat.memoria"));
        // Opening the memory tab works them out: one row per topic, four here.
        f->tabViste->setCurrentIndex(frmAndamento::VistaMemoria);
        QCOMPARE(f->Memoria().size(), std::size_t{4});
        // Default parameters are named, with a visible line explaining the default and the fitted
        // parameters.
        QCOMPARE(f->lbParametri->text(), QStringLiteral("parametri predefiniti"));
        QVERIFY(f->lbSignificatoParametri->isVisible());
        const QString sSignificato = f->lbSignificatoParametri->text();
        QVERIFY(sSignificato.startsWith(QStringLiteral("Parametri predefiniti: ")));
        QVERIFY(sSignificato.contains(QStringLiteral("; adattati: ")));
        // A screen reader hears every bar of the chart.
        QCOMPARE(f->grfMemoria->accessibleDescription(),
                 QStringLiteral("Per argomento: Diritto, 0,0% ricordati oggi, 50,0% mai visti; "
                                "Informatica, 50,0% ricordati oggi, 0,0% mai visti; "
                                "Contabilità, 0,0% ricordati oggi, 100,0% mai visti; "
                                "Inglese, 0,0% ricordati oggi, 100,0% mai visti. "
                                "parametri predefiniti. ") +
                     sSignificato);
        // Exporting from the memory tab proposes andamento_memoria.csv and writes the header and
        // the rows with CRLF ends, the last row included.
        m_piattaforma->file.enqueue(sCartella + "/memoria.csv");
        QTest::mouseClick(f->cmdEsporta, Qt::LeftButton);
        QCOMPARE(m_piattaforma->dialoghi.back().sNomeIniziale,
                 QStringLiteral("andamento_memoria.csv"));
        QCOMPARE(Leggi(sCartella + "/memoria.csv"), intestazione + righe.join("\r\n") + "\r\n");
        // The fit's parameters are kept where the statistics go.
        QVERIFY(QFile::exists(sCartella + "/ata3_aa.dat.memoria"));
        // The first window is destroyed before a new one reads nGiornoEsame.
        f.reset();

        // With an exam date the expected share fills the last column.
        ModGlobal::nGiornoEsame = Giorno(2024, 5, 15);
        f = Apri(Giorno(2024, 4, 15));
        QTRY_VERIFY(Caricata(*f));
        f->tabViste->setCurrentIndex(frmAndamento::VistaMemoria);
        QVERIFY2(f->grfMemoria->accessibleDescription().startsWith(
                     QStringLiteral("Per argomento: Diritto, 0,0% ricordati oggi, ")),
                 qPrintable(f->grfMemoria->accessibleDescription()));
        // Each of the four topics gets an expected share at the exam.
        QCOMPARE(f->grfMemoria->accessibleDescription().count(
                     QStringLiteral("% ricordati all'esame (previsti), ")),
                 4);
        // Split on '\n': the header, four rows and the empty piece after the last line end make
        // six.
        const QList<QByteArray> csv = QByteArray::fromStdString(f->CsvVista()).split('\n');
        QCOMPARE(csv.size(), 6);
        for (int i = 0; i < 4; ++i) {
            // chopped(1) drops each row's '\r'; the first four fields must match the first run,
            // and the fifth, with its comma read as a decimal point, must be a share above 0 and
            // at most 100.
            const QList<QByteArray> campi = csv[i + 1].chopped(1).split(';');
            QCOMPARE(campi.mid(0, 4).join(';'), righe[i].chopped(1));
            bool bNumero = false;
            const double d = QString::fromLatin1(campi[4]).replace(',', '.').toDouble(&bNumero);
            QVERIFY2(bNumero && d > 0 && d <= 100, campi[4].constData());
        }
        // Clears the global, so later cases see no exam day.
        ModGlobal::nGiornoEsame.reset();
    }

    // Axes step by whole answers, a short chart has fewer labels rather than
    // labels cut short, and the tests' line breaks where a test has no
    // answers, with a marker on every test that has some.
    void AssiELineaDeiTest() {
        const std::int32_t nOggi = Giorno(2026, 12, 13);
        // One row at today, on a chart of the last 30 days.
        QChartView giorni(GraficoGiorni({{nOggi, 2, 1}}, nOggi - 29, nOggi));
        MostraGrafico(giorni, 700, 420);
        QValueAxis* pRisposte = AsseVerticale(giorni.chart(), QStringLiteral("Risposte"));
        QVERIFY(pRisposte);
        // The answers axis steps by one up to its largest count, 2; the percentage axis steps by
        // 20.
        QCOMPARE(pRisposte->tickInterval(), 1.0);
        QCOMPARE(pRisposte->max(), 2.0);
        QCOMPARE(AsseVerticale(giorni.chart(), QStringLiteral("% esatte"))->tickInterval(), 20.0);
        // At 150 pixels high the percentage axis must show fewer labels, a step of 50 or more,
        // instead of squeezing them.
        MostraGrafico(giorni, 700, 150);
        QVERIFY(AsseVerticale(giorni.chart(), QStringLiteral("% esatte"))->tickInterval() >= 50.0);

        // Builds a test row with only its answer counts set.
        const auto Test = [](std::int32_t nRisposte, std::int32_t nEsatte) {
            RigaTest r;
            r.nRisposte = nRisposte;
            r.nEsatte = nEsatte;
            return r;
        };
        // Five tests, the second and third with no answers.
        QChartView test(GraficoTest({Test(3, 2), Test(0, 0), Test(0, 0), Test(4, 4), Test(2, 1)}));
        MostraGrafico(test, 700, 420);
        QList<int> tratti;
        QList<QPointF> punti;
        // Each line series is counted by its points; the unnamed scatter series holds the markers.
        for (QAbstractSeries* s : test.chart()->series()) {
            if (auto* pLinea = qobject_cast<QLineSeries*>(s); pLinea) {
                tratti.append(static_cast<int>(pLinea->count()));
            } else if (auto* pPunti = qobject_cast<QScatterSeries*>(s);
                       pPunti && pPunti->name().isEmpty()) {
                punti = pPunti->points();
            }
        }
        // The two empty tests split the line: one point before them, two after.
        QCOMPARE(tratti, QList<int>({1, 2}));
        // Markers at the tests' positions counted from 1, at their share right: 2 of 3 gives 66.7,
        // then 100 and 50.
        QCOMPARE(punti, QList<QPointF>({{1, 66.7}, {4, 100}, {5, 50}}));
    }

    // The axes of counts (answers a day, tests) show whole numbers, each
    // once, whatever the largest count and the chart's height.
    void AssiDeiConteggiInteri() {
        const std::int32_t nOggi = Giorno(2026, 12, 13);
        // Collects the visible labels left of the plot area (the vertical axis) or below it (the
        // horizontal one), with one pixel of slack, leaving out the axis title and the legend's
        // texts.
        const auto Interi = [](QChartView& vista, bool bSinistra, const QString& sTitolo) {
            const QRectF area = vista.chart()->mapToScene(vista.chart()->plotArea()).boundingRect();
            QStringList etichette;
            for (QGraphicsItem* i : vista.scene()->items()) {
                auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i);
                if (!t || !t->isVisible() || t->toPlainText().isEmpty() ||
                    t->toPlainText() == sTitolo || vista.chart()->legend()->isAncestorOf(t)) {
                    continue;
                }
                const QRectF r = t->sceneBoundingRect();
                if (bSinistra ? r.right() <= area.left() + 1 : r.top() >= area.bottom() - 1) {
                    etichette.append(t->toPlainText());
                }
            }
            return etichette;
        };
        // Largest counts of 1, 2, 3 and 7; the tests chart gets that many tests, each with 2
        // answers and 1 right.
        for (const std::int32_t nMassimo : {1, 2, 3, 7}) {
            QChartView giorni(GraficoGiorni({{nOggi, nMassimo, 0}}, nOggi - 29, nOggi));
            std::vector<RigaTest> righe(static_cast<std::size_t>(nMassimo));
            for (RigaTest& r : righe) {
                r.nRisposte = 2;
                r.nEsatte = 1;
            }
            QChartView test(GraficoTest(righe));
            // Each chart at three heights: the answers axis read on the left, the tests axis
            // below.
            for (const int nAltezza : {200, 420, 700}) {
                for (auto [pVista, bSinistra, sTitolo] :
                     {std::tuple{&giorni, true, QStringLiteral("Risposte")},
                      std::tuple{&test, false, QStringLiteral("Test")}}) {
                    MostraGrafico(*pVista, 700, nAltezza);
                    QCoreApplication::processEvents(); // the axes fitted after the layout
                    const QStringList etichette = Interi(*pVista, bSinistra, sTitolo);
                    const QString sCaso =
                        QStringLiteral("%1 %2 alto %3: ").arg(sTitolo).arg(nMassimo).arg(nAltezza) +
                        etichette.join(QLatin1Char(','));
                    // Labels must be present, each shown once, each a whole number.
                    QVERIFY2(!etichette.isEmpty(), qPrintable(sCaso));
                    QVERIFY2(QSet<QString>(etichette.begin(), etichette.end()).size() ==
                                 etichette.size(),
                             qPrintable(sCaso));
                    for (const QString& e : etichette) {
                        bool bIntero = false;
                        e.toInt(&bIntero);
                        QVERIFY2(bIntero, qPrintable(sCaso));
                    }
                    if (bSinistra) {
                        // The top of the axis is at or above the largest count.
                        int nCima = 0;
                        for (const QString& e : etichette) {
                            nCima = std::max(nCima, e.toInt());
                        }
                        QVERIFY2(nCima >= nMassimo, qPrintable(sCaso));
                    }
                }
            }
        }
    }

    // Every bar has its figure beside it, a bar of 0% too.
    void ZeroPercentoHaLaSuaCifra() {
        // Two topics with three bars each; all six must show a figure, four of them 0%.
        const std::vector<RigaMemoriaArgomento> righe = {{1, "Diritto", 4, 0, 0, 0.5},
                                                         {2, "Inglese", 4, 4, 0, 0.0}};
        QChartView memoria(GraficoMemoria(righe, true));
        MostraGrafico(memoria, 860, 420);
        QStringList cifre;
        for (QGraphicsItem* i : memoria.scene()->items()) {
            if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i);
                t && t->isVisible() && t->toPlainText().endsWith(QLatin1Char('%'))) {
                cifre.append(t->toPlainText());
            }
        }
        // Sorted so the check does not depend on the scene's item order; as text, "100%" sorts
        // before "50%".
        cifre.sort();
        QCOMPARE(cifre, QStringList({QStringLiteral("0%"), QStringLiteral("0%"),
                                     QStringLiteral("0%"), QStringLiteral("0%"),
                                     QStringLiteral("100%"), QStringLiteral("50%")}));
    }

    // A day chart keeps every label of its axes whole at any height and width
    // (Qt Charts cuts a label that lacks room to "..."), on a small screen too.
    void EtichetteDegliAssiIntere() {
        const std::int32_t nOggi = Giorno(2026, 12, 13);
        std::vector<RigaGiorno> righe;
        // 33 days of rows, from 32 days before today up to today.
        for (std::int32_t g = nOggi - 32; g <= nOggi; ++g) {
            righe.push_back({g, 90, 88});
        }
        QChartView giorni(GraficoGiorni(righe, nOggi - 32, nOggi));
        QList<QSize> misure;
        // Heights from 200 to 700 in steps of 10 at width 860, then widths from 300 to 1000 in
        // steps of 20 at height 420.
        for (int n = 200; n <= 700; n += 10) {
            misure.append({860, n});
        }
        for (int n = 300; n <= 1000; n += 20) {
            misure.append({n, 420});
        }
        for (const QSize& m : misure) {
            MostraGrafico(giorni, m.width(), m.height());
            QCoreApplication::processEvents(); // the axes fitted after the layout
            QStringList etichette;
            for (QGraphicsItem* i : giorni.scene()->items()) {
                if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i); t && t->isVisible()) {
                    etichette.append(t->toPlainText());
                }
            }
            QVERIFY(etichette.contains(QStringLiteral("Risposte")));
            // The first day's label must be shown.
            QVERIFY(etichette.contains(QStringLiteral("11/11/26"))); // the first day
            for (const QString& s : etichette) {
                // No label may be cut short, whether by three dots or by the single ellipsis
                // character.
                QVERIFY2(!s.contains(QStringLiteral("...")) && !s.contains(QChar(0x2026)),
                         qPrintable(QStringLiteral("%1x%2: ").arg(m.width()).arg(m.height()) + s));
            }
        }
    }

    // The figures beside the topics' bars stay apart, three bars a topic too,
    // on a chart of the height a small screen leaves.
    void CifreDelleBarreSeparate() {
        std::vector<RigaMemoriaArgomento> righe;
        for (std::int32_t i = 1; i <= 7; ++i) {
            // Seven topics of three bars each.
            righe.push_back({i, "Argomento " + std::to_string(i), 23, 1, 23, 0.968});
        }
        QChartView memoria(GraficoMemoria(righe, true));
        MostraGrafico(memoria, 860, 420);
        QList<QRectF> cifre;
        for (QGraphicsItem* i : memoria.scene()->items()) {
            if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i);
                t && t->isVisible() && t->toPlainText().endsWith(QLatin1Char('%'))) {
                // Each figure's box is shrunk by one pixel on every side, so boxes that only touch
                // do not count as overlapping.
                cifre.append(t->sceneBoundingRect().adjusted(1, 1, -1, -1));
            }
        }
        // Every pair of the 21 figures must stay apart.
        QCOMPARE(cifre.size(), 7 * 3);
        for (qsizetype i = 0; i < cifre.size(); ++i) {
            for (qsizetype j = i + 1; j < cifre.size(); ++j) {
                QVERIFY(!cifre.at(i).intersects(cifre.at(j)));
            }
        }
    }

    // The handed-in exams: a point each on a line, the pass mark, the table;
    // a damaged row is left out and counted; the tab exports the file's rows.
    void ProveDEsame() {
        const QString sCartella = Prepara();
        // A results file: a header, a failed exam, a passed one, a row cut after eight fields, and
        // one with no pass mark or outcome.
        const QByteArray righe =
            "data;quesiti;esatte;errate;non_date;punteggio;esatta;errata;non_data;soglia;esito;"
            "secondi\r\n"
            "2024-04-10 10:00:00;20;12;6;2;10,5;1;-0,25;0;12;non superata;1500\r\n"
            "2024-04-11 10:00:00;20;15;3;2;14,25;1;-0,25;0;12;superata;1720\r\n"
            "2024-04-12 10:00:00;20;15;3;2;14,25;1;-0,25\r\n"
            "2024-04-13 10:00:00;20;16;0;4;16;1;0;0;;;1799\r\n";
        QFile prove(sCartella + "/ata3_aa.dat.prove");
        QVERIFY(prove.open(QIODevice::WriteOnly));
        prove.write(righe);
        prove.close();
        auto f = Apri(Giorno(2024, 4, 15));
        QTRY_VERIFY(Caricata(*f));
        cVistaProve* v = f->vistaProve;
        // The cut row is left out; three rows remain.
        QCOMPARE(v->lvProve->rowCount(), 3);
        // Row 1 shows its score over its question count and its outcome; row 2, with no pass mark,
        // has an empty cell in column 6.
        QCOMPARE(v->lvProve->item(1, 5)->text(), QStringLiteral("14,25 su 20"));
        QCOMPARE(v->lvProve->item(1, 7)->text(), QStringLiteral("superata"));
        QCOMPARE(v->lvProve->item(2, 6)->text(), QString());
        // The summary counts the exams, gives the latest with its score, and counts the one
        // skipped row.
        QCOMPARE(v->lbProve->text(), QStringLiteral("3 prove consegnate; l'ultima, del 13/04/2024 "
                                                    "10:00: 16 su 20. Righe illeggibili "
                                                    "ignorate: 1."));
        QChart* pGrafico = v->grfProve->chart();
        QStringList serie;
        for (QAbstractSeries* s : pGrafico->series()) {
            serie << s->name();
        }
        // Three series: the score line, an unnamed one, and the pass mark.
        QCOMPARE(serie, QStringList({"Punteggio", QString(), "Soglia"}));
        f->tabViste->setCurrentIndex(frmAndamento::VistaProve);
        // Exporting the exams tab writes the file's own bytes, without the damaged row.
        QByteArray attese = righe;
        attese.replace("2024-04-12 10:00:00;20;15;3;2;14,25;1;-0,25\r\n", "");
        QCOMPARE(QByteArray::fromStdString(f->CsvVista()), attese);
    }

    void IlBottoneDellaSchermataIniziale() {
        Prepara();
        auto* s = new frmStart();
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        // The button is laid out like its neighbours: the print button's column, size and font,
        // the exit button's row.
        QCOMPARE(s->cmdAndamento->text(), QStringLiteral("Andamento"));
        QVERIFY(s->cmdAndamento->isVisible());
        QCOMPARE(s->cmdAndamento->x(), s->cmdStampa->x());
        QCOMPARE(s->cmdAndamento->size(), s->cmdStampa->size());
        QCOMPARE(s->cmdAndamento->y(), s->cmdEsci->y());
        QCOMPARE(s->cmdAndamento->font(), s->cmdStampa->font());

        // The window must be found and closed while the click is still being handled, so a timer
        // every 50 ms looks for it, records whether it shows five tabs once loaded, and rejects
        // it.
        bool bVista = false;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* a = qobject_cast<frmAndamento*>(w);
                if (a && a->isVisible() && Caricata(*a)) {
                    bVista = a->tabViste->count() == 5;
                    a->reject();
                }
            }
        });
        timer.start(50);
        QTest::mouseClick(s->cmdAndamento, Qt::LeftButton);
        QVERIFY(bVista);
        // Stops the close from deleting the window, so the delete below frees it once.
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->close();
        delete s;
    }

private:
    // Created in init and dropped in cleanup.
    std::unique_ptr<PiattaformaScriptata> m_piattaforma;
};

QUIVARO_TEST_MAIN(TestFrmAndamento)
#include "test_frmandamento.moc"
