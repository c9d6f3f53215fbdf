/*
 * Builds two text-only wizard pages, the welcome and the confirmation before the build, each
 * setting a title and placing paragraphs at twip positions.
 */
#include "ucsIntro.h"

ucsIntro::ucsIntro(QWidget* pGenitore) : ucsPagina(pGenitore) {
    Titolo(QStringLiteral("Benvenuto in Stampario!"));
    Testo(QStringLiteral("Stampario è lo strumento sviluppato da Quivaronet che ti permette di "
                         "creare e stampare i tuoi quiz in ordine sempre casuale, per esercitarti "
                         "anche senza PC."),
          780, 1170, 6600, 1500);
}

// The first paragraph starts at 1170 and is 900 twips high, so it ends at 2070, leaving a 120-twip
// gap before the second paragraph at 2190.
ucsConferma::ucsConferma(QWidget* pGenitore) : ucsPagina(pGenitore) {
    Titolo(QStringLiteral("Clicca su \"Avanti\" per creare il documento!"));
    Testo(QStringLiteral("Sono state raccolte tutte le informazioni necessarie per generare "
                         "l'elenco dei quesiti."),
          780, 1170, 6600, 900);
    Testo(QStringLiteral("Verrà creato un documento Word, che potrai stampare, inviare, "
                         "registrare su disco, ecc..."),
          780, 2190, 6600, 900);
}
