// "Prova d'esame" by keys alone, from the set-up screen to the result, with
// what the hand-in records; its resume after a crash; and "Termina il test"
// with the list of mistakes in training.
#include "AmbienteTest.h"
#include "ArchivioProve.h"
#include "BancaDiProva.h"
#include "CartellaDati.h"
#include "ElencoRisposte.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "ModGlobal.h"
#include "PiattaformaScriptata.h"
#include "SceltaProva.h"
#include "TestInterrotto.h"
#include "frmMain.h"
#include "frmRiepilogo.h"
#include "frmRisultato.h"
#include "frmStart.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>

using namespace ModGlobal;

namespace {

const QString kBanca = QStringLiteral("esame.dat");

// Ten questions on two topics, none annulled.
const std::vector<DomandaDiProva> kDieci = {
    {1, 1, 1}, {2, 1, 2}, {3, 1, 1}, {4, 1, 2}, {5, 1, 3},
    {6, 2, 1}, {7, 2, 2}, {8, 2, 1}, {9, 2, 2}, {10, 2, 3},
};

// A missing control ends the whole run through qFatal, instead of letting a test dereference a
// null pointer.
template <typename T> T* Controllo(QWidget* w, const QString& sNome) {
    T* c = w->findChild<T*>(sNome);
    if (!c) {
        qFatal("missing control %s", qPrintable(sNome));
    }
    return c;
}

QString TestoDi(QWidget* w, const QString& sNome) {
    return Controllo<QLabel>(w, sNome)->text();
}

// Returns the first visible top-level window of type T, or nullptr.
template <typename T> T* Finestra() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) {
            return f;
        }
    }
    return nullptr;
}

// The quiz window is found by not being unloaded rather than by being visible, because a closed
// one can still exist until it is deleted.
frmMain* Quiz() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<frmMain*>(w); f && !f->Scaricato()) {
            return f;
        }
    }
    return nullptr;
}

// A key to the control that has the keyboard in w's window (w itself when none).
void Tasto(QWidget* w, Qt::Key eTasto, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // If the focus is in another window, such as a summary that has just closed, the key goes to w
    // so that the quiz still receives it.
    QWidget* d = QApplication::focusWidget();
    if (!d || d->window() != w->window()) {
        d = w;
    }
    QTest::keyClick(d, eTasto, m);
}

