/*
 * Stores and reloads the fitted memory parameters and decides when they are fitted again.
 * TestoAdattamento writes five "chiave=valore" lines, and LeggiParametriCandidato reads the same
 * keys back, taking the 21 parameters from the other file's bytes through LeggiParametriFsrs.
 * RisposteContate takes the answer count from a replayed log. AdattamentoDovuto compares that
 * count with the stored one, and AdattaCandidato runs the fit and stores the count with its
 * figures.
 */
#include "ParametriCandidato.h"

#include "FileParametriFsrs.h"
#include "MemoriaLog.h"
#include "NumeriDecimali.h"
#include "cDocumento.h"
#include "cQuesiti.h"

#include <charconv>
#include <map>

std::string TestoAdattamento(const ParametriCandidato& p) {
    return "risposte=" + std::to_string(p.nRisposte) + "\n" +
           "adattati=" + (p.bAdattati ? "1" : "0") + "\n" +
           "previsioni=" + std::to_string(p.nPrevisioni) + "\n" +
           "logloss_predefiniti=" + DecimaleBreve(p.dLogLossPredefiniti) + "\n" +
           "logloss_adattati=" + DecimaleBreve(p.dLogLossAdattati) + "\n";
}

std::optional<ParametriCandidato> LeggiParametriCandidato(std::string_view sMemoria,
                                                          std::string_view sAdattamento) {
    std::string sErrore;
    const auto parametri = LeggiParametriFsrs(sMemoria, sErrore);
    // The parse error text is discarded: bad parameter bytes and an empty adaptation text both
    // give nothing, so the caller fits again.
    if (!parametri || sAdattamento.empty()) {
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> valori;
    // Lines split on '\n' with a trailing '\r' dropped, so CRLF text parses too. A line without
    // '=' is ignored, the value is everything after the first '=', and a repeated key keeps its
    // last value.
    while (!sAdattamento.empty()) {
        const auto nFine = sAdattamento.find('\n');
        std::string_view sRiga = sAdattamento.substr(0, nFine);
        sAdattamento.remove_prefix(nFine == std::string_view::npos ? sAdattamento.size()
                                                                   : nFine + 1);
        if (!sRiga.empty() && sRiga.back() == '\r') {
            sRiga.remove_suffix(1);
        }
        const auto nUguale = sRiga.find('=');
        if (nUguale != std::string_view::npos) {
            valori.insert_or_assign(std::string(sRiga.substr(0, nUguale)),
                                    std::string(sRiga.substr(nUguale + 1)));
        }
    }
    const auto Valore = [&valori](const char* sChiave) -> std::optional<std::string_view> {
        const auto it = valori.find(sChiave);
        // A key written with an empty value counts as missing.
        if (it == valori.end() || it->second.empty()) {
            return std::nullopt;
        }
        return it->second;
    };
    const auto Intero = [&](const char* sChiave, std::int64_t& n) {
        const auto s = Valore(sChiave);
        if (!s) {
            return false;
        }
        const auto r = std::from_chars(s->data(), s->data() + s->size(), n);
        // The whole value must be consumed and non-negative: "12x" fails because ptr stops at 'x',
        // and "-3" parses but fails n >= 0.
        return r.ec == std::errc() && r.ptr == s->data() + s->size() && n >= 0;
    };
    const auto Reale = [&](const char* sChiave, double& d) {
        const auto s = Valore(sChiave);
        const auto letto = s ? LeggiDecimale(*s) : std::nullopt;
        if (letto) {
            d = *letto;
        }
        return letto.has_value();
    };
    ParametriCandidato p;
    std::int64_t nAdattati = 0;
    // Any missing or malformed key rejects the whole file. "adattati" must be exactly 0 or 1,
    // because values above 1 are refused here.
    if (!Intero("risposte", p.nRisposte) || !Intero("adattati", nAdattati) ||
        !Intero("previsioni", p.nPrevisioni) ||
        !Reale("logloss_predefiniti", p.dLogLossPredefiniti) ||
        !Reale("logloss_adattati", p.dLogLossAdattati) || nAdattati > 1) {
        return std::nullopt;
    }
    p.bAdattati = nAdattati == 1;
    p.parametri = *parametri;
    return p;
}

std::int64_t RisposteContate(const cDocumento& banca, const cMemoriaLog& memoria) {
    std::int64_t n = 0;
    // Walks the bank's questions rather than the log, so codes the memory does not map to a bank
    // question give nullptr and add nothing.
    for (const QuesitoPtr& q : *banca.Quesiti()) {
        if (const MemoriaQuesito* m = memoria.Quesito(q->Codice)) {
            n += m->nRisposte;
        }
    }
    return n;
}

// With 1000 answers stored: 1000 through 1399 keep the fit, 1400 or more refit, and 999 refits.
bool AdattamentoDovuto(const std::optional<ParametriCandidato>& registrati,
                       std::int64_t nRisposte) noexcept {
    // A log with fewer answers than at the fit is another log.
    return !registrati || nRisposte < registrati->nRisposte ||
           nRisposte >= registrati->nRisposte + kRisposteNuovoAdattamento;
}

ParametriCandidato AdattaCandidato(std::span<const RispostaMemoria> risposte,
                                   std::int64_t nRisposte,
                                   const std::function<void(double)>& fnAvanzamento) {
    // nRisposte is stored as given, not taken from the size of risposte.
    const EsitoAdattamento e = AdattaParametriFsrs(risposte, fnAvanzamento);
    return {e.parametri,   e.bAdattati,           nRisposte,
            e.nPrevisioni, e.dLogLossPredefiniti, e.dLogLossAdattati};
}
