// Our documents as another word processor lays them out: the bundled banks
// and a few hard shapes printed in both layouts, converted to PDF by one
// LibreOffice run and read back page by page and word by word with
// pdftotext.
#include "AiutiStampa.h"
#include "ConversionePdf.h"
#include "cDocumento.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <map>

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

// One word as the PDF sets it: a word cut at the end of a line is two.
struct Parola {
    int nPagina; // from 1
    double x0, y0, x1;
    QString sTesto;
};

QList<Parola> ParolePdf(const QString& sPdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), sPdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(120000) || pdftotext.exitCode() != 0) {
        return {};
    }
    const QString sXml = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression parola(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<Parola> parole;
    int nPagina = 0;
    for (auto it = parola.globalMatch(sXml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(4).isNull() && m.captured(1).isNull()) {
            ++nPagina;
            continue;
        }
        QString sTesto = m.captured(4);
        sTesto.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        parole.append(Parola{nPagina, m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), sTesto});
    }
    return parole;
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

// Every document of the folder converted by one LibreOffice: each start
// costs seconds. False, with a warning, when it fails.
bool ConvertiTutti(const QString& sCartella) {
    QTemporaryDir profilo(CartellaRadiceTest() + QStringLiteral("/lo-XXXXXX"));
    QStringList argomenti{QStringLiteral("-env:UserInstallation=") +
                              QUrl::fromLocalFile(profilo.path()).toString(),
                          QStringLiteral("--headless"),
                          QStringLiteral("--norestore"),
                          QStringLiteral("--convert-to"),
                          QStringLiteral("pdf"),
                          QStringLiteral("--outdir"),
                          sCartella};
    for (const QString& sNome : QDir(sCartella).entryList({QStringLiteral("*.docx")})) {
        argomenti.append(sCartella + QLatin1Char('/') + sNome);
    }
    QProcess lo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), profilo.path());
    lo.setProcessEnvironment(env);
    lo.setProcessChannelMode(QProcess::MergedChannels);
    lo.start(ProgrammaLibreOffice(), argomenti);
    if (!lo.waitForFinished(10 * 60 * 1000) || lo.exitCode() != 0) {
        qWarning().noquote() << "LibreOffice:" << lo.readAll();
        return false;
    }
    return true;
}

// Formulas no column may cut: each answer column holds some of them.
const std::vector<std::string> kFormule{"=SOMMA(A1:A10)", "=MEDIA(B2:B20)", "=CONTA(A1:A99)",
                                        "=SE(A1>10;1;0)", "=MAX(C1:C100)"};
const std::string kFormulaLunga = "=CONTA.VALORI(A1:A9)"; // twenty characters

