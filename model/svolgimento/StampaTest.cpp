/*
 * Builds the pieces of a printed test from a session hand-off and a bank. LeggiTestDaStampare
 * checks the hand-off line by line and takes the bank name and the question codes.
 * PrendiQuesitiDaStampare turns those codes into questions from the bank. TitoloStampa,
 * TestoDomandaStampa, IntestazioniColonne and RigheGriglia then produce the texts a layout places.
 * Every text that reaches a printed line passes through RigaSingola.
 */
#include "StampaTest.h"

#include "Cp1252.h"
#include "FileSessione.h"
#include "FineRiga.h"
#include "Numeri.h"
#include "cConcorso.h"

#include <charconv>
#include <system_error>

namespace {

// The manual line break inside a paragraph.
constexpr unsigned char kInterruzioneRiga = 11;

// k is 1-based: 1 gives "A", 2 gives "B".
std::string Lettera(std::int32_t k) {
    return std::string(1, static_cast<char>('A' + k - 1));
}

// Each separator ends a piece, so "12;7;" gives "12", "7" and an empty last piece, and text
// without the separator gives one piece.
std::vector<std::string_view> Dividi(std::string_view sTesto, char cSeparatore) {
    std::vector<std::string_view> parti;
    for (;;) {
        const std::size_t n = sTesto.find(cSeparatore);
        parti.push_back(sTesto.substr(0, n));
        if (n == std::string_view::npos) {
            return parti;
        }
        sTesto.remove_prefix(n + 1);
    }
}

// A question code as the trainer writes it: decimal digits only, from 1 to
// the largest 32-bit number. Anything else ("8.0", "1e1", "&H9", a number
// too large) is not read as some other question.
bool CodiceQuesito(std::string_view sTesto, std::int32_t& nCodice) {
    // Only digits get through, so a sign, a point, an exponent or spaces are refused before any
    // conversion.
    if (sTesto.empty() || sTesto.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    std::int32_t n = 0;
    const auto [p, ec] = std::from_chars(sTesto.data(), sTesto.data() + sTesto.size(), n);
    // from_chars reports an error for digits past the 32-bit range, such as "99999999999". The n <
    // 1 test refuses "0" and "000".
    if (ec != std::errc{} || n < 1) {
        return false;
    }
    nCodice = n;
    return true;
}

// A bank is always a file of the program folder: a plain name, never a path.
bool NomeSemplice(std::string_view sNome) {
    // The set is built with an explicit length of 3 so that the NUL byte is part of it; a plain
    // literal would end the set before it. Names with a slash, a backslash or a NUL, and the names
    // "." and "..", are refused.
    return !sNome.empty() && sNome != "." && sNome != ".." &&
           sNome.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool UndefinitoCp1252(unsigned char b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

} // namespace

std::string TestoLimiteStampa() {
    return "E' possibile stampare solo fino a " + std::to_string(kLimiteStampa) +
           " quesiti per volta.";
}

std::string RigaSingola(std::string_view sTesto) {
    std::string s(sTesto);
    for (char& c : s) {
        const auto b = static_cast<unsigned char>(c);
        // Each byte is replaced in place, so the length never changes. A CR LF pair becomes two
        // blanks, while byte 11 stays as the paragraph's line break.
        if ((b < 0x20 && b != kInterruzioneRiga) || b == 0x7F || UndefinitoCp1252(b)) {
            c = ' ';
        }
    }
    return s;
}

std::string LetteraCorrettaStampa(const cQuesito& oQuesito, std::int32_t nNumRisposte) {
    const std::int32_t k = oQuesito.RispostaCorretta;
    // With 4 answers, a correct answer of 5 or 0 prints "?".
    return k >= 1 && k <= nNumRisposte ? Lettera(k) : std::string("?");
}

// The text is built as question, then number prefix, then the annulled mark, then one bracket. A
// separator is added only when a later part is asked for. Example: n 3, numbered, with topic
// "Diritto", code 12, difficulty 2 and all options on, gives "3. text  (Diritto, n.12, **)".
std::string TestoDomandaStampa(std::int32_t n, const cQuesito& oQuesito, bool bNumerata,
                               const OpzioniStampa& o) {
    std::string t = RigaSingola(oQuesito.VisualDescrizione());
    if (bNumerata) {
        t = std::to_string(n) + ". " + t;
    }
    if (oQuesito.Annullato()) {
        t += " (quesito annullato)";
    }
    if (!o.bMostraArgomenti && !o.bMostraCodici && !o.bMostraDifficolta) {
        return t;
    }
    t += "  (";
    // A question without a topic shows the rest of the bracket.
    if (o.bMostraArgomenti && oQuesito.Argomento()) {
        t += RigaSingola(SenzaBianchi(oQuesito.Argomento()->Descrizione));
        if (o.bMostraCodici || o.bMostraDifficolta) {
            t += ", ";
        }
    }
    if (o.bMostraCodici) {
        t += "n." + std::to_string(oQuesito.IDGazzetta);
        if (o.bMostraDifficolta) {
            t += ", ";
        }
    }
    if (o.bMostraDifficolta && oQuesito.Difficolta >= 1 && oQuesito.Difficolta <= 3) {
        t += std::string(static_cast<std::size_t>(oQuesito.Difficolta), '*');
    }
    t += ')';
    return t;
}

std::string TitoloStampa(std::string_view sNomeBanca, std::int32_t nQuesiti) {
    std::string sConcorso;
    const std::string sBanca = MinuscoleCp1252(sNomeBanca);
    // Bank names are compared in lowercase. When several competitions match, the last one wins.
    for (const cConcorso& c : ConcorsiEdizione()) {
        if (MinuscoleCp1252(c.NomeFile) == sBanca) {
            sConcorso = c.Descrizione;
        }
    }
    if (sConcorso.empty()) {
        // With no dot, rfind gives npos and the whole name is kept. For "banca.dati.qv" the result
        // is "banca.dati".
        const std::size_t nPunto = sNomeBanca.rfind('.');
        sConcorso = std::string(sNomeBanca.substr(0, nPunto));
    }
    const std::string sQuanti =
        std::to_string(nQuesiti) + (nQuesiti == 1 ? " quesito" : " quesiti");
    // A name that leaves nothing, such as ".qv", gives just the count, for example "1 quesito".
    return sConcorso.empty() ? sQuanti : sConcorso + " - " + sQuanti;
}

std::vector<std::string> IntestazioniColonne(std::int32_t nNumRisposte) {
    std::vector<std::string> v{"N.", "Domanda"};
    for (std::int32_t k = 1; k <= nNumRisposte; ++k) {
        v.push_back(Lettera(k));
    }
    return v;
}

std::vector<std::vector<VoceGriglia>> RigheGriglia(const cQuesiti& quesiti,
                                                   std::int32_t nNumRisposte) {
    constexpr std::size_t kCoppieRiga = 10;
    std::vector<std::vector<VoceGriglia>> righe;
    std::int32_t n = 0;
    for (const QuesitoPtr& q : quesiti) {
        // A new line opens for the first question and each time the current line holds ten. With
        // 23 questions this gives lines of 10, 10 and 3, numbered from 1.
        if (righe.empty() || righe.back().size() == kCoppieRiga) {
            righe.emplace_back();
            righe.back().reserve(kCoppieRiga);
        }
        righe.back().push_back({++n, LetteraCorrettaStampa(*q, nNumRisposte)});
    }
    return righe;
}

TestDaStampare LeggiTestDaStampare(std::string_view sSessione) {
    using E = TestDaStampare::eErrore;
    TestDaStampare t;
    const std::vector<std::string_view> righe = DividiRighe(sSessione);
    if (righe.empty() || righe[0] != kIntestazioneSessione) {
        t.Errore = E::NonSessione;
        return t;
    }
    // With only the header, settings and position lines there is no codes line at all.
    if (righe.size() < 4) {
        t.Errore = E::SenzaQuesiti;
        return t;
    }
    // Every code the trainer writes is followed by ";": a line that does not
    // end so was cut, and its last code may be another question's.
    if (!righe[3].ends_with(';')) {
        t.Errore = E::RigaTroncata;
        return t;
    }
    std::vector<std::string_view> voci = Dividi(righe[3], ';');
    voci.pop_back(); // the empty piece after the last ";"
    t.codici.reserve(voci.size());
    for (const std::string_view sVoce : voci) {
        std::int32_t nCodice = 0;
        // The first bad piece stops the read. An empty piece, as from ";;", fails too. The codes
        // are cleared so that the caller never gets part of the list.
        if (!CodiceQuesito(sVoce, nCodice)) {
            t.Errore = E::CodiceNonValido;
            t.sDettaglio = std::string(sVoce);
            t.codici.clear();
            return t;
        }
        t.codici.push_back(nCodice);
    }
    // Following RigaImpostazioni, field 0 is the date, field 1 the topic and field 2 the bank.
    const std::vector<std::string_view> campi = Dividi(righe[1], '|');
    if (campi.size() < 3) {
        t.Errore = E::SenzaBanca;
        t.codici.clear();
        return t;
    }
    t.sBanca = std::string(SenzaSpazi(campi[2]));
    if (!NomeSemplice(t.sBanca)) {
        // sBanca keeps the refused name for the message, while the codes are dropped.
        t.Errore = E::BancaNonValida;
        t.codici.clear();
    }
    return t;
}

QuesitiStampa PrendiQuesitiDaStampare(const cDocumento& banca,
                                      const std::vector<std::int32_t>& codici, bool bMischia) {
    QuesitiStampa r;
    auto quesiti = std::make_shared<cQuesiti>();
    // The bank's number of answers is set before any question is added.
    quesiti->SetRispostePerQuesito(banca.NumRisposte());
    for (const std::int32_t nCodice : codici) {
        QuesitoPtr oQuesito = banca.Quesiti()->ItemByCodice(nCodice);
        // A code missing from the bank leaves bDoppio false. A code already taken sets it true.
        // Example: codes 5, 7, 5, all in the bank, give nCodiceErrato 5 and bDoppio true, and
        // oQuesiti stays empty.
        if (!oQuesito || quesiti->ItemByCodice(nCodice)) {
            r.nCodiceErrato = nCodice;
            r.bDoppio = oQuesito != nullptr;
            return r;
        }
        quesiti->AddObject(std::move(oQuesito));
    }
    if (bMischia) {
        // Shuffling runs once, after every question has been added.
        quesiti->ShuffleAnswers();
    }
    r.oQuesiti = std::move(quesiti);
    return r;
}
