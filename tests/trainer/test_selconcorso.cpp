// The competition choice: the list, the remembered choice, Enter and Esc.
#include "AmbienteTest.h"
#include "Impostazioni.h"
#include "ModGlobal.h"
#include "PiattaformaScriptata.h"
#include "frmSelConcorso.h"
#include "frmStart.h"

#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

using namespace ModGlobal;

namespace {

// Tests the window that picks a competition. Before each test, init makes a program folder holding
// two competition files, clears the test settings and the competition globals, and creates a
// scripted platform. Each test calls Main to show the choice window, then drives it with keys, the
// mouse or SelezionaConcorso. It then checks the saved "CodConcorso" and "Argomento" settings, the
// globals and whether the set-up screen frmStart appeared. Scelta and Schermata each return the
// visible top-level window of their kind, or null when none is shown.
frmSelConcorso* Scelta() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<frmSelConcorso*>(w); s && s->isVisible()) {
            return s;
        }
    }
    return nullptr;
}

// Returns null when no set-up screen is visible, which is how the OK-without-row and Esc tests
// prove that nothing was opened.
frmStart* Schermata() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<frmStart*>(w); s && s->isVisible()) {
            return s;
        }
    }
    return nullptr;
}

} // namespace

class TestSelConcorso : public QObject {
    Q_OBJECT

    std::unique_ptr<PiattaformaScriptata> piattaforma;

    // Focus goes to lvLista so that key clicks sent to the list reach it. Returns null when Main
    // showed no choice window.
    frmSelConcorso* Apri() {
        Main();
        frmSelConcorso* s = Scelta();
        if (s) {
            s->activateWindow();
            s->lvLista->setFocus();
        }
        return s;
    }

private slots:
    // Every test starts with nothing remembered: settings cleared and no competition file or title
    // set by an earlier test.
    void init() {
        NuovaCartellaProgramma(QStringLiteral("concorsi"), {"ata3_aa.dat", "ata3_at.dat"});
        AzzeraImpostazioniTest();
        sFileConcorso.clear();
        sTitoloConcorso.clear();
        piattaforma = std::make_unique<PiattaformaScriptata>();
    }

    // Windows are closed while the platform object still exists; it is released afterwards.
    void cleanup() {
        ChiudiTutto();
        piattaforma.reset();
    }