// The lines of esame.log, split on CRLF with empty lines dropped.
QStringList RigheLog() {
    return QString::fromLatin1(LeggiFileDiProva(NelProgrammaDiProva(QStringLiteral("esame.log"))))
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// An empty string stands for a cell with no item.
QString Cella(QTableWidget* t, int r, int c) {
    return t->item(r, c) ? t->item(r, c)->text() : QString();
}

// The letter that answers question n of the running test right or wrong.
Qt::Key Lettera(int n, bool bEsatta) {
    // The wrong choice is the next option, wrapping round: a correct 4 gives 1 and a correct 2
    // gives 3. The option number maps to a letter, so 3 becomes Key_C.
    const int nCorretta = oQuesitiTest->Item(n)->RispostaCorretta;
    const int nScelta = bEsatta ? nCorretta : (nCorretta % 4) + 1;
    return static_cast<Qt::Key>(Qt::Key_A + nScelta - 1);
}

// Opens the set-up screen and starts a test by its keys: "Prova d'esame",
// the rule typed into its fields, an optional limit in minutes.
frmMain* AvviaProva(const QString& sErrata, const QString& sMinuti = QString()) {
    // Key_Down moves the mode combo to the entry after the default one. The rule and minutes are
    // typed over the fields' selected text.
    MostraFrmStart();
    frmStart* s = Finestra<frmStart>();
    if (!s) {
        return nullptr;
    }
    s->activateWindow();
    QComboBox* cbModalita = s->findChild<QComboBox*>(QStringLiteral("cbModalita"));
    cbModalita->setFocus();
    QTest::keyClick(cbModalita, Qt::Key_Down);
    auto* txtErrata = s->findChild<QLineEdit*>(QStringLiteral("txtErrata"));
    txtErrata->setFocus();
    txtErrata->selectAll();
    QTest::keyClicks(txtErrata, sErrata);
    if (!sMinuti.isEmpty()) {
        s->ckAbilitaTempo->setFocus();
        // Space ticks the time-limit box, and this enables the minutes field.
        QTest::keyClick(s->ckAbilitaTempo, Qt::Key_Space);
        s->txtMin->setFocus();
        s->txtMin->selectAll();
        QTest::keyClicks(s->txtMin, sMinuti);
    }
    s->cmdInizia->setFocus();
    QTest::keyClick(s->cmdInizia, Qt::Key_Return);
    // The short wait lets the queued events open the quiz. Quiz() returns nullptr if no quiz
    // opened.
    QTest::qWait(1);
    return Quiz();
}

// Answers the summary window as it opens: notes its buttons, then presses
// the key given (Escape) or goes to the question given.
class RispondiRiepilogo : public QObject {
public:
    // The summary runs modally, so the F5 key press does not return until the summary closes. This
    // timer, polling every 2 ms, fires inside that modal loop. It records "text|accessible name"
    // for each question button, then presses Escape or the chosen button.
    RispondiRiepilogo() {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* r = qobject_cast<frmRiepilogo*>(QApplication::activeModalWidget());
            if (!r || !r->isVisible()) {
                return;
            }
            visti.clear();
            for (QPushButton* b : r->cmdQuesiti) {
                visti << b->text() + QLatin1Char('|') + b->accessibleName();
            }
            if (nVai > 0) {
                QPushButton* b = r->cmdQuesiti.at(static_cast<std::size_t>(nVai - 1));
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Space);
            } else {
                QTest::keyClick(r, Qt::Key_Escape);
            }
        });
        m_timer.start(2);
    }
    // A value of 0 presses Escape. A value of n > 0 presses question n's button, counting from 1.
    int nVai = 0;
    QStringList visti;

private:
    QTimer m_timer;
};

} // namespace

class TestProvaEsame : public QObject {
    Q_OBJECT

    std::unique_ptr<PiattaformaScriptata> piattaforma;

private slots:
    // Windows are closed and opened between steps, and this keeps the application running when
    // none is left.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Each test starts from a fresh folder holding the ten-question bank, with the globals reset,
    // a scripted platform and no interrupted test left behind.
    void init() {
        NuovaCartellaProgramma(QStringLiteral("esame"));
        ScriviFileDiProva(NelProgrammaDiProva(kBanca),
                          TestoBanca({"Diritto", "Contabilità"}, kDieci));
        AzzeraImpostazioniTest();
        sFileConcorso = kBanca;
        sFileBanca = kBanca;
        sTitoloConcorso = QStringLiteral("Prova");
        nOre = nMinuti = 0;
        piattaforma = std::make_unique<PiattaformaScriptata>();
        RimuoviTestInterrotto();
    }

    void cleanup() {
        ChiudiTutto();
        piattaforma.reset();
    }

