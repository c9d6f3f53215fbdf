// The keyboard rules of both programs on the trainer's windows: Enter presses
// the focused push button; a list without selection selects, on Down, Up,
// Home, End or Space, the row the key points to counting from the first.
#include "AmbienteTest.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "ModGlobal.h"
#include "PiattaformaScriptata.h"
#include "frmMain.h"
#include "frmSelConcorso.h"
#include "frmStart.h"

#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

using namespace ModGlobal;

namespace {

// Returns the first top-level window that is a T and is visible, or nullptr. A hidden window of
// that type counts as absent, so a form that was closed but not yet deleted does not count as
// open.
template <typename T> T* Aperta() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) {
            return f;
        }
    }
    return nullptr;
}

// What the user sees after the keys, in a few words.
QString Esito(const QString& sFinestra, const QPointer<QWidget>& pFinestra) {
    // frmMain is checked first for both windows, because a key that starts the test leaves the
    // earlier windows behind it.
    if (Aperta<frmMain>()) {
        return QStringLiteral("apre il test");
    }
    if (sFinestra == QLatin1String("frmSelConcorso")) {
        if (Aperta<frmStart>()) {
            return QStringLiteral("apre la schermata");
        }
        const auto* s = Aperta<frmSelConcorso>();
        if (!s) {
            return QStringLiteral("chiusa");
        }
        // The codes start with a blank, so the text of the selected row comes out as, say, " AT",
        // and the result reads "riga AT".
        const QList<QTreeWidgetItem*> scelte = s->lvLista->selectedItems();
        return scelte.isEmpty() ? QStringLiteral("nessuna riga")
                                : QStringLiteral("riga") + scelte.constFirst()->text(0);
    }
    // For frmStart the window captured before the keys is used. The QPointer turns null if that
    // window was deleted, and the visibility check catches a window that was only hidden.
    const auto* s = qobject_cast<frmStart*>(pFinestra);
    if (!s || !Aperta<frmStart>()) {
        return QStringLiteral("chiusa");
    }
    return s->ckAbilitaTempo->isChecked() ? QStringLiteral("tempo attivo")
                                          : QStringLiteral("invariata");
}

} // namespace

class TestTastiera : public QObject {
    Q_OBJECT

    std::unique_ptr<PiattaformaScriptata> piattaforma;

private slots:
    // Runs before each data row, so every row starts from the same two banks and no remembered
    // competition.
    void init() {
        NuovaCartellaProgramma(QStringLiteral("concorsi"), {"ata3_aa.dat", "ata3_at.dat"});
        AzzeraImpostazioniTest(); // first run: no competition remembered
        piattaforma = std::make_unique<PiattaformaScriptata>();
    }

    // Closes every window before the platform is released, so nothing left open by one row reaches
    // the next.
    void cleanup() {
        ChiudiTutto();
        piattaforma.reset();
    }

