/*
 * Builds semicolon-separated CSV text with CRLF line ends, one row for each question that is not
 * annulled. A question with no memory entry, or one never seen, gets zero counts and empty date,
 * stability, difficulty and recall fields. Otherwise these come from the memory log, with the
 * decimals written using a decimal comma.
 */
#include "CsvMemoria.h"

#include "CsvAndamento.h"
#include "Numeri.h"
#include "NumeriDecimali.h"
#include "cDocumento.h"

namespace {

// Four decimals with a decimal comma.
std::string QuattroDecimali(double d) {
    std::string s = DecimaliFissi(d, 4);
    // The first dot, if any, becomes a comma, so "3.1416" becomes "3,1416".
    if (const auto p = s.find('.'); p != std::string::npos) {
        s[p] = ',';
    }
    return s;
}

} // namespace

std::string CsvMemoria(const cDocumento& banca, const cMemoriaLog& memoria, std::int32_t nOggi) {
    std::string s = "codice;argomento;risposte;esatte;ultima;stabilita;difficolta;ricordo\r\n";
    const QuesitiPtr validi = banca.Quesiti()->EliminaQuesitiAnnullati();
    const auto Campo = [&s](std::string_view sCampo) {
        s += ';';
        s += sCampo;
    };
    for (const QuesitoPtr& q : *validi) {
        const MemoriaQuesito* m = memoria.Quesito(q->Codice);
        s += Decimale(q->Codice);
        // A question with no topic gets an empty field.
        Campo(q->Argomento() ? TestoCsv(q->Argomento()->Descrizione) : std::string());
        if (m == nullptr || !m->Visto()) {
            s += ";0;0;;;;\r\n";
            continue;
        }
        Campo(Decimale(m->nRisposte));
        Campo(Decimale(m->nEsatte));
        Campo(FormattaDataIso(DataDelGiorno(m->nUltimoGiorno)));
        Campo(QuattroDecimali(m->Stato.S));
        Campo(QuattroDecimali(m->Stato.D));
        // Recall is computed for nOggi, not for the day of the last answer.
        Campo(QuattroDecimali(memoria.Ricordo(*m, nOggi)));
        s += "\r\n";
    }
    return s;
}
