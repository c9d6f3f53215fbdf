// Our documents as another word processor lays them out: the whole bundled
// administrative bank printed in both layouts, converted to PDF by LibreOffice
// (through the wizard's own conversion) and read back page by page with
// pdftotext.
#include "AiutiStampa.h"
#include "ConversionePdf.h"
#include "cDocumento.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The text of every page of a PDF, in reading order; empty on failure.
QStringList PaginePdf(const QString& sPdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), sPdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(120000) || pdftotext.exitCode() != 0) {
        return {};
    }
    QStringList pagine = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QChar(12));
    if (!pagine.isEmpty() && pagine.back().trimmed().isEmpty()) {
        pagine.removeLast();
    }
    return pagine;
}

QStringList Righe(const QString& sPagina) {
    QStringList righe;
    for (const QString& sRiga : sPagina.split(QLatin1Char('\n'))) {
        if (!sRiga.trimmed().isEmpty()) {
            righe.append(sRiga.trimmed());
        }
    }
    return righe;
}

// Builds the document of the session in one layout and converts it.
QStringList Stampa(const QString& sSessione, int nFormato, const QString& sNome) {
    CStampario s;
    s.CaricaQuesitiDaSessione(sSessione, false);
    s.Formato = nFormato;
    s.MostraArgomenti = true;
    s.MostraCodici = true;
    const QString sDocx = CartellaRadiceTest() + QLatin1Char('/') + sNome + QStringLiteral(".docx");
    const QString sPdf = CartellaRadiceTest() + QLatin1Char('/') + sNome + QStringLiteral(".pdf");
    s.SetPercorsoUscita(sDocx);
    s.Build();
    QString sErrore;
    if (!ConvertiInPdf(sDocx, sPdf, sErrore)) {
        qWarning().noquote() << sErrore;
        return {};
    }
    return PaginePdf(sPdf);
}

} // namespace

class TestLibreOffice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (ProgrammaLibreOffice().isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("LibreOffice or pdftotext is not installed");
        }
        const QString sCartella = NuovaCartellaProgramma(QStringLiteral("amministrativi"),
                                                         {QStringLiteral("ata3_aa.dat")});
        cDocumento banca;
        banca.LoadFromText((sCartella + QStringLiteral("/ata3_aa.dat")).toStdString());
        mnQuesiti = banca.Quesiti()->Count();
        QVERIFY(mnQuesiti > 100);
        mSessione = CartellaRadiceTest() + QStringLiteral("/amministrativi.tmp");
        ScriviSessione(mSessione.toStdString(), "ata3_aa.dat", 1, mnQuesiti);
    }

    // Both layouts: the title, every page numbered "Pagina N di M", every
    // entity printed as its character.
    void pagineNumerateSenzaEntita_data() {
        QTest::addColumn<int>("nFormato");
        QTest::newRow("righe") << int(CStampario::kFormatoRighe);
        QTest::newRow("colonne") << int(CStampario::kFormatoColonne);
    }
    void pagineNumerateSenzaEntita() {
        QFETCH(int, nFormato);
        const QStringList pagine = Pagine(nFormato);
        QVERIFY(pagine.size() > 2);
        QCOMPARE(Righe(pagine[0]).value(0),
                 QStringLiteral("ATA - Assistenti Amministrativi - %1 quesiti").arg(mnQuesiti));
        const QRegularExpression entita(QStringLiteral("&(#[0-9]+|[A-Za-z]+[0-9]*);"));
        for (qsizetype p = 0; p < pagine.size(); ++p) {
            const QString sPiede = QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pagine.size());
            QVERIFY2(Righe(pagine[p]).value(Righe(pagine[p]).size() - 1) == sPiede,
                     qPrintable(sPiede + QStringLiteral(" / ") + pagine[p].right(200)));
            const QRegularExpressionMatch m = entita.match(pagine[p]);
            QVERIFY2(!m.hasMatch(), qPrintable(m.captured()));
        }
        const QString sTutto = pagine.join(QChar(12));
        QVERIFY(sTutto.contains(QStringLiteral("€")));
        QVERIFY(sTutto.contains(QStringLiteral("Griglia delle risposte")));
    }

    // "Su più righe": a question never splits, so no page starts with an answer.
    void righeDomandeIntere() {
        const QStringList pagine = Pagine(CStampario::kFormatoRighe);
        const QRegularExpression risposta(QStringLiteral("^[A-E]\\) "));
        for (qsizetype p = 1; p < pagine.size(); ++p) {
            const QString sPrima = Righe(pagine[p]).value(0);
            QVERIFY2(!risposta.match(sPrima).hasMatch(),
                     qPrintable(QStringLiteral("pagina %1: %2").arg(p + 1).arg(sPrima)));
        }
    }

    // "Su più colonne": every page of the table opens with the header row,
    // and no word is cut by a column too narrow for it.
    void colonneIntestazioneSuOgniPagina() {
        const QStringList pagine = Pagine(CStampario::kFormatoColonne);
        const QRegularExpression intestazione(
            QStringLiteral("^N\\.\\s+Domanda\\s+A\\s+B\\s+C\\s+D$"));
        int nPagineTabella = 0;
        for (qsizetype p = 0; p < pagine.size(); ++p) {
            QStringList righe = Righe(pagine[p]);
            if (p == 0) {
                righe.removeFirst(); // the title
            }
            if (righe.value(0) == QStringLiteral("Griglia delle risposte")) {
                break;
            }
            ++nPagineTabella;
            QVERIFY2(intestazione.match(righe.value(0)).hasMatch(),
                     qPrintable(QStringLiteral("pagina %1: %2").arg(p + 1).arg(righe.value(0))));
        }
        QVERIFY(nPagineTabella > 1);
        QVERIFY(pagine.join(QChar(12)).contains(QStringLiteral("=SOMMA(A1:A10)")));
    }

private:
    QString mSessione;
    int mnQuesiti = 0;
    QMap<int, QStringList> mPagine;

    // Each layout is built and converted once.
    QStringList Pagine(int nFormato) {
        if (!mPagine.contains(nFormato)) {
            mPagine.insert(nFormato, Stampa(mSessione, nFormato,
                                            nFormato == CStampario::kFormatoRighe
                                                ? QStringLiteral("righe")
                                                : QStringLiteral("colonne")));
        }
        return mPagine.value(nFormato);
    }
};

QUIVARO_TEST_MAIN(TestLibreOffice)
#include "test_libreoffice.moc"
