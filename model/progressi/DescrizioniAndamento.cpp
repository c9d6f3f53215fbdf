/*
 * Builds the spoken sentences for the progress views from rows already added up elsewhere. Each
 * function returns a fixed sentence when its list is empty; otherwise it describes the last row,
 * or the first row that has answers. Percentages come from PercentualeTesto with "%" appended,
 * counts come from Conteggio, and scores come from FormattaCentesimi. Dates are formatted here
 * with snprintf. Topic names pass through unchanged in the bank's encoding.
 */
#include "DescrizioniAndamento.h"

#include "Conteggi.h"
#include "CsvAndamento.h"

#include <algorithm>
#include <cstdio>

namespace {

// With nTotale 0 PercentualeTesto is empty, so the result is just "%".
std::string Percento(std::int64_t nParte, std::int64_t nTotale) {
    return PercentualeTesto(nParte, nTotale) + "%";
}

std::string Risposte(std::int64_t n) {
    return Conteggio(n, "risposta", "risposte");
}

std::string Punti(std::int64_t nCentesimi) {
    return FormattaCentesimi(nCentesimi);
}

const char* const kNessunaRisposta = "Nessuna risposta nel periodo.";

} // namespace

std::string DataParlata(const DataOra& d) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%02d/%04d", d.nGiorno, d.nMese, d.nAnno);
    return s;
}

std::string DataOraProva(const DataOra& d) {
    char s[8];
    std::snprintf(s, sizeof s, "%02d:%02d", d.nOra, d.nMinuto);
    return DataParlata(d) + " " + s;
}

std::string RiepilogoAndamento(const std::vector<RigaGiorno>& giorni, std::size_t nTest) {
    std::int64_t nRisposte = 0;
    std::int64_t nEsatte = 0;
    for (const RigaGiorno& g : giorni) {
        nRisposte += g.nRisposte;
        nEsatte += g.nEsatte;
    }
    // This tests the summed answers, not the number of rows, so day rows that all hold zero
    // answers also give the empty-period sentence.
    if (nRisposte == 0) {
        return kNessunaRisposta;
    }
    // Example: day rows with 4, 0 and 6 answers, 7 of them right, and nTest 2 sum to 10 answers
    // and 7 right, giving "10 risposte in 3 giorni, 70,0% esatte; 2 test.": every row counts as a
    // day, whatever its answers.
    return Conteggio(nRisposte, "risposta", "risposte") + " in " +
           Conteggio(static_cast<std::int64_t>(giorni.size()), "giorno", "giorni") + ", " +
           PercentualeTesto(nEsatte, nRisposte) + "% esatte; " +
           Conteggio(static_cast<std::int64_t>(nTest), "test", "test") + ".";
}

std::string DescrizioneGiorni(const std::vector<RigaGiorno>& giorni) {
    if (giorni.empty()) {
        return kNessunaRisposta;
    }
    // The last row is taken as the latest day, so the order of the rows decides which day is
    // described.
    const RigaGiorno& g = giorni.back();
    return "Ultimo giorno con risposte, " + DataParlata(DataDelGiorno(g.nGiorno)) + ": " +
           Risposte(g.nRisposte) + ", " + Percento(g.nEsatte, g.nRisposte) + " esatte.";
}

std::string DescrizioneArgomenti(const std::vector<RigaArgomento>& argomenti) {
    // The first row with any answers is named the weakest, so the order the rows arrive in decides
    // it; rows without answers are skipped here but still listed below.
    const auto itDebole = std::find_if(argomenti.begin(), argomenti.end(),
                                       [](const RigaArgomento& a) { return a.nRisposte > 0; });
    if (itDebole == argomenti.end()) {
        return kNessunaRisposta;
    }
    std::string s = "Argomento pi\xF9 debole: " + itDebole->sDescrizione + ", " +
                    Percento(itDebole->nEsatte, itDebole->nRisposte) + " esatte su " +
                    Risposte(itDebole->nRisposte) + ".";
    // Every bar in words: the chart has no table beside it.
    s += " Per argomento: ";
    bool bPrimo = true;
    for (const RigaArgomento& a : argomenti) {
        if (!bPrimo) {
            s += "; ";
        }
        bPrimo = false;
        // An unanswered topic says so instead of giving a percentage; its share of questions seen
        // is still given.
        const std::string sEsatte = a.nRisposte > 0 ? Percento(a.nEsatte, a.nRisposte) +
                                                          " esatte su " + Risposte(a.nRisposte)
                                                    : "nessuna risposta";
        s += a.sDescrizione + ", " + sEsatte + ", " + Percento(a.nQuesitiVisti, a.nQuesiti) +
             " dei quesiti visti";
    }
    return s + ".";
}

std::string DescrizioneTest(const std::vector<RigaTest>& test) {
    if (test.empty()) {
        return "Nessun test nel periodo.";
    }
    // The count covers every test, while only the last row's date and score are described.
    const RigaTest& t = test.back();
    return std::to_string(test.size()) + " test; l'ultimo, del " + DataParlata(t.Inizio) + ": " +
           Percento(t.nEsatte, t.nRisposte) + " esatte su " + Risposte(t.nRisposte) + ".";
}

std::string DescrizioneProve(const ElencoProve& prove) {
    std::string s;
    if (prove.righe.empty()) {
        s = "Nessuna prova d'esame consegnata.";
    } else {
        const RigaProva& r = prove.righe.back();
        const std::string sPunteggio = Punti(r.esito.nPunteggio) + " su " + Punti(r.esito.nMassimo);
        s = prove.righe.size() == 1
                ? "1 prova consegnata, del " + DataOraProva(r.data) + ": " + sPunteggio
                : std::to_string(prove.righe.size()) + " prove consegnate; l'ultima, del " +
                      DataOraProva(r.data) + ": " + sPunteggio;
        // When no outcome is recorded, nothing is added.
        if (r.esito.bSuperata) {
            s += *r.esito.bSuperata ? ", superata" : ", non superata";
        }
        s += ".";
    }
    // Damaged rows are reported even when no hand-in could be read.
    if (prove.nScartate > 0) {
        s += " Righe illeggibili ignorate: " + std::to_string(prove.nScartate) + ".";
    }
    return s;
}
