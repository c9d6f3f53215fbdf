// The candidate's memory parameters kept beside the statistics: when they are
// refitted from the log and when the stored ones are used as they are.
#include "AmbienteTest.h"
#include "BancaDiProva.h"
#include "CartellaDati.h"
#include "FileParametriFsrs.h"
#include "MemoriaCandidato.h"
#include "cDocumento.h"

#include <QFile>

namespace {

const QString kBanca = QStringLiteral("prova.dat");
// The log holds this many answers, and the outcome file's count is set against it. For example, a
// stored count of 450 - 399 = 51 leaves 399 answers newer than the last fit, and a stored count of
// 451 is larger than the log itself.
constexpr int kRisposteLog = 450;

// A file that can't be opened reads as "(manca)", so a missing parameter file never equals the
// bytes that were written.
QByteArray Contenuto(const std::filesystem::path& p) {
    QFile f(QString::fromStdString(p.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
}

void Scrivi(const std::filesystem::path& p, const QByteArray& b) {
    QFile f(QString::fromStdString(p.string()));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(b);
    }
}

// kRisposteLog answers to the usable questions, a few each day.
QByteArray Log() {
    // Thirteen codes are used in turn and ten answers fall on each day, so the 450 answers cover
    // 45 days. Every third answer is wrong. For example, i = 25 gives 03/01/2024 09:25:00, code
    // codici[12] = 15 and outcome 1, since 25 % 3 is not 0. Each line ends in CRLF.
    const int codici[] = {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15};
    QByteArray b;
    for (int i = 0; i < kRisposteLog; ++i) {
        const QDate d = QDate(2024, 1, 1).addDays(i / 10);
        b += QStringLiteral("DOM:%1 09:%2:00|%3|%4\r\n")
                 .arg(d.toString(QStringLiteral("dd/MM/yyyy")))
                 .arg(i % 60, 2, 10, QLatin1Char('0'))
                 .arg(codici[i % 13])
                 .arg(i % 3 == 0 ? 0 : 1)
                 .toLatin1();
    }
    return b;
}

} // namespace

class TestMemoriaCandidato : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the parameter file's bytes, the outcome file's bytes and whether a refit is
    // expected. An empty array means that file is not written at all.
    void riadattamento_data() {
        QTest::addColumn<QByteArray>("parametri"); // empty: no file
        QTest::addColumn<QByteArray>("esito");     // empty: no file
        QTest::addColumn<bool>("bRiadattati");
        ParametriFsrs propri = kParametriFsrsPredefiniti;
        // The first value is set apart from the defaults, so the kept branch can tell the stored
        // parameters from a fresh fit.
        propri[0] = 0.5;
        const QByteArray validi = QByteArray::fromStdString(TestoParametriFsrs(propri));
        const auto Esito = [](int nRisposte) {
            return QStringLiteral("risposte=%1\nadattati=1\nprevisioni=300\n"
                                  "logloss_predefiniti=0.5\nlogloss_adattati=0.4\n")
                .arg(nRisposte)
                .toLatin1();
        };
        QTest::newRow("nessun file") << QByteArray() << QByteArray() << true;
        QTest::newRow("parametri illeggibili")
            << QByteArray("abc\n") << Esito(kRisposteLog) << true;
        // This depends on TestoParametriFsrs writing 0.5 with six decimals. The row is expected to
        // put the first value out of range and so force a refit.
        QTest::newRow("parametri fuori dai limiti")
            << QByteArray(validi).replace("0.500000", "500.000000") << Esito(kRisposteLog) << true;
        QTest::newRow("esito mancante") << validi << QByteArray() << true;
        QTest::newRow("esito illeggibile") << validi << QByteArray("risposte=x\n") << true;
        // The threshold is 400 new answers: 399 keeps the stored fit, 400 refits, and a stored
        // count above the log's length also refits.
        QTest::newRow("399 risposte nuove") << validi << Esito(kRisposteLog - 399) << false;
        QTest::newRow("400 risposte nuove") << validi << Esito(kRisposteLog - 400) << true;
        QTest::newRow("registro accorciato") << validi << Esito(kRisposteLog + 1) << true;
    }
    void riadattamento() {
        QFETCH(QByteArray, parametri);
        QFETCH(QByteArray, esito);
        QFETCH(bool, bRiadattati);
        // Each row gets a fresh program folder, so no file is left over from the row before.
        NuovaCartellaProgramma(QStringLiteral("memoria"));
        ScriviFileDiProva(NelProgrammaDiProva(kBanca),
                          TestoBanca(kArgomentiDiProva, kDomandeDiProva));
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("prova.log")), Log());
        const std::string sBanca = kBanca.toStdString();
        if (!parametri.isEmpty()) {
            Scrivi(PercorsoParametriMemoria(sBanca), parametri);
        }
        if (!esito.isEmpty()) {
            Scrivi(PercorsoAdattamentoMemoria(sBanca), esito);
        }
        cDocumento banca;
        banca.LoadFromText(PercorsoBanca(sBanca));

        ParametriCandidato info;
        // MemoriaAggiornata either reuses the stored fit or refits from the log, and it reports
        // what it used in info.
        const auto memoria = MemoriaAggiornata(banca, sBanca, info);
        QVERIFY(memoria);
        // When the fit is kept, the parameter file is left byte for byte as written, and the count
        // stays the stored 51, not the log's 450.
        if (!bRiadattati) {
            QCOMPARE(Contenuto(PercorsoParametriMemoria(sBanca)), parametri);
            QCOMPARE(info.parametri[0], 0.5);
            QCOMPARE(memoria->Parametri()[0], 0.5);
            QVERIFY(info.bAdattati);
            QCOMPARE(info.nRisposte, std::int64_t{kRisposteLog - 399});
            return;
        }
        // Refitted: both files written again, the count the log's.
        QCOMPARE(info.nRisposte, std::int64_t{kRisposteLog});
        std::string sErrore;
        // The rewritten parameter file must parse and hold exactly the values reported in info and
        // used by the memory.
        const auto letti = LeggiFileParametriFsrs(PercorsoParametriMemoria(sBanca), sErrore);
        QVERIFY2(letti, sErrore.c_str());
        QCOMPARE(*letti, info.parametri);
        QCOMPARE(memoria->Parametri(), info.parametri);
        // The outcome file is rewritten too, with the log's count and the new fit's figures.
        const auto registrati = ParametriRegistrati(sBanca);
        QVERIFY(registrati);
        QCOMPARE(registrati->nRisposte, std::int64_t{kRisposteLog});
        QCOMPARE(registrati->bAdattati, info.bAdattati);
        QCOMPARE(registrati->dLogLossAdattati, info.dLogLossAdattati);
    }
};

QUIVARO_TEST_MAIN(TestMemoriaCandidato)
#include "test_memoria_candidato.moc"
