// Our documents as another word processor sees them: converted to PDF by
// LibreOffice, their text read back with pdftotext.
#include "AiutiStampa.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The PDF text of a document, in reading order; empty when a tool fails.
QString TestoPdf(const QString& sDocx) {
    const QString sUscita = CartellaRadiceTest() + QStringLiteral("/pdf");
    QDir().mkpath(sUscita);
    QProcess soffice;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), CartellaRadiceTest());
    soffice.setProcessEnvironment(env);
    soffice.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                  {QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(CartellaRadiceTest() + QStringLiteral("/lo")).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("pdf"), QStringLiteral("--outdir"), sUscita, sDocx});
    if (!soffice.waitForFinished(300000) || soffice.exitCode() != 0) {
        qWarning().noquote() << soffice.readAllStandardError();
        return {};
    }
    const QString sPdf =
        sUscita + QLatin1Char('/') + QFileInfo(sDocx).completeBaseName() + QStringLiteral(".pdf");
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), sPdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QString Documento(int nFormato, const QString& sNome) {
    CStampario s;
    s.CaricaQuesitiDaSessione(PreparaSessione(sNome, QuesitiGenerati(12)), false);
    s.Formato = nFormato;
    s.MostraArgomenti = true;
    s.MostraCodici = true;
    const QString sUscita =
        CartellaRadiceTest() + QLatin1Char('/') + sNome + QStringLiteral(".docx");
    s.SetPercorsoUscita(sUscita);
    s.Build();
    return sUscita;
}

} // namespace

class TestLibreOffice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("LibreOffice or pdftotext is not installed");
        }
    }

    void suPiuRigheInPdf() {
        const QString sTesto =
            TestoPdf(Documento(CStampario::kFormatoRighe, QStringLiteral("righe")));
        QVERIFY(!sTesto.isEmpty());
        QVERIFY2(sTesto.contains(QRegularExpression(QStringLiteral(
                     "1\\. Testo della domanda 1\\?\\s+\\(Argomento 1, n\\.101\\)"))),
                 qPrintable(sTesto.left(400)));
        QVERIFY(sTesto.contains(QStringLiteral("A) GIUSTA 1.1")) ||
                sTesto.contains(QStringLiteral("A) errata 1.1")));
        QVERIFY(sTesto.contains(QStringLiteral("D) errata 12.4")));
        // The grid starts on a page of its own: after the last answer, a form feed.
        const qsizetype nUltima = sTesto.indexOf(QStringLiteral("D) errata 12.4"));
        QVERIFY(sTesto.indexOf(QChar(12), nUltima) > nUltima);
        const QString sGriglia = sTesto.mid(sTesto.indexOf(QChar(12), nUltima));
        // Question 1 is answered D, 2 C, 3 B.
        QVERIFY2(
            sGriglia.contains(QRegularExpression(QStringLiteral("1\\s+D\\s+2\\s+C\\s+3\\s+B"))),
            qPrintable(sGriglia));
    }

    void suPiuColonneInPdf() {
        const QString sTesto =
            TestoPdf(Documento(CStampario::kFormatoColonne, QStringLiteral("colonne")));
        QVERIFY(!sTesto.isEmpty());
        for (const char* pAtteso : {"N.", "Domanda", "GIUSTA 7.2", "errata 12.4", "n.112"}) {
            QVERIFY2(sTesto.contains(QLatin1String(pAtteso)), pAtteso);
        }
    }
};

QUIVARO_TEST_MAIN(TestLibreOffice)
#include "test_libreoffice.moc"
