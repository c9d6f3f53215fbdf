// install: a bank that passes check goes into the user's data folder, where
// the trainer and the print wizard look before the program folder.
#include "CartellaDati.h"
#include "Comandi.h"
#include "ScritturaAtomica.h"

#include <filesystem>

int ComandoInstall(const Argomenti& args) {
    if (args.size() != 1) {
        return Errore("argomenti non validi (uso: quivaro-bank install BANCA)");
    }
    std::string sDati;
    if (const int nEsito = VerificaBanca(args[0], sDati, ": banca non installata");
        nEsito != kUscitaOk) {
        return nEsito;
    }
    const std::filesystem::path nome = std::filesystem::path(args[0]).filename();
    if (nome.empty() || nome == "." || nome == "..") {
        return Errore("'" + args[0] + "' non e' il nome di un file");
    }
    std::string sErrore;
    if (!CreaCartellaDatiUtente(sErrore)) {
        return Errore("impossibile creare la cartella dei dati: " + sErrore);
    }
    const std::filesystem::path destinazione = CartellaDatiUtente() / nome;
    if (!ScriviFileAtomico(destinazione, sDati, sErrore)) {
        return Errore("impossibile scrivere '" + destinazione.string() + "': " + sErrore);
    }
    return ScriviUscita("banca installata: " + destinazione.string() + "\n");
}