    void primaVoltaLaPrimaRigaScelta() {
        frmSelConcorso* s = Apri();
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("Selezione del concorso"));
        QCOMPARE(s->lvLista->headerItem()->text(0), QStringLiteral("Codice"));
        QCOMPARE(s->lvLista->headerItem()->text(1), QStringLiteral("Descrizione"));
        QCOMPARE(s->lvLista->topLevelItemCount(), 2);
        QCOMPARE(s->lvLista->topLevelItem(0)->text(0), QStringLiteral(" AA"));
        QCOMPARE(s->lvLista->topLevelItem(0)->text(1),
                 QStringLiteral("ATA - Assistenti Amministrativi"));
        QCOMPARE(s->lvLista->topLevelItem(1)->text(0), QStringLiteral(" AT"));
        QCOMPARE(s->lvLista->topLevelItem(1)->text(1), QStringLiteral("ATA - Assistenti Tecnici"));
        // Nothing remembered: the first row, so that Enter opens the set-up screen at once.
        QCOMPARE(s->lvLista->selectedItems(), QList{s->lvLista->topLevelItem(0)});
        // QPointer becomes null once the window is destroyed, so QTRY_VERIFY can keep the event
        // loop running until Enter has closed it.
        QPointer<frmSelConcorso> pScelta = s;
        QTest::keyClick(s->lvLista, Qt::Key_Return);
        QTRY_VERIFY(pScelta.isNull());
        QVERIFY(Schermata());
        // The list shows codes with a leading blank, as in " AA", but the saved code has none.
        QCOMPARE(GetSetting(QStringLiteral("CodConcorso")), QStringLiteral("AA"));
    }

    void okSenzaRigaNonFaNulla() {
        frmSelConcorso* s = Apri();
        // With no row selected, OK leaves the same choice window open and opens nothing.
        s->lvLista->clearSelection();
        QTest::mouseClick(s->cmdOK, Qt::LeftButton);
        QCOMPARE(Scelta(), s);
        QVERIFY(!Schermata());
    }

    void sceltaConInvio() {
        // A topic saved for the old competition is reset to "0" once a different competition is
        // chosen.
        SaveSetting(QStringLiteral("Argomento"), QStringLiteral("3"));
        frmSelConcorso* s = Apri();
        s->lvLista->setCurrentItem(s->lvLista->topLevelItem(1));
        QPointer<frmSelConcorso> pScelta = s;
        // Enter sent to the window rather than the list still chooses the current row.
        QTest::keyClick(s, Qt::Key_Return);
        QTRY_VERIFY(pScelta.isNull());
        QCOMPARE(GetSetting(QStringLiteral("CodConcorso")), QStringLiteral("AT"));
        QCOMPARE(GetSetting(QStringLiteral("Argomento")), QStringLiteral("0"));
        QCOMPARE(sFileConcorso, QStringLiteral("ata3_at.dat"));
        QCOMPARE(sTitoloConcorso,
                 QStringLiteral("Seconda posizione economica ATA - ATA - Assistenti Tecnici"));
        frmStart* pStart = Schermata();
        QVERIFY(pStart);
        QCOMPARE(pStart->windowTitle(),
                 QStringLiteral("Quivaronet - Seconda posizione economica ATA - ATA - "
                                "Assistenti Tecnici"));
        QCOMPARE(sFileBanca, QStringLiteral("ata3_at.dat"));
    }

    // The remembered row is always the first here. Only an exact match with the chosen "AA" keeps
    // Argomento at 3. The unknown "ZZ" and the blank-prefixed " AA" count as a different
    // competition, so Argomento becomes "0".
    void sceltaRicordata_data() {
        QTest::addColumn<QString>("sRicordato");
        QTest::addColumn<int>("nRigaSelezionata");
        QTest::addColumn<QString>("sArgomentoDopo");
        QTest::newRow("stesso concorso") << "AA" << 0 << "3";
        QTest::newRow("codice sconosciuto") << "ZZ" << 0 << "0";
        QTest::newRow("codice con spazio") << " AA" << 0 << "0";
    }
    void sceltaRicordata() {
        QFETCH(QString, sRicordato);
        QFETCH(int, nRigaSelezionata);
        QFETCH(QString, sArgomentoDopo);
        SaveSetting(QStringLiteral("CodConcorso"), sRicordato);
        SaveSetting(QStringLiteral("Argomento"), QStringLiteral("3"));
        frmSelConcorso* s = Apri();
        const QList<QTreeWidgetItem*> scelte = s->lvLista->selectedItems();
        // -1 stands for no selection, so that front() is never called on an empty list.
        QCOMPARE(scelte.isEmpty() ? -1 : s->lvLista->indexOfTopLevelItem(scelte.front()),
                 nRigaSelezionata);
        const QPoint riga = s->lvLista->visualItemRect(s->lvLista->topLevelItem(0)).center();
        QTest::mouseClick(s->lvLista->viewport(), Qt::LeftButton, {}, riga);
        QTest::mouseDClick(s->lvLista->viewport(), Qt::LeftButton, {}, riga);
        QTRY_VERIFY(Schermata());
        QCOMPARE(GetSetting(QStringLiteral("CodConcorso")), QStringLiteral("AA"));
        QCOMPARE(GetSetting(QStringLiteral("Argomento")), sArgomentoDopo);
    }

    void testoSenzaConcorsoNonCambiaNulla() {
        frmSelConcorso* s = Apri();
        // Text that matches no code changes nothing; text with blanks around a known code chooses
        // it.
        s->SelezionaConcorso(QStringLiteral("XX"));
        QCOMPARE(Scelta(), s);
        QVERIFY(GetSetting(QStringLiteral("CodConcorso")).isEmpty());
        s->SelezionaConcorso(QStringLiteral("  AA "));
        QTRY_VERIFY(Schermata());
        QCOMPARE(GetSetting(QStringLiteral("CodConcorso")), QStringLiteral("AA"));
    }

    void escChiude() {
        frmSelConcorso* s = Apri();
        QPointer<frmSelConcorso> pScelta = s;
        // Esc closes the window without saving a code or opening the set-up screen.
        QTest::keyClick(s, Qt::Key_Escape);
        QTRY_VERIFY(pScelta.isNull());
        QVERIFY(!Schermata());
        QVERIFY(GetSetting(QStringLiteral("CodConcorso")).isEmpty());
    }
};

QUIVARO_TEST_MAIN(TestSelConcorso)
#include "test_selconcorso.moc"
