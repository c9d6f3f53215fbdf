// show: the loaded bank as JSON, with the texts as the trainer displays them.
#include "Comandi.h"
#include "Cp1252.h"
#include "FileTesto.h"
#include "Json.h"
#include "cDocumento.h"

#include <cstdio>

namespace {

// Bank texts are CP-1252 bytes, so they are turned into UTF-8 before being quoted and escaped as a
// JSON string.
std::string Testo(const std::string& sCp1252) {
    return StringaJson(Cp1252ToUtf8(sCp1252));
}

} // namespace

int ComandoShow(const Argomenti& args) {
    if (args.size() != 1) {
        return Errore("argomenti non validi (uso: quivaro-bank show BANCA)");
    }
    std::string sDati;
    std::string sErrore;
    if (!LeggiFileDiTesto(args[0], sDati, sErrore)) {
        return Errore(sErrore);
    }
    cDocumento documento;
    // Unlike CaricaBancaDati, this load refuses nothing: a text with no question still prints,
    // with an empty quesiti array.
    documento.LoadFromBytes(sDati);

    // The JSON is built by hand as one compact object: numRisposte, then argomenti, then quesiti.
    // bPrimo puts a comma before every element but the first.
    std::string s = "{\"numRisposte\":" + std::to_string(documento.NumRisposte());
    s += ",\"argomenti\":[";
    bool bPrimo = true;
    for (const auto& a : *documento.Argomenti()) {
        s += bPrimo ? "" : ",";
        bPrimo = false;
        s += "{\"codice\":" + std::to_string(a->Codice) +
             ",\"descrizione\":" + Testo(a->Descrizione) + "}";
    }
    s += "],\"quesiti\":[";
    bPrimo = true;
    for (const auto& q : *documento.Quesiti()) {
        s += bPrimo ? "" : ",";
        bPrimo = false;
        s += "{\"codice\":" + std::to_string(q->Codice);
        s += ",\"idGazzetta\":" + std::to_string(q->IDGazzetta);
        // A question with no topic gets 0 as its topic code.
        s += ",\"argomento\":" + std::to_string(q->Argomento() ? q->Argomento()->Codice : 0);
        s += ",\"difficolta\":" + std::to_string(q->Difficolta);
        s += ",\"rispostaCorretta\":" + std::to_string(q->RispostaCorretta);
        s += ",\"testo\":" + Testo(q->VisualDescrizione());
        s += ",\"note\":" + Testo(q->VisualNote());
        s += ",\"risposte\":[";
        // Answers are numbered from 1, and every question lists NumRisposte texts, so all the
        // risposte arrays have the same length.
        for (std::int32_t k = 1; k <= documento.NumRisposte(); ++k) {
            s += k > 1 ? "," : "";
            s += Testo(q->VisualRisposta(k));
        }
        s += "]}";
    }
    s += "]}\n";
    // The whole text goes out in one write. A failed write ends in kUscitaErrore through
    // ErroreDiScrittura.
    return ScriviUscita(s);
}
