// install: a bank that passes check goes into the user's data folder, where
// the trainer and the print wizard look before the program folder.
#include "CartellaDati.h"
#include "Comandi.h"
#include "Conteggi.h"
#include "FileTesto.h"
#include "ScritturaAtomica.h"

#include <cstdio>
#include <filesystem>

int ComandoInstall(const Argomenti& args) {
    if (args.size() != 1) {
        return Errore("argomenti non validi (uso: quivaro-bank install BANCA)");
    }
    std::string sDati;
    std::string sErrore;
    if (!LeggiFileDiTesto(args[0], sDati, sErrore)) {
        return Errore(sErrore);
    }
    std::string sElenco;
    const std::size_t nProblemi = ElencaProblemi(args[0], sDati, sElenco);
    if (ScriviUscita(sElenco) != kUscitaOk) {
        return kUscitaErrore;
    }
    if (nProblemi > 0) {
        std::fprintf(
            stderr, "quivaro-bank: %s in %s: banca non installata\n",
            Conteggio(static_cast<std::int64_t>(nProblemi), "problema", "problemi").c_str(),
            args[0].c_str());
        return kUscitaProblemi;
    }
    const std::filesystem::path nome = std::filesystem::path(args[0]).filename();
    if (nome.empty() || nome == "." || nome == "..") {
        return Errore("'" + args[0] + "' non e' il nome di un file");
    }
    if (!CreaCartellaDatiUtente(sErrore)) {
        return Errore("impossibile creare la cartella dei dati: " + sErrore);
    }
    const std::filesystem::path destinazione = CartellaDatiUtente() / nome;
    if (!ScriviFileAtomico(destinazione, sDati, sErrore)) {
        return Errore("impossibile scrivere '" + destinazione.string() + "': " + sErrore);
    }
    return ScriviUscita("banca installata: " + destinazione.string() + "\n");
}
