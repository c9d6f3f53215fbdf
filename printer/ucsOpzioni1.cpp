/*
 * Builds the options page's three check boxes and keeps them in step with the print flags in
 * ModGlobalStampario. Enter copies the stored flags into the boxes, and Validate copies the boxes
 * back, so the user's choices reach the flags only through Validate.
 */
#include "ucsOpzioni1.h"

#include "ModGlobalStampario.h"
#include "Twips.h"

#include <QCheckBox>

namespace {
// The boxes share font, light grey text, left edge and size, and differ only by their top; the
// callers space them 480 twips apart (1290, 1770, 2250).
QCheckBox* Casella(const QString& sTesto, int nTop, QWidget* pGenitore) {
    auto* pCasella = new QCheckBox(sTesto, pGenitore);
    pCasella->setFont(Carattere(QStringLiteral("Arial"), 12));
    QPalette p = pCasella->palette();
    p.setColor(QPalette::WindowText, QColor(224, 224, 224));
    pCasella->setPalette(p);
    PosizionaTwips(pCasella, 780, nTop, 6900, 375);
    return pCasella;
}
} // namespace

ucsOpzioni1::ucsOpzioni1(QWidget* pGenitore) : ucsPagina(pGenitore) {
    Titolo(QStringLiteral("Personalizza il contenuto del documento:"));
    ckArgomenti =
        Casella(QStringLiteral("Scrivi l'argomento accanto al testo della domanda"), 1290, this);
    ckNumeri =
        Casella(QStringLiteral("Riporta il numero identificativo di ciascuna domanda"), 1770, this);
    ckDifficolta =
        Casella(QStringLiteral("Riporta il livello di difficoltà di ciascuna domanda"), 2250, this);
}

void ucsOpzioni1::Enter() {
    using namespace ModGlobalStampario;
    ckArgomenti->setChecked(MostraArgomenti);
    ckNumeri->setChecked(MostraCodici);
    ckDifficolta->setChecked(MostraDifficolta);
    // The difficulty box is first loaded from its flag, then unticked and hidden, so a Validate
    // after Enter always writes false to MostraDifficolta.
    ckArgomenti->setVisible(true);
    // Difficulty is never printed.
    ckDifficolta->setChecked(false);
    ckDifficolta->setVisible(false);
}

bool ucsOpzioni1::Validate() {
    using namespace ModGlobalStampario;
    MostraArgomenti = ckArgomenti->isChecked();
    MostraCodici = ckNumeri->isChecked();
    MostraDifficolta = ckDifficolta->isChecked();
    return true;
}
