/*
 * Entry point: the text options are answered on standard output and the program exits before any
 * Qt object exists. Otherwise it builds the application, sets the desktop identity, Italian
 * translations, desktop setup and model warnings, then calls ModGlobal::Main and runs the event
 * loop.
 */
#include "AvvisiModello.h"
#include "Desktop.h"
#include "IdentitaDesktop.h"
#include "ModGlobal.h"
#include "Traduzioni.h"
#include "Versione.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kAiuto =
    "uso: quivaro-ata [--help | --version]\n"
    "\n"
    "Quivaro ATA: esercitazione sui quesiti della Seconda posizione economica ATA.\n"
    "Senza argomenti apre la scelta del concorso.\n"
    "\n"
    "Le banche dati si cercano prima nella cartella dei dati personali\n"
    "($XDG_DATA_HOME/quivaro-ata, di solito ~/.local/share/quivaro-ata), poi nella\n"
    "cartella del programma. Statistiche e registro delle attività stanno accanto\n"
    "alla banca se quella cartella è scrivibile, altrimenti nei dati personali.\n"
    "\n"
    "  --help     mostra questo aiuto ed esce\n"
    "  --version  mostra la versione ed esce\n";

} // namespace

int main(int argc, char** argv) {
    // Only the first argument is checked; any further arguments are ignored.
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kAiuto, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Quivaro ATA %s\n", kVersioneQuivaro);
        return 0;
    }
    QApplication app(argc, argv);
    ImpostaIdentitaDesktop(QStringLiteral("io.github.quivaro.QuivaroATA"));
    InstallaTraduzioniItaliane();
    PreparaDesktop();
    InstallaAvvisiModello();
    // Runs after every setup call above; the event loop's result becomes the exit code.
    ModGlobal::Main();
    return app.exec();
}
