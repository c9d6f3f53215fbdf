// check: the problems a bank maker must fix, one line each with its line number.
#include "Comandi.h"
#include "Conteggi.h"
#include "FileTesto.h"
#include "VerificaBanca.h"

#include <cstdio>

namespace {

// The problems of a bank's bytes as "check" prints them, a line each prefixed
// with sNome, added to sElenco; returns how many there are.
std::size_t ElencaProblemi(const std::string& sNome, std::string_view sDati, std::string& sElenco) {
    const auto problemi = ProblemiBanca(sDati);
    for (const auto& p : problemi) {
        sElenco += sNome;
        if (p.nRiga > 0) {
            sElenco += ':';
            sElenco += std::to_string(p.nRiga);
        }
        sElenco += ": ";
        sElenco += p.sMessaggio;
        sElenco += '\n';
    }
    return problemi.size();
}

} // namespace

int VerificaBanca(const std::string& sBanca, std::string& sDati, std::string_view sCoda) {
    std::string sErrore;
    if (!LeggiFileDiTesto(sBanca, sDati, sErrore)) {
        return Errore(sErrore);
    }
    std::string sElenco;
    const std::size_t nProblemi = ElencaProblemi(sBanca, sDati, sElenco);
    if (ScriviUscita(sElenco) != kUscitaOk) {
        return kUscitaErrore;
    }
    if (nProblemi > 0) {
        std::fprintf(
            stderr, "quivaro-bank: %s in %s%.*s\n",
            Conteggio(static_cast<std::int64_t>(nProblemi), "problema", "problemi").c_str(),
            sBanca.c_str(), static_cast<int>(sCoda.size()), sCoda.data());
        return kUscitaProblemi;
    }
    return kUscitaOk;
}

int ComandoCheck(const Argomenti& args) {
    if (args.size() != 1) {
        return Errore("argomenti non validi (uso: quivaro-bank check BANCA)");
    }
    std::string sDati;
    return VerificaBanca(args[0], sDati, {});
}
