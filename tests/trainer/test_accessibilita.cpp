// The trainer with a screen reader and the keyboard alone: every control of
// every window has a role and a name; the answers are buttons named with
// their letter that answer when pressed; the question is read with answer A,
// where the keyboard starts; the answer message is named by its outcome.
#include "AmbienteTest.h"
#include "Contrasto.h"
#include "ControlliAccessibili.h"
#include "Desktop.h"
#include "Finestre.h"
#include "ModelloStatistiche.h"
#include "PiattaformaScriptata.h"
#include "RiquadroRisposta.h"
#include "frmAndamento.h"
#include "frmRiepilogo.h"
#include "frmRisultato.h"
#include "frmSelConcorso.h"
#include "frmStart.h"
#include "frmStatistiche.h"
#include "test_frmmain_banca.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTreeView>

#include <memory>

namespace {

const QString kBanca = QStringLiteral("quiz5.dat");

const std::vector<QuesitoProva> kQuesiti = {
    {201,
     1,
     1,
     2,
     QStringLiteral("Chi adotta il programma annuale?"),
     {"Il DSGA", "Il Consiglio d'istituto", "Il dirigente", "La giunta", "Il revisore"}},
    {202,
     1,
     2,
     5,
     QStringLiteral("Entro quando si approva il conto consuntivo?"),
     {"Gennaio", "Febbraio", "Marzo", "Aprile", "Entro il 30 aprile"}},
    {203,
     2,
     3,
     1,
     QStringLiteral("Che cos'è il protocollo informatico?"),
     {"Un registro", "Un archivio", "Un atto", "Una firma", "Un timbro"}},
};

frmMain* AvviaTest(std::int32_t nMinuti = 0) {
    const QString sCartella = NuovaCartellaProgramma(QStringLiteral("programma"));
    ScriviFile(
        sCartella + '/' + kBanca,
        BancaProva({QStringLiteral("Contabilità"), QStringLiteral("Protocollo")}, 5, kQuesiti));
    PreparaTest(kBanca);
    ModGlobal::nMinuti = nMinuti;
    MostraFrmMain();
    frmMain* f = FinestraQuiz();
    if (f) {
        f->activateWindow();
        QTest::qWait(1);
    }
    return f;
}

RiquadroRisposta* Riquadro(frmMain* f, int i) {
    return Controllo<RiquadroRisposta>(f, QStringLiteral("picBoxRisposta") + QString::number(i));
}

// What a screen reader says before a control's name: its one caption.
QString Intestazione(QWidget* w) {
    const auto etichette = QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label);
    return etichette.size() == 1 ? etichette.at(0).first->text(QAccessible::Name)
                                 : QStringLiteral("%1 didascalie").arg(etichette.size());
}

// The set-up screen on the administrative bank of the program's folder,
// active as after the competition choice.
frmStart* SchermataIniziale() {
    ModGlobal::sFileBanca = QStringLiteral("ata3_aa.dat");
    ModGlobal::sFileConcorso = ModGlobal::sFileBanca;
    ModGlobal::sTitoloConcorso = QStringLiteral("Prova");
    auto* s = new frmStart();
    s->show();
    s->activateWindow();
    QTest::qWait(1);
    return s;
}

} // namespace

class TestAccessibilita : public QObject {
    Q_OBJECT

    std::unique_ptr<PiattaformaScriptata> piattaforma;

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { piattaforma = std::make_unique<PiattaformaScriptata>(); }
    void cleanup() {
        ChiudiFinestre();
        piattaforma.reset();
    }

