/*
 * Writes and reads the rows of the hand-in file as text. FormattaRigaProva and AggiuntaProva write
 * the fields in the order of kIntestazione, and LeggiRiga reads that same order back, so a change
 * on one side needs the same change on the other. LeggiProve walks the whole text line by line. It
 * keeps each row that passes every check and counts the others.
 */
#include "FileProve.h"

#include "FineRiga.h"
#include "Numeri.h"

namespace {

constexpr std::string_view kIntestazione =
    "data;quesiti;esatte;errate;non_date;punteggio;esatta;errata;non_data;soglia;esito;secondi";
constexpr std::string_view kSuperata = "superata";
constexpr std::string_view kNonSuperata = "non superata";

// There is always at least one field: an empty string gives one empty field, a trailing ";" gives
// an empty last field, and "a;;b" gives three fields.
std::vector<std::string_view> Campi(std::string_view s) {
    std::vector<std::string_view> campi;
    for (;;) {
        const std::size_t nFine = s.find(';');
        campi.push_back(s.substr(0, nFine));
        if (nFine == std::string_view::npos) {
            return campi;
        }
        s.remove_prefix(nFine + 1);
    }
}

// Counts accept only values that LeggiIntero reads and that are not negative.
bool Conteggio(std::string_view s, std::int32_t& n) {
    return LeggiIntero(s, n) && n >= 0;
}

bool Punti(std::string_view s, std::int32_t& n) {
    const auto c = LeggiCentesimi(s);
    if (!c) {
        return false;
    }
    n = *c;
    return true;
}

// "AAAA-MM-GG HH:MM:SS".
std::optional<DataOra> DataOraIso(std::string_view s) {
    // Length 19 with a space at index 10 fixes the layout before the date part is read.
    if (s.size() != 19 || s[10] != ' ') {
        return std::nullopt;
    }
    auto d = LeggiDataIso(s.substr(0, 10));
    // The time part read the way the trainer's own form reads it.
    const auto ora = LeggiDataOra("01/01/2000" + std::string(s.substr(10)));
    if (!d || !ora) {
        return std::nullopt;
    }
    // Only hour, minute and second are taken from the parsed time; the day comes from the ISO
    // part.
    d->nOra = ora->nOra;
    d->nMinuto = ora->nMinuto;
    d->nSecondo = ora->nSecondo;
    return d;
}

std::optional<RigaProva> LeggiRiga(std::string_view sRiga) {
    const std::vector<std::string_view> c = Campi(sRiga);
    // A row needs exactly 12 fields, as in the header; one with more or fewer is damaged.
    if (c.size() != 12) {
        return std::nullopt;
    }
    RigaProva r;
    const auto data = DataOraIso(c[0]);
    std::int32_t nPunteggio = 0;
    if (!data || !Conteggio(c[1], r.esito.nQuesiti) || !Conteggio(c[2], r.esito.nEsatte) ||
        !Conteggio(c[3], r.esito.nErrate) || !Conteggio(c[4], r.esito.nNonDate) ||
        !Punti(c[5], nPunteggio) || !Punti(c[6], r.regola.nEsatta) ||
        !Punti(c[7], r.regola.nErrata) || !Punti(c[8], r.regola.nNonData) ||
        !Conteggio(c[11], r.nSecondi)) {
        return std::nullopt;
    }
    // The sum is taken in 64 bits, so large counts cannot overflow. For example, 20 right, 5 wrong
    // and 5 unanswered must match 30 questions.
    if (std::int64_t{r.esito.nEsatte} + r.esito.nErrate + r.esito.nNonDate != r.esito.nQuesiti) {
        return std::nullopt;
    }
    r.data = *data;
    r.esito.nPunteggio = nPunteggio;
    // The maximum is not stored in the file but derived: 30 questions at 100 hundredths each give
    // 3000.
    r.esito.nMassimo = std::int64_t{r.esito.nQuesiti} * r.regola.nEsatta;
    // An empty threshold leaves nSoglia without a value; any other text must parse as points.
    if (!c[9].empty()) {
        std::int32_t nSoglia = 0;
        if (!Punti(c[9], nSoglia)) {
            return std::nullopt;
        }
        r.regola.nSoglia = nSoglia;
    }
    // The outcome must be exactly one of the two words or empty; empty leaves bSuperata without a
    // value.
    if (c[10] == kSuperata) {
        r.esito.bSuperata = true;
    } else if (c[10] == kNonSuperata) {
        r.esito.bSuperata = false;
    } else if (!c[10].empty()) {
        return std::nullopt;
    }
    return r;
}

} // namespace

std::string IntestazioneProve() {
    return std::string(kIntestazione) + "\r\n";
}

std::string FormattaRigaProva(const RigaProva& r) {
    std::string s = FormattaDataOraIso(r.data);
    for (const std::int32_t n :
         {r.esito.nQuesiti, r.esito.nEsatte, r.esito.nErrate, r.esito.nNonDate}) {
        s += ';' + std::to_string(n);
    }
    for (const std::int64_t n : {r.esito.nPunteggio, std::int64_t{r.regola.nEsatta},
                                 std::int64_t{r.regola.nErrata}, std::int64_t{r.regola.nNonData}}) {
        s += ';' + FormattaCentesimi(n);
    }
    s += ';';
    // An absent threshold or outcome is written as an empty field, which LeggiRiga reads back as
    // absent.
    if (r.regola.nSoglia) {
        s += FormattaCentesimi(*r.regola.nSoglia);
    }
    s += ';';
    if (r.esito.bSuperata) {
        s += *r.esito.bSuperata ? kSuperata : kNonSuperata;
    }
    return s + ';' + std::to_string(r.nSecondi) + "\r\n";
}

std::string AggiuntaProva(std::string_view sEsistente, const RigaProva& riga) {
    std::string s;
    if (sEsistente.empty()) {
        s = IntestazioneProve();
    } else if (sEsistente.back() != '\n' && sEsistente.back() != '\r') {
        s = "\r\n";
    }
    return s + FormattaRigaProva(riga);
}

ElencoProve LeggiProve(std::string_view sDati) {
    ElencoProve elenco;
    // A byte order mark an editor may have put in front.
    if (sDati.starts_with("\xEF\xBB\xBF")) {
        sDati.remove_prefix(3);
    }
    for (const std::string_view sRiga : DividiRighe(sDati)) {
        // Header lines are skipped wherever they appear, not only at the top. Blank lines are not
        // counted as damaged.
        if (SenzaBianchi(sRiga).empty() || sRiga == kIntestazione) {
            continue;
        }
        if (auto r = LeggiRiga(sRiga)) {
            elenco.righe.push_back(*r);
        } else {
            ++elenco.nScartate;
        }
    }
    return elenco;
}
