// memoria: what the candidate remembers of each question, from the activity
// log and the FSRS-6 memory model, as CSV on standard output.
#include "Comandi.h"
#include "Conteggi.h"
#include "CsvMemoria.h"
#include "FileParametriFsrs.h"
#include "FileTesto.h"
#include "MemoriaLog.h"
#include "cDocumento.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace {

constexpr const char* kUsoMemoria = "argomenti non validi (uso: quivaro-bank memoria BANCA LOG "
                                    "[--oggi AAAA-MM-GG] [--parametri FILE])";

struct Richiesta {
    std::string sBanca;
    std::string sLog;
    std::optional<std::int32_t> nOggi; // NumeroGiorno; today's local date when absent
    std::string sParametri;            // empty: the default parameters
};

std::optional<Richiesta> LeggiRichiesta(const Argomenti& args) {
    Richiesta r;
    std::vector<std::string> posizionali;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--oggi") {
            if (i + 1 >= args.size() || r.nOggi) {
                return std::nullopt;
            }
            const std::optional<DataOra> d = LeggiDataIso(args[++i]);
            if (!d) {
                return std::nullopt;
            }
            r.nOggi = NumeroGiorno(*d);
        } else if (a == "--parametri") {
            if (i + 1 >= args.size() || !r.sParametri.empty() || args[i + 1].empty()) {
                return std::nullopt;
            }
            r.sParametri = args[++i];
        } else if (a.starts_with("--")) {
            return std::nullopt;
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

int Scrivi(const std::string& s) {
    if (std::fwrite(s.data(), 1, s.size(), stdout) != s.size() || std::fflush(stdout) != 0) {
        return Errore("impossibile scrivere sullo standard output");
    }
    return kUscitaOk;
}

} // namespace

int ComandoMemoria(const Argomenti& args) {
    const std::optional<Richiesta> r = LeggiRichiesta(args);
    if (!r) {
        return Errore(kUsoMemoria);
    }
    std::string sDati;
    std::string sErrore;
    if (!LeggiFileDiTesto(r->sBanca, sDati, sErrore)) {
        return Errore(sErrore);
    }
    cDocumento banca;
    banca.LoadFromBytes(sDati);
    sDati = std::string();
    if (banca.Quesiti()->Count() == 0) {
        return Errore("'" + r->sBanca + "' non e' una banca dati: nessun quesito letto");
    }

    ParametriFsrs parametri = kParametriFsrsPredefiniti;
    if (!r->sParametri.empty()) {
        const auto letti = LeggiFileParametriFsrs(r->sParametri, sErrore);
        if (!letti) {
            return Errore(sErrore.starts_with("riga ")
                              ? "file dei parametri '" + r->sParametri + "', " + sErrore
                              : sErrore);
        }
        parametri = *letti;
    }

    cMemoriaLog memoria(banca, parametri);
    const EsitoLettura esito = RipercorriLog(r->sLog, memoria);
    if (!esito.bAperto) {
        return Errore("impossibile leggere il log '" + r->sLog + "'");
    }
    const std::int32_t nOggi =
        r->nOggi.value_or(NumeroGiorno(DataOraLocale(std::chrono::system_clock::now())));

    if (const int nUscita = Scrivi(CsvMemoria(banca, memoria, nOggi)); nUscita != kUscitaOk) {
        return nUscita;
    }
    if (esito.nIlleggibili > 0) {
        std::fprintf(stderr, "quivaro-bank: %s\n",
                     Conteggio(esito.nIlleggibili, "riga del log non leggibile, ignorata",
                               "righe del log non leggibili, ignorate")
                         .c_str());
    }
    return kUscitaOk;
}
