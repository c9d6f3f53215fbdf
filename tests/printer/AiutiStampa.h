#pragma once
// Shared steps of the printing tests: a program folder holding a bank, a
// session over it, a document built in batch and read back with python-docx.
#include "AmbienteTest.h"
#include "BancaStampa.h"
#include "CStampario.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

inline QString ScriptLettura() {
    return QDir::cleanPath(QStringLiteral(QUIVARO_FIXTURES "/../printer/leggi_docx.py"));
}

// The document as leggi_docx.py describes it; an empty object on failure.
inline QJsonObject LeggiDocx(const QString& sPercorso) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {ScriptLettura(), sPercorso});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning().noquote() << "leggi_docx.py:" << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// A fresh program folder with the bank "banca.dat" and a session over the
// codes from 1 to nQuanti; returns the session path.
inline QString PreparaSessione(const QString& sNome, const std::vector<QuesitoChiaro>& quesiti,
                               int nRisposte = 4, int nArgomenti = 3) {
    const QString sCartella = NuovaCartellaProgramma(sNome);
    ScriviBanca((sCartella + QStringLiteral("/banca.dat")).toStdString(),
                ArgomentiGenerati(nArgomenti), quesiti, nRisposte);
    const QString sSessione =
        CartellaRadiceTest() + QStringLiteral("/") + sNome + QStringLiteral(".tmp");
    ScriviSessione(sSessione.toStdString(), "banca.dat", 1, static_cast<int>(quesiti.size()));
    return sSessione;
}

struct OpzioniStampa {
    int nFormato = CStampario::kFormatoRighe;
    bool bArgomenti = true;
    bool bCodici = true;
    bool bMischia = false;
};

// Builds the document of a session into the test root and reads it back.
inline QJsonObject StampaELeggi(const QString& sSessione, const OpzioniStampa& o,
                                const QString& sNome) {
    CStampario oStampario;
    oStampario.CaricaQuesitiDaSessione(sSessione, o.bMischia);
    oStampario.Formato = o.nFormato;
    oStampario.MostraArgomenti = o.bArgomenti;
    oStampario.MostraCodici = o.bCodici;
    const QString sUscita =
        CartellaRadiceTest() + QStringLiteral("/") + sNome + QStringLiteral(".docx");
    oStampario.SetPercorsoUscita(sUscita);
    oStampario.Build();
    return LeggiDocx(sUscita);
}

inline QStringList TestiRiga(const QJsonArray& riga) {
    QStringList testi;
    for (const auto& cella : riga) {
        testi.append(cella.toObject().value(QStringLiteral("testo")).toString());
    }
    return testi;
}

// Sessions the wizard must refuse rather than print something else, each
// with a piece of the reason it gives. They name the bank "banca.dat" of
// PreparaSessione and questions 1 to 3 of it.
struct SessioneOstile {
    const char* sNome;
    QByteArray contenuto;
    QString sFrammento;
};

inline QList<SessioneOstile> SessioniOstili() {
    const auto sessione = [](const QByteArray& sCodici,
                             const QByteArray& sIntestazione = "quivaronet ATA3 SaveFile") {
        return sIntestazione + "\r\nx|0|banca.dat|0\r\n0\r\n" + sCodici + "\r\n000\r\n111\r\n";
    };
    const QString kTroncata = QStringLiteral("troncata");
    const QString kPrimaRiga = QStringLiteral("la prima riga non è");
    const QString kNumero = QStringLiteral("non è un numero di quesito");
    return {
        {"riga dei codici troncata", sessione("1;3;2"), kTroncata},
        {"riga dei codici vuota", sessione(""), kTroncata},
        {"intestazione con uno spazio in più", sessione("1;", "quivaronet ATA3 SaveFile "),
         kPrimaRiga},
        {"intestazione in minuscolo", sessione("1;", "quivaronet ata3 savefile"), kPrimaRiga},
        {"sessione del vecchio formato", sessione("1;", "__qv_dummyATA3 SaveFile"), kPrimaRiga},
        {"file vuoto", QByteArray(), kPrimaRiga},
        {"decimale", sessione("1;8.0;"), "\"8.0\""},
        {"esponente", sessione("1e1;"), "\"1e1\""},
        {"esadecimale", sessione("&H9;"), "\"&H9\""},
        {"oltre 32 bit", sessione("2;99999999999;"), "\"99999999999\""},
        {"zero", sessione("0;1;"), kNumero},
        {"negativo", sessione("-3;"), kNumero},
        {"con il segno", sessione("+3;"), kNumero},
        {"con spazi", sessione(" 3;"), kNumero},
        {"lettere", sessione("1;x;2;"), "\"x\""},
        {"codice vuoto nel mezzo", sessione("1;;2;"), kNumero},
        {"solo il separatore", sessione(";"), kNumero},
    };
}
