/*
 * Renders the progress figures as semicolon-separated text with CRLF line ends: a header line,
 * then one line per row. Bank texts pass through TestoCsv, which converts them from Windows-1252
 * to UTF-8 and escapes them. Shares pass through PercentualeTesto, which writes tenths of a
 * percent with a decimal comma and leaves the field empty when there is no total. The test header
 * and a single test row are available separately, so rows can be written as tests complete.
 */
#include "CsvAndamento.h"

#include "Cp1252.h"
#include "Numeri.h"
#include "Ordini.h"

namespace {

constexpr std::string_view kFineRiga = "\r\n";

} // namespace

// A text field from the bank: quoted when it holds a separator, a quote or a
// line end; a leading character that a spreadsheet would take for the start
// of a formula is neutralised with an apostrophe.
std::string TestoCsv(std::string_view sCp1252) {
    std::string s = Cp1252ToUtf8(sCp1252);
    // The formula check runs on the converted text, so the apostrophe is the field's first
    // character in the output.
    if (!s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@' || s[0] == '\t' ||
                       s[0] == '\r')) {
        s.insert(s.begin(), '\'');
    }
    // Semicolon is the separator, so a field is quoted only when it holds a semicolon, a quote or
    // a line end.
    if (s.find_first_of(";\"\r\n") == std::string::npos) {
        return s;
    }
    std::string q = "\"";
    for (const char c : s) {
        // Inner quotes are doubled inside a quoted field.
        if (c == '"') {
            q += '"';
        }
        q += c;
    }
    q += '"';
    return q;
}

std::int64_t DecimiDiPercento(std::int64_t nParte, std::int64_t nTotale) noexcept {
    // A zero or negative total, or a negative part, gives −1, which PercentualeTesto turns into an
    // empty field.
    if (nTotale <= 0 || nParte < 0) {
        return -1;
    }
    // floor((2 × 1000 × part + total) ÷ (2 × total)), in whole numbers.
    return (2000 * nParte + nTotale) / (2 * nTotale);
}

std::string PercentualeTesto(std::int64_t nParte, std::int64_t nTotale) {
    const std::int64_t nDecimi = DecimiDiPercento(nParte, nTotale);
    if (nDecimi < 0) {
        return {};
    }
    // Example: 2 of 3 gives (4000 + 3) / 6 = 667 tenths, written "66,7". 1 of 3 gives 333, written
    // "33,3".
    return std::to_string(nDecimi / 10) + "," + std::to_string(nDecimi % 10);
}

std::string CsvGiorni(const std::vector<RigaGiorno>& righe) {
    std::string s = "data;risposte;esatte;percentuale";
    s += kFineRiga;
    for (const RigaGiorno& r : righe) {
        // The stored day number is turned back into a date for the ISO column.
        s += FormattaDataIso(DataDelGiorno(r.nGiorno)) + ";" + Decimale(r.nRisposte) + ";" +
             Decimale(r.nEsatte) + ";" + PercentualeTesto(r.nEsatte, r.nRisposte);
        s += kFineRiga;
    }
    return s;
}

std::string CsvArgomenti(const std::vector<RigaArgomento>& righe) {
    std::string s = "argomento;risposte;esatte;percentuale;quesiti_visti;quesiti;copertura";
    s += kFineRiga;
    for (const RigaArgomento& r : righe) {
        s += TestoCsv(r.sDescrizione) + ";" + Decimale(r.nRisposte) + ";" + Decimale(r.nEsatte) +
             ";" + PercentualeTesto(r.nEsatte, r.nRisposte) + ";" + Decimale(r.nQuesitiVisti) +
             ";" + Decimale(r.nQuesiti) + ";" + PercentualeTesto(r.nQuesitiVisti, r.nQuesiti);
        s += kFineRiga;
    }
    return s;
}

std::string CsvTest(const std::vector<RigaTest>& righe) {
    std::string s = CsvIntestazioneTest();
    for (const RigaTest& r : righe) {
        s += CsvRigaTest(r);
    }
    return s;
}

std::string CsvIntestazioneTest() {
    // The header is built on its own, so a writer fed by ConsegnaTest can emit it once before
    // streaming rows.
    return std::string("data;ordine;argomento;risposte;esatte;percentuale").append(kFineRiga);
}

std::string CsvRigaTest(const RigaTest& r) {
    return FormattaDataOraIso(r.Inizio) + ";" + TestoCsv(NomeOrdine(r.nOrdine)) + ";" +
           TestoCsv(r.sArgomento) + ";" + Decimale(r.nRisposte) + ";" + Decimale(r.nEsatte) + ";" +
           PercentualeTesto(r.nEsatte, r.nRisposte) + std::string(kFineRiga);
}

std::string CsvMemoriaArgomenti(const std::vector<RigaMemoriaArgomento>& righe) {
    std::string s = "argomento;quesiti;mai_visti;ricordati_oggi;ricordati_esame";
    s += kFineRiga;
    for (const RigaMemoriaArgomento& r : righe) {
        s += TestoCsv(r.sDescrizione) + ";" + Decimale(r.nQuesiti) + ";" +
             PercentualeTesto(r.nMaiVisti, r.nQuesiti) + ";" +
             PercentualeTesto(r.nRicordatiOggi, r.nQuesiti) + ";";
        // When dRicordoEsame tests false the last field stays empty, but the separator before it
        // is still written, so every line has the same number of columns.
        if (r.dRicordoEsame) {
            s += PercentualeTesto(MilionesimiEsame(r), kMilionesimi);
        }
        s += kFineRiga;
    }
    return s;
}