    // The answers as buttons, the question read first, the keyboard on A.
    void quizWindowAnswersAreButtons() {
        ChiudiEsiti esiti;
        QPointer<frmMain> f = AvviaTest();
        QVERIFY(f);
        QCOMPARE(DifettiAccessibilita(f).join(QLatin1Char('\n')), QString());
        QCOMPARE(DifettiContrasto(f).join(QLatin1Char('\n')), QString());

        RiquadroRisposta* a = Riquadro(f, 0);
        QCOMPARE(f->focusWidget(), a);
        QCOMPARE(RuoloDi(a), QAccessible::Button);
        QCOMPARE(TestoAccessibile(a), QStringLiteral("A: Il DSGA"));
        QCOMPARE(TestoAccessibile(Riquadro(f, 4)), QStringLiteral("E: Il revisore"));
        // Read as one button: no letter and text of their own in flat review.
        QCOMPARE(QAccessible::queryAccessibleInterface(a)->childCount(), 0);
        QCOMPARE(TestoAccessibile(a, QAccessible::Description),
                 QStringLiteral("Quesito n.1 su 3 totali - (codice 201). Chi adotta il programma "
                                "annuale? Risposte esatte: 0 su 0"));
        QCOMPARE(Intestazione(a), TestoAccessibile(a, QAccessible::Description));

        // Arrows go round the answers; Space answers the focused one.
        QTest::keyClick(a, Qt::Key_Up);
        QCOMPARE(f->focusWidget(), Riquadro(f, 4));
        QTest::keyClick(Riquadro(f, 4), Qt::Key_Down);
        QTest::keyClick(a, Qt::Key_Down);
        QCOMPARE(f->focusWidget(), Riquadro(f, 1));
        QTest::keyClick(Riquadro(f, 1), Qt::Key_Space);
        QTRY_COMPARE(esiti.visti.size(), 1);
        QCOMPARE(esiti.visti.at(0).sLettore, QStringLiteral("Risposta esatta!"));

        // The next question: the keyboard back on A, which reads it.
        QCOMPARE(f->QuesitoCorrente(), 2);
        QCOMPARE(DifettiContrasto(f).join(QLatin1Char('\n')), QString()); // "media"
        QCOMPARE(f->focusWidget(), Riquadro(f, 0));
        QVERIFY(TestoAccessibile(Riquadro(f, 0), QAccessible::Description)
                    .contains(QStringLiteral("Entro quando si approva il conto consuntivo?")));
        QCOMPARE(Intestazione(Riquadro(f, 0)),
                 TestoAccessibile(Riquadro(f, 0), QAccessible::Description));
        QCOMPARE(TestoAccessibile(Riquadro(f, 0)).left(3), QStringLiteral("A: "));

        // The press action a screen reader offers answers as a click does.
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(Riquadro(f, 2));
        QVERIFY(i && i->actionInterface());
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(esiti.visti.size(), 2);
        QCOMPARE(esiti.visti.at(1).sLettore,
                 QStringLiteral("Risposta errata! La risposta corretta è la 'E'"));
        QCOMPARE(f->QuesitoCorrente(), 3);
        QCOMPARE(DifettiContrasto(f).join(QLatin1Char('\n')), QString()); // "difficile"
    }