// The shapes that once squeezed every column: five answers, formulas in
// every answer column, a 300-character address in a question, a 300-digit
// answer, and numbers up to 15.
std::vector<QuesitoChiaro> BancaForme() {
    std::string sIndirizzo = "https://www.istruzione.it/portale/documenti/bando?id=";
    while (sIndirizzo.size() < 300) {
        sIndirizzo += "0123456789abcdef"[(sIndirizzo.size() * 7) % 16];
    }
    std::string sCifre;
    for (int i = 0; i < 300; ++i) {
        sCifre += static_cast<char>('0' + (i * 7 + 3) % 10);
    }
    std::vector<QuesitoChiaro> quesiti;
    for (int i = 1; i <= 15; ++i) {
        QuesitoChiaro q;
        q.sTesto = "Quale formula conviene usare nel caso " + std::to_string(i) + "?";
        for (int k = 0; k < 5; ++k) {
            q.risposte.push_back(kFormule[static_cast<std::size_t>(i + k) % kFormule.size()]);
        }
        q.nGazzetta = i;
        q.nCorretta = i % 5 + 1;
        quesiti.push_back(std::move(q));
    }
    quesiti[1].sTesto = "Il bando si legge all'indirizzo " + sIndirizzo + " del portale: dove?";
    quesiti[2].risposte[0] = sCifre;
    quesiti[2].risposte[4] = kFormulaLunga;
    return quesiti;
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
        mCartella = CartellaRadiceTest() + QStringLiteral("/documenti");
        QDir(mCartella).removeRecursively();
        QVERIFY(QDir().mkpath(mCartella));

        // The whole administrative bank, and the first questions of the
        // bundled banks where the last question once filled its page.
        const QString sBanche =
            NuovaCartellaProgramma(QStringLiteral("banche"),
                                   {QStringLiteral("ata3_aa.dat"), QStringLiteral("ata3_at.dat")});
        cDocumento banca;
        banca.LoadFromText((sBanche + QStringLiteral("/ata3_aa.dat")).toStdString());
        mnQuesiti = banca.Quesiti()->Count();
        QVERIFY(mnQuesiti > 100);
        const auto Banca = [&](const QString& sNome, const char* pBanca, int nQuanti,
                               int nFormato) {
            const QString sSessione = CartellaRadiceTest() + QLatin1Char('/') + sNome + ".tmp";
            ScriviSessione(sSessione.toStdString(), pBanca, 1, nQuanti);
            Stampa(sSessione, nFormato, sNome);
        };
        Banca(QStringLiteral("righe"), "ata3_aa.dat", mnQuesiti, CStampario::kFormatoRighe);
        Banca(QStringLiteral("colonne"), "ata3_aa.dat", mnQuesiti, CStampario::kFormatoColonne);
        Banca(QStringLiteral("tecnici12_colonne"), "ata3_at.dat", 12, CStampario::kFormatoColonne);
        Banca(QStringLiteral("amministrativi44_colonne"), "ata3_aa.dat", 44,
              CStampario::kFormatoColonne);
        Banca(QStringLiteral("amministrativi71_righe"), "ata3_aa.dat", 71,
              CStampario::kFormatoRighe);

        // Forty grid lines fill the grid's page.
        const QString sGriglia =
            PreparaSessione(QStringLiteral("quattrocento"), QuesitiGenerati(400));
        Stampa(sGriglia, CStampario::kFormatoColonne, QStringLiteral("griglia400_colonne"));
        ScriviSessione(sGriglia.toStdString(), "banca.dat", 1, 391);
        Stampa(sGriglia, CStampario::kFormatoRighe, QStringLiteral("griglia391_righe"));

        // 450 questions: the grid runs onto a second page.
        const QString sGriglia450 =
            PreparaSessione(QStringLiteral("quattrocentocinquanta"), QuesitiGenerati(450));
        Stampa(sGriglia450, CStampario::kFormatoRighe, QStringLiteral("griglia450_righe"));
        Stampa(sGriglia450, CStampario::kFormatoColonne, QStringLiteral("griglia450_colonne"));

        Stampa(PreparaSessione(QStringLiteral("forme"), BancaForme(), 5),
               CStampario::kFormatoColonne, QStringLiteral("forme"));

        QVERIFY(ConvertiTutti(mCartella));
    }

    // Both layouts: the title, every page numbered "Pagina N di M", every
    // entity printed as its character.
    void pagineNumerateSenzaEntita_data() {
        QTest::addColumn<QString>("sNome");
        QTest::newRow("righe") << "righe";
        QTest::newRow("colonne") << "colonne";
    }
    void pagineNumerateSenzaEntita() {
        QFETCH(QString, sNome);
        const QStringList pagine = Pagine(sNome);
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
        const QStringList pagine = Pagine(QStringLiteral("righe"));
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
        const QStringList pagine = Pagine(QStringLiteral("colonne"));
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

    // No page holds only its footer: the grid starts on the page after the
    // last question, also when that question fills its page, and nothing
    // follows a grid that fills its own.
    void nessunaPaginaVuota_data() {
        QTest::addColumn<QString>("sNome");
        for (const char* pNome :
             {"righe", "colonne", "tecnici12_colonne", "amministrativi44_colonne",
              "amministrativi71_righe", "griglia400_colonne", "griglia391_righe", "forme"}) {
            QTest::newRow(pNome) << pNome;
        }
    }
    void nessunaPaginaVuota() {
        QFETCH(QString, sNome);
        const QStringList pagine = Pagine(sNome);
        QVERIFY(pagine.size() > 1);
        for (qsizetype p = 0; p < pagine.size(); ++p) {
            QVERIFY2(Righe(pagine[p]).size() > 1,
                     qPrintable(QStringLiteral("pagina %1 vuota").arg(p + 1)));
        }
        QCOMPARE(Righe(pagine.back()).value(0), QStringLiteral("Griglia delle risposte"));
    }

    // Every page the grid takes opens with its heading, whatever the layout
    // of the questions before it.
    void grigliaIntestataSuOgniPagina_data() {
        QTest::addColumn<QString>("sNome");
        QTest::newRow("righe") << "griglia450_righe";
        QTest::newRow("colonne") << "griglia450_colonne";
    }
    void grigliaIntestataSuOgniPagina() {
        QFETCH(QString, sNome);
        const QStringList pagine = Pagine(sNome);
        qsizetype nPrima = -1;
        for (qsizetype p = 0; p < pagine.size() && nPrima < 0; ++p) {
            if (pagine[p].contains(QStringLiteral("Griglia delle risposte"))) {
                nPrima = p;
            }
        }
        QVERIFY(nPrima > 0);
        QVERIFY2(pagine.size() - nPrima >= 2, "the grid of 450 questions takes two pages");
        for (qsizetype p = nPrima; p < pagine.size(); ++p) {
            QVERIFY2(
                Righe(pagine[p]).value(0) == QStringLiteral("Griglia delle risposte"),
                qPrintable(
                    QStringLiteral("pagina %1: %2").arg(p + 1).arg(Righe(pagine[p]).value(0))));
        }
        // Every pair printed once, the last on the last page.
        QVERIFY(Righe(pagine.back()).join(QLatin1Char(' ')).contains(QStringLiteral("450")));
    }

    // The hard shapes: the columns whose longest word cannot fit give way,
    // and no number, heading or formula is cut. pdftotext sets a word cut at
    // a line's end as two words.
    void formeSenzaParoleTagliate() {
        const QList<Parola> parole = ParolePdf(mCartella + QStringLiteral("/forme.pdf"));
        QVERIFY(!parole.isEmpty());
        std::map<QString, int> conteggio, formule;
        for (const Parola& p : parole) {
            ++conteggio[p.sTesto];
        }
        for (const QuesitoChiaro& q : BancaForme()) {
            for (const std::string& sRisposta : q.risposte) {
                if (sRisposta.starts_with('=')) {
                    ++formule[QString::fromStdString(sRisposta)];
                }
            }
        }
        QCOMPARE(formule.size(), kFormule.size() + 1);
        for (const auto& [sFormula, nVolte] : formule) {
            QVERIFY2(conteggio[sFormula] == nVolte, qPrintable(sFormula));
        }

        // Per page of the table: the heading row whole on one line, and the
        // number column, which starts left of the end of "N.", holding the
        // numbers whole.
        QStringList numeri;
        int nPagineTabella = 0;
        for (int nPagina = 1; nPagina <= parole.back().nPagina; ++nPagina) {
            const auto domanda = std::find_if(parole.begin(), parole.end(), [&](const Parola& p) {
                return p.nPagina == nPagina && p.sTesto == QStringLiteral("Domanda");
            });
            if (domanda == parole.end()) {
                continue;
            }
            ++nPagineTabella;
            QStringList intestazione;
            for (const Parola& p : parole) {
                if (p.nPagina == nPagina && std::abs(p.y0 - domanda->y0) < 2) {
                    intestazione.append(p.sTesto);
                }
            }
            QCOMPARE(intestazione, (QStringList{"N.", "Domanda", "A", "B", "C", "D", "E"}));
            const auto n = std::find_if(parole.begin(), parole.end(), [&](const Parola& p) {
                return p.nPagina == nPagina && p.sTesto == QStringLiteral("N.");
            });
            for (const Parola& p : parole) {
                if (p.nPagina == nPagina && p.x0 < n->x1 && p.y0 > domanda->y0 + 2) {
                    numeri.append(p.sTesto);
                }
            }
        }
        QVERIFY(nPagineTabella > 0);
        QStringList attesi;
        for (int i = 1; i <= 15; ++i) {
            attesi.append(QString::number(i));
        }
        QCOMPARE(numeri, attesi);
    }

private:
    QString mCartella;
    int mnQuesiti = 0;

    void Stampa(const QString& sSessione, int nFormato, const QString& sNome) {
        CStampario s;
        s.CaricaQuesitiDaSessione(sSessione, false);
        s.Formato = nFormato;
        s.MostraArgomenti = true;
        s.MostraCodici = true;
        s.SetPercorsoUscita(mCartella + QLatin1Char('/') + sNome + QStringLiteral(".docx"));
        s.Build();
    }

    QStringList Pagine(const QString& sNome) const {
        return PaginePdf(mCartella + QLatin1Char('/') + sNome + QStringLiteral(".pdf"));
    }
};

QUIVARO_TEST_MAIN(TestLibreOffice)
#include "test_libreoffice.moc"
