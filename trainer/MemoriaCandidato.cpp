#include "MemoriaCandidato.h"

#include "AdattaFsrs.h"
#include "CartellaDati.h"
#include "FileParametriFsrs.h"
#include "LettoreRighe.h"
#include "ModalProcess.h"
#include "ScritturaAtomica.h"
#include "StorieMemoria.h"
#include "cDocumento.h"
#include "cQuesiti.h"

#include <QString>

#include <charconv>
#include <functional>
#include <map>

namespace {

// "chiave=valore" lines, "." as decimal point whatever the locale.
std::string TestoAdattamento(const ParametriCandidato& p) {
    const auto Numero = [](double d) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        return std::string(buf, r.ptr);
    };
    return "risposte=" + std::to_string(p.nRisposte) + "\n" +
           "adattati=" + (p.bAdattati ? "1" : "0") + "\n" +
           "previsioni=" + std::to_string(p.nPrevisioni) + "\n" +
           "logloss_predefiniti=" + Numero(p.dLogLossPredefiniti) + "\n" +
           "logloss_adattati=" + Numero(p.dLogLossAdattati) + "\n";
}

std::optional<ParametriCandidato> LeggiAdattamento(const std::filesystem::path& percorso) {
    LettoreRighe lettore(percorso);
    if (!lettore.Aperto()) {
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> valori;
    std::string_view sRiga;
    while (lettore.Prossima(sRiga)) {
        const auto nUguale = sRiga.find('=');
        if (nUguale != std::string_view::npos) {
            valori.insert_or_assign(std::string(sRiga.substr(0, nUguale)),
                                    std::string(sRiga.substr(nUguale + 1)));
        }
    }
    const auto Leggi = [&valori](const char* sChiave, auto& valore) {
        const auto it = valori.find(sChiave);
        if (it == valori.end() || it->second.empty()) {
            return false;
        }
        const char* pFine = it->second.data() + it->second.size();
        const auto r = std::from_chars(it->second.data(), pFine, valore);
        return r.ec == std::errc() && r.ptr == pFine;
    };
    ParametriCandidato p;
    int nAdattati = 0;
    if (!Leggi("risposte", p.nRisposte) || !Leggi("adattati", nAdattati) ||
        !Leggi("previsioni", p.nPrevisioni) ||
        !Leggi("logloss_predefiniti", p.dLogLossPredefiniti) ||
        !Leggi("logloss_adattati", p.dLogLossAdattati) || p.nRisposte < 0 || p.nPrevisioni < 0 ||
        (nAdattati != 0 && nAdattati != 1)) {
        return std::nullopt;
    }
    p.bAdattati = nAdattati == 1;
    return p;
}

// Answers of the log to questions of the bank, as the replay counted them.
std::int64_t RisposteContate(const cDocumento& banca, const cMemoriaLog& memoria) {
    std::int64_t n = 0;
    for (const QuesitoPtr& q : *banca.Quesiti()) {
        if (const MemoriaQuesito* m = memoria.Quesito(q->Codice)) {
            n += m->nRisposte;
        }
    }
    return n;
}

std::unique_ptr<cMemoriaLog> Ripercorri(const cDocumento& banca, const std::string& sBanca,
                                        const ParametriFsrs& parametri) {
    auto memoria = std::make_unique<cMemoriaLog>(banca, parametri);
    RipercorriLog(PercorsoLog(sBanca), *memoria);
    return memoria;
}

} // namespace

std::optional<ParametriCandidato> ParametriRegistrati(const std::string& sBanca) {
    std::string sErrore;
    const auto parametri = LeggiFileParametriFsrs(PercorsoParametriMemoria(sBanca), sErrore);
    if (!parametri) {
        return std::nullopt;
    }
    auto p = LeggiAdattamento(PercorsoAdattamentoMemoria(sBanca));
    if (p) {
        p->parametri = *parametri;
    }
    return p;
}

std::unique_ptr<cMemoriaLog> MemoriaRegistrata(const cDocumento& banca, const std::string& sBanca) {
    const auto p = ParametriRegistrati(sBanca);
    return Ripercorri(banca, sBanca, p ? p->parametri : kParametriFsrsPredefiniti);
}

std::unique_ptr<cMemoriaLog> MemoriaAggiornata(const cDocumento& banca, const std::string& sBanca,
                                               ParametriCandidato& info) {
    const auto registrati = ParametriRegistrati(sBanca);
    info = registrati.value_or(ParametriCandidato{});
    auto memoria = Ripercorri(banca, sBanca, info.parametri);
    const std::int64_t nRisposte = RisposteContate(banca, *memoria);
    // A log with fewer answers than at the fit is another log.
    if (registrati && nRisposte >= registrati->nRisposte &&
        nRisposte < registrati->nRisposte + kRisposteNuovoAdattamento) {
        return memoria;
    }

    const QString sPrima = TestoProcessoModale(QStringLiteral("Analisi in corso..."));
    EsitoLettura esito;
    const std::vector<RispostaMemoria> risposte =
        LeggiRisposteMemoria(PercorsoLog(sBanca), *memoria, esito);
    const EsitoAdattamento e = AdattaParametriFsrs(risposte);
    const ParametriFsrs prima = info.parametri;
    info = {e.parametri,   e.bAdattati,           nRisposte,
            e.nPrevisioni, e.dLogLossPredefiniti, e.dLogLossAdattati};
    // Kept for the next time when the folder allows; the order works anyway.
    // The old figures go first: a half-done update leaves no pair of new
    // parameters and old figures, only a refit to do.
    std::string sErrore;
    std::error_code ec;
    std::filesystem::remove(PercorsoAdattamentoMemoria(sBanca), ec);
    if (PreparaCartellaRegistri(sBanca) &&
        ScriviFileParametriFsrs(PercorsoParametriMemoria(sBanca), info.parametri, sErrore)) {
        ScriviFileAtomico(PercorsoAdattamentoMemoria(sBanca), TestoAdattamento(info), sErrore,
                          false);
    }
    if (info.parametri != prima) {
        memoria = Ripercorri(banca, sBanca, info.parametri);
    }
    if (!sPrima.isEmpty()) {
        TestoProcessoModale(sPrima);
    }
    return memoria;
}
