// The candidate's memory for the browser edition (embind): the figures of
// the "Memoria" view and the fit of the candidate's own parameters, from the
// bank's and the progress files' bytes. The page calls it from a worker, so a
// long fit never holds up the screen; the parameter files come out as the
// bytes the desktop writes, to be stored as they are.
#include "Cp1252.h"
#include "CsvAndamento.h"
#include "CsvMemoria.h"
#include "DataOra.h"
#include "FileParametriFsrs.h"
#include "LegameComune.h"
#include "MemoriaArgomenti.h"
#include "MemoriaLog.h"
#include "NumeriDecimali.h"
#include "ParametriCandidato.h"
#include "StorieMemoria.h"
#include "cDocumento.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

using namespace legame;

namespace {

std::string Percento(std::int64_t nParte, std::int64_t nTotale) {
    return PercentualeTesto(nParte, nTotale) + "%";
}

// Four decimals with a decimal comma, as the desktop writes a log loss.
std::string QuattroDecimali(double d) {
    std::string s = DecimaliFissi(d, 4);
    for (char& c : s) {
        if (c == '.') {
            c = ',';
        }
    }
    return s;
}

// What the figures are worked out with, as the desktop's view says it.
std::string TestoParametri(const ParametriCandidato& p) {
    std::string s = p.bAdattati
                        ? "parametri adattati su " + std::to_string(p.nRisposte) + " risposte"
                        : std::string("parametri predefiniti");
    if (p.bAdattati) {
        s += "; log loss " + QuattroDecimali(p.dLogLossAdattati) + " contro " +
             QuattroDecimali(p.dLogLossPredefiniti) + " dei parametri predefiniti";
    } else if (p.nPrevisioni > 0) {
        s += "; log loss " + QuattroDecimali(p.dLogLossPredefiniti);
    }
    return s;
}

constexpr const char* kSignificatoParametri =
    "Parametri predefiniti: la memoria di uno studente medio; adattati: stimati dalle tue "
    "risposte, usati quando le prevedono meglio dei predefiniti.";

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
    std::string sDescrizione = "Per argomento: ";
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const RigaMemoriaArgomento& r = righe[i];
        val v = val::object();
        v.set("nome", Cp1252ToUtf8(r.sDescrizione));
        v.set("quesiti", r.nQuesiti);
        v.set("maiVisti", r.nMaiVisti);
        v.set("ricordatiOggi", r.nRicordatiOggi);
        v.set("quotaMaiVisti", PercentualeTesto(r.nMaiVisti, r.nQuesiti));
        v.set("quotaOggi", PercentualeTesto(r.nRicordatiOggi, r.nQuesiti));
        const bool bPrevisto = bEsame && r.dRicordoEsame;
        v.set("quotaEsame",
              bPrevisto ? val(PercentualeTesto(MilionesimiEsame(r), kMilionesimi)) : val::null());
        elenco.set(i, v);
        std::string sRiga = Cp1252ToUtf8(r.sDescrizione) + ", " +
                            Percento(r.nRicordatiOggi, r.nQuesiti) + " ricordati oggi";
        if (bPrevisto) {
            sRiga += ", " + Percento(MilionesimiEsame(r), kMilionesimi) +
                     " ricordati all'esame (previsti)";
        }
        sDescrizione +=
            (i > 0 ? "; " : "") + sRiga + ", " + Percento(r.nMaiVisti, r.nQuesiti) + " mai visti";
    }
    const std::string sParametri = TestoParametri(info);
    esito.set("argomenti", elenco);
    esito.set("esame", bEsame);
    esito.set("parametriAdattati", info.bAdattati);
    esito.set("testoParametri", sParametri);
    esito.set("significatoParametri", std::string(kSignificatoParametri));
    esito.set("perArgomento", sDescrizione + ".");
    esito.set("descrizione", sDescrizione + ". " + sParametri + ". " + kSignificatoParametri);
    esito.set("csv", Byte(CsvMemoriaArgomenti(righe)));
    esito.set("csvQuesiti", Byte(CsvMemoria(banca, *memoria, nOggi)));
    return esito;
}

} // namespace

EMSCRIPTEN_BINDINGS(quivaro_memoria) {
    emscripten::function("memoriaCandidato", &memoriaCandidato);
}
