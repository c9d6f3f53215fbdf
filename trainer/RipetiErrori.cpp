/*
 * Starts a test made of exactly the given question codes, in the topic already chosen. It resets
 * the set-up fields a normal test would carry over, logs the settings, loads the bank and its
 * statistics afresh and collects the questions; only when at least one was found does it open the
 * quiz window and close the set-up screen. It returns whether the test started.
 */
#include "RipetiErrori.h"

#include "CartellaDati.h"
#include "Finestre.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "Ordini.h"
#include "Piattaforma.h"
#include "TestInterrotto.h"
#include "frmStart.h"

#include <QApplication>

using namespace ModGlobal;

bool AvviaRipetizione(const std::vector<std::int32_t>& codici, QWidget* pGenitore) {
    // An empty list, or a user who keeps the interrupted test, leaves the shared state untouched.
    if (codici.empty() || !SostituireTestInterrotto(pGenitore)) {
        return false;
    }
    // The same topic, in random order: a resumed copy rebuilds its pool so.
    nOrdine = kOrdineCasuale;
    nNumeroQuesiti = static_cast<std::int32_t>(codici.size());
    nOre = 0;
    nMinuti = 0;
    nRipresa = -1;
    nRipresaEsatte = 0;
    sFileRipreso.clear();
    oProva.reset();
    // The settings are logged before the build, so a build that finds nothing still leaves its
    // line.
    ModFunzioni::ScriviLog(QStringLiteral("DOM:") + ModFunzioni::RigaImpostazioni());
    try {
        oDocumento = std::make_shared<cDocumento>();
        oDocumento->LoadFromText(PercorsoBanca(sFileBanca.toStdString()));
        ModFunzioni::ApriStatistiche();
        if (!bNonMischiare) {
            // Shuffled in the document, so the questions taken below share the new answer order.
            oDocumento->Quesiti()->ShuffleAnswers();
        }
        oQuesitiTest = std::make_shared<cQuesiti>();
        for (const std::int32_t nCodice : codici) {
            // Codes missing from the bank and repeated codes are skipped; the rest keep the order
            // of codici.
            if (const QuesitoPtr q = oDocumento->Quesiti()->ItemByCodice(nCodice);
                q && !oQuesitiTest->ItemByCodice(nCodice)) {
                // A given answer left on the question would show as already answered.
                q->RispostaData = 0;
                oQuesitiTest->AddObject(q);
            }
        }
    } catch (...) {
        oQuesitiTest = std::make_shared<cQuesiti>();
    }
    if (oQuesitiTest->Count() == 0) {
        Piattaforma().MsgBox(pGenitore,
                             QStringLiteral("Nessun quesito trovato per i filtri impostati!"),
                             eBottoni::OK, eIcona::Avviso, QStringLiteral("Attenzione!"));
        return false;
    }
    // The quiz window takes the set-up screen's place.
    const QWidgetList finestre = QApplication::topLevelWidgets();
    MostraFrmMain();
    for (QWidget* w : finestre) {
        if (auto* pSchermata = qobject_cast<frmStart*>(w); pSchermata && pSchermata->isVisible()) {
            pSchermata->close();
        }
    }
    return true;
}
