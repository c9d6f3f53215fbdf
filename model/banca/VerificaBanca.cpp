#include "VerificaBanca.h"

#include "FineRiga.h"
#include "ModEncoding.h"
#include "Numeri.h"
#include "cArgomento.h"
#include "cQuesito.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

namespace {

struct QuesitoLetto {
    int nRiga = 0;
    std::optional<std::int32_t> nIDGazzetta;
    std::int32_t nArgomento = 0; // 0: none
    std::optional<std::int32_t> nCorretta;
    cQuesito oTesti;                    // scrambled texts, as the loader keeps them
    // Indexed by answer number minus one; a repeated R line keeps the latest line.
    std::array<int, 5> righeRisposte{}; // line of each answer, 0 when missing
};

// A whole number read as the loader reads it.
std::optional<std::int32_t> Numero(std::string_view s) {
    std::int32_t n = 0;
    if (!LeggiIntero(s, n)) {
        return std::nullopt;
    }
    return n;
}

// Field nCampo of a "QI:" value read as the loader reads it; nullopt when the
// field is missing or no number.
std::optional<std::int32_t> NumeroDelCampo(std::string_view sValore, int nCampo) {
    // An absent field gives nullopt, and so does a field that is not a whole number.
    const auto sCampo = CampoSeparato(sValore, nCampo);
    return sCampo ? Numero(*sCampo) : std::nullopt;
}

class Verifica {
public:
    void Riga(int nRiga, std::string_view sRiga);
    std::vector<Problema> Fine();

private:
    void Segnala(int nRiga, std::string sMessaggio) {
        m_problemi.push_back({nRiga, std::move(sMessaggio)});
    }
    void Testo(int nRiga, std::string_view sValore);

