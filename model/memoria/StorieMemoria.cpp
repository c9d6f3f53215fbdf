/*
 * Turns the activity log's answer entries into RispostaMemoria records and groups them into
 * per-question histories. The log reader calls back once per entry, and answers whose code the
 * predicate accepts are appended in file order, so an answer's index in the result is its place in
 * the log. StorieDeiQuesiti sorts those indices by code, so each question's answers stay in log
 * order and each step's nOrdine points back into the input.
 */
#include "StorieMemoria.h"

#include "MemoriaLog.h"

#include <algorithm>
#include <numeric>

std::vector<RispostaMemoria>
LeggiRisposteMemoriaDaTesto(std::string_view sLog,
                            const std::function<bool(std::int32_t)>& fnNelBanco,
                            EsitoLettura& esito) {
    std::vector<RispostaMemoria> risposte;
    esito = LeggiLogAttivitaDaTesto(sLog, [&](const VoceLog& voce) {
        if (voce.Tipo == VoceLog::eTipo::Risposta && fnNelBanco(voce.nCodice)) {
            risposte.push_back({voce.nCodice, NumeroGiorno(voce.Quando), voce.bEsatta});
        }
    });
    return risposte;
}

std::vector<RispostaMemoria> LeggiRisposteMemoriaDaTesto(std::string_view sLog,
                                                         const cMemoriaLog& memoria,
                                                         EsitoLettura& esito) {
    return LeggiRisposteMemoriaDaTesto(
        sLog, [&memoria](std::int32_t n) { return memoria.Quesito(n) != nullptr; }, esito);
}

std::vector<StoriaQuesito> StorieDeiQuesiti(std::span<const RispostaMemoria> risposte) {
    std::vector<std::int32_t> ordine(risposte.size());
    std::iota(ordine.begin(), ordine.end(), 0);
    // Indices are sorted rather than the answers themselves, so ordine[i] is still the answer's
    // place in risposte. The sort is stable, so answers to one code keep their log order.
    std::stable_sort(ordine.begin(), ordine.end(), [&](std::int32_t a, std::int32_t b) {
        return risposte[a].nCodice < risposte[b].nCodice;
    });
    std::vector<StoriaQuesito> storie;
    std::int32_t nUltimoGiorno = 0; // of the question's latest answer
    for (std::size_t i = 0; i < ordine.size(); ++i) {
        const RispostaMemoria& r = risposte[ordine[i]];
        if (storie.empty() || storie.back().nCodice != r.nCodice) {
            storie.push_back({r.nCodice, {}});
            // A question's first answer gets 0 days, which PassoPrevisto treats as not predicted.
            storie.back().passi.push_back({0, r.bEsatta, ordine[i]});
            nUltimoGiorno = r.nGiorno;
            continue;
        }
        storie.back().passi.push_back(
            {std::max(0, r.nGiorno - nUltimoGiorno), r.bEsatta, ordine[i]});
        nUltimoGiorno = std::max(nUltimoGiorno, r.nGiorno);
    }
    return storie;
}
