// andamento: the trainer's figures of preparation as CSV on standard output.
#include "Andamento.h"
#include "Comandi.h"
#include "CsvAndamento.h"
#include "FileTesto.h"
#include "cDocumento.h"

#include <cstdio>
#include <optional>

namespace {

// The single usage message returned for any argument that cannot be read.
constexpr const char* kUsoAndamento = "argomenti non validi (uso: quivaro-bank andamento BANCA LOG "
                                      "[--giorni|--argomenti|--test] [--da AAAA-MM-GG] "
                                      "[--a AAAA-MM-GG])";

enum class eVista { Giorni, Argomenti, Test };

// One parsed command line. The view defaults to days, and the period keeps the defaults of Periodo
// unless --da or --a set it.
struct Richiesta {
    std::string sBanca;
    std::string sLog;
    eVista vista = eVista::Giorni;
    Periodo periodo;
};

// A view flag may appear only once, so "--giorni --test" fails, and so does the same flag given
// twice. --da and --a each take the next argument as an ISO date, and a later one overrides an
// earlier one. Every other argument is positional, and there must be exactly two: bank, then log.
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
            // A date option given as the last argument has no value, so the request fails.
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            // The ++i consumes the date, so it is not also taken as a positional argument.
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

// Days is also what is returned after the switch, for eVista::Giorni.
unsigned VisteDi(eVista vista) {
    switch (vista) {
    case eVista::Argomenti:
        return VistaArgomenti;
    case eVista::Test:
        return VistaTest;
    case eVista::Giorni:
        break;
    }
    return VistaGiorni;
}

} // namespace

int ComandoAndamento(const Argomenti& args) {
    const std::optional<Richiesta> r = LeggiRichiesta(args);
    if (!r) {
        return Errore(kUsoAndamento);
    }
    std::string sErrore;
    cDocumento banca;
    if (!CaricaBancaDati(r->sBanca, banca, sErrore)) {
        return Errore(sErrore);
    }

    // The same message is used whether the log fails before any output or after the rows were
    // streamed.
    const std::string sLogIlleggibile = "impossibile leggere il log '" + r->sLog + "'";
    cAndamento figure(&banca, r->periodo, VisteDi(r->vista));
    // Tests logged in time order are written as each one completes; otherwise
    // they are kept and sorted.
    bool bRigheInUscita = false;
    bool bScritto = true;
    if (r->vista == eVista::Test) {
        // The log is read once in advance to learn whether its tests are in time order. An
        // unreadable log fails here, before anything is written.
        const std::optional<bool> bInOrdine = TestInOrdineDiTempo(r->sLog);
        if (!bInOrdine) {
            return Errore(sLogIlleggibile);
        }
        if (*bInOrdine) {
            bRigheInUscita = true;
            bScritto = ScriviTutto(CsvIntestazioneTest());
            // The row is written before the earlier result is combined with &&, so every row is
            // still attempted after a failed write, and one failure keeps bScritto false.
            figure.ConsegnaTest([&bScritto](const RigaTest& t) {
                bScritto = ScriviTutto(CsvRigaTest(t)) && bScritto;
            });
        }
    }
    // The single pass that fills the figures and, when streaming, hands each test row to the
    // callback.
    const EsitoLettura esito = AnalizzaLog(r->sLog, {&figure});
    // When rows were streamed, the header is already on standard output. The error then waits
    // until after the flush.
    if (!esito.bAperto && !bRigheInUscita) {
        return Errore(sLogIlleggibile);
    }
    switch (r->vista) {
    case eVista::Giorni:
        bScritto = ScriviTutto(CsvGiorni(figure.Giorni()));
        break;
    case eVista::Argomenti:
        bScritto = ScriviTutto(CsvArgomenti(figure.Argomenti()));
        break;
    case eVista::Test:
        if (!bRigheInUscita) {
            bScritto = ScriviTutto(CsvTest(figure.Test()));
        }
        break;
    }
    // Flushing checks that buffered output really reached standard output before the command
    // reports success.
    if (!bScritto || std::fflush(stdout) != 0) {
        return ErroreDiScrittura();
    }
    if (!esito.bAperto) {
        return Errore(sLogIlleggibile);
    }
    // Skipped lines only produce a warning. The exit code stays kUscitaOk.
    AvvisaRigheIlleggibili(esito.nIlleggibili);
    return kUscitaOk;
}
