/*
 * Builds the Italian texts of the memory view: one line on which parameters are in use and their
 * log loss, and one sentence that walks through every topic's shares. Percentages come from
 * PercentualeTesto. Decimals come from DecimaliFissi, with the point turned into a comma.
 */
#include "DescrizioneMemoria.h"

#include "CsvAndamento.h"
#include "NumeriDecimali.h"

#include <algorithm>

namespace {

std::string Percento(std::int64_t nParte, std::int64_t nTotale) {
    return PercentualeTesto(nParte, nTotale) + "%";
}

// Four fixed decimals with every '.' made ',', so 0.4321 is written "0,4321".
std::string QuattroDecimali(double d) {
    std::string s = DecimaliFissi(d, 4);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

} // namespace

std::string TestoParametri(const ParametriCandidato& p) {
    if (p.bAdattati) {
        return "parametri adattati su " + std::to_string(p.nRisposte) + " risposte; log loss " +
               QuattroDecimali(p.dLogLossAdattati) + " contro " +
               QuattroDecimali(p.dLogLossPredefiniti) + " dei parametri predefiniti";
    }
    std::string s = "parametri predefiniti";
    // Default parameters name their log loss only when nPrevisioni is positive.
    if (p.nPrevisioni > 0) {
        s += "; log loss " + QuattroDecimali(p.dLogLossPredefiniti);
    }
    return s;
}

std::string DescrizionePerArgomento(const std::vector<RigaMemoriaArgomento>& righe, bool bEsame) {
    std::string s = "Per argomento: ";
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const RigaMemoriaArgomento& r = righe[i];
        // Topics are joined by "; ", and a single period closes the whole sentence.
        if (i > 0) {
            s += "; ";
        }
        s += r.sDescrizione + ", " + Percento(r.nRicordatiOggi, r.nQuesiti) + " ricordati oggi";
        // The exam share appears only when bEsame is set and the row holds a value.
        // MilionesimiEsame turns the 0..1 mean into millionths, so Percento rounds it as it rounds
        // a count: 0.8765 becomes 876500 out of 1000000.
        if (bEsame && r.dRicordoEsame) {
            s += ", " + Percento(MilionesimiEsame(r), kMilionesimi) +
                 " ricordati all'esame (previsti)";
        }
        s += ", " + Percento(r.nMaiVisti, r.nQuesiti) + " mai visti";
    }
    return s + ".";
}
