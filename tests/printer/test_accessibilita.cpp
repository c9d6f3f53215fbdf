// The wizard with a screen reader: each page named by its title, which the
// forward button carries too; the layout pictures are radio buttons that
// a press chooses; the progress bar tells its value.
#include "AiutiStampa.h"
#include "ControlliAccessibili.h"
#include "ModGlobalStampario.h"
#include "PiattaformaScriptata.h"
#include "ProgramFolder.h"
#include "ProgressSlider.h"
#include "frmMain.h"
#include "ucsElab.h"
#include "ucsFormato.h"

#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QPushButton>

class TestAccessibilitaStampario : public QObject {
    Q_OBJECT

private slots:
    void wizardPagesNamedAndPicturesChoosable() {
        PiattaformaScriptata piattaforma;
        const QString sSessione = PreparaSessione(QStringLiteral("programma"), QuesitiGenerati(3));
        const QString sDestinazione =
            QFile::decodeName(ProgramFolder().c_str()) + QStringLiteral("/qvprint.tmp");
        QFile::remove(sDestinazione);
        QVERIFY(QFile::copy(sSessione, sDestinazione));

        frmMain w;
        QVERIFY(w.Form_Load(QStringLiteral("*qvprint.tmp")));
        w.show();
        QVERIFY(QTest::qWaitFor([&] { return w.CurrentStep() == 2; }, 5000));

        QStringList titoli;
        while (w.CurrentStep() < 6) {
            QCOMPARE(DifettiAccessibilita(&w).join(QLatin1Char('\n')), QString());
            QCOMPARE(DifettiContrasto(&w, {QStringLiteral("lbDecoro")}).join(QLatin1Char('\n')),
                     QString());
            QCOMPARE(DifettiFocus(&w).join(QLatin1Char('\n')), QString());
            ucsPagina* p = w.Pagina(w.CurrentStep());
            QVERIFY(TestoAccessibile(p).startsWith(p->AHeader()));
            QCOMPARE(TestoAccessibile(w.cmdWalk[1], QAccessible::Description), TestoAccessibile(p));
            titoli << TestoAccessibile(p);
            if (w.CurrentStep() == 3) {
                auto* f = static_cast<ucsFormato*>(p);
                QAccessibleInterface* i = QAccessible::queryAccessibleInterface(f->picFormat[1]);
                QCOMPARE(i->role(), QAccessible::RadioButton);
                QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Su più colonne"));
                QVERIFY(i->state().checkable && !i->state().checked);
                i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                QTRY_VERIFY(i->state().checked);
                QVERIFY(!QAccessible::queryAccessibleInterface(f->picFormat[0])->state().checked);
                QCOMPARE(DifettiContrasto(&w, {QStringLiteral("lbDecoro")}).join(QLatin1Char('\n')),
                         QString());
            }
            // The focus on the forward button through a page change: the
            // button meets the screen reader as a new object, read again with
            // the new title. The focus in a page that goes away lands there too.
            w.activateWindow();
            QTest::qWait(1);
            if (w.CurrentStep() == 4) {
                p->findChild<QCheckBox*>()->setFocus();
                QVERIFY(p->isAncestorOf(w.focusWidget()));
            } else {
                w.cmdWalk[1]->setFocus();
            }
            const QAccessible::Id nAvanti =
                QAccessible::uniqueId(QAccessible::queryAccessibleInterface(w.cmdWalk[1]));
            const int nPassoPrima = w.CurrentStep();
            w.cmdWalk[1]->click();
            if (nPassoPrima == 3 || nPassoPrima == 4) {
                QCOMPARE(w.focusWidget(), w.cmdWalk[1]);
                QCOMPARE(TestoAccessibile(w.cmdWalk[1], QAccessible::Description),
                         TestoAccessibile(w.Pagina(w.CurrentStep())));
            }
            if (nPassoPrima == 3) {
                QVERIFY(QAccessible::uniqueId(
                            QAccessible::queryAccessibleInterface(w.cmdWalk[1])) != nAvanti);
            }
        }
        QCOMPARE(titoli.value(1), QStringLiteral("Formato di stampa. In quale formato vuoi "
                                                 "stampare i quiz?"));

        auto* pElab = static_cast<ucsElab*>(w.Pagina(6));
        // Nothing can be pressed while the document is made: the page holds
        // the focus, its title read.
        QCOMPARE(w.focusWidget(), pElab);
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(pElab->slider);
        QCOMPARE(b->role(), QAccessible::ProgressBar);
        QVERIFY(!b->text(QAccessible::Name).isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return w.CurrentStep() == 7; }, 60000));
        QAccessibleValueInterface* v = b->valueInterface();
        QVERIFY(v);
        QVERIFY(v->maximumValue().toInt() > 0);
        QCOMPARE(v->currentValue(), v->maximumValue());
        QCOMPARE(DifettiAccessibilita(&w).join(QLatin1Char('\n')), QString());
    }
};

QUIVARO_TEST_MAIN(TestAccessibilitaStampario)
#include "test_accessibilita.moc"
