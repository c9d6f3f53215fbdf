/*
 * The first page turns off the walk buttons. On Enter it starts a 150 ms single-shot timer, and
 * the timer's timeout loads the session's questions into a new CStampario. A load error is shown
 * in a message box and closes the wizard. Otherwise the page moves the wizard on by itself.
 */
#include "ucsStartup.h"

#include "CStampario.h"
#include "ConsegnaStampa.h"
#include "ErroreModello.h"
#include "ModGlobalStampario.h"
#include "Piattaforma.h"
#include "frmMain.h"

ucsStartup::ucsStartup(QWidget* pGenitore) : ucsPagina(pGenitore) {
    Titolo(QStringLiteral("Attendere prego..."));
    Testo(QStringLiteral("E' in corso la lettura dei quesiti da stampare..."), 780, 1170, 6600,
          600);
    timStarter.setSingleShot(true);
    // The load then runs from the event loop after Enter has returned, not inside it.
    timStarter.setInterval(150);
    connect(&timStarter, &QTimer::timeout, this, &ucsStartup::LoadSession);
}

void ucsStartup::Initialize() {
    ModGlobalStampario::EnableWalkButtons(false, false, false);
}

void ucsStartup::Enter() {
    timStarter.start();
}

void ucsStartup::LoadSession() {
    using namespace ModGlobalStampario;
    timStarter.stop();
    oStampario = std::make_unique<CStampario>();
    QString sErrore;
    const QString sPercorso = CompletaPercorsoSessione(sPercorsoSessione);
    try {
        oStampario->CaricaQuesitiDaSessione(sPercorso, bMischiaRisposte);
    } catch (const ErroreSessione& e) {
        sErrore = e.Testo();
    } catch (const std::exception& e) {
        sErrore = QStringLiteral("Errore inaspettato nella lettura del test da stampare: ") +
                  QString::fromLocal8Bit(e.what()) + QLatin1Char('.');
    }
    // The trainer's hand-off is this print's alone: read, it has done its job.
    RimuoviFileConsegna(sPercorso);
    if (!sErrore.isEmpty()) {
        // The wizard cannot go on without its questions.
        Piattaforma().MsgBox(window(), sErrore, eBottoni::OK, eIcona::Errore,
                             QStringLiteral("Attenzione!"));
        if (pFrmMain) {
            pFrmMain->CloseWizard();
        }
        return;
    }
    WizardNext();
}