    cArgomenti m_argomenti;
    // The set-up screen lists the topics of the first run of "AM:" lines
    // only: any other line after them ends the list.
    bool m_bElencoArgomentiChiuso = false;
    // Stays 4 until a valid NR: line; the last valid one holds for every question in Fine,
    // wherever it appears.
    std::int32_t m_nNumRisposte = 4;
    std::vector<QuesitoLetto> m_quesiti;
    std::vector<Problema> m_problemi;
};

void Verifica::Testo(int nRiga, std::string_view sValore) {
    std::string_view sGruppi = sValore;
    std::size_t nCifre = 0;
    // The digits are counted without "-" to spot an incomplete last group, which decoding would
    // skip without a word.
    for (const char c : sGruppi) {
        nCifre += c != '-';
    }
    if (!TestoCodificatoValido(sGruppi)) {
        Segnala(nRiga, "testo non decodificabile (gruppo con caratteri fuori alfabeto)");
        return;
    }
    // This is reported, but the check goes on with the complete groups.
    if (nCifre % 5 != 0) {
        Segnala(nRiga, "testo non decodificabile (gruppo incompleto alla fine)");
    }
    // Pasted from elsewhere: a line break (CR, LF) and a tab belong to a
    // text, the other control characters do not; each is named once.
    std::array<bool, 0x80> visti{};
    for (const char c : DecodificaTesto(sValore)) {
        const auto b = static_cast<unsigned char>(c);
        // Only 0x00 to 0x1F and 0x7F get past this test, so visti, sized 0x80, is always indexed
        // in range.
        if ((b >= 0x20 && b != 0x7F) || b == '\t' || b == '\r' || b == '\n' || visti[b]) {
            continue;
        }
        visti[b] = true;
        char sCodice[8];
        // "0x" and two hex digits fit in sCodice together with the terminator.
        std::snprintf(sCodice, sizeof sCodice, "0x%02X", b);
        Segnala(nRiga, std::string("carattere di controllo ") + sCodice + " nel testo");
    }
}

void Verifica::Riga(int nRiga, std::string_view sRiga) {
    // This runs before the blank-line test, so a blank line after the topics closes the list too;
    // lines before the first AM: do not close it.
    if (!sRiga.starts_with("AM:") && m_argomenti.Count() > 0) {
        m_bElencoArgomentiChiuso = true;
    }
    if (sRiga.empty()) {
        return;
    }
    const auto sEtichetta = sRiga.substr(0, 3);
    // The start is clamped because substr throws past the end; a two-character line such as "QI"
    // gives an empty value.
    const auto sValore = sRiga.substr(std::min<std::size_t>(3, sRiga.size()));
    // The question being filled is always the one from the last QI: line read so far.
    QuesitoLetto* q = m_quesiti.empty() ? nullptr : &m_quesiti.back();
    const bool bTesto = sEtichetta == "QD:" || sEtichetta == "NO:" ||
                        (sEtichetta.size() == 3 && sEtichetta[0] == 'R' && sEtichetta[1] >= '1' &&
                         sEtichetta[1] <= '5' && sEtichetta[2] == ':');
    if (sEtichetta == "AM:") {
        if (m_bElencoArgomentiChiuso) {
            Segnala(nRiga, "argomento \"" + std::string(sValore) +
                               "\" dopo la fine dell'elenco degli argomenti: la schermata "
                               "iniziale non lo mostra (le righe AM: vanno tutte di seguito)");
        }
        if (SenzaBianchi(sValore).empty()) {
            Segnala(nRiga, "argomento senza nome");
        }
        // The duplicate is looked up by name before Add, and the name is added anyway, so later
        // numbers follow the list with it in place.
        if (m_argomenti.SafeItem(sValore)) {
            Segnala(nRiga, "argomento duplicato \"" + std::string(sValore) +
                               "\": i numeri degli argomenti seguenti scalano di uno");
        }
        m_argomenti.Add(sValore);
    } else if (sEtichetta == "NR:") {
        const auto n = Numero(sValore);
        if (!n || *n < 1 || *n > 5) {
            Segnala(nRiga, "numero di risposte non valido \"" + std::string(sValore) +
                               "\" (ammessi da 1 a 5)");
        } else {
            // An invalid value leaves the previous count in place.
            m_nNumRisposte = *n;
        }
    } else if (sEtichetta == "QI:") {
        QuesitoLetto nuovo;
        nuovo.nRiga = nRiga;
        nuovo.nIDGazzetta = NumeroDelCampo(sValore, 0);
        if (!nuovo.nIDGazzetta) {
            Segnala(nRiga, "numero ufficiale mancante o non valido");
        }
        const auto nArg = NumeroDelCampo(sValore, 1);
        // The topic must already be listed when the QI: line comes; an AM: line that comes later
        // does not count.
        if (!nArg || !m_argomenti.SafeItem(*nArg)) {
            Segnala(nRiga, "quesito senza argomento" +
                               (nArg ? " (argomento " + std::to_string(*nArg) + " inesistente)"
                                     : std::string()));
        } else {
            nuovo.nArgomento = *nArg;
        }
        // The difficulty field is optional; 0, 1, 2, 3 and 9 pass.
        if (const auto sDiff = CampoSeparato(sValore, 2)) {
            const auto nDiff = Numero(*sDiff);
            if (!nDiff ||
                (*nDiff != 0 && *nDiff != 1 && *nDiff != 2 && *nDiff != 3 && *nDiff != 9)) {
                Segnala(nRiga, "difficolta' non valida \"" + std::string(*sDiff) +
                                   "\" (ammesse 1, 2, 3 e 9)");
            }
        }
        // Not checked here, because its range depends on the final answer count; Fine checks it.
        nuovo.nCorretta = NumeroDelCampo(sValore, 3);
        if (CampoSeparato(sValore, 4)) {
            Segnala(nRiga, "campi in piu' nella riga QI (ne servono quattro)");
        }
        m_quesiti.push_back(std::move(nuovo));
    } else if (bTesto) {
        // Text lines belong to the last QI: line, and a repeated one replaces the earlier text.
        if (q == nullptr) {
            Segnala(nRiga, "riga di testo prima del primo quesito");
            return;
        }
        Testo(nRiga, sValore);
        if (sEtichetta == "QD:") {
            q->oTesti.Descrizione = std::string(sValore);
        } else if (sEtichetta == "NO:") {
            q->oTesti.Note = std::string(sValore);
        } else {
            // sEtichetta[1] is '1' to '5' here, so k indexes righeRisposte from 0 to 4.
            const int k = sEtichetta[1] - '0';
            q->oTesti.SetRisposta(k, std::string(sValore));
            q->righeRisposte[static_cast<std::size_t>(k) - 1] = nRiga;
        }
    } else {
        // Lines with any other label, and non-empty lines shorter than three characters, end here.
        Segnala(nRiga, "riga non riconosciuta");
    }
}

std::vector<Problema> Verifica::Fine() {
    if (m_quesiti.empty()) {
        Segnala(0, "la banca non contiene quesiti");
    }
    const std::string sNR = std::to_string(m_nNumRisposte);
    struct StatoArgomento {
        std::int32_t nUltimoID = 0;
        bool bVisto = false;
        bool bChiuso = false;
    };
    std::map<std::int32_t, StatoArgomento> argomenti;
    std::int32_t nArgomentoPrecedente = 0;
    for (const auto& q : m_quesiti) {
        if (q.oTesti.VisualDescrizione().empty()) {
            Segnala(q.nRiga, "quesito senza testo");
        }
        // Each answer number gets at most one report: a missing answer is reported on the QI line,
        // the other problems on the answer's own line.
        for (int k = 1; k <= 5; ++k) {
            const int nRigaR = q.righeRisposte[static_cast<std::size_t>(k) - 1];
            const std::string sR = std::string("R").append(std::to_string(k));
            if (k <= m_nNumRisposte && nRigaR == 0) {
                Segnala(q.nRiga, "manca la riga della risposta " + sR);
            } else if (k > m_nNumRisposte && nRigaR != 0) {
                Segnala(nRigaR, "risposta " + sR + " oltre il numero di risposte (" + sNR + ")");
            } else if (nRigaR != 0 && q.oTesti.VisualRisposta(k).empty()) {
                Segnala(nRigaR, "risposta " + sR + " vuota");
            }
        }
        if (!q.nCorretta) {
            Segnala(q.nRiga, "risposta corretta mancante o non valida");
        } else if (*q.nCorretta < 1 || *q.nCorretta > m_nNumRisposte) {
            Segnala(q.nRiga,
                    "risposta corretta " + std::to_string(*q.nCorretta) + " fuori da 1 a " + sNR);
        }
        // A question without a valid topic skips the order checks and leaves nArgomentoPrecedente
        // as it was, so it does not split a topic's run.
        if (q.nArgomento == 0) {
            continue;
        }
        auto& stato = argomenti[q.nArgomento];
        // Trace for topics 1, 1, 2, 1, 1: the third question closes topic 1. The fourth closes
        // topic 2, finds topic 1 closed and reports it. Clearing bChiuso keeps the fifth from
        // being reported again, and std::map keeps the stato reference valid across this insert.
        if (nArgomentoPrecedente != q.nArgomento && nArgomentoPrecedente != 0) {
            argomenti[nArgomentoPrecedente].bChiuso = true;
        }
        if (stato.bChiuso) {
            Segnala(q.nRiga, "i quesiti dell'argomento " + std::to_string(q.nArgomento) +
                                 " non sono tutti di seguito");
            stato.bChiuso = false;
        }
        if (q.nIDGazzetta) {
            // Official numbers must rise strictly within a topic; a question without one is not
            // checked and does not move nUltimoID.
            if (stato.bVisto && *q.nIDGazzetta <= stato.nUltimoID) {
                Segnala(q.nRiga, "numero ufficiale " + std::to_string(*q.nIDGazzetta) +
                                     " non in ordine nell'argomento " +
                                     std::to_string(q.nArgomento) + " (dopo " +
                                     std::to_string(stato.nUltimoID) + ")");
            }
            stato.nUltimoID = *q.nIDGazzetta;
            stato.bVisto = true;
        }
        nArgomentoPrecedente = q.nArgomento;
    }
    // stable_sort keeps the problems of one line in the order they were found.
    std::stable_sort(m_problemi.begin(), m_problemi.end(),
                     [](const Problema& a, const Problema& b) { return a.nRiga < b.nRiga; });
    return std::move(m_problemi);
}

} // namespace

std::vector<Problema> ProblemiBanca(std::string_view sDati) {
    Verifica verifica;
    int nRiga = 0;
    // Lines are numbered from 1, which leaves 0 for problems of the whole bank.
    PerOgniRiga(sDati, [&](std::string_view sRiga) {
        verifica.Riga(++nRiga, sRiga);
        return true;
    });
    return verifica.Fine();
}
