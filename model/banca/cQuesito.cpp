/*
 * Stores one question's text, numbers and five answer slots, and turns stored text into display
 * text. Display passes through DecodificaTesto, then a fixed table of replacements applied in
 * table order, then, when asked, lowercasing after the first character, then trimming of outer
 * spaces. Serial packs the fields into NUL-separated text that SetSerial reads back, and GetClone
 * copies through that pair. ShuffleAnswers permutes the first N answers with the shared generator
 * and carries the correct and given answer numbers along with their texts.
 */
#include "cQuesito.h"

#include "Cp1252.h"
#include "ErroreModello.h"
#include "ModEncoding.h"
#include "ModRandom.h"
#include "Numeri.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Valid letters run from 1 to kMaxRisposte.
void ControllaLettera(std::int32_t nLettera) {
    if (nLettera < 1 || nLettera > cQuesito::kMaxRisposte) {
        throw ErroreIndice("Indice risposta fuori intervallo: " + std::to_string(nLettera));
    }
}

unsigned char MinuscolaAscii(unsigned char c) noexcept {
    // Only A to Z are folded; accented Windows-1252 letters must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 0x20) : c;
}

// First occurrence of sCerca (ASCII letters matched in any case) at or after nDa.
std::size_t Trova(const std::string& sTesto, std::string_view sCerca, std::size_t nDa) {
    if (sCerca.size() > sTesto.size()) {
        return std::string::npos;
    }
    const auto c0 = MinuscolaAscii(static_cast<unsigned char>(sCerca[0]));
    // Every search starts with '<', '&' or a symbol, never a letter, so the
    // first character can be looked for as it is, with memchr.
    const bool bPrimaLettera = c0 >= 'a' && c0 <= 'z';
    for (std::size_t i = nDa; i + sCerca.size() <= sTesto.size(); ++i) {
        if (!bPrimaLettera) {
            // Jumps to the next occurrence of the first character; after a failed match the loop's
            // ++i resumes one past it.
            const void* p = std::memchr(sTesto.data() + i, c0, sTesto.size() - i);
            if (p == nullptr) {
                return std::string::npos;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(p) - sTesto.data());
            if (i + sCerca.size() > sTesto.size()) {
                return std::string::npos;
            }
        } else if (MinuscolaAscii(static_cast<unsigned char>(sTesto[i])) != c0) {
            continue;
        }
        std::size_t k = 1;
        // Example: "&AMP;" matches "&amp;".
        while (k < sCerca.size() && MinuscolaAscii(static_cast<unsigned char>(sTesto[i + k])) ==
                                        MinuscolaAscii(static_cast<unsigned char>(sCerca[k]))) {
            ++k;
        }
        if (k == sCerca.size()) {
            return i;
        }
    }
    return std::string::npos;
}

// Every occurrence, left to right, without rescanning replaced text.
void SostituisciTutto(std::string& sTesto, std::string_view sCerca, std::string_view sCon) {
    std::size_t pos = Trova(sTesto, sCerca, 0);
    if (pos == std::string::npos) {
        return;
    }
    std::string sOut;
    sOut.reserve(sTesto.size());
    std::size_t nDa = 0;
    while (pos != std::string::npos) {
        sOut.append(sTesto, nDa, pos - nDa);
        sOut.append(sCon);
        // The search resumes after the match, so inserted text is not searched again in this step.
        nDa = pos + sCerca.size();
        pos = Trova(sTesto, sCerca, nDa);
    }
    sOut.append(sTesto, nDa, std::string::npos);
    sTesto = std::move(sOut);
}

// Collapses each run of spaces into one in place, e.g. "a   b" becomes "a b"; tabs and line breaks
// are not spaces here.
void RiduciSpazi(std::string& sTesto) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < sTesto.size(); ++r) {
        if (sTesto[r] == ' ' && w > 0 && sTesto[w - 1] == ' ') {
            continue;
        }
        sTesto[w++] = sTesto[r];
    }
    sTesto.resize(w);
}

struct Passo {
    std::string_view sCerca; // empty: the run-of-blanks step
    std::string_view sCon;
};

// Windows-1252 bytes in the replacements: \xA7 section, \xB1 plus-minus,
// \xB0 degree, \xB7 middle dot, \xB9 \xB2 \xB3 superscripts, \xA3 pound,
// \x80 euro, \x85 ellipsis, \x93 \x94 curly double quotes.
constexpr Passo kPassi[] = {
    {"<u>", "<<"},
    {"</u>", ">>"},
    {"", ""},
    {"\x85", "..."},
    {"<br>", "\r\n"},
    {"&alpha;", "alfa"},
    {"&beta;", "beta"},
    {"&gamma;", "gamma"},
    {"&delta;", "delta"},
    {"&sect;", "\xA7"},
    {"&plusmn;", "\xB1"},
    {"&deg;", "\xB0"},
    {"&middot;", "\xB7"},
    {"&sup1;", "\xB9"},
    {"&sup2;", "\xB2"},
    {"&sup3;", "\xB3"},
    {"&gt;", ">"},
    {"&lt;", "<"},
    {"&le;", "<="},
    {"&ge;", ">="},
    {"&ne;", "<>"},
    {"&infin;", "[infinito]"},
    {"&amp;", "&"},
    {"&pound;", "\xA3"},
    {"&pi;", "PI"},
    {"&euro;", "\x80"},
    {"&#36;", "$"},
    {"&#64;", "@"},
    {"&rarr;", "-->"},
    {"&lambda;", "[lambda]"},
    {"&xi;", "[xi]"},
    {"&psi;", "[psi]"},
    {"\x93", "\""},
    {"\x94", "\""},
};

