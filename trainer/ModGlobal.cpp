/*
 * Entry point and fixed registers: Main fills colConcorsi from the edition's competitions, then
 * shows the competition choice.
 */
#include "ModGlobal.h"

#include "ModFunzioni.h"
#include "frmSelConcorso.h"

namespace ModGlobal {

void Main() {
    RegistraConcorsi();
    auto* pScelta = new frmSelConcorso();
    pScelta->show();
}

void RegistraConcorsi() {
    // Cleared first, so a repeated call does not duplicate competitions.
    colConcorsi.clear();
    for (const cConcorso& c : ConcorsiEdizione()) {
        ModFunzioni::AggiungiConcorso(
            QString::fromStdString(c.Codice), QString::fromStdString(c.Descrizione),
            QString::fromStdString(c.NomeFile), QString::fromStdString(c.URL), c.Dimensione);
    }
}

void RegistraPianoEsame() {
    // Adds one 60-question set to whatever plan is there; AzzeraPianoEsame empties it first.
    ModFunzioni::ImpostaTempoEsame(0, 0);
    ModFunzioni::AggiungiSetEsame(0, 0, 60);
}

} // namespace ModGlobal
