// The modal progress runner and the wait pointer.
#include "AmbienteTest.h"
#include "ModalProcess.h"
#include "cMousePointer.h"
#include "frmModal.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

// A scripted process: it counts the calls to Execute and runs fnLavoro inside them, while the
// progress window is showing. Abort throws, so a click on the cancel button shows whether the
// runner tolerates that error.
class Processo final : public IModalProcess {
public:
    bool bAnnullabile = false;
    QString sCaption;
    QString sTesto;
    std::function<void()> fnLavoro;
    int nEseguito = 0;

    bool AbortAllowed() const override { return bAnnullabile; }
    QString WindowCaption() const override { return sCaption; }
    QString WindowText() const override { return sTesto; }
    void Execute() override {
        ++nEseguito;
        if (fnLavoro) {
            fnLavoro();
        }
    }
    void Abort() override { throw std::runtime_error("ignored"); }
};

// Returns the first visible progress window among the top-level widgets, or nullptr once it has
// closed.
frmModal* Finestra() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<frmModal*>(w); f && f->isVisible()) {
            return f;
        }
    }
    return nullptr;
}

} // namespace

class TestModale : public QObject {
    Q_OBJECT

private slots:
    // With an empty caption and text, the window shows its default texts and hides the cancel
    // button. The wait pointer is set only while the work runs.
    void testiPredefinitiEPuntatoreDiAttesa() {
        Processo p;
        QString sCaption;
        QString sTesto;
        bool bBottone = true;
        Qt::CursorShape nPuntatore = Qt::ArrowCursor;
        // A QVERIFY failing here leaves only the lambda. The values are therefore recorded and
        // compared once EseguiProcessoModale has returned.
        p.fnLavoro = [&] {
            frmModal* f = Finestra();
            QVERIFY(f);
            sCaption = f->windowTitle();
            sTesto = f->lbText->text();
            bBottone = f->cmdAnnulla->isVisible();
            nPuntatore = cMousePointer::Pointer();
        };
        EseguiProcessoModale(p);
        QCOMPARE(p.nEseguito, 1);
        QCOMPARE(sCaption, QStringLiteral("Attendere prego."));
        QCOMPARE(sTesto, QStringLiteral("Elaborazione in corso..."));
        QVERIFY(!bBottone);
        QCOMPARE(nPuntatore, Qt::WaitCursor);
        QCOMPARE(cMousePointer::Pointer(), Qt::ArrowCursor);
        QVERIFY(!Finestra());
    }

    // When the process can be aborted, the cancel button shows and the pointer stays the arrow.
    void annullabileSenzaPuntatoreDiAttesa() {
        Processo p;
        p.bAnnullabile = true;
        p.sCaption = QStringLiteral("Statistiche");
        p.sTesto = QStringLiteral("Analisi in corso...");
        p.fnLavoro = [&] {
            frmModal* f = Finestra();
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), p.sCaption);
            QCOMPARE(f->lbText->text(), p.sTesto);
            QVERIFY(f->cmdAnnulla->isVisible());
            QCOMPARE(cMousePointer::Pointer(), Qt::ArrowCursor);
            QTest::mouseClick(f->cmdAnnulla, Qt::LeftButton); // the error of Abort is ignored
        };
        EseguiProcessoModale(p);
        QCOMPARE(p.nEseguito, 1);
    }

    // A work function that throws still ends the run: EseguiProcessoModale returns, the window is
    // gone and the pointer is back to the arrow.
    void lavoroCheFallisceChiudeLaFinestra() {
        Processo p;
        p.fnLavoro = [] { throw std::runtime_error("guasto"); };
        EseguiProcessoModale(p);
        QCOMPARE(p.nEseguito, 1);
        QVERIFY(!Finestra());
        QCOMPARE(cMousePointer::Pointer(), Qt::ArrowCursor);
    }

    // Nested pointers restore, on destruction, whatever shape was current when they were set, from
    // the innermost outward.
    void puntatoreRimessoComEra() {
        {
            cMousePointer mai; // never set: changes nothing when released
        }
        QCOMPARE(cMousePointer::Pointer(), Qt::ArrowCursor);
        {
            cMousePointer esterno;
            esterno.SetPointer(Qt::CrossCursor);
            {
                cMousePointer interno;
                interno.SetWait();
                QCOMPARE(cMousePointer::Pointer(), Qt::WaitCursor);
            }
            QCOMPARE(cMousePointer::Pointer(), Qt::CrossCursor);
        }
        QCOMPARE(cMousePointer::Pointer(), Qt::ArrowCursor);
    }
};

QUIVARO_TEST_MAIN(TestModale)
#include "test_modale.moc"
