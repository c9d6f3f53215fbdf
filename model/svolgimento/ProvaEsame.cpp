/*
 * Handles the exam rehearsal's numbers and records. It parses and prints points in hundredths,
 * reads the set-up's four rule fields, and scores the handed-in answers. It also turns each
 * answered question into a log line and a statistics change. RigheStatoProva and LeggiStatoProva
 * write and read back the two session lines carrying the rule, the timers and each answer's
 * last-change time. EsitoPerArgomento tallies the answers per topic.
 */
#include "ProvaEsame.h"

#include "Numeri.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::int64_t kMassimoCentesimi = 100'000'000; // a million points

// Every separator starts a new field: "a|b|" gives "a", "b" and an empty last field, and a string
// without separators is one field.
std::vector<std::string_view> Campi(std::string_view s, char cSeparatore) {
    std::vector<std::string_view> campi;
    for (;;) {
        const std::size_t nFine = s.find(cSeparatore);
        campi.push_back(s.substr(0, nFine));
        if (nFine == std::string_view::npos) {
            return campi;
        }
        s.remove_prefix(nFine + 1);
    }
}

bool LeggiNonNegativo(std::string_view s, std::int32_t& n) {
    return LeggiIntero(s, n) && n >= 0;
}

} // namespace

std::optional<std::int32_t> LeggiCentesimi(std::string_view sTesto) noexcept {
    std::string_view s = SenzaBianchi(sTesto);
    bool bNegativo = false;
    // The sign is taken before splitting, so "-0,25" yields -25; a lone sign leaves both parts
    // empty and is refused below.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        bNegativo = s.front() == '-';
        s.remove_prefix(1);
    }
    const std::size_t nVirgola = s.find_first_of(",.");
    const std::string_view sIntera = s.substr(0, nVirgola);
    const std::string_view sDecimali =
        nVirgola == std::string_view::npos ? std::string_view() : s.substr(nVirgola + 1);
    // A bare "," is refused, but "5," (500) and ",5" (50) are accepted; a third decimal is
    // refused.
    if ((sIntera.empty() && sDecimali.empty()) || sDecimali.size() > 2) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    for (const char c : sIntera) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
        // The check runs after each digit, so a long integer part is refused as soon as it passes
        // a million points.
        if (n * 100 > kMassimoCentesimi) {
            return std::nullopt;
        }
    }
    n *= 100;
    // The first decimal weighs 10 hundredths and the second weighs 1: "0,5" is 50 and "0,05" is 5.
    std::int64_t nPeso = 10;
    for (const char c : sDecimali) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n += (c - '0') * nPeso;
        nPeso /= 10;
    }
    return static_cast<std::int32_t>(bNegativo ? -n : n);
}

std::string FormattaCentesimi(std::int64_t nCentesimi) {
    const bool bNegativo = nCentesimi < 0;
    // Negating in unsigned arithmetic gives even the most negative int64 its magnitude without
    // signed overflow.
    const std::uint64_t n = bNegativo ? 0 - static_cast<std::uint64_t>(nCentesimi)
                                      : static_cast<std::uint64_t>(nCentesimi);
    std::string s = bNegativo ? "-" : "";
    s += std::to_string(n / 100);
    // A zero second decimal is dropped: 50 prints as "0,5", 100 as "1" and -99 as "-0,99".
    if (const std::uint64_t nResto = n % 100; nResto != 0) {
        s += ',';
        s += static_cast<char>('0' + nResto / 10);
        if (nResto % 10 != 0) {
            s += static_cast<char>('0' + nResto % 10);
        }
    }
    return s;
}

LetturaRegola LeggiRegola(std::string_view sEsatta, std::string_view sErrata,
                          std::string_view sNonData, std::string_view sSoglia) {
    LetturaRegola l;
    RegolaPunteggio regola;
    const std::pair<std::string_view, std::int32_t*> punti[] = {
        {sEsatta, &regola.nEsatta}, {sErrata, &regola.nErrata}, {sNonData, &regola.nNonData}};
    // The first point field that fails stops the reading, and its index, 0, 1 or 2, names it.
    for (std::int32_t i = 0; i < 3; ++i) {
        const auto n = LeggiCentesimi(punti[i].first);
        if (!n) {
            l.nCampoErrato = i;
            l.sErrore = ErroreCampoRegola(i);
            return l;
        }
        *punti[i].second = *n;
    }
    // A blank pass mark means none and leaves nSoglia empty; anything typed there must parse like
    // the other fields.
    if (!SenzaBianchi(sSoglia).empty()) {
        const auto n = LeggiCentesimi(sSoglia);
        if (!n) {
            l.nCampoErrato = 3;
            l.sErrore = ErroreCampoRegola(3);
            return l;
        }
        regola.nSoglia = *n;
    }
    l.regola = regola;
    return l;
}

std::string ErroreCampoRegola(std::int32_t nCampo) {
    nCampo = std::clamp<std::int32_t>(nCampo, 0, 3);
    return "Il valore di \"" + std::string(kCampiRegola[nCampo]) +
           "\" non \xE8 valido: indicare un numero di punti con al pi\xF9 due decimali, ad "
           "esempio -0,25" +
           (nCampo == 3 ? ", o lasciare vuoto per nessuna soglia" : "") + '.';
}

