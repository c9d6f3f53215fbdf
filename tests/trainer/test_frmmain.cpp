// The quiz window driven through its keys, clicks and timers on small banks.
#include "BottoneColorato.h"
#include "Contrasto.h"
#include "ControlliAccessibili.h"
#include "Finestre.h"
#include "LimiteFile.h"
#include "Piattaforma.h"
#include "PiattaformaScriptata.h"
#include "Sessione.h"
#include "TestInterrotto.h"
#include "Twips.h"
#include "frmMessage.h"
#include "test_frmmain_banca.h"

#include <QCursor>
#include <QDir>
#include <QRegularExpression>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Bank file name shared by most tests; its statistics file sits beside it under the same name plus
// ".rec".
const QString kBanca4 = QStringLiteral("quiz4.dat");
// Topic list for the bank: the second field of each question selects a topic, so topic 1 on
// question 101 shows as "Diritto amministrativo".
const QStringList kArgomenti = {QStringLiteral("Diritto amministrativo"),
                                QStringLiteral("Contabilità")};

// Question 4 is annulled; question 2 has an "&" in its text.
const std::vector<QuesitoProva> kQuesiti4 = {
    {101,
     1,
     1,
     2,
     QStringLiteral("Che cos'è un atto amministrativo?"),
     {"Un contratto", "Un provvedimento della P.A.", "Una legge", "Un regolamento"}},
    {102,
     1,
     2,
     1,
     QStringLiteral("Chi firma il contratto & l'allegato?"),
     {"Il dirigente", "Il DSGA", "Il collaboratore", "Nessuno"}},
    {103,
     2,
     3,
     4,
     QStringLiteral("Quale registro è obbligatorio?"),
     {"Nessuno", "Il registro dei verbali", "Il diario", "Il libro giornale"}},
    {104,
     2,
     9,
     3,
     QStringLiteral("Domanda annullata dal bando."),
     {"Prima", "Seconda", "Terza", "Quarta"}},
};

// Creates a fresh program folder holding quiz4.dat and, only when statistiche is non-empty, a
// ".rec" file built from those specs in question order; returns the folder so tests can put more
// files in it.
QString PreparaBanca4(const std::vector<cRecordSpec>& statistiche = {}) {
    const QString sCartella = NuovaCartellaProgramma(QStringLiteral("programma"));
    ScriviFile(sCartella + '/' + kBanca4, BancaProva(kArgomenti, 4, kQuesiti4));
    if (!statistiche.empty()) {
        ScriviFile(sCartella + '/' + kBanca4 + ".rec", Records(statistiche));
    }
    return sCartella;
}

// Shows the quiz window and returns it, or null when no window opened (as with an empty test); the
// one-millisecond wait processes pending events so the window's queued work has run before any
// assertion.
frmMain* Avvia() {
    MostraFrmMain();
    frmMain* f = FinestraQuiz();
    if (f) {
        QTest::qWait(1);
    }
    return f;
}

QString Punteggio(frmMain* f) {
    return TestoDi(f, QStringLiteral("lbContaRisposte"));
}
QString Numero(frmMain* f) {
    return TestoDi(f, QStringLiteral("lbNumero"));
}

// Looks up a named timer on the window so tests can check whether it runs and at what interval.
QTimer* Timer(frmMain* f, const QString& sNome) {
    return Controllo<QTimer>(f, sNome);
}

// The three colours of one answer row: side strip, letter and answer box; defaulted equality lets
// a whole row be compared at once against kNormale, kSottoIlMouse or kScelta.
struct Colori {
    QColor striscia, lettera, box;
    bool operator==(const Colori&) const = default;
};

// Reads row i (0 for A) from the controls whose names end in i: the letter's colour comes from its
// palette's WindowText, the other two from the widgets' backgrounds.
Colori ColoriRisposta(frmMain* f, int i) {
    const QString n = QString::number(i);
    return {Sfondo(Controllo<QWidget>(f, "picRispSide" + n)),
            Controllo<QLabel>(f, "lbLetter" + n)->palette().color(QPalette::WindowText),
            Sfondo(Controllo<QWidget>(f, "picBoxRisposta" + n))};
}

// The letters' colours made readable on their strips (large text, 3:1).
Colori Stato(const QColor& striscia, const QColor& lettera, const QColor& box) {
    // Only the letter is adjusted: ColoreLeggibile gets the nominal letter colour, the strip it
    // sits on and the 3.0 ratio, so the expectations match what the window paints rather than the
    // raw design colours.
    return {striscia, ColoreLeggibile(lettera, striscia, 3.0), box};
}
// Rest colours of any answer row.
const Colori kNormale = Stato(QColor(255, 255, 192), QColor(192, 192, 192), QColor(255, 224, 192));
// Colours of the row under the pointer.
const Colori kSottoIlMouse = Stato(QColor(0, 255, 0), QColor(255, 255, 255), QColor(160, 255, 160));
// Colours of the row shown as the right answer while it is revealed.
const Colori kScelta = Stato(QColor(96, 255, 255), QColor(255, 0, 0), QColor(192, 255, 255));

// Flattens a result box into "line1|line2|band colour|title" so one string comparison checks all
// four; an empty second line shows as two adjacent bars, as in "Risposta esatta!||".
QString Esito(const EsitoVisto& e) {
    return e.sRiga1 + '|' + e.sRiga2 + '|' + e.banda.name() + '|' + e.sTitolo;
}

// Records the keys that reach a control.
class SpiaTasti : public QObject {
public:
    // Key codes in the order they arrived.
    QList<int> tasti;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            tasti.append(static_cast<QKeyEvent*>(e)->key());
        }
        // Returning false lets every event continue to the watched control, so the spy observes
        // without consuming anything.
        return false;
    }
};

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT

private slots:
    // Without this, closing the quiz window at the end of a test would close the last window and
    // quit the application mid-run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // Closes whatever windows a test left open so the next one starts with none.
    void cleanup() { ChiudiFinestre(); }

    // A whole test: views, answers, put-off question, annulled question,
    // statistics bytes, answer log and the end-of-test result.
    void wholeTestByKeysAndClicks() {
        // One 20-byte record per question in bank order: question 101 starts with 5 views, 1 right
        // and 2 wrong (shown as "512"), question 103 starts marked with 2 in its last field, and
        // the empty specs give zeros.
        PreparaBanca4({{5, 7, 1, 2, 0}, {}, {0, 0, 0, 0, 2}, {}});
        PreparaTest(kBanca4);
        // Both objects collect what the window shows: platform messages in piattaforma.messaggi
        // and result boxes in esiti.visti, which the assertions below read.
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;

        // The QPointer turns null once the window is deleted, which is how the end of the test is
        // detected further down.
        QPointer<frmMain> f = Avvia();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(),
                 QStringLiteral("Quivaronet - Seconda posizione economica ATA - Prova"));
        QCOMPARE(Numero(f), QStringLiteral("Quesito n.1 su 4 totali - (codice 101)"));
        QCOMPARE(Punteggio(f), QStringLiteral("Risposte esatte: 0 su 0"));
        QCOMPARE(TestoDi(f, "lbnVisual") + TestoDi(f, "lbnEsatte") + TestoDi(f, "lbnErrate"),
                 QStringLiteral("512")); // before this view is counted
        // Difficulty 1 reads "facile", 2 reads "media" further down, and 9 (the annulled question)
        // leaves the label empty.
        QCOMPARE(TestoDi(f, "lbDifficolta"), QStringLiteral("facile"));
        QCOMPARE(TestoDi(f, "lbArgomento"), QStringLiteral("Diritto amministrativo"));
        QCOMPARE(TestoDi(f, "lbQuesito"), QStringLiteral("Che cos'è un atto amministrativo?"));
        QCOMPARE(TestoDi(f, "lbRisposta1"), QStringLiteral("Un provvedimento della P.A."));
        // No time limit was set, so the clock label is hidden and only timUI runs.
        QVERIFY(!Controllo<QWidget>(f, "lbTempo")->isVisible());
        QVERIFY(!Timer(f, "timCountDown")->isActive());
        QVERIFY(Timer(f, "timUI")->isActive());
        // With four answers the boxes for A to D show and the fifth box (index 4) stays hidden.
        QVERIFY(Controllo<QWidget>(f, "picBoxRisposta3")->isVisible());
        QVERIFY(!Controllo<QWidget>(f, "picBoxRisposta4")->isVisible());

        QTest::keyClick(f, Qt::Key_E); // four answers: no E
        QCOMPARE(f->QuesitoCorrente(), 1);
        // B is right for question 101 (answer 2); exactly one result box was shown.
        QTest::keyClick(f, Qt::Key_B);
        QCOMPARE(esiti.visti.size(), 1);

        // The percentage is right over answered: 1 of 1 gives 100%.
        QCOMPARE(Punteggio(f), QStringLiteral("Risposte esatte: 1 su 1  (100%)"));
        QCOMPARE(TestoDi(f, "lbQuesito"), QStringLiteral("Chi firma il contratto & l'allegato?"));
        QCOMPARE(TestoDi(f, "lbDifficolta"), QStringLiteral("media"));
        QTest::keyClick(f, Qt::Key_F3, Qt::ShiftModifier); // only a plain F3 puts off
        QCOMPARE(f->QuesitoCorrente(), 2);
        QTest::keyClick(f, Qt::Key_F3);

        // After F3 the denominator counts the put-off question too: 1 right of 2 passed gives 50%,
        // and question 103 shows the mark it had in its initial record.
        QCOMPARE(f->QuesitoCorrente(), 3);
        QCOMPARE(Punteggio(f), QStringLiteral("Risposte esatte: 1 su 2  (50%)"));
        QCOMPARE(TestoDi(f, "lbDaRipetere"),
                 QStringLiteral("Questa domanda è contrassegnata come \"ERRATA\"."));
        // Clicking letter D (index 3) answers question 103, whose right answer is 4, so this
        // counts as right.
        QTest::mouseClick(Controllo<QWidget>(f, "lbLetter3"), Qt::LeftButton);
        QCOMPARE(esiti.visti.size(), 2);

        QCOMPARE(f->QuesitoCorrente(), 4);
        // 2 of 3 is 66.67%, shown truncated as 66%.
        QCOMPARE(Punteggio(f), QStringLiteral("Risposte esatte: 2 su 3  (66%)"));
        QCOMPARE(TestoDi(f, "lbDifficolta"), QString());
        // Arriving on the annulled question raises one information message that names its right
        // letter, C from answer 3, before any answer is given.
        QCOMPARE(piattaforma.messaggi.size(), 1);
        const MessaggioVisto annullato = piattaforma.messaggi.at(0);
        QCOMPARE(annullato.sTesto,
                 QStringLiteral("Il quesito attualmente visualizzato è stato ufficialmente "
                                "annullato.\r\nEsso NON verrà proposto in sede d'esame, e quindi "
                                "NON è necessario memorizzarlo.\r\n\r\nIn questo test la risposta "
                                "esatta è la lettera  --C--"));
        QCOMPARE(annullato.eIco, eIcona::Informazione);
        QCOMPARE(annullato.sTitolo, QStringLiteral("Quesito annullato"));
        // This one result box is closed with Escape instead of Return; the test still advances,
        // and Return is set again for the rest.
        esiti.tasto = Qt::Key_Escape;
        // Clicking box A answers the annulled question wrongly; it is still scored, making 2 of 4.
        QTest::mouseClick(Controllo<QWidget>(f, "picBoxRisposta0"), Qt::LeftButton);
        QCOMPARE(esiti.visti.size(), 3);
        esiti.tasto = Qt::Key_Return;

        // The question put off comes back after the last one.
        QCOMPARE(f->QuesitoCorrente(), 2);
        QCOMPARE(Numero(f), QStringLiteral("Quesito n.2 su 4 totali - (codice 102)"));
        QCOMPARE(Punteggio(f), QStringLiteral("Risposte esatte: 2 su 4  (50%)"));
        // Shift+A still answers A, unlike Shift+F3; answer 1 is right for question 102, making 3
        // of 4.
        QTest::keyClick(f, Qt::Key_A, Qt::ShiftModifier);

        QCOMPARE(esiti.visti.size(), 4);
        // Right results use this green band; the wrong one at index 2 uses red and names the right
        // letter on its second line.
        const QString kVerde = QColor(192, 255, 192).name();
        QCOMPARE(Esito(esiti.visti.at(0)), "Risposta esatta!||" + kVerde + "|Esito risposta");
        QCOMPARE(Esito(esiti.visti.at(2)), "Risposta errata!|La risposta corretta è la 'C'|" +
                                               QColor(255, 32, 32).name() + "|Esito risposta");
        QCOMPARE(Esito(esiti.visti.at(3)), "Risposta esatta!||" + kVerde + "|Esito risposta");

        // After the last answer a warning-icon message reports 3 of 4 as 75%; the window then
        // closes and the shared test globals are released.
        QCOMPARE(piattaforma.messaggi.size(), 2);
        const MessaggioVisto fine = piattaforma.messaggi.at(1);
        QCOMPARE(fine.sTesto, QStringLiteral("  TEST COMPLETATO!\r\n\r\nSono stati indovinati 3 "
                                             "quesiti, pari al 75% delle 4 domande totali."));
        QCOMPARE(fine.eIco, eIcona::Avviso);
        QCOMPARE(fine.sTitolo, QStringLiteral("Quivaronet"));
        // Lets pending events run so the window's deletion completes and the QPointer reads null.
        QTest::qWait(1);
        QVERIFY(f.isNull());
        QVERIFY(!ModGlobal::oQuesitiTest && !ModGlobal::oDocumento && !ModGlobal::oRecordBase);

        // Views counted once per display, right and wrong answers, the wrong
        // answer put on the list, a right answer leaving the list alone and
        // nTralasciate carried.
        QCOMPARE(LeggiFile(NelProgramma(kBanca4 + ".rec")),
                 Records({{6, 7, 2, 2, 0}, {2, 0, 1, 0, 0}, {1, 0, 1, 0, 2}, {1, 0, 0, 1, 2}}));
        // Log lines end with CRLF, so splitting leaves a trailing empty entry: four answer lines
        // plus "" make five.
        const QStringList log =
            QString::fromLatin1(LeggiFile(NelProgramma(QStringLiteral("quiz4.log"))))
                .split(QStringLiteral("\r\n"));
        QCOMPARE(log.size(), 5);
        QCOMPARE(log.last(), QString());
        // Each line ends with the question position and 1 for right or 0 for wrong, in answer
        // order: 1 right, 3 right, the annulled 4 wrong, then 2 right once it came back; putting a
        // question off writes no line.
        const QStringList fine_righe = {"|1|1", "|3|1", "|4|0", "|2|1"};
        for (int i = 0; i < 4; ++i) {
            // Only the two trailing fields are pinned; anything without a bar may follow "DOM:".
            QVERIFY2(QRegularExpression("^DOM:[^|]+\\" + fine_righe.at(i) + "$")
                         .match(log.at(i))
                         .hasMatch(),
                     qPrintable(log.at(i)));
        }
    }

    // Three answers: D and E do nothing; the result is truncated, not rounded.
    void threeAnswersAndTruncatedResult() {
        // A three-answer bank where question n's right answer is n, so A, B and C in turn would
        // all be right.
        const QString sCartella = NuovaCartellaProgramma(QStringLiteral("programma"));
        ScriviFile(sCartella + "/quiz3.dat", BancaProva({"Unico"}, 3,
                                                        {{1, 1, 1, 1, "Uno?", {"a", "b", "c"}},
                                                         {2, 1, 1, 2, "Due?", {"a", "b", "c"}},
                                                         {3, 1, 1, 3, "Tre?", {"a", "b", "c"}}}));
        PreparaTest(QStringLiteral("quiz3.dat"));
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;
        QPointer<frmMain> f = Avvia();
        QVERIFY(f);
        // With three answers the boxes for D and E are hidden.
        QVERIFY(!Controllo<QWidget>(f, "picBoxRisposta3")->isVisible());
        QVERIFY(!Controllo<QWidget>(f, "picBoxRisposta4")->isVisible());

        // D and E reach the focused control unchanged; nothing happens.
        auto* cmdSalva = Controllo<QWidget>(f, "cmdSalva");
        // Keys are sent straight to cmdSalva; the spy only watches and passes them on.
        SpiaTasti spia;
        cmdSalva->installEventFilter(&spia);
        for (Qt::Key eTasto : {Qt::Key_D, Qt::Key_E}) {
            QTest::keyClick(cmdSalva, eTasto);
        }
        QCOMPARE(spia.tasti, QList<int>({Qt::Key_D, Qt::Key_E}));
        QCOMPARE(f->QuesitoCorrente(), 1);
        QVERIFY(esiti.visti.isEmpty());

        // A is right for question 1, C is wrong for question 2 (answer 2) and C is right for
        // question 3: 2 of 3 is 66.67%, reported as 66%.
        QTest::keyClick(f, Qt::Key_A);
        QTest::keyClick(f, Qt::Key_C);
        QTest::keyClick(f, Qt::Key_C);
        // No platform message came before the completion one.
        QCOMPARE(piattaforma.Testi(),
                 QStringList{"  TEST COMPLETATO!\r\n\r\nSono stati indovinati 2 quesiti, pari "
                             "al 66% delle 3 domande totali."});
        QTest::qWait(1);
        QVERIFY(f.isNull());
    }

    void countdownToTimeOut() {
        PreparaBanca4();
        PreparaTest(kBanca4);
        // Zero hours and one minute: the clock starts at 00:01:00 and ticks once a second.
        ModGlobal::nOre = 0;
        ModGlobal::nMinuti = 1;
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;
        frmMain* f = Avvia();
        QVERIFY(f);
        QLabel* lbTempo = Controllo<QLabel>(f, "lbTempo");
        QVERIFY(lbTempo->isVisible());
        // Positions are given in twips converted for this window: the clock sits 3700 twips down
        // and its header 3490.
        QCOMPARE(lbTempo->y(), Twips(3700, f));
        QCOMPARE(Controllo<QLabel>(f, "lbHdrTempo")->y(), Twips(3490, f));
        QCOMPARE(lbTempo->text(), QStringLiteral("00:01:00"));
        QVERIFY(Timer(f, "timCountDown")->isActive());
        QCOMPARE(Timer(f, "timCountDown")->interval(), 1000);

        // PassoCountDown is called directly, one second per call, instead of waiting for
        // timCountDown in real time.
        f->PassoCountDown();
        QCOMPARE(lbTempo->text(), QStringLiteral("00:00:59"));
        // 1 + 58 steps leave one second; the 60th step below reaches zero.
        for (int i = 0; i < 58; ++i) {
            f->PassoCountDown();
        }
        QCOMPARE(lbTempo->text(), QStringLiteral("00:00:01"));
        QVERIFY(piattaforma.messaggi.isEmpty());
        // Reaching zero stops the timer and raises one error message; none appeared before that
        // step.
        f->PassoCountDown();
        QCOMPARE(lbTempo->text(), QStringLiteral("00:00:00"));
        QVERIFY(!Timer(f, "timCountDown")->isActive());
        QCOMPARE(piattaforma.messaggi.size(), 1);
        QCOMPARE(piattaforma.messaggi.at(0).sTesto,
                 QStringLiteral("\r\n!!! TEMPO SCADUTO !!!\r\n \r\n"));
        QCOMPARE(piattaforma.messaggi.at(0).eIco, eIcona::Errore);
        QCOMPARE(piattaforma.messaggi.at(0).sTitolo, QStringLiteral("Attenzione!"));

        // The test goes on after the time-out.
        QTest::keyClick(f, Qt::Key_B);
        QCOMPARE(esiti.visti.size(), 1);
        QCOMPARE(f->QuesitoCorrente(), 2);
        // Closes the first window; piattaforma stays alive for the second launch.
        ChiudiFinestre();

        PreparaTest(kBanca4);
        // One hour and zero minutes: one step gives 00:59:59, so the hour is carried into minutes.
        ModGlobal::nOre = 1;
        ModGlobal::nMinuti = 0;
        f = Avvia();
        QVERIFY(f);
        f->PassoCountDown();
        QCOMPARE(Controllo<QLabel>(f, "lbTempo")->text(), QStringLiteral("00:59:59"));
    }

    // The countdown ends with the test: no time-out over its result.
    void countdownStopsWithTheTest() {
        PreparaBanca4();
        PreparaTest(kBanca4);
        ModGlobal::nMinuti = 1;
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;
        QPointer<frmMain> f = Avvia();
        QVERIFY(f);
        // Stays empty unless the completion message is seen, so comparing with false checks both
        // that it appeared and that the countdown had already stopped.
        std::optional<bool> bAttivoAllaFine;
        // Runs while the message is delivered and the window still exists, to read the timer's
        // state at that moment.
        piattaforma.alMessaggio = [&](const MessaggioVisto& m) {
            if (m.sTesto.contains(QStringLiteral("TEST COMPLETATO"))) {
                bAttivoAllaFine = Timer(f, "timCountDown")->isActive();
            }
        };
        // Answers A four times, stopping early if the window has gone; which answers are right
        // doesn't matter here.
        for (int i = 0; i < 4 && f; ++i) {
            QTest::keyClick(f, Qt::Key_A);
        }
        QTest::qWait(1);
        QVERIFY(f.isNull());
        QCOMPARE(bAttivoAllaFine, std::optional<bool>(false));
    }

    void errataToggleGoesTwoThenOne() {
        PreparaBanca4();
        PreparaTest(kBanca4);
        PiattaformaScriptata piattaforma;
        frmMain* f = Avvia();
        QVERIFY(f);
        // The toggle button changes both its text and its geometry between the two states.
        auto* cmdAddRipetere = Controllo<BottoneColorato>(f, "cmdAddRipetere");
        const QString kSegna =
            QStringLiteral("Clicca qui per contrassegnare questo quesito come \"ERRATO\"");
        // Unmarked, it fills a tall area, 1515 twips high from 30,30.
        QCOMPARE(cmdAddRipetere->text(), kSegna);
        QCOMPARE(cmdAddRipetere->geometry(),
                 QRect(Twips(30, f), Twips(30, f), Twips(1725, f), Twips(1515, f)));

        // Record 1 already counts the view (1); marking sets the last field to 2.
        QTest::mouseClick(cmdAddRipetere, Qt::LeftButton);
        QCOMPARE(LeggiFile(NelProgramma(kBanca4 + ".rec")).mid(0, 20), Record({1, 0, 0, 0, 2}));
        QCOMPARE(TestoDi(f, "lbDaRipetere"),
                 QStringLiteral("Questa domanda è contrassegnata come \"ERRATA\"."));
        QCOMPARE(cmdAddRipetere->text(), QStringLiteral("Clicca qui per rimuoverla dalla lista"));
        QCOMPARE(cmdAddRipetere->geometry(),
                 QRect(Twips(30, f), Twips(750, f), Twips(1725, f), Twips(795, f)));

        // Unmarking sets it to 1, not back to 0; the view count stays 1 and no message appears.
        QTest::mouseClick(cmdAddRipetere, Qt::LeftButton);
        QCOMPARE(LeggiFile(NelProgramma(kBanca4 + ".rec")).mid(0, 20), Record({1, 0, 0, 0, 1}));
        QCOMPARE(TestoDi(f, "lbDaRipetere"), QString());
        QCOMPARE(cmdAddRipetere->text(), kSegna);
        QVERIFY(piattaforma.messaggi.isEmpty());
    }

    // The pointer on the reveal button paints the correct box; over a box it
    // lights that box; a click on the button names the letter.
    void revealButtonAndMouseOver() {
        PreparaBanca4();
        PreparaTest(kBanca4);
        PiattaformaScriptata piattaforma;
        frmMain* f = Avvia();
        QVERIFY(f);
        // timUI ticks every 40 ms; the test calls TracciaMouse itself so it doesn't depend on the
        // tick.
        QCOMPARE(Timer(f, "timUI")->interval(), 40);
        auto* rivela = Controllo<QWidget>(f, "cmdRispostaCorretta");

        // With the pointer on the reveal button only box B (index 1, the right answer to question
        // 101) takes the chosen colours.
        QCursor::setPos(rivela->mapToGlobal(rivela->rect().center()));
        f->TracciaMouse();
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(ColoriRisposta(f, i), i == 1 ? kScelta : kNormale);
        }

        auto* box2 = Controllo<QWidget>(f, "picBoxRisposta2");
        // A point at x equal to the width is one past Qt's right() edge, yet it still counts as
        // over box 2.
        QCursor::setPos(box2->mapToGlobal(QPoint(box2->width(), 0))); // corner: inclusive
        f->TracciaMouse();
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(ColoriRisposta(f, i), i == 2 ? kSottoIlMouse : kNormale);
        }
        // The window origin is over no box, so the highlight clears.
        QCursor::setPos(f->mapToGlobal(QPoint(0, 0)));
        f->TracciaMouse();
        QCOMPARE(ColoriRisposta(f, 2), kNormale);

        // Clicking the button names the letter in a message but answers nothing: the question
        // stays 1 and the record holds only the counted view.
        QTest::mouseClick(rivela, Qt::LeftButton);
        QCOMPARE(piattaforma.messaggi.size(), 1);
        QCOMPARE(piattaforma.messaggi.at(0).sTesto,
                 QStringLiteral("La risposta corretta per questa domanda è la 'B'."));
        QCOMPARE(piattaforma.messaggi.at(0).eIco, eIcona::Informazione);
        QCOMPARE(piattaforma.messaggi.at(0).sTitolo, QStringLiteral("Quivaronet"));
        QCOMPARE(f->QuesitoCorrente(), 1);
        QCOMPARE(LeggiFile(NelProgramma(kBanca4 + ".rec")).mid(0, 20), Record({1, 0, 0, 0, 0}));
    }

    // While the wrong-answer message is open the right box is marked where it
    // is, the message lies over the upper answers and its caption fits.
    void wrongAnswerMarksTheRightBox() {
        PreparaBanca4();
        PreparaTest(kBanca4);
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;
        frmMain* f = Avvia();
        QVERIFY(f);
        // A known size so the message position can be checked against the layout.
        f->resize(1000, 700);
        QTest::qWait(1);
        auto* box0 = Controllo<QWidget>(f, "picBoxRisposta0");
        auto* box1 = Controllo<QWidget>(f, "picBoxRisposta1");
        auto* lettera1 = Controllo<QLabel>(f, "lbLetter1");
        auto* lato = Controllo<QWidget>(f, "picSide");
        const QColor letteraPrima = lettera1->palette().color(QPalette::WindowText);
        QString sNome;
        QColor letteraAperto;
        QRect messaggio;
        int nPerTitolo = 0;
        // Called while the result box is open, capturing state that exists only then: the right
        // box's accessible name, the letter colour, the box's rectangle and the width its bold
        // title needs.
        esiti.alMessaggio = [&](frmMessage* m) {
            sNome = TestoAccessibile(box1);
            letteraAperto = lettera1->palette().color(QPalette::WindowText);
            messaggio = QRect(m->pos(), m->size());
            QFont titolo = m->font();
            titolo.setBold(true);
            nPerTitolo = QFontMetrics(titolo).horizontalAdvance(m->windowTitle());
        };
        QTest::keyClick(f, Qt::Key_A); // B is right
        QCOMPARE(esiti.visti.size(), 1);
        QCOMPARE(sNome, QStringLiteral("B: Un provvedimento della P.A., risposta corretta"));
        // The marked letter differs from both its normal and chosen colours and keeps at least 3:1
        // contrast against the normal strip.
        QVERIFY(letteraAperto != letteraPrima && letteraAperto != kScelta.lettera);
        QVERIFY(RapportoContrasto(letteraAperto, kNormale.striscia) >= 3.0);
        // Over the answers, right of the side panel, at the offsets of the design.
        const QPoint risposte = box0->mapToGlobal(QPoint(0, 0));
        QCOMPARE(messaggio.x(), risposte.x() + Twips(100, f));
        QCOMPARE(messaggio.y(), risposte.y() + Twips(350, f));
        QVERIFY(messaggio.x() > lato->mapToGlobal(QPoint(lato->width(), 0)).x());
        // The message must be at least 60 pixels wider than its bold title.
        QVERIFY(messaggio.width() >= nPerTitolo + 60);
        // Gone with the message.
        QTRY_COMPARE(f->QuesitoCorrente(), 2);
        // Once the message closes, the accessible name and the letter colour return to normal.
        QVERIFY(!TestoAccessibile(box1).endsWith(QStringLiteral(", risposta corretta")));
        QCOMPARE(Controllo<QLabel>(f, "lbLetter1")->palette().color(QPalette::WindowText),
                 kNormale.lettera);

        // A right answer marks nothing.
        sNome.clear();
        QTest::keyClick(f, Qt::Key_A); // A is right
        // QTRY waits for the second result box to appear.
        QTRY_COMPARE(esiti.visti.size(), 2);
        QVERIFY(!sNome.contains(QStringLiteral("risposta corretta")));
    }

    // F4 shows the correct answer as the pointer on the reveal button does:
    // while held, or from one short press to the next.
    void f4RevealsTheCorrectAnswer() {
        PreparaBanca4();
        PreparaTest(kBanca4);
        PiattaformaScriptata piattaforma;
        frmMain* f = Avvia();
        QVERIFY(f);
        // Parks the pointer away from the reveal button so only the key decides.
        QCursor::setPos(f->mapToGlobal(QPoint(0, 0)));
        auto* rivela = Controllo<BottoneColorato>(f, "cmdRispostaCorretta");
        QVERIFY(rivela->text().contains(QStringLiteral("F4")));
        auto* box0 = Controllo<QWidget>(f, "picBoxRisposta0");
        auto* box1 = Controllo<QWidget>(f, "picBoxRisposta1");
        // Focus starts on box A, whose accessible description is saved to check it comes back
        // unchanged.
        QCOMPARE(f->focusWidget(), box0);
        const QString sDescrizione = TestoAccessibile(box0, QAccessible::Description);
        // True when B is painted as chosen, its name ends with the right-answer suffix and box A's
        // description names B; calling TracciaMouse first applies the current pointer and key
        // state.
        const auto Rivelata = [&] {
            f->TracciaMouse();
            return ColoriRisposta(f, 1) == kScelta &&
                   TestoAccessibile(box1).endsWith(QStringLiteral(", risposta corretta")) &&
                   TestoAccessibile(box0, QAccessible::Description) ==
                       QStringLiteral("La risposta corretta è la 'B'");
        };
        // The opposite check: normal colours, no suffix and the original description.
        const auto Nascosta = [&] {
            f->TracciaMouse();
            return ColoriRisposta(f, 1) == kNormale &&
                   !TestoAccessibile(box1).endsWith(QStringLiteral(", risposta corretta")) &&
                   TestoAccessibile(box0, QAccessible::Description) == sDescrizione;
        };
        // The pointer on the button: the same as the key.
        QCursor::setPos(rivela->mapToGlobal(rivela->rect().center()));
        QVERIFY(Rivelata());
        QCursor::setPos(f->mapToGlobal(QPoint(0, 0)));
        QVERIFY(Nascosta());

        // A short press toggles.
        QTest::keyPress(f, Qt::Key_F4);
        QTest::keyRelease(f, Qt::Key_F4);
        QVERIFY(Rivelata());
        QTest::keyPress(f, Qt::Key_F4);
        QTest::keyRelease(f, Qt::Key_F4);
        QVERIFY(Nascosta());
        // Held, it shows until released.
        QTest::keyPress(f, Qt::Key_F4);
        // Held for half a second it counts as held; on release the answer hides at once instead of
        // staying shown as after a short press.
        QTest::qWait(500);
        QVERIFY(Rivelata());
        QTest::keyRelease(f, Qt::Key_F4);
        QVERIFY(Nascosta());
        // Nothing recorded, no message.
        QVERIFY(piattaforma.messaggi.isEmpty());
        QCOMPARE(f->QuesitoCorrente(), 1);
    }

    // Rows give window width and text length with the expected question and answer point sizes:
    // width 1101 with 200 characters gives 12 and 11, width 1100 drops the question to 10, longer
    // texts step the question down at 301, 501 and 721, and the narrow 721 row stops at 8.
    void fontSizeRules_data() {
        QTest::addColumn<int>("nLarghezza");
        QTest::addColumn<int>("nLunghezza");
        QTest::addColumn<int>("nQuesito");
        QTest::addColumn<int>("nRisposta");
        QTest::newRow("wide, short") << 1101 << 200 << 12 << 11;
        QTest::newRow("1100 is narrow") << 1100 << 200 << 10 << 11;
        QTest::newRow("1000 is narrow for answers") << 1000 << 201 << 10 << 8;
        QTest::newRow("300 keeps the base") << 1101 << 300 << 12 << 9;
        QTest::newRow("301 loses one") << 1101 << 301 << 11 << 9;
        QTest::newRow("501") << 1101 << 501 << 10 << 9;
        QTest::newRow("721 wide") << 1101 << 721 << 9 << 9;
        QTest::newRow("721 narrow stops at 8") << 800 << 721 << 8 << 8;
    }
    void fontSizeRules() {
        QFETCH(int, nLarghezza);
        QFETCH(int, nLunghezza);
        QFETCH(int, nQuesito);
        QFETCH(int, nRisposta);
        // Both rules are static, so they are checked without a window.
        QCOMPARE(frmMain::CarattereQuesito(nLarghezza, nLunghezza), nQuesito);
        QCOMPARE(frmMain::CarattereRispostaPer(nLarghezza, nLunghezza), nRisposta);
    }

    // Five answers: the boxes shrink and stack, one long answer sets the size
    // of all five; the window is rendered at two sizes.
    void layoutWithFiveAnswers() {
        const QString sCartella = NuovaCartellaProgramma(QStringLiteral("programma"));
        // Repeats the word with spaces until there are at least n characters, then keeps n−1 and
        // adds '?', so the text has exactly n characters: 721 for the question, 201 for the third
        // answer.
        const auto Testo = [](const QString& sParola, int n) {
            QString s;
            while (s.size() < n) {
                s += sParola + ' ';
            }
            return s.left(n - 1) + '?';
        };
        // One question with five answers and right answer 5; the long question and third answer
        // push the sizes to the smallest rows of fontSizeRules.
        const QuesitoProva q{
            7,
            1,
            3,
            5,
            Testo(QStringLiteral("domanda"), 721),
            {"Roma", "Milano", Testo(QStringLiteral("risposta"), 201), "Torino", "Napoli"}};
        ScriviFile(sCartella + "/quiz5.dat", BancaProva({"Unico"}, 5, {q}));
        PreparaTest(QStringLiteral("quiz5.dat"));
        PiattaformaScriptata piattaforma;
        frmMain* f = Avvia();
        QVERIFY(f);
        // Leaves any maximised state so the resizes below take effect.
        f->showNormal();

        // The rules read the outer width, frame included.
        const auto LarghezzaEsterna = [f](int n, int nAltezza) {
            // Subtracts the frame's width so the outer width equals n.
            f->resize(n - (f->frameGeometry().width() - f->width()), nAltezza);
        };
        // At 1101 wide the 721-character question gets 9, and the 201-character answer puts all
        // five answers at 9.
        LarghezzaEsterna(1101, 800);
        QCOMPARE(Controllo<QLabel>(f, "lbQuesito")->font().pointSize(), 9);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(Controllo<QLabel>(f, "lbRisposta" + QString::number(i))->font().pointSize(),
                     9);
        }
        // At 1000 wide both drop to 8.
        LarghezzaEsterna(1000, 700);
        QCOMPARE(Controllo<QLabel>(f, "lbQuesito")->font().pointSize(), 8);
        QCOMPARE(Controllo<QLabel>(f, "lbRisposta0")->font().pointSize(), 8);

        // Five boxes stacked with a 30-twip gap: box i starts 2850 twips down plus i times (h + 30
        // twips), each 4 pixels shorter than 1335 twips.
        const int h = Twips(1335, f) - 4;
        for (int i = 0; i < 5; ++i) {
            auto* box = Controllo<QWidget>(f, "picBoxRisposta" + QString::number(i));
            QVERIFY(box->isVisible());
            QCOMPARE(box->geometry(), QRect(Twips(2700, f), Twips(2850, f) + (h + Twips(30, f)) * i,
                                            f->width() - Twips(3300, f), h));
        }
        // picSide runs the full window height.
        QCOMPARE(Controllo<QWidget>(f, "picSide")->geometry(),
                 QRect(Twips(300, f), 0, Twips(1800, f), f->height()));

        // Screenshots at two sizes are saved under the test root for inspection; nothing asserts
        // on them.
        for (const QSize& misura : {QSize(1280, 960), QSize(800, 600)}) {
            f->resize(misura);
            f->grab().save(QStringLiteral("%1/frmMain_%2x%3.png")
                               .arg(CartellaRadiceTest())
                               .arg(misura.width())
                               .arg(misura.height()));
        }
    }

    // A statistics file that cannot be used does not stop the test; an
    // empty test ends at once without dividing by zero.
    void unusableStatisticsAndEmptyTest() {
        PreparaBanca4();
        PreparaTest(kBanca4);
        // A statistics object that was never opened: the counts read as zeros, yet answering and
        // the toggle still work.
        ModGlobal::oRecordBase = std::make_shared<cRecordBase>(); // never opened
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(TestoDi(f, "lbnVisual") + TestoDi(f, "lbnEsatte") + TestoDi(f, "lbnErrate"),
                 QStringLiteral("000"));
        QTest::keyClick(f, Qt::Key_A);
        QCOMPARE(esiti.visti.size(), 1);
        QCOMPARE(f->QuesitoCorrente(), 2);
        // The toggle click neither advances nor stops the test.
        QTest::mouseClick(Controllo<QWidget>(f, "cmdAddRipetere"), Qt::LeftButton);
        QCOMPARE(f->QuesitoCorrente(), 2);
        ChiudiFinestre();

        PreparaTest(kBanca4);
        // With an empty question set MostraFrmMain opens no window and only the completion message
        // appears.
        ModGlobal::oQuesitiTest = std::make_shared<cQuesiti>();
        MostraFrmMain();
        QVERIFY(!FinestraQuiz());
        QCOMPARE(piattaforma.messaggi.size(), 1);
        QCOMPARE(piattaforma.messaggi.at(0).sTesto,
                 QStringLiteral("  TEST COMPLETATO!\r\n\r\nSono stati indovinati 0 quesiti, pari "
                                "al 0% delle 0 domande totali."));
    }

    // A record that another program keeps locked: its updates are skipped
    // after the wait, with one warning for the run, and the test goes on.
    void lockedRecordSkipsItsUpdates() {
        // Four zeroed records, so any count the run adds is visible.
        const QString sCartella = PreparaBanca4(std::vector<cRecordSpec>(4));
        PreparaTest(kBanca4);
        const QByteArray sFile = QFile::encodeName(sCartella + '/' + kBanca4 + ".rec");
        // A separate open file description: OFD locks conflict with locks taken through other
        // descriptions even in the same process, so the program's own lock on this range meets
        // this one.
        const int fd = ::open(sFile.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(fd >= 0);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        // Records are 20 bytes, so bytes 20 to 39 are the second record.
        fl.l_start = 20; // question 2
        fl.l_len = 20;
        // F_OFD_SETLK doesn't wait; 0 means the lock was taken.
        QCOMPARE(::fcntl(fd, F_OFD_SETLK, &fl), 0);

        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;
        frmMain* f = Avvia();
        QVERIFY(f);
        // B is right for question 1; the view of question 2 isn't counted because its record is
        // locked.
        QTest::keyClick(f, Qt::Key_B); // right; question 2 shows, its view not counted
        QCOMPARE(f->QuesitoCorrente(), 2);
        QTest::keyClick(f, Qt::Key_A); // right, not counted either
        QCOMPARE(f->QuesitoCorrente(), 3);
        QCOMPARE(esiti.visti.size(), 2);
        // One "Attenzione!" warning for the run although two updates were skipped.
        QCOMPARE(piattaforma.messaggi.size(), 1);
        QCOMPARE(piattaforma.messaggi.at(0).sTitolo, QStringLiteral("Attenzione!"));
        QVERIFY(piattaforma.messaggi.at(0).sTesto.contains(QStringLiteral("occupate")));
        ::close(fd);
        // Question 1 has its view and right answer, question 2 nothing, and question 3, outside
        // the locked range, has its view.
        QCOMPARE(LeggiFile(NelProgramma(kBanca4 + ".rec")),
                 Records({{1, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}));
    }

    // Writes that fail while the test goes on (a full disk): one warning for
    // the run each for the statistics and for the test kept for a restart,
    // and nothing half written at the end of the log.
    void failedWritesWarnOnceAndLeaveNoHalfLine() {
        // Zeroed records again, so the failures come from the writes, not from opening.
        PreparaBanca4(std::vector<cRecordSpec>(4));
        PreparaTest(kBanca4);
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;
        frmMain* f = Avvia();
        QVERIFY(f);
        const QString sLog = NelProgramma(QStringLiteral("quiz4.log"));
        // One complete line already in the log, so a half-written line after it would show.
        ScriviFile(sLog, "DOM:01/12/2026 10:00:00|1|1\r\n");
        // The file kept for a restart as it was before the failing writes; it must stay byte for
        // byte the same.
        const QByteArray interrotto = LeggiFile(PercorsoTestInterrotto());
        {
            // While limite is alive, writes fail with "File too large"; two answers are given
            // inside and the limit ends at the closing brace.
            LimiteFile limite(16);
            QTest::keyClick(f, Qt::Key_A);
            QTest::keyClick(f, Qt::Key_A);
        }
        QCOMPARE(f->QuesitoCorrente(), 3);
        QCOMPARE(esiti.visti.size(), 2);
        // Exactly two warnings for two failing answers: one for the statistics and one for the
        // kept test, each shown once.
        QCOMPARE(piattaforma.Testi(),
                 QStringList({QStringLiteral("Impossibile registrare una risposta nelle "
                                             "statistiche: Scrittura del record non riuscita: "
                                             "File too large.\r\n\r\nIl test prosegue "
                                             "normalmente, ma le risposte che non si possono "
                                             "registrare non verranno conteggiate."),
                              QStringLiteral("Impossibile conservare il test in corso: File too "
                                             "large.\r\n\r\nIl test prosegue normalmente, ma "
                                             "se il programma si chiude prima della fine non "
                                             "potrà essere ripreso.")}));
        QCOMPARE(piattaforma.messaggi.at(0).sTitolo, QStringLiteral("Attenzione!"));
        // The log gained no partial line from either failed answer.
        QCOMPARE(LeggiFile(sLog), QByteArray("DOM:01/12/2026 10:00:00|1|1\r\n"));
        QCOMPARE(LeggiFile(PercorsoTestInterrotto()), interrotto);
    }

    // Saving mid-test writes the six lines; loading the file resumes at the
    // saved question with answers, correct letters and score, and no time limit.
    void saveAndResume() {
        const QString sCartella = PreparaBanca4();
        // The 7 passed here reappears as the fourth field of the saved settings line.
        PreparaTest(kBanca4, 7);
        // A five-minute limit that loading the session drops, as checked after the reload.
        ModGlobal::nMinuti = 5;
        PiattaformaScriptata piattaforma;
        ChiudiEsiti esiti;
        frmMain* f = Avvia();
        QVERIFY(f);
        const QuesitiPtr test = ModGlobal::oQuesitiTest;
        // Maps an answer number to its key: 1 gives A, 4 gives D.
        const auto Tasto = [](std::int32_t n) { return Qt::Key(Qt::Key_A + n - 1); };
        QTest::keyClick(f, Tasto(test->Item(1)->RispostaCorretta));
        // correct % 4 + 1 differs from correct for 1 to 4: 4 gives 1, 2 gives 3.
        QTest::keyClick(f, Tasto(test->Item(2)->RispostaCorretta % 4 + 1)); // wrong
        // Puts off question 3, leaving position 4.
        QTest::keyClick(f, Qt::Key_F3);
        QCOMPARE(f->QuesitoCorrente(), 4);
        const std::string sCorrette = test->RisposteCorrette();

        const QString sFile = sCartella + "/sospeso";
        // The save dialog returns this path without extension; the window adds ".test" and nothing
        // is written at the bare path.
        piattaforma.file.enqueue(sFile);
        QTest::mouseClick(Controllo<QWidget>(f, "cmdSalva"), Qt::LeftButton);
        QCOMPARE(piattaforma.dialoghi.size(), 1);
        QCOMPARE(piattaforma.dialoghi.at(0).sTitolo, QStringLiteral("Registra sessione"));
        QCOMPARE(piattaforma.dialoghi.at(0).sFiltro, QStringLiteral("Test in sospeso (*.test)"));
        QCOMPARE(piattaforma.dialoghi.at(0).sEstensione, QStringLiteral("test"));
        // A readable name in the user's documents folder, and where it went.
        QCOMPARE(piattaforma.dialoghi.at(0).sCartella, CartellaDocumentiUtente());
        QVERIFY(piattaforma.dialoghi.at(0).sCartella.startsWith(CartellaRadiceTest()));
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^\S.* \d\d-\d\d-\d{4} \d\d\.\d\d\.test$)"))
                     .match(piattaforma.dialoghi.at(0).sNomeIniziale)
                     .hasMatch(),
                 qPrintable(piattaforma.dialoghi.at(0).sNomeIniziale));
        QCOMPARE(piattaforma.Testi().last(),
                 QStringLiteral("Il test è stato registrato in:\r\n") + sFile + ".test");
        QCOMPARE(piattaforma.messaggi.last().eIco, eIcona::Informazione);
        QVERIFY(!QFile::exists(sFile));

        // Six CRLF lines; splitting on LF leaves each ending in '\r' plus an empty seventh entry.
        const QList<QByteArray> righe = LeggiFile(sFile + ".test").split('\n');
        QCOMPARE(righe.size(), 7);
        QCOMPARE(righe.last(), QByteArray());
        for (int i = 0; i < 6; ++i) {
            QVERIFY(righe.at(i).endsWith('\r'));
        }
        QCOMPARE(righe.at(0), QByteArray("quivaronet ATA3 SaveFile\r"));
        // The settings line without its '\r': ten bar-separated fields, the first left unchecked.
        const QList<QByteArray> campi = righe.at(1).chopped(1).split('|');
        QCOMPARE(campi.size(), 10);
        QCOMPARE(campi.mid(1),
                 QList<QByteArray>({"0", "quiz4.dat", "7", "0", "False", "True", "0", "5", "1"}));
        QCOMPARE(righe.at(2), QByteArray("4\r"));
        QCOMPARE(righe.at(3), QByteArray("1;2;3;4;\r"));
        // One digit per question: question 1's right answer, question 2's given answer, and 0 for
        // the put-off and the unreached questions.
        QCOMPARE(righe.at(4), QByteArray::number(test->Item(1)->RispostaCorretta) +
                                  QByteArray::number(test->Item(2)->RispostaData) + "00\r");
        // The string RisposteCorrette gave before saving, so a reload keeps the same right
        // answers.
        QCOMPARE(righe.at(5), QByteArray::fromStdString(sCorrette) + "\r");
        const QuesitoPtr q1 = test->Item(1);
        const QuesitoPtr q2 = test->Item(2);
        // Values kept before the window closes, for comparison after the reload.
        const std::int32_t nData2 = q2->RispostaData;
        const std::int32_t nCorretta1 = q1->RispostaCorretta;
        const std::int32_t nCorretta2 = q2->RispostaCorretta;
        ChiudiFinestre();

        // Resumed with a different shuffle of the answers.
        ModGlobal::nMinuti = 5;
        // The seed applies only to this load and is cleared right after it.
        ImpostaSemeFisso(1234);
        QVERIFY(CaricaSessione(sFile + ".test", nullptr, {}));
        ImpostaSemeFisso(std::nullopt);
        QCOMPARE(ModGlobal::nMinuti, 0);
        const QuesitiPtr ripreso = ModGlobal::oQuesitiTest;
        QCOMPARE(ripreso->RisposteDate(), test->RisposteDate());
        QCOMPARE(ripreso->Item(1)->RispostaCorretta, nCorretta1);
        QCOMPARE(ripreso->Item(2)->RispostaCorretta, nCorretta2);
        QCOMPARE(ripreso->Item(2)->RispostaData, nData2);
        // The reloaded right answer still shows the bank's right text once converted back with
        // DaCp1252.
        QCOMPARE(DaCp1252(ripreso->Item(1)->VisualRisposta(nCorretta1)),
                 kQuesiti4[0].risposte.at(kQuesiti4[0].nCorretta - 1));
        QCOMPARE(DaCp1252(ripreso->Item(2)->VisualRisposta(nCorretta2)),
                 kQuesiti4[1].risposte.at(kQuesiti4[1].nCorretta - 1));

        f = Avvia();
        QVERIFY(f);
        QCOMPARE(f->QuesitoCorrente(), 4);
        // Question 1 right, 2 wrong, 3 put off: 1 of 3 passed, truncated to 33%.
        QCOMPARE(Punteggio(f), QStringLiteral("Risposte esatte: 1 su 3  (33%)"));
        // No clock, since loading set nMinuti to 0.
        QVERIFY(!Controllo<QWidget>(f, "lbTempo")->isVisible());
        QVERIFY(!Timer(f, "timCountDown")->isActive());
        // The first unanswered question is counted again, the saved one not.
        QCOMPARE(LeggiFile(NelProgramma(kBanca4 + ".rec")).mid(40),
                 Records({{2, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}));
    }

    // A saved position outside the resumed test starts from its first
    // unanswered question instead of failing.
    void resumePositionOutsideTheTest_data() {
        QTest::addColumn<int>("nRipresa");
        // 40 is past the four questions, −6 is before the first.
        QTest::newRow("beyond the end") << 40;
        QTest::newRow("negative") << -6;
    }
    void resumePositionOutsideTheTest() {
        QFETCH(int, nRipresa);
        PreparaBanca4();
        PreparaTest(kBanca4);
        // Question 1 already has an answer, so the first unanswered one is 2.
        ModGlobal::oQuesitiTest->Item(1)->RispostaData = 2;
        ModGlobal::nRipresa = nRipresa;
        // One right answer carried into the resumed score.
        ModGlobal::nRipresaEsatte = 1;
        PiattaformaScriptata piattaforma;
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(f->QuesitoCorrente(), 2);
        QCOMPARE(Numero(f), QStringLiteral("Quesito n.2 su 4 totali - (codice 102)"));
    }

    // A failed save shows the message and leaves the earlier file as it was.
    void failedSaveKeepsTheEarlierFile() {
        const QString sCartella = PreparaBanca4();
        PreparaTest(kBanca4);
        PiattaformaScriptata piattaforma;
        frmMain* f = Avvia();
        QVERIFY(f);
        const QString sFile = sCartella + "/vecchio.test";
        // An existing file that the failed save must leave intact.
        ScriviFile(sFile, "sessione precedente");
        piattaforma.file.enqueue(sFile);
        {
            // Writes fail while limite is alive, so the save fails part-way.
            LimiteFile limite(16);
            QTest::mouseClick(Controllo<QWidget>(f, "cmdSalva"), Qt::LeftButton);
        }
        QCOMPARE(piattaforma.messaggi.size(), 1);
        QCOMPARE(piattaforma.messaggi.at(0).sTesto,
                 QStringLiteral("Errore inaspettato nella registrazione della sessione: File too "
                                "large."));
        QCOMPARE(piattaforma.messaggi.at(0).eIco, eIcona::Errore);
        QCOMPARE(piattaforma.messaggi.at(0).sTitolo, QStringLiteral("Quivaronet"));
        QCOMPARE(LeggiFile(sFile), QByteArray("sessione precedente"));
        // No stray file containing "vecchio", hidden ones included, is left beside the original.
        QCOMPARE(QDir(sCartella).entryList(QDir::Files | QDir::Hidden).filter("vecchio"),
                 QStringList{"vecchio.test"});
        // A failed save leaves the test at the same question.
        QCOMPARE(f->QuesitoCorrente(), 1);
    }
};

QUIVARO_TEST_MAIN(TestFrmMain)
#include "test_frmmain.moc"