    // F3 leaves the keyboard on A: A meets the screen reader as a new object,
    // which it reads whole, the new question first, not as a renamed one.
    void putOffReadsTheNextQuestionFirst() {
        QPointer<frmMain> f = AvviaTest();
        QVERIFY(f);
        RiquadroRisposta* a = Riquadro(f, 0);
        QCOMPARE(f->focusWidget(), a);
        const QAccessible::Id nPrima =
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(a));
        QTest::keyClick(f, Qt::Key_F3);
        QCOMPARE(f->QuesitoCorrente(), 2);
        QCOMPARE(f->focusWidget(), a);
        QVERIFY(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(a)) != nPrima);
        QVERIFY(Intestazione(a).startsWith(QStringLiteral("Quesito n.2 su 3")));
    }

    // The WCAG 2.2 ratio of known pairs, and the colours of the layouts that
    // fall short made readable: same hue, the ratio reached, and one step of
    // lightness less would not reach it.
    void contrastOfTheLayoutColours_data() {
        QTest::addColumn<QColor>("testo");
        QTest::addColumn<QColor>("sfondo");
        QTest::addColumn<double>("dRapporto");
        QTest::addColumn<double>("dMinimo");
        const QColor grigioSistema(239, 239, 239);
        QTest::newRow("bianco su nero") << QColor(Qt::white) << QColor(Qt::black) << 21.0 << 4.5;
        QTest::newRow("lettera A-E")
            << QColor(192, 192, 192) << QColor(255, 255, 192) << 1.76 << 3.0;
        QTest::newRow("media") << QColor(192, 192, 0) << grigioSistema << 1.69 << 4.5;
        QTest::newRow("logo grigio") << QColor(160, 160, 160) << grigioSistema << 2.27 << 4.5;
        QTest::newRow("lettera scelta") << QColor(255, 0, 0) << QColor(96, 255, 255) << 3.28 << 3.0;
        QTest::newRow("ERRATA") << QColor(255, 0, 0) << QColor(0, 0, 128) << 4.0 << 4.5;
    }
    void contrastOfTheLayoutColours() {
        QFETCH(QColor, testo);
        QFETCH(QColor, sfondo);
        QFETCH(double, dRapporto);
        QFETCH(double, dMinimo);
        QVERIFY2(qAbs(RapportoContrasto(testo, sfondo) - dRapporto) < 0.02,
                 qPrintable(QString::number(RapportoContrasto(testo, sfondo))));
        const QColor c = ColoreLeggibile(testo, sfondo, dMinimo);
        QVERIFY(RapportoContrasto(c, sfondo) >= dMinimo);
        if (dRapporto >= dMinimo) {
            QCOMPARE(c, testo);
            return;
        }
        const QColor h0 = testo.toHsl();
        const QColor h1 = c.toHsl();
        QVERIFY(qAbs(h1.hslHue() - h0.hslHue()) <= 2 || h0.hslSaturation() == 0);
        const int nVerso = h1.lightness() < h0.lightness() ? -1 : 1;
        const QColor quasi =
            QColor::fromHsl(h0.hslHue(), h0.hslSaturation(), h1.lightness() - nVerso);
        QVERIFY(RapportoContrasto(quasi, sfondo) < dMinimo);
    }

    // Letters answer alone or with Shift; with Ctrl, Alt or Meta they are
    // commands of the desktop or of the screen reader. F2 reads the time left.
    void lettersAnswerWithoutCommandModifiers() {
        ChiudiEsiti esiti;
        QPointer<frmMain> f = AvviaTest();
        QVERIFY(f);
        for (const Qt::KeyboardModifiers m :
             {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
              Qt::KeyboardModifiers(Qt::MetaModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
            QTest::keyClick(f, Qt::Key_A, m);
            QTest::keyClick(f, Qt::Key_C, m);
        }
        QTest::qWait(20);
        QCOMPARE(esiti.visti.size(), 0);
        QCOMPARE(f->QuesitoCorrente(), 1);

        QTest::keyClick(f, Qt::Key_F2);
        QCOMPARE(piattaforma->messaggi.size(), 1);
        QCOMPARE(piattaforma->messaggi.at(0).sTesto,
                 QStringLiteral("Questo test non ha un tempo massimo."));
    }

    void timeLeftOnF2() {
        ChiudiEsiti esiti;
        ModGlobal::nOre = 0;
        ModGlobal::nMinuti = 5;
        const QString sCartella = NuovaCartellaProgramma(QStringLiteral("programma"));
        ScriviFile(sCartella + '/' + kBanca,
                   BancaProva({QStringLiteral("Contabilità")}, 5, kQuesiti));
        PreparaTest(kBanca);
        ModGlobal::nMinuti = 5;
        MostraFrmMain();
        QPointer<frmMain> f = FinestraQuiz();
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_F2);
        QCOMPARE(piattaforma->messaggi.size(), 1);
        QCOMPARE(piattaforma->messaggi.at(0).sTesto, QStringLiteral("Tempo rimasto: 00:05:00"));
    }

    // Large text: at scale 2 on 1920x1080 and 1.5 on 1366x768 the screen is
    // 960x540 or 911x512 of the layouts' pixels, less the title bar. Every
    // answer, the question and the side buttons stay whole in the quiz
    // window; the set-up screen and the statistics fit.
    void largeTextFitsTheScreen_data() {
        QTest::addColumn<QSize>("schermo");
        QTest::addColumn<int>("nMinuti");
        QTest::newRow("scala 2 su 1920x1080") << QSize(960, 540) << 0;
        QTest::newRow("scala 1.5 su 1366x768") << QSize(911, 512) << 0;
        QTest::newRow("scala 1.5 su 1366x768, a tempo") << QSize(911, 512) << 50;
    }
    void largeTextFitsTheScreen() {
        QFETCH(QSize, schermo);
        QFETCH(int, nMinuti);
        const QSize finestra = schermo - QSize(0, 40); // title bar and panel
        ChiudiEsiti esiti;
        QPointer<frmMain> f = AvviaTest(nMinuti);
        QVERIFY(f);
        f->showNormal();
        f->resize(finestra);
        QTest::qWait(1);
        QCOMPARE(f->size(), finestra);
        const auto Intera = [&](QWidget* w) {
            const QRect r(w->mapTo(f, QPoint(0, 0)), w->size());
            return f->rect().contains(r) ? QString() : w->objectName() + QStringLiteral(" cut");
        };
        QStringList difetti;
        for (int i = 0; i < 5; ++i) {
            RiquadroRisposta* b = Riquadro(f, i);
            difetti << Intera(b);
            auto* lb = Controllo<QLabel>(f, QStringLiteral("lbRisposta") + QString::number(i));
            if (lb->heightForWidth(lb->width()) > lb->height()) {
                difetti << lb->objectName() + QStringLiteral(" text cut");
            }
        }
        auto* lbQuesito = Controllo<QLabel>(f, QStringLiteral("lbQuesito"));
        if (lbQuesito->heightForWidth(lbQuesito->width()) > lbQuesito->height()) {
            difetti << QStringLiteral("lbQuesito text cut");
        }
        for (const char* s : {"cmdRispostaCorretta", "cmdSalva", "cmdRispDopo", "cmdAddRipetere",
                              "lbContaRisposte", "lbNumero"}) {
            difetti << Intera(Controllo<QWidget>(f, QString::fromLatin1(s)));
        }
        // The side panel's controls do not cover one another.
        const QStringList laterali = {"cmdSalva", "cmdRispDopo", "lbTempo", "cmdAddRipetere",
                                      "cmdRispostaCorretta"};
        for (qsizetype i = 0; i < laterali.size(); ++i) {
            for (qsizetype j = i + 1; j < laterali.size(); ++j) {
                auto* a = Controllo<QWidget>(f, laterali.at(i));
                auto* b = Controllo<QWidget>(f, laterali.at(j));
                if (a->isVisible() && b->isVisible() &&
                    QRect(a->mapTo(f, QPoint(0, 0)), a->size())
                        .intersects(QRect(b->mapTo(f, QPoint(0, 0)), b->size()))) {
                    difetti << a->objectName() + QStringLiteral(" over ") + b->objectName();
                }
            }
        }
        difetti.removeAll(QString());
        QCOMPARE(difetti.join(QLatin1Char('\n')), QString());
        f->close();

        ModGlobal::sFileBanca = QStringLiteral("ata3_aa.dat");
        frmStart s;
        frmStatistiche statistiche;
        for (QWidget* w : {static_cast<QWidget*>(&s), static_cast<QWidget*>(&statistiche)}) {
            QVERIFY2(w->width() <= finestra.width() && w->height() <= finestra.height(),
                     w->metaObject()->className());
        }
        // Andamento opens within the screen and can be made as small as it.
        frmAndamento andamento;
        QVERIFY(andamento.minimumSizeHint().width() <= finestra.width());
        QVERIFY(andamento.minimumSizeHint().height() <= finestra.height());
    }

    // A window larger than the screen's free area (the set-up screen at scale 2
    // on 1366x768) keeps its caption in sight, so that it can still be moved.
    void windowLargerThanTheScreenKeepsItsCaption() {
        const QScreen* pSchermo = QGuiApplication::primaryScreen();
        QVERIFY(pSchermo);
        const QRect area = pSchermo->availableGeometry();
        QWidget finestra;
        finestra.resize(area.size() + QSize(300, 200));
        CentraSulloSchermo(&finestra, pSchermo);
        QCOMPARE(finestra.pos(), area.topLeft());
        finestra.resize(area.size() / 2);
        CentraSulloSchermo(&finestra, pSchermo);
        QCOMPARE(finestra.pos(), area.topLeft() + QPoint(area.width() / 4, area.height() / 4));
    }

    // However short the quiz window, the reveal button stays whole in sight
    // and the ERRATA panel never lies over it.
    void revealButtonNeverCovered() {
        ChiudiEsiti esiti;
        QPointer<frmMain> f = AvviaTest(50);
        QVERIFY(f);
        f->showNormal();
        auto* pRivela = Controllo<QWidget>(f, QStringLiteral("cmdRispostaCorretta"));
        auto* pErrata = Controllo<QWidget>(f, QStringLiteral("picErrata"));
        for (int nAltezza = 250; nAltezza <= 650; nAltezza += 25) {
            f->resize(900, nAltezza);
            QTest::qWait(1);
            const QRect rivela(pRivela->mapTo(f, QPoint(0, 0)), pRivela->size());
            QVERIFY2(f->rect().contains(rivela), qPrintable(QString::number(nAltezza)));
            QVERIFY2(pErrata->geometry().intersected(rivela).isEmpty(),
                     qPrintable(QString::number(nAltezza)));
        }
        f->close();
    }

    // The statistics sort by keyboard as by header clicks, and read their
    // numbers without the blanks that align them.
    void statisticsSortByKeyboard() {
        NuovaCartellaProgramma(QStringLiteral("concorsi"), {"ata3_aa.dat"});
        ModGlobal::sFileBanca = QStringLiteral("ata3_aa.dat");
        ModGlobal::nArgomento = 0;
        ModGlobal::sArgomento = QStringLiteral("TUTTI GLI ARGOMENTI");
        frmStatistiche f;
        f.show();
        QTRY_VERIFY(f.Modello().rowCount() > 0);
        auto* lv = Controllo<QTreeView>(&f, QStringLiteral("lvDomande"));
        QCOMPARE(TestoAccessibile(lv), QStringLiteral("Elenco dei quesiti"));
        f.activateWindow();
        lv->setFocus();
        QTRY_VERIFY(lv->hasFocus());
        QVERIFY(TestoAccessibile(lv, QAccessible::Description)
                    .startsWith(QStringLiteral("Ordinate per Codice, crescente. Ctrl+1")));
        const QAccessible::Id nPrima =
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(lv));
        QTest::keyClick(lv, Qt::Key_6, Qt::ControlModifier); // "N.Err", counts first descending
        QCOMPARE(lv->header()->sortIndicatorSection(), 5);
        QCOMPARE(lv->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        // The list, still focused, is read again with its new order.
        QVERIFY(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(lv)) != nPrima);
        QVERIFY(TestoAccessibile(lv, QAccessible::Description)
                    .startsWith(QStringLiteral("Ordinate per N.Err, decrescente. Ctrl+1")));
        QTest::keyClick(lv, Qt::Key_6, Qt::ControlModifier);
        QCOMPARE(lv->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QTest::keyClick(lv, Qt::Key_3, Qt::ControlModifier); // "Testo", ascending first
        QCOMPARE(lv->header()->sortIndicatorSection(), 2);
        QCOMPARE(lv->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        const QModelIndex i = f.Modello().index(0, 0);
        QCOMPARE(f.Modello().data(i, Qt::AccessibleTextRole).toString(),
                 f.Modello().data(i, Qt::DisplayRole).toString().trimmed());
        QVERIFY(f.Modello().data(i, Qt::DisplayRole).toString().startsWith(QLatin1Char(' ')));
    }

    // Every control of every window of the trainer shows where the keyboard is.
    void everyControlShowsItsFocus() {
        NuovaCartellaProgramma(QStringLiteral("concorsi"), {"ata3_aa.dat", "ata3_at.dat"});
        AzzeraImpostazioniTest();
        ModGlobal::sFileConcorso.clear();
        ModGlobal::Main();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmSelConcorso*>(w) && w->isVisible()) {
                QCOMPARE(DifettiFocus(w).join(QLatin1Char('\n')), QString());
            }
        }
        ChiudiFinestre();

        frmStart* s = SchermataIniziale();
        QCOMPARE(DifettiFocus(s).join(QLatin1Char('\n')), QString());
        {
            frmStatistiche statistiche(s);
            QCOMPARE(DifettiFocus(&statistiche).join(QLatin1Char('\n')), QString());
            statistiche.close();
            frmAndamento andamento(s);
            andamento.show();
            QTest::qWait(1);
            QCOMPARE(DifettiFocus(&andamento).join(QLatin1Char('\n')), QString());
            andamento.close();
            frmMessage messaggio(nullptr, 3, 1);
            QCOMPARE(DifettiFocus(&messaggio).join(QLatin1Char('\n')), QString());
            messaggio.close();
        }
        ChiudiFinestre();

        QPointer<frmMain> f = AvviaTest();
        QVERIFY(f);
        QCOMPARE(DifettiFocus(f).join(QLatin1Char('\n')), QString());
    }

    // Every window of the trainer, control by control.
    void everyWindowHasNamesAndRoles() {
        NuovaCartellaProgramma(QStringLiteral("concorsi"), {"ata3_aa.dat", "ata3_at.dat"});
        AzzeraImpostazioniTest();
        ModGlobal::sFileConcorso.clear();
        ModGlobal::Main();
        QWidget* pScelta = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmSelConcorso*>(w) && w->isVisible()) {
                pScelta = w;
            }
        }
        QVERIFY(pScelta);
        QCOMPARE(DifettiAccessibilita(pScelta).join(QLatin1Char('\n')), QString());
        QCOMPARE(DifettiContrasto(pScelta).join(QLatin1Char('\n')), QString());
        ChiudiFinestre();

        frmStart* s = SchermataIniziale();
        QCOMPARE(DifettiAccessibilita(s).join(QLatin1Char('\n')), QString());
        QCOMPARE(DifettiContrasto(s).join(QLatin1Char('\n')), QString());
        const std::pair<QWidget*, const char*> nomi[] = {
            {s->cbOrdine, "Sequenza dei quesiti"},
            {s->cbNumero, "Numero di quesiti"},
            {s->lstArgomenti, "Selezionare l'argomento"},
            {s->ckAbilitaTempo, "Tempo massimo"},
            {s->txtOre, "Ore"},
            {s->txtMin, "Minuti"},
            {s->txtNumeroIniziale, "A partire dal quesito N."},
        };
        for (const auto& [w, sNome] : nomi) {
            QCOMPARE(w->accessibleName(), QString::fromUtf8(sNome));
        }

        frmStatistiche statistiche(s);
        statistiche.show();
        QTest::qWait(1);
        QCOMPARE(DifettiAccessibilita(&statistiche).join(QLatin1Char('\n')), QString());
        QCOMPARE(DifettiContrasto(&statistiche).join(QLatin1Char('\n')), QString());
        statistiche.close();

        frmAndamento andamento(s);
        andamento.show();
        QTest::qWait(1);
        QCOMPARE(DifettiAccessibilita(&andamento).join(QLatin1Char('\n')), QString());
        QCOMPARE(DifettiContrasto(&andamento).join(QLatin1Char('\n')), QString());
        andamento.close();

        // The exam's summary: answered and unanswered named in words.
        frmRiepilogo riepilogo(nullptr, {2, 0, 5}, 1);
        riepilogo.show();
        QTest::qWait(1);
        QCOMPARE(DifettiAccessibilita(&riepilogo).join(QLatin1Char('\n')), QString());
        QCOMPARE(riepilogo.cmdQuesiti.at(1)->accessibleName(),
                 QStringLiteral("Quesito 2, senza risposta"));
        QCOMPARE(RuoloDi(&riepilogo), QAccessible::Dialog);
        riepilogo.close();

        // The result of an exam, with the list the training result shares.
        RisultatoTest risultato;
        risultato.righe = {{1, 7, 101, QStringLiteral("Domanda?"), 2, 1, QStringLiteral("B: no"),
                            QStringLiteral("A: sì")}};
        risultato.argomenti = {{"Diritto", 0, 1, 0}};
        RigaProva riga;
        riga.esito = CalcolaPunteggio(riga.regola, {{2, 1}});
        risultato.prova = riga;
        frmRisultato esito(std::move(risultato));
        esito.show();
        QTest::qWait(1);
        QCOMPARE(DifettiAccessibilita(&esito).join(QLatin1Char('\n')), QString());
        QCOMPARE(DifettiContrasto(&esito).join(QLatin1Char('\n')), QString());
        QCOMPARE(esito.elenco->lvRisposte->accessibleName(),
                 QStringLiteral("Risposte della prova, errori per primi"));
        esito.close();

        frmMessage messaggio(nullptr, 3, 1);
        QCOMPARE(DifettiAccessibilita(&messaggio).join(QLatin1Char('\n')), QString());
        QCOMPARE(DifettiContrasto(&messaggio).join(QLatin1Char('\n')), QString());
        QCOMPARE(RuoloDi(&messaggio), QAccessible::Dialog);
    }

    // A drop-down is named by its caption and has its item as its text, the
    // value a screen reader says; an item chosen by the arrows makes it a new
    // object, read whole at once, while an item the program sets does not.
    void dropDownReadsItsItem() {
        NuovaCartellaProgramma(QStringLiteral("concorsi"), {"ata3_aa.dat", "ata3_at.dat"});
        AzzeraImpostazioniTest();
        frmStart* s = SchermataIniziale();
        QComboBox* c = s->cbOrdine;
        const auto Letto = [c] {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c);
            QAccessibleTextInterface* t = i->textInterface();
            return std::make_pair(QAccessible::uniqueId(i), t ? t->text(0, t->characterCount())
                                                              : QStringLiteral("(nessun testo)"));
        };
        QCOMPARE(TestoAccessibile(c), QStringLiteral("Sequenza dei quesiti"));
        QCOMPARE(TestoAccessibile(c, QAccessible::Value), c->currentText());
        const auto [nPrima, sPrima] = Letto();
        QCOMPARE(sPrima, c->currentText());

        c->setCurrentIndex(1);
        QCOMPARE(Letto(), std::make_pair(nPrima, c->itemText(1)));

        c->setFocus();
        QVERIFY(c->hasFocus());
        QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentIndex(), 2);
        const auto [nDopo, sDopo] = Letto();
        QVERIFY(nDopo != nPrima);
        QCOMPARE(sDopo, c->itemText(2));
    }

    // The exam's quiz window: the answers are choices, the side buttons
    // named, Tab from the answers to the moves and the hand-in.
    void examWindowChoicesAndTabOrder() {
        const QString sCartella = NuovaCartellaProgramma(QStringLiteral("programma"));
        ScriviFile(
            sCartella + '/' + kBanca,
            BancaProva({QStringLiteral("Contabilità"), QStringLiteral("Protocollo")}, 5, kQuesiti));
        PreparaTest(kBanca);
        ModGlobal::oProva = std::make_shared<StatoProva>();
        MostraFrmMain();
        frmMain* f = FinestraQuiz();
        QVERIFY(f);
        f->activateWindow();
        QTest::qWait(1);
        QCOMPARE(DifettiAccessibilita(f).join(QLatin1Char('\n')), QString());
        QCOMPARE(DifettiContrasto(f).join(QLatin1Char('\n')), QString());
        QCOMPARE(RuoloDi(Riquadro(f, 0)), QAccessible::RadioButton);
        QVERIFY(!QAccessible::queryAccessibleInterface(Riquadro(f, 1))->state().checked);
        QTest::keyClick(f, Qt::Key_B);
        QVERIFY(QAccessible::queryAccessibleInterface(Riquadro(f, 1))->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(Riquadro(f, 0))->state().checked);
        QStringList ordine;
        QWidget* w = Riquadro(f, 4);
        for (int i = 0; i < 4; ++i) {
            w = w->nextInFocusChain();
            while (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) {
                w = w->nextInFocusChain();
            }
            ordine << qobject_cast<QAbstractButton*>(w)->text();
        }
        // "< Precedente" is off on the first question.
        QCOMPARE(ordine,
                 QStringList({"Successivo >", "Riepilogo", "Consegna", "Registra sessione"}));
        ModGlobal::oProva.reset();
    }

    // Tab goes down the left column, then down the right one, as on screen.
    void setUpScreenTabOrderFollowsTheScreen() {
        NuovaCartellaProgramma(QStringLiteral("concorsi"), {"ata3_aa.dat", "ata3_at.dat"});
        AzzeraImpostazioniTest();
        frmStart* s = SchermataIniziale();
        s->ckAbilitaTempo->click();      // the time box shows
        s->cbOrdine->setCurrentIndex(3); // and the starting number
        QStringList ordine;
        QWidget* w = s->cbOrdine;
        do {
            // The editor inside a date box or a drop-down one can type in is
            // the box's own stop.
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) &&
                !qobject_cast<QComboBox*>(w->parentWidget())) {
                const auto* b = qobject_cast<QAbstractButton*>(w);
                ordine << (!w->accessibleName().isEmpty() ? w->accessibleName()
                           : b                            ? b->text()
                               : QString::fromLatin1(w->metaObject()->className()));
            }
            w = w->nextInFocusChain();
        } while (w != s->cbOrdine && ordine.size() < 40);
        // The keys themselves: from the topic list to the start button,
        // through the date box as through any other control.
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        s->lstArgomenti->setFocus();
        int nTab = 0;
        while (QApplication::focusWidget() != s->cmdInizia && nTab < 10) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ++nTab;
        }
        QCOMPARE(QApplication::focusWidget(), s->cmdInizia);
        QCOMPARE(nTab, 2);
        QCOMPARE(
            ordine,
            QStringList({"Sequenza dei quesiti", "Numero di quesiti", "A partire dal quesito N.",
                         "Lascia le risposte nell'ordine originale (NON casuale)",
                         "Registra le risposte errate", "Modalità", "Tempo massimo", "Ore",
                         "Minuti", "Selezionare l'argomento", "Data dell'esame",
                         "> INIZIA NUOVO TEST <", "Carica un test in sospeso", "Stampa nuovo test",
                         "Visualizza statistiche", "Andamento", "Esci"}));
    }
};

QUIVARO_TEST_MAIN(TestAccessibilita)
#include "test_accessibilita.moc"