EsitoProva CalcolaPunteggio(const RegolaPunteggio& regola,
                            const std::vector<RispostaProva>& risposte) {
    EsitoProva e;
    for (const RispostaProva& r : risposte) {
        ++e.nQuesiti;
        if (r.nData == 0) {
            ++e.nNonDate;
        } else if (r.nData == r.nCorretta) {
            ++e.nEsatte;
        } else {
            ++e.nErrate;
        }
    }
    // The products are taken in 64 bits. Example: 2 right at 100, 1 wrong at -33 and 1 blank at 0
    // give 167, out of a maximum of 400.
    e.nPunteggio = std::int64_t{e.nEsatte} * regola.nEsatta +
                   std::int64_t{e.nErrate} * regola.nErrata +
                   std::int64_t{e.nNonDate} * regola.nNonData;
    e.nMassimo = std::int64_t{e.nQuesiti} * regola.nEsatta;
    // Without a pass mark, bSuperata stays empty rather than false.
    if (regola.nSoglia) {
        e.bSuperata = e.nPunteggio >= *regola.nSoglia;
    }
    return e;
}

std::vector<RegistrazioneConsegna>
RegistrazioniConsegna(const std::vector<QuesitoConsegnato>& quesiti, const DataOra& consegna) {
    std::vector<RegistrazioneConsegna> registrazioni;
    registrazioni.reserve(quesiti.size());
    for (const QuesitoConsegnato& q : quesiti) {
        RegistrazioneConsegna r;
        r.nCodice = q.nCodice;
        r.nData = q.nData;
        if (q.nData != 0) {
            r.bEsatta = q.nData == q.nCorretta;
            // The line carries the time the answer was last changed, falling back to the hand-in
            // time when none was recorded.
            r.sRigaLog = "DOM:" + FormattaDataOra(q.modificata.value_or(consegna)) + '|' +
                         std::to_string(q.nCodice) + '|' + (r.bEsatta ? '1' : '0');
        }
        registrazioni.push_back(std::move(r));
    }
    return registrazioni;
}

void ApplicaConsegna(const RegistrazioneConsegna& r, cRecordSpec& record) noexcept {
    // The view always counts. Only a wrong answer puts the question on the wrong-answer list; a
    // right one leaves that mark as it was.
    ++record.nVisualizzate;
    if (r.nData == 0) {
        return;
    }
    if (r.bEsatta) {
        ++record.nEsatte;
    } else {
        record.bnUltimoEsito = 2;
        ++record.nSbagliate;
    }
}

// Line one is "PROVA|esatta|errata|non data|soglia|residui|usati", with an empty soglia field when
// there is no pass mark. Line two ends each question's date, or nothing, with ";".
std::string RigheStatoProva(const StatoProva& stato) {
    std::string s(kIntestazioneStatoProva);
    for (const std::int64_t n :
         {std::int64_t{stato.regola.nEsatta}, std::int64_t{stato.regola.nErrata},
          std::int64_t{stato.regola.nNonData}}) {
        s += '|' + std::to_string(n);
    }
    s += '|';
    if (stato.regola.nSoglia) {
        s += std::to_string(*stato.regola.nSoglia);
    }
    s += '|' + std::to_string(stato.nSecondiResidui) + '|' + std::to_string(stato.nSecondiUsati) +
         "\r\n";
    for (const std::optional<DataOra>& d : stato.modifiche) {
        if (d) {
            s += FormattaDataOra(*d);
        }
        s += ';';
    }
    return s + "\r\n";
}

std::optional<StatoProva> LeggiStatoProva(std::string_view sRiga1, std::string_view sRiga2) {
    const std::vector<std::string_view> campi = Campi(sRiga1, '|');
    // Seven fields are needed even without a pass mark, since its separator is always written.
    if (campi.size() != 7 || campi[0] != kIntestazioneStatoProva) {
        return std::nullopt;
    }
    StatoProva stato;
    std::int32_t nSoglia = 0;
    if (!LeggiIntero(campi[1], stato.regola.nEsatta) ||
        !LeggiIntero(campi[2], stato.regola.nErrata) ||
        !LeggiIntero(campi[3], stato.regola.nNonData) ||
        !(campi[4].empty() || LeggiIntero(campi[4], nSoglia)) ||
        !LeggiIntero(campi[5], stato.nSecondiResidui) || stato.nSecondiResidui < -1 ||
        !LeggiNonNegativo(campi[6], stato.nSecondiUsati)) {
        return std::nullopt;
    }
    if (!campi[4].empty()) {
        stato.regola.nSoglia = nSoglia;
    }
    std::vector<std::string_view> date = Campi(sRiga2, ';');
    // Each entry is written followed by ";", so the split yields one empty field too many; an
    // empty second line gives no entries.
    date.pop_back(); // after the last ";"
    for (const std::string_view d : date) {
        stato.modifiche.push_back(d.empty() ? std::nullopt : LeggiDataOra(d));
    }
    return stato;
}

std::vector<EsitoArgomento>
EsitoPerArgomento(const std::vector<std::pair<std::string, RispostaProva>>& risposte) {
    std::vector<EsitoArgomento> righe;
    for (const auto& coppia : risposte) {
        const std::string& sArgomento = coppia.first;
        const RispostaProva& r = coppia.second;
        auto it = std::find_if(righe.begin(), righe.end(),
                               [&](const EsitoArgomento& e) { return e.sArgomento == sArgomento; });
        // push_back may move the elements, so the iterator is taken afresh from the new end.
        if (it == righe.end()) {
            righe.push_back({sArgomento});
            it = std::prev(righe.end());
        }
        if (r.nData == 0) {
            ++it->nNonDate;
        } else if (r.nData == r.nCorretta) {
            ++it->nEsatte;
        } else {
            ++it->nErrate;
        }
    }
    return righe;
}
