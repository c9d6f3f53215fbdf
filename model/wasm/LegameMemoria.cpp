// The candidate's memory for the browser edition (embind): the figures of
// the "Memoria" view and the fit of the candidate's own parameters, from the
// bank's and the progress files' bytes. The page calls it from a worker, so a
// long fit never holds up the screen; the parameter files come out as the
// bytes the desktop writes, to be stored as they are.
#include "Cp1252.h"
#include "CsvAndamento.h"
#include "CsvMemoria.h"
#include "DataOra.h"
#include "DescrizioneMemoria.h"
#include "FileParametriFsrs.h"
#include "LegameComune.h"
#include "MemoriaArgomenti.h"
#include "MemoriaLog.h"
#include "ParametriCandidato.h"
#include "StorieMemoria.h"
#include "cDocumento.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

using namespace legame;

namespace {

// dati: { banca, log, memoria, adattamento: Uint8Array; oggi, esame: "" or
// "AAAA-MM-GG"; adatta, figure: boolean }. With adatta the parameters are fitted
// first when due (as the desktop fits them when the view is opened or the
// order "Ripasso (memoria)" builds a test), avanzamento hearing the share
// done; the result's memoria/adattamento are then the files to store.
// Without figure only that is worked out.
val memoriaCandidato(const val& dati, const val& avanzamento) {
    const std::string sBanca = dati["banca"].as<std::string>();
    const std::string sLog = dati["log"].as<std::string>();
    const std::string sMemoria = dati["memoria"].as<std::string>();
    const std::string sAdattamento = dati["adattamento"].as<std::string>();
    const bool bAdatta = dati["adatta"].as<bool>();
    const std::int32_t nOggi = Giorno(dati["oggi"].as<std::string>()).value_or(GiornoDiOggi());
    const std::optional<std::int32_t> nEsame = Giorno(dati["esame"].as<std::string>());

    cDocumento banca;
    banca.LoadFromBytes(sBanca);
    const auto registrati = LeggiParametriCandidato(sMemoria, sAdattamento);
    ParametriCandidato info = registrati.value_or(ParametriCandidato{});
    auto memoria = std::make_unique<cMemoriaLog>(banca, info.parametri);
    RipercorriLogDaTesto(sLog, *memoria);
    const std::int64_t nRisposte = RisposteContate(banca, *memoria);

    val esito = val::object();
    esito.set("adattati", false);
    if (bAdatta && AdattamentoDovuto(registrati, nRisposte)) {
        EsitoLettura lettura;
        const auto risposte = LeggiRisposteMemoriaDaTesto(sLog, *memoria, lettura);
        double dUltimo = -1.0;
        const ParametriFsrs prima = info.parametri;
        info = AdattaCandidato(risposte, nRisposte, [&](double d) {
            if (d - dUltimo >= 0.01 || d >= 1.0) {
                dUltimo = d;
                if (avanzamento.typeOf().as<std::string>() == "function") {
                    avanzamento(d);
                }
            }
        });
        esito.set("adattati", true);
        esito.set("memoria", Byte(TestoParametriFsrs(info.parametri)));
        esito.set("adattamento", Byte(TestoAdattamento(info)));
        if (info.parametri != prima) {
            memoria = std::make_unique<cMemoriaLog>(banca, info.parametri);
            RipercorriLogDaTesto(sLog, *memoria);
        }
    }

    // Only the fit (the order "Ripasso (memoria)" builds with the files).
    if (!dati["figure"].as<bool>()) {
        return esito;
    }
    const bool bEsame = nEsame && *nEsame > nOggi;
    const std::vector<RigaMemoriaArgomento> righe =
        MemoriaPerArgomento(banca, *memoria, nOggi, nEsame);
    val elenco = val::array();
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const RigaMemoriaArgomento& r = righe[i];
        val v = val::object();
        v.set("nome", Schermo(r.sDescrizione));
        v.set("quesiti", r.nQuesiti);
        v.set("maiVisti", r.nMaiVisti);
        v.set("ricordatiOggi", r.nRicordatiOggi);
        v.set("quotaMaiVisti", PercentualeTesto(r.nMaiVisti, r.nQuesiti));
        v.set("quotaOggi", PercentualeTesto(r.nRicordatiOggi, r.nQuesiti));
        v.set("quotaEsame", bEsame && r.dRicordoEsame
                                ? val(PercentualeTesto(MilionesimiEsame(r), kMilionesimi))
                                : val::null());
        elenco.set(i, v);
    }
    const std::string sPerArgomento = Schermo(DescrizionePerArgomento(righe, bEsame));
    const std::string sParametri = Schermo(TestoParametri(info));
    const std::string sSignificato = Schermo(kSignificatoParametri);
    esito.set("argomenti", elenco);
    esito.set("esame", bEsame);
    esito.set("parametriAdattati", info.bAdattati);
    esito.set("testoParametri", sParametri);
    esito.set("significatoParametri", sSignificato);
    esito.set("perArgomento", sPerArgomento);
    esito.set("descrizione", sPerArgomento + " " + sParametri + ". " + sSignificato);
    esito.set("csv", Byte(CsvMemoriaArgomenti(righe)));
    esito.set("csvQuesiti", Byte(CsvMemoria(banca, *memoria, nOggi)));
    return esito;
}

} // namespace

EMSCRIPTEN_BINDINGS(quivaro_memoria) {
    emscripten::function("memoriaCandidato", &memoriaCandidato);
}
