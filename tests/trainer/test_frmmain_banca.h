#pragma once
// Small scrambled banks written by the tests, a test put straight into the
// shared state, and a helper that answers the answer-outcome messages.
#include "AmbienteTest.h"
#include "ControlliAccessibili.h"
#include "ModEncoding.h"
#include "ModGlobal.h"
#include "ModRandom.h"
#include "ProgramFolder.h"
#include "RecordDiProva.h"
#include "Testo.h"
#include "cRecordSpec.h"
#include "frmMain.h"
#include "frmMessage.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <functional>

#include <filesystem>
#include <vector>

struct QuesitoProva {
    int nID;
    int nArgomento;
    int nDifficolta;
    int nCorretta;
    QString sTesto;
    QStringList risposte;
};

inline QByteArray Cp(const QString& s) {
    return QByteArray::fromStdString(ACp1252(s));
}

inline QByteArray Codificato(const QString& s) {
    return QByteArray::fromStdString(CodificaTesto(ACp1252(s)));
}

// A bank in the writer's line order, texts scrambled.
inline QByteArray BancaProva(const QStringList& argomenti, int nRisposte,
                             const std::vector<QuesitoProva>& quesiti) {
    QByteArray b;
    for (const QString& s : argomenti) {
        b += "AM:" + Cp(s) + "\r\n";
    }
    if (nRisposte != 4) {
        b += "NR:" + QByteArray::number(nRisposte) + "\r\n";
    }
    for (const QuesitoProva& q : quesiti) {
        b += QStringLiteral("QI:%1,%2,%3,%4\r\n")
                 .arg(q.nID)
                 .arg(q.nArgomento)
                 .arg(q.nDifficolta)
                 .arg(q.nCorretta)
                 .toLatin1();
        b += "QD:" + Codificato(q.sTesto) + "\r\n";
        for (int r = 0; r < q.risposte.size(); ++r) {
            b += "R" + QByteArray::number(r + 1) + ":" + Codificato(q.risposte.at(r)) + "\r\n";
        }
    }
    return b;
}

inline void ScriviFile(const QString& sPercorso, const QByteArray& dati) {
    QFile f(sPercorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

inline QByteArray LeggiFile(const QString& sPercorso) {
    QFile f(sPercorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString NelProgramma(const QString& sNome) {
    return QString::fromStdString((ProgramFolder() / sNome.toStdString()).string());
}

// The shared state of a new test on the whole bank sBanca of the program
// folder, in bank order, without time limit. With a seed the answers are
// shuffled.
inline void PreparaTest(const QString& sBanca, std::optional<std::uint64_t> seme = std::nullopt) {
    using namespace ModGlobal;
    sFileBanca = sBanca;
    sFileConcorso = sBanca;
    sTitoloConcorso = QStringLiteral("Seconda posizione economica ATA - Prova");
    nArgomento = 0;
    nOrdine = 7; // beyond the list of orders: bank order
    nNumeroQuesiti = 0;
    nNumeroIniziale = 1;
    bNonMischiare = !seme;
    bRegistraErrate = true;
    bMinuscole = false;
    nOre = 0;
    nMinuti = 0;
    nRipresa = -1;
    nRipresaEsatte = 0;

    oDocumento = std::make_shared<cDocumento>();
    oDocumento->LoadFromText(NelProgramma(sBanca).toStdString());
    const std::string sStatistiche = NelProgramma(sBanca + ".rec").toStdString();
    if (!std::filesystem::exists(sStatistiche)) {
        oDocumento->InitializeRecordBase(sStatistiche);
    }
    oRecordBase = std::make_shared<cRecordBase>();
    oRecordBase->OpenExisting(sStatistiche);
    if (seme) {
        ImpostaSemeFisso(seme);
        oDocumento->Quesiti()->ShuffleAnswers();
        ImpostaSemeFisso(std::nullopt);
    }
    oQuesitiTest = oDocumento->Quesiti();
}

inline frmMain* FinestraQuiz() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<frmMain*>(w); f && !f->Scaricato()) {
            return f;
        }
    }
    return nullptr;
}

template <typename T> T* Controllo(QWidget* w, const QString& sNome) {
    T* c = w->findChild<T*>(sNome);
    if (!c) {
        qFatal("missing control %s", qPrintable(sNome));
    }
    return c;
}

inline QString TestoDi(QWidget* w, const QString& sNome) {
    return Controllo<QLabel>(w, sNome)->text();
}

inline QColor Sfondo(QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// Closes every window left open (the set-up screen a finished test brings
// back, among others) and lets deleted windows go.
inline void ChiudiFinestre() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            w->close();
        }
    }
    QTest::qWait(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct EsitoVisto {
    QString sRiga1;
    QString sRiga2;
    QColor banda;
    QString sTitolo;
    QString sLettore; // what a screen reader reads as the message's name
};

// Answers each answer-outcome message as it opens, with the given key.
class ChiudiEsiti : public QObject {
public:
    explicit ChiudiEsiti(Qt::Key eTasto = Qt::Key_Return) : tasto(eTasto) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* m = qobject_cast<frmMessage*>(QApplication::activeModalWidget());
            if (!m || !m->isVisible()) {
                return;
            }
            if (alMessaggio) {
                alMessaggio(m);
            }
            visti.append({TestoDi(m, QStringLiteral("lbRiga1")),
                          TestoDi(m, QStringLiteral("lbRiga2")),
                          Sfondo(Controllo<QFrame>(m, QStringLiteral("picBand"))), m->windowTitle(),
                          TestoAccessibile(m)});
            QTest::keyClick(m, tasto);
        });
        m_timer.start(2);
    }

    Qt::Key tasto;
    QList<EsitoVisto> visti;
    // Called with each message while it is open, before it is answered.
    std::function<void(frmMessage*)> alMessaggio;

private:
    QTimer m_timer;
};
