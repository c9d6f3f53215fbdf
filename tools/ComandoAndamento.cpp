// andamento: the trainer's figures of preparation as CSV on standard output.
#include "Andamento.h"
#include "Comandi.h"
#include "CsvAndamento.h"
#include "FileTesto.h"
#include "cDocumento.h"

#include <cstdio>
#include <optional>

namespace {

constexpr const char* kUsoAndamento = "argomenti non validi (uso: quivaro-bank andamento BANCA LOG "
                                      "[--giorni|--argomenti|--test] [--da AAAA-MM-GG] "
                                      "[--a AAAA-MM-GG])";

enum class eVista { Giorni, Argomenti, Test };

struct Richiesta {
    std::string sBanca;
    std::string sLog;
    eVista vista = eVista::Giorni;
    Periodo periodo;
};

std::optional<Richiesta> LeggiRichiesta(const Argomenti& args) {
    Richiesta r;
    std::vector<std::string> posizionali;
    bool bVistaScelta = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--giorni" || a == "--argomenti" || a == "--test") {
            if (bVistaScelta) {
                return std::nullopt;
            }
            bVistaScelta = true;
            r.vista = a == "--giorni"      ? eVista::Giorni
                      : a == "--argomenti" ? eVista::Argomenti
                                           : eVista::Test;
        } else if (a == "--da" || a == "--a") {
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            const std::optional<DataOra> d = LeggiDataIso(args[++i]);
            if (!d) {
                return std::nullopt;
            }
            (a == "--da" ? r.periodo.nDa : r.periodo.nA) = NumeroGiorno(*d);
        } else {
            posizionali.push_back(a);
        }
    }
    if (posizionali.size() != 2) {
        return std::nullopt;
    }
    r.sBanca = posizionali[0];
    r.sLog = posizionali[1];
    return r;
}

} // namespace

int ComandoAndamento(const Argomenti& args) {
    const std::optional<Richiesta> r = LeggiRichiesta(args);
    if (!r) {
        return Errore(kUsoAndamento);
    }
    std::string sDati;
    std::string sErrore;
    if (!LeggiFileDiTesto(r->sBanca, sDati, sErrore)) {
        return Errore(sErrore);
    }
    cDocumento banca;
    banca.LoadFromBytes(sDati);
    sDati = std::string();

    cAndamento figure(&banca, r->periodo);
    const EsitoLettura esito = AnalizzaLog(r->sLog, {&figure});
    if (!esito.bAperto) {
        return Errore("impossibile leggere il log '" + r->sLog + "'");
    }
    std::string sCsv;
    switch (r->vista) {
    case eVista::Giorni:
        sCsv = CsvGiorni(figure.Giorni());
        break;
    case eVista::Argomenti:
        sCsv = CsvArgomenti(figure.Argomenti());
        break;
    case eVista::Test:
        sCsv = CsvTest(figure.Test());
        break;
    }
    if (std::fwrite(sCsv.data(), 1, sCsv.size(), stdout) != sCsv.size() ||
        std::fflush(stdout) != 0) {
        return Errore("impossibile scrivere sullo standard output");
    }
    if (esito.nIlleggibili > 0) {
        std::fprintf(stderr, "quivaro-bank: %lld righe del log non leggibili, ignorate\n",
                     static_cast<long long>(esito.nIlleggibili));
    }
    return kUscitaOk;
}