    void provaPerTastiDallaSchermataAlRisultato() {
        QPointer<frmMain> f = AvviaProva(QStringLiteral("-0,25"));
        QVERIFY(f);
        QVERIFY(f->InProva());
        QCOMPARE(f->QuesitoCorrente(), 1);
        QCOMPARE(RigheLog().size(), 1); // the settings line, at the start
        // This snapshot lets the test check that the statistics stay untouched until the hand-in.
        const QByteArray statisticheAllInizio =
            LeggiFileDiProva(NelProgrammaDiProva(kBanca + ".rec"));

        // Question 1 answered wrong, then changed to the right answer.
        Tasto(f, Lettera(1, false));
        // RispostaData is the option number counted from 1, so key minus Key_A plus 1.
        QCOMPARE(oQuesitiTest->Item(1)->RispostaData, Lettera(1, false) - Qt::Key_A + 1);
        QCOMPARE(f->QuesitoCorrente(), 1); // no move
        // Changing the answer to question 1 still counts as one answer given.
        Tasto(f, Lettera(1, true));
        QCOMPARE(TestoDi(f, QStringLiteral("lbContaRisposte")),
                 QStringLiteral("Risposte date: 1 su 10"));
        // The answer chosen is a checked choice to a screen reader.
        const int nScelta = oQuesitiTest->Item(1)->RispostaCorretta - 1;
        // The answer boxes are numbered from 0, and the correct option from 1.
        auto* pScelto = Controllo<QWidget>(f, QStringLiteral("picBoxRisposta%1").arg(nScelta));
        QVERIFY(QAccessible::queryAccessibleInterface(pScelto)->state().checked);
        QCOMPARE(QAccessible::queryAccessibleInterface(pScelto)->role(), QAccessible::RadioButton);

        // Question 2 answered, then cleared with Delete.
        Tasto(f, Qt::Key_PageDown);
        QCOMPARE(f->QuesitoCorrente(), 2);
        Tasto(f, Lettera(2, true));
        Tasto(f, Qt::Key_Delete);
        QCOMPARE(oQuesitiTest->Item(2)->RispostaData, 0);

        // Back and forth.
        Tasto(f, Qt::Key_PageUp);
        QCOMPARE(f->QuesitoCorrente(), 1);
        Tasto(f, Qt::Key_PageUp); // nothing before the first
        QCOMPARE(f->QuesitoCorrente(), 1);
        // Ctrl+Right moves forward and Ctrl+Left moves back: 1 to 3, back to 2, then PageDown
        // returns to 3.
        Tasto(f, Qt::Key_Right, Qt::ControlModifier);
        Tasto(f, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(f->QuesitoCorrente(), 3);
        Tasto(f, Qt::Key_Left, Qt::ControlModifier);
        Tasto(f, Qt::Key_PageDown);
        QCOMPARE(f->QuesitoCorrente(), 3);

        // 3 right, 4 wrong, 5 right, 6 wrong, 7 right; 8 to 10 left blank.
        const bool esatte[] = {true, false, true, false, true};
        // Each answer is followed by PageDown, so after question 7 the current question is 8.
        for (int n = 3; n <= 7; ++n) {
            Tasto(f, Lettera(n, esatte[n - 3]));
            Tasto(f, Qt::Key_PageDown);
        }
        QCOMPARE(f->QuesitoCorrente(), 8);
        QCOMPARE(RigheLog().size(), 1); // nothing logged before the hand-in
        // The statistics file is still identical to the snapshot taken at the start.
        QCOMPARE(LeggiFileDiProva(NelProgrammaDiProva(kBanca + ".rec")), statisticheAllInizio);

        // The summary: answered and unanswered told by a mark and a word;
        // Escape goes back, a question's button goes to it.
        {
            RispondiRiepilogo riepilogo;
            // All ten buttons are seen. An answered question shows a check mark and an unanswered
            // one a dash, and the accessible name says the same in words.
            Tasto(f, Qt::Key_F5);
            QCOMPARE(riepilogo.visti.size(), 10);
            QVERIFY2(riepilogo.visti.at(0).startsWith(QStringLiteral("1 \u2713 ")),
                     qPrintable(riepilogo.visti.at(0)));
            QVERIFY(riepilogo.visti.at(0).contains(QStringLiteral("|Quesito 1, risposta ")));
            QCOMPARE(riepilogo.visti.at(1), QStringLiteral("2 \u2013|Quesito 2, senza risposta"));
            QCOMPARE(f->QuesitoCorrente(), 8);
            // Pressing button 9 closes the summary and moves the quiz to question 9.
            riepilogo.nVai = 9;
            Tasto(f, Qt::Key_F5);
            QCOMPARE(f->QuesitoCorrente(), 9);
        }

        // F10 asks, No keeps the exam going, Yes hands it in.
        piattaforma->risposte << eRisposta::No << eRisposta::Si;
        Tasto(f, Qt::Key_F10);
        QVERIFY(Quiz());
        Tasto(f, Qt::Key_F10);
        // Both prompts count the four blank questions: 2, 8, 9 and 10.
        QCOMPARE(piattaforma->Testi().mid(0, 2),
                 QStringList(2, QStringLiteral("Consegnare la prova? Quesiti senza risposta: 4.")));
        QTest::qWait(1);
        QVERIFY(f.isNull() || f->Scaricato());

        frmRisultato* r = Finestra<frmRisultato>();
        QVERIFY(r);
        const QString sRisultato = r->lbRisultato->text();
        // Questions 1, 3, 5 and 7 are right, worth 4 × 1 = 4, and 4 and 6 are wrong, worth 2 ×
        // -0,25 = -0,5, so the score is 3,5. The seconds of elapsed time vary, so only the prefix
        // is checked.
        QVERIFY2(
            sRisultato.startsWith(QStringLiteral("Punteggio: 3,5 su 10\nEsatte: 4 × 1 = 4; "
                                                 "errate: 2 × -0,25 = -0,5; non date: 4 × 0 = 0\n"
                                                 "Tempo impiegato: 00:00:")),
            qPrintable(sRisultato));
        // Both topics, in the order the test met them; their counts add up.
        QCOMPARE(r->lvArgomenti->rowCount(), 2);
        // The order of the topics follows the test's draw, so the names are sorted before they are
        // compared.
        QStringList argomenti{Cella(r->lvArgomenti, 0, 0), Cella(r->lvArgomenti, 1, 0)};
        argomenti.sort();
        QCOMPARE(argomenti,
                 QStringList({QStringLiteral("Contabilità"), QStringLiteral("Diritto")}));
        // Summed over both topics, columns 1 to 3 give 4 right, 2 wrong and 4 blank.
        for (const auto& [nColonna, nSomma] : {std::pair{1, 4}, {2, 2}, {3, 4}}) {
            QCOMPARE(Cella(r->lvArgomenti, 0, nColonna).toInt() +
                         Cella(r->lvArgomenti, 1, nColonna).toInt(),
                     nSomma);
        }
        // Mistakes first: wrong (4, 6) and unanswered (2, 8, 9, 10), then the right ones.
        QTableWidget* lv = r->elenco->lvRisposte;
        QCOMPARE(lv->rowCount(), 10);
        QStringList ordine;
        for (int i = 0; i < 10; ++i) {
            ordine << Cella(lv, i, 0) + ':' + Cella(lv, i, 1);
        }
        QCOMPARE(ordine,
                 QStringList({"2:Non data", "4:Errata", "6:Errata", "8:Non data", "9:Non data",
                              "10:Non data", "1:Esatta", "3:Esatta", "5:Esatta", "7:Esatta"}));

        // The statistics: one view each, the answers as training records them.
        std::map<int, cRecordSpec> attese;
        // Every question counts one view. Answered ones get a right or wrong count from their log
        // line, and a wrong one also gets last outcome 2.
        for (int n = 1; n <= 10; ++n) {
            attese[n] = cRecordSpec{1, 0, 0, 0, 0};
        }
        // Bank order is test order only by chance: compare by code.
        const QStringList log = RigheLog();
        // One settings line plus the six answered questions; blank questions are not logged.
        QCOMPARE(log.size(), 1 + 6);
        QStringList codiciLog;
        for (int i = 1; i < log.size(); ++i) {
            // Each answer line reads DOM:date time|code|outcome, where the outcome is 1 for right
            // and 0 for wrong.
            const QRegularExpressionMatch m =
                QRegularExpression(
                    QStringLiteral(
                        "^DOM:\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\|(\\d+)\\|([01])$"))
                    .match(log.at(i));
            QVERIFY2(m.hasMatch(), qPrintable(log.at(i)));
            codiciLog << m.captured(1) + ':' + m.captured(2);
            const int nCodice = m.captured(1).toInt();
            if (m.captured(2) == QLatin1String("1")) {
                attese[nCodice].nEsatte = 1;
            } else {
                attese[nCodice].nSbagliate = 1;
                attese[nCodice].bnUltimoEsito = 2;
            }
        }
        QCOMPARE(LeggiFileDiProva(NelProgrammaDiProva(kBanca + ".rec")),
                 FileStatistiche(10, attese));
        QCOMPARE(codiciLog.size(), 6);
        // Four of the six logged answers are right, matching the score.
        QCOMPARE(codiciLog.filter(QStringLiteral(":1")).size(), 4);

        // The row of .prove.
        const QStringList prove =
            QString::fromUtf8(LeggiFileDiProva(NelProgrammaDiProva(kBanca + ".prove")))
                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(prove.size(), 2);
        // The header row and then one row: 10 questions, 4 right, 2 wrong, 4 blank, score 3,5,
        // weights 1, -0,25 and 0, empty threshold and outcome, and the seconds.
        QCOMPARE(prove.at(0), QStringLiteral("data;quesiti;esatte;errate;non_date;punteggio;esatta;"
                                             "errata;non_data;soglia;esito;secondi"));
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d;10;4;2;4;"
                                              "3,5;1;-0,25;0;;;\\d+$"))
                .match(prove.at(1))
                .hasMatch(),
            qPrintable(prove.at(1)));
        // Handing in removes the file kept for resuming an interrupted test.
        QVERIFY(!QFileInfo::exists(PercorsoTestInterrotto()));

        // "Ripeti gli errori": a training test of the six questions.
        QVERIFY(r->elenco->cmdRipetiErrori->isEnabled());
        // Repeating the mistakes builds a training test of the 2 wrong and 4 blank questions, and
        // it does so without going back to the set-up screen.
        r->elenco->cmdRipetiErrori->click();
        QTest::qWait(1);
        frmMain* ripetizione = Quiz();
        QVERIFY(ripetizione);
        QVERIFY(!ripetizione->InProva());
        QCOMPARE(oQuesitiTest->Count(), 6);
        QVERIFY(!Finestra<frmStart>());
    }

    void limiteDiUnMinutoConsegnaDaSolo() {
        QPointer<frmMain> f = AvviaProva(QStringLiteral("0"), QStringLiteral("1"));
        QVERIFY(f);
        // A one-minute limit shows as 00:01:00 on the clock.
        QCOMPARE(TestoDi(f, QStringLiteral("lbTempo")), QStringLiteral("00:01:00"));
        Tasto(f, Lettera(1, true));
        // The interval of the exam timer is cut to 1 ms, so the minute runs out at once.
        Controllo<QTimer>(f, QStringLiteral("timProva"))->setInterval(1);
        QTRY_VERIFY(f.isNull() || f->Scaricato());
        // Running out of time hands the exam in without any question to the user.
        QVERIFY(piattaforma->messaggi.isEmpty()); // no question asked
        frmRisultato* r = Finestra<frmRisultato>();
        QVERIFY(r);
        QVERIFY2(r->lbRisultato->text().startsWith(QStringLiteral(
                     "Tempo scaduto: la prova è stata consegnata.\nPunteggio: 1 su 10")),
                 qPrintable(r->lbRisultato->text()));
        const ElencoProve prove = ProveRegistrate();
        QCOMPARE(prove.righe.size(), std::size_t{1});
        // The time recorded is the full limit of 60 seconds.
        QCOMPARE(prove.righe[0].nSecondi, 60);
        QCOMPARE(prove.righe[0].esito.nEsatte, 1);

        // A file whose last row lost its line end (an editor, a cut copy)
        // still gets the next hand-in on a row of its own.
        const std::filesystem::path percorso = PercorsoProve(ModGlobal::sFileBanca.toStdString());
        // The last two bytes, the row's CRLF, are cut off. The next row must still be read as a
        // separate row, with nothing discarded.
        std::filesystem::resize_file(percorso, std::filesystem::file_size(percorso) - 2);
        std::string sErrore;
        QVERIFY2(AggiungiProva(prove.righe[0], sErrore), sErrore.c_str());
        const ElencoProve dopo = ProveRegistrate();
        QCOMPARE(dopo.righe.size(), std::size_t{2});
        QCOMPARE(dopo.nScartate, std::size_t{0});
    }

    // A quiz window closed early (as by a crash) leaves the exam kept; it
    // comes back in exam mode with its answers, position and time left.
    void provaRipresaDopoUnaChiusura() {
        QPointer<frmMain> f = AvviaProva(QStringLiteral("-0,33"), QStringLiteral("30"));
        QVERIFY(f);
        Tasto(f, Lettera(1, false));
        Tasto(f, Qt::Key_PageDown);
        Tasto(f, Lettera(2, true));
        Tasto(f, Qt::Key_PageDown);
        // The drawn order of the codes is saved, so the resumed exam can be checked against it.
        const QString sCodici = [] {
            QString s;
            for (const QuesitoPtr& q : *oQuesitiTest) {
                s += QString::number(q->Codice) + ';';
            }
            return s;
        }();
        // Closing the quiz stands for a crash. Nothing is logged beyond the settings line, and the
        // interrupted-test file is left behind.
        f->close();
        QTest::qWait(1);
        QCOMPARE(RigheLog().size(), 1);
        QVERIFY(QFileInfo::exists(PercorsoTestInterrotto()));

        frmStart* s = Finestra<frmStart>();
        QVERIFY(s);
        // The scripted file dialog hands back the interrupted-test file when Carica is clicked.
        piattaforma->file << PercorsoTestInterrotto();
        s->cmdCarica->click();
        QTest::qWait(1);
        f = Quiz();
        QVERIFY(f);
        QVERIFY(f->InProva());
        // The exam resumes on question 3, after the two PageDowns, with two answers given and the
        // clock at 30:00 or slightly below.
        QCOMPARE(f->QuesitoCorrente(), 3);
        QCOMPARE(TestoDi(f, QStringLiteral("lbContaRisposte")),
                 QStringLiteral("Risposte date: 2 su 10"));
        QVERIFY2(QRegularExpression(QStringLiteral("^00:(30:00|29:[0-5]\\d)$"))
                     .match(TestoDi(f, QStringLiteral("lbTempo")))
                     .hasMatch(),
                 qPrintable(TestoDi(f, QStringLiteral("lbTempo"))));
        QString sCodiciRipresi;
        for (const QuesitoPtr& q : *oQuesitiTest) {
            sCodiciRipresi += QString::number(q->Codice) + ';';
        }
        QCOMPARE(sCodiciRipresi, sCodici);
        // The rule is kept in hundredths, so -0,33 is stored as -33.
        QCOMPARE(oProva->regola.nErrata, -33);

        piattaforma->risposte << eRisposta::Si;
        Tasto(f, Qt::Key_F10);
        QTest::qWait(1);
        const ElencoProve prove = ProveRegistrate();
        QCOMPARE(prove.righe.size(), std::size_t{1});
        QCOMPARE(prove.righe[0].esito.nEsatte, 1);
        QCOMPARE(prove.righe[0].esito.nErrate, 1);
        // One right answer gives 100 and one wrong gives -33, so the score is 67 hundredths. The
        // log gains the two answers after the settings line.
        QCOMPARE(prove.righe[0].esito.nPunteggio, 67);
        QCOMPARE(RigheLog().size(), 3);
    }

    // Training: F10 asks, then shows the result of the answers given and
    // lists the mistakes; the test is over, nothing left to resume.
    void terminaIlTestEdElencoDegliErrori() {
        // Starting with the default mode gives a training test rather than an exam.
        MostraFrmStart();
        frmStart* s = Finestra<frmStart>();
        QVERIFY(s);
        s->cmdInizia->click();
        QTest::qWait(1);
        QPointer<frmMain> f = Quiz();
        QVERIFY(f);
        QVERIFY(!f->InProva());
        // Answers need their outcome message closed.
        QTimer chiudi;
        connect(&chiudi, &QTimer::timeout, this, [] {
            if (QWidget* m = QApplication::activeModalWidget();
                m && m->isVisible() && !qobject_cast<frmRiepilogo*>(m)) {
                QTest::keyClick(m, Qt::Key_Return);
            }
        });
        chiudi.start(2);
        // The code of question 1 is saved; its wrong answer is the only mistake to repeat.
        const int nCodiceSbagliato = oQuesitiTest->Item(1)->Codice;
        Tasto(f, Lettera(1, false));
        Tasto(f, Lettera(2, true));
        chiudi.stop();
        piattaforma->risposte << eRisposta::Si;
        Tasto(f, Qt::Key_F10);
        QTest::qWait(1);
        // Two of ten questions are answered, so 8 are blank, and 1 of the 2 right is 50%.
        QCOMPARE(piattaforma->Testi().at(0),
                 QStringLiteral("Terminare il test? Quesiti senza risposta: 8."));
        QCOMPARE(
            piattaforma->Testi().at(1),
            QStringLiteral("  TEST TERMINATO!\r\n\r\nSono stati indovinati 1 quesiti, pari al 50% "
                           "delle 2 risposte date; quesiti senza risposta: 8."));
        QVERIFY(f.isNull() || f->Scaricato());
        QVERIFY(!QFileInfo::exists(PercorsoTestInterrotto()));
        frmRisultato* r = Finestra<frmRisultato>();
        QVERIFY(r);
        // Only the wrong answer is listed; the blank questions of training are not.
        QCOMPARE(r->elenco->lvRisposte->rowCount(), 1);
        QCOMPARE(Cella(r->elenco->lvRisposte, 0, 1), QStringLiteral("Errata"));
        r->elenco->cmdRipetiErrori->click();
        QTest::qWait(1);
        QVERIFY(Quiz());
        QCOMPARE(oQuesitiTest->Count(), 1);
        QCOMPARE(oQuesitiTest->Item(1)->Codice, nCodiceSbagliato);
    }

    // Mode index 1 shows the Soglia field.
    void regolaSbagliataNominaIlCampo() {
        MostraFrmStart();
        frmStart* s = Finestra<frmStart>();
        QVERIFY(s);
        auto* cb = s->findChild<QComboBox*>(QStringLiteral("cbModalita"));
        cb->setCurrentIndex(1);
        auto* txtSoglia = s->findChild<QLineEdit*>(QStringLiteral("txtSoglia"));
        QVERIFY(txtSoglia->isVisible());
        QCOMPARE(txtSoglia->accessibleName(), QStringLiteral("Soglia"));
        // Three decimals are more than the rule allows.
        txtSoglia->setText(QStringLiteral("6,125"));
        s->cmdInizia->click();
        // The error names the field, no quiz opens, and the focus goes back to the field.
        QCOMPARE(
            piattaforma->Testi(),
            QStringList(QStringLiteral("Il valore di \"Soglia\" non è valido: indicare un numero "
                                       "di punti con al più due decimali, ad esempio -0,25, o "
                                       "lasciare vuoto per nessuna soglia.")));
        QVERIFY(!Quiz());
        QCOMPARE(s->focusWidget(), txtSoglia);

        // Mode and rule are kept for the competition.
        txtSoglia->setText(QStringLiteral("12"));
        s->close();
        QTest::qWait(1);
        MostraFrmStart();
        s = Finestra<frmStart>();
        QCOMPARE(s->findChild<QComboBox*>(QStringLiteral("cbModalita"))->currentIndex(), 1);
        QCOMPARE(s->findChild<QLineEdit*>(QStringLiteral("txtSoglia"))->text(),
                 QStringLiteral("12"));
    }
};

QUIVARO_TEST_MAIN(TestProvaEsame)
#include "test_prova_esame.moc"
