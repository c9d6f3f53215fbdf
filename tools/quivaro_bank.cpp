// quivaro-bank: prepares, shows and checks question banks.
#include "Comandi.h"
#include "Conteggi.h"
#include "Versione.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace {

// The usage text starts with "uso: " and ends in a newline; the unknown-command message cuts both
// off.
constexpr const char* kUso =
    "uso: quivaro-bank encode [--utf8] CHIARO USCITA | decode [--utf8] BANCA USCITA"
    " | show BANCA | check BANCA | install BANCA"
    " | andamento BANCA LOG [--giorni|--argomenti|--test] [--da AAAA-MM-GG] [--a AAAA-MM-GG]"
    " | memoria BANCA LOG [--oggi AAAA-MM-GG] [--parametri FILE]"
    " [--piano [--esame AAAA-MM-GG] [--argomento N] [--numero N] | --argomenti [--esame "
    "AAAA-MM-GG]]"
    " | memoria BANCA LOG --adatta"
    " | --help | --version\n";

} // namespace

// Every error goes to standard error with the program prefix. It returns the error exit code so
// that callers can return it directly.
int Errore(const std::string& sMessaggio) {
    std::fprintf(stderr, "quivaro-bank: %s\n", sMessaggio.c_str());
    return kUscitaErrore;
}

bool ScriviTutto(std::string_view s) {
    // True only if every byte was handed to stdout; a short write counts as a failure.
    return std::fwrite(s.data(), 1, s.size(), stdout) == s.size();
}

int ErroreDiScrittura() {
    return Errore("impossibile scrivere sullo standard output");
}

int ScriviUscita(std::string_view s) {
    // The flush is checked too, so output lost when the buffer is flushed still gives an error
    // exit.
    return ScriviTutto(s) && std::fflush(stdout) == 0 ? kUscitaOk : ErroreDiScrittura();
}

void AvvisaRigheIlleggibili(std::int64_t nRighe) {
    // Nothing is printed for zero, and Conteggio picks the singular or the plural phrase.
    if (nRighe > 0) {
        std::fprintf(stderr, "quivaro-bank: %s\n",
                     Conteggio(nRighe, "riga del log non leggibile, ignorata",
                               "righe del log non leggibili, ignorate")
                         .c_str());
    }
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUso, stderr);
        return kUscitaErrore;
    }
    const std::string_view sComando = argv[1];
    const Argomenti args(argv + 2, argv + argc);
    try {
        if (sComando == "encode") {
            return ComandoEncode(args);
        }
        if (sComando == "decode") {
            return ComandoDecode(args);
        }
        if (sComando == "show") {
            return ComandoShow(args);
        }
        if (sComando == "check") {
            return ComandoCheck(args);
        }
        if (sComando == "install") {
            return ComandoInstall(args);
        }
        if (sComando == "andamento") {
            return ComandoAndamento(args);
        }
        if (sComando == "memoria") {
            return ComandoMemoria(args);
        }
        // Help goes to standard output with a success code, while a missing command prints the
        // same text to standard error.
        if (sComando == "--help" || sComando == "-h" || sComando == "help") {
            return ScriviUscita(kUso);
        }
        if (sComando == "--version") {
            return ScriviUscita(std::string("quivaro-bank ") + kVersioneQuivaro + "\n");
        }
        // substr(5, size-6) drops the five characters of "uso: " and the final newline, so the
        // list of forms fits inside the parentheses.
        return Errore("comando sconosciuto '" + std::string(sComando) + "' (" +
                      std::string(kUso).substr(5, std::string(kUso).size() - 6) + ")");
    } catch (const std::exception& e) {
        // A standard exception escaping any command ends the program with an error message and the
        // error exit code.
        return Errore(std::string("errore inatteso: ") + e.what());
    }
}