// Lowercasing starts at index 1, so the first character keeps its case. Only spaces are trimmed,
// so a CR LF produced from "<br>" at either end stays.
std::string Rifinisci(std::string sTesto, bool bMinuscole) {
    sTesto = cQuesito::PulisciTesto(std::move(sTesto));
    if (bMinuscole && sTesto.size() > 1) {
        for (std::size_t i = 1; i < sTesto.size(); ++i) {
            sTesto[i] = static_cast<char>(MinuscolaCp1252(static_cast<unsigned char>(sTesto[i])));
        }
    }
    const auto nInizio = sTesto.find_first_not_of(' ');
    if (nInizio == std::string::npos) {
        return {};
    }
    const auto nFine = sTesto.find_last_not_of(' ');
    return sTesto.substr(nInizio, nFine - nInizio + 1);
}

} // namespace

// The reference points into this question and changes when the slot is set again.
const std::string& cQuesito::Risposta(std::int32_t nLettera) const {
    ControllaLettera(nLettera);
    return m_risposte[static_cast<std::size_t>(nLettera) - 1];
}

void cQuesito::SetRisposta(std::int32_t nLettera, std::string sTesto) {
    ControllaLettera(nLettera);
    m_risposte[static_cast<std::size_t>(nLettera) - 1] = std::move(sTesto);
}

std::string cQuesito::PulisciTesto(std::string sTesto) {
    // Order matters: "&amp;lt;" ends as "&lt;", not "<", because the "&lt;" step runs before the
    // "&amp;" step.
    for (const auto& passo : kPassi) {
        if (passo.sCerca.empty()) {
            RiduciSpazi(sTesto);
        } else {
            SostituisciTutto(sTesto, passo.sCerca, passo.sCon);
        }
    }
    return sTesto;
}

std::string cQuesito::VisualDescrizione(bool bMinuscole) const {
    return Rifinisci(DecodificaTesto(Descrizione), bMinuscole);
}

std::string cQuesito::VisualNote(bool bMinuscole) const {
    return Rifinisci(DecodificaTesto(Note), bMinuscole);
}

std::string cQuesito::VisualRisposta(std::int32_t nLettera) const {
    return Rifinisci(DecodificaTesto(Risposta(nLettera)), false);
}

// Eleven fields: code, text, correct answer, given answer, difficulty, five answers, official
// number. Note and the topic are not part of the text, so a clone made from it has neither.
std::string cQuesito::Serial() const {
    std::string s;
    const char nul = '\0';
    s += Decimale(Codice);
    s += nul;
    s += Descrizione;
    s += nul;
    s += Decimale(RispostaCorretta);
    s += nul;
    s += Decimale(RispostaData);
    s += nul;
    s += Decimale(Difficolta);
    for (const auto& r : m_risposte) {
        s += nul;
        s += r;
    }
    s += nul;
    s += Decimale(IDGazzetta);
    return s;
}

void cQuesito::SetSerial(std::string_view sSerial) {
    std::size_t nCampo = 0;
    std::size_t nDa = 0;
    // A string with fewer fields stops early and leaves the later members as they were; fields 5
    // to 9 fill answer slots 1 to 5 through the default case.
    while (nCampo < 11) {
        const auto nFine = sSerial.find('\0', nDa);
        const auto sCampo = sSerial.substr(
            nDa, nFine == std::string_view::npos ? std::string_view::npos : nFine - nDa);
        switch (nCampo) {
        case 0:
            LeggiIntero(sCampo, Codice);
            break;
        case 1:
            Descrizione = std::string(sCampo);
            break;
        case 2:
            LeggiIntero(sCampo, RispostaCorretta);
            break;
        case 3:
            LeggiIntero(sCampo, RispostaData);
            break;
        case 4:
            LeggiIntero(sCampo, Difficolta);
            break;
        case 10:
            LeggiIntero(sCampo, IDGazzetta);
            break;
        default:
            m_risposte[nCampo - 5] = std::string(sCampo);
            break;
        }
        ++nCampo;
        if (nFine == std::string_view::npos) {
            break;
        }
        nDa = nFine + 1;
    }
}

QuesitoPtr cQuesito::GetClone() const {
    auto o = std::make_shared<cQuesito>();
    o->SetSerial(Serial());
    return o;
}

// A count of zero or less does nothing; one above kMaxRisposte throws before any answer moves.
void cQuesito::ShuffleAnswers(std::int32_t nNumRisposte) {
    if (nNumRisposte <= 0) {
        return;
    }
    ControllaLettera(nNumRisposte);
    std::array<std::string, kMaxRisposte> origine;
    // Only the first nNumRisposte slots are moved out and refilled; later slots keep their texts.
    std::move(m_risposte.begin(), m_risposte.begin() + nNumRisposte, origine.begin());
    const std::int32_t nCorretta = RispostaCorretta;
    const std::int32_t nData = RispostaData;
    bool bPresa[9] = {};
    for (std::int32_t t = 1; t <= nNumRisposte; ++t) {
        std::int32_t s = 0;
        do {
            // The draw gives 1 to 8, and values above the count or already taken are drawn again,
            // so each slot gets a different source. Example with four answers: 6 is redrawn, then
            // 3 puts the original answer 3 in slot t.
            s = (static_cast<std::int32_t>(Rnd() * 256) & 7) + 1;
        } while (s > nNumRisposte || bPresa[s]);
        m_risposte[static_cast<std::size_t>(t) - 1] =
            std::move(origine[static_cast<std::size_t>(s) - 1]);
        bPresa[s] = true;
        // The saved numbers are compared, not the live fields, because a field already moved to
        // slot t could equal a later source and be moved a second time.
        if (nCorretta == s) {
            RispostaCorretta = t;
        }
        if (nData == s) {
            RispostaData = t;
        }
    }
}