    void regole_data() {
        QTest::addColumn<QString>("sFinestra");
        QTest::addColumn<QString>("sFuoco");
        QTest::addColumn<QList<int>>("tasti");
        QTest::addColumn<QString>("sAtteso");
        const auto Riga = [](const char* sNome, const char* sFinestra, const char* sFuoco,
                             QList<int> tasti, const char* sAtteso) {
            QTest::newRow(sNome) << QString::fromLatin1(sFinestra) << QString::fromLatin1(sFuoco)
                                 << tasti << QString::fromLatin1(sAtteso);
        };
        // First start: the first competition is already selected.
        Riga("prima riga scelta, Giù", "frmSelConcorso", "lvLista", {Qt::Key_Down}, "riga AT");
        // With two rows, Up on the first row stays on AA, while Down moves to AT.
        Riga("prima riga scelta, Su", "frmSelConcorso", "lvLista", {Qt::Key_Up}, "riga AA");
        Riga("prima riga scelta, Home", "frmSelConcorso", "lvLista", {Qt::Key_Home}, "riga AA");
        Riga("prima riga scelta, Fine", "frmSelConcorso", "lvLista", {Qt::Key_End}, "riga AT");
        // Space also searches ahead, as in any list, and the codes start with a blank.
        Riga("prima riga scelta, Spazio", "frmSelConcorso", "lvLista", {Qt::Key_Space}, "riga AT");
        // Down on the last row stays there, so two presses still end on AT.
        Riga("lista, Giù due volte", "frmSelConcorso", "lvLista", {Qt::Key_Down, Qt::Key_Down},
             "riga AT");
        Riga("lista, Home e Invio", "frmSelConcorso", "lvLista", {Qt::Key_Home, Qt::Key_Return},
             "apre la schermata");
        Riga("prima riga scelta, Invio", "frmSelConcorso", "lvLista", {Qt::Key_Return},
             "apre la schermata");
        Riga("Esci, Invio", "frmSelConcorso", "cmdAnnulla", {Qt::Key_Return}, "chiusa");
        // Key_Enter is sent with the keypad modifier in regole, so this row is the keypad's Enter
        // and not Return.
        Riga("Esci, Invio del tastierino", "frmSelConcorso", "cmdAnnulla", {Qt::Key_Enter},
             "chiusa");
        Riga("OK, Invio", "frmSelConcorso", "cmdOK", {Qt::Key_Return}, "apre la schermata");
        Riga("INIZIA, Invio", "frmStart", "cmdInizia", {Qt::Key_Return}, "apre il test");
        Riga("Esci, Invio", "frmStart", "cmdEsci", {Qt::Key_Return}, "chiusa");
        // The focused box is a check box, so the expected result is the box checked and the window
        // still open.
        Riga("tempo, Invio", "frmStart", "ckAbilitaTempo", {Qt::Key_Return}, "tempo attivo");
    }

    // Builds the window for the row, focuses the named control, sends the keys and compares what
    // Esito reads with the expected text.
    void regole() {
        QFETCH(QString, sFinestra);
        QFETCH(QString, sFuoco);
        QFETCH(QList<int>, tasti);
        QFETCH(QString, sAtteso);
        QPointer<QWidget> pFinestra;
        QWidget* pFuoco = nullptr;
        // Main, on the frmSelConcorso path, is started only after the competitions are registered.
        RegistraConcorsi();
        if (sFinestra == QLatin1String("frmSelConcorso")) {
            Main();
            auto* s = Aperta<frmSelConcorso>();
            QVERIFY(s);
            pFinestra = s;
            pFuoco = sFuoco == QLatin1String("lvLista") ? static_cast<QWidget*>(s->lvLista)
                     : sFuoco == QLatin1String("cmdOK") ? s->cmdOK
                                                        : s->cmdAnnulla;
        } else {
            // The frmStart path skips the choice of a competition by setting both files to the
            // first bank directly.
            sFileBanca = QStringLiteral("ata3_aa.dat");
            sFileConcorso = sFileBanca;
            MostraFrmStart();
            auto* s = Aperta<frmStart>();
            QVERIFY(s);
            pFinestra = s;
            pFuoco = sFuoco == QLatin1String("cmdInizia") ? s->cmdInizia
                     : sFuoco == QLatin1String("cmdEsci") ? s->cmdEsci
                                                          : s->ckAbilitaTempo;
        }
        // The window is activated before focus is set, and one event round follows so the focus
        // takes effect before any key is sent.
        pFinestra->activateWindow();
        pFuoco->setFocus();
        QTest::qWait(1);
        for (const int nTasto : tasti) {
            // Each key goes to the widget that has focus at that moment, since an earlier key may
            // have moved it, and falls back to pFuoco when nothing has focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pFuoco,
                            static_cast<Qt::Key>(nTasto),
                            nTasto == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        }
        // Gives windows that open or close because of the keys time to do so before the result is
        // read.
        QTest::qWait(20);
        // On failure the message shows the actual result and the texts collected by the scripted
        // platform, joined with '|'.
        QVERIFY2(Esito(sFinestra, pFinestra) == sAtteso,
                 qPrintable(Esito(sFinestra, pFinestra) + QStringLiteral(" / messaggi: ") +
                            piattaforma->Testi().join(QLatin1Char('|'))));
    }
};

QUIVARO_TEST_MAIN(TestTastiera)

#include "test_tastiera.moc"
