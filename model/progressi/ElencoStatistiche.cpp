/*
 * Turns the bank and its statistics file into rows for the statistics list, renders each cell as
 * text, and sorts row indices by a column. RigheStatistiche builds the rows once. CellaStatistica
 * and OrdinaStatistiche then only read them; the sort works on a separate vector of indices, so
 * the rows stay in bank order. OrdineDopoClic picks the next column and direction from the current
 * ones. Text columns sort through ChiaveAlfabetica, whose per-byte weights come from a table built
 * on first use.
 */
#include "ElencoStatistiche.h"

#include "ModEncoding.h"
#include "cDocumento.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

const char* const kIntestazioniStatistiche[kNumColonne] = {"Codice", "Argomento", "Testo", "N.Vis",
                                                           "N.OK",   "N.Err",     "E"};

// Example: 42 becomes four spaces then "42", and 1234567 stays seven characters. Text order
// matches numeric order only from 0 to 999999, which is the range OrdinaStatistiche checks before
// sorting by value.
std::string FormattaNumero(std::int32_t n) {
    std::string s = std::to_string(n);
    if (s.size() < 6) {
        s.insert(0, 6 - s.size(), ' ');
    }
    return s;
}

std::vector<RigaStatistica> RigheStatistiche(const cDocumento& banca, std::int32_t nArgomento,
                                             const cStatistiche* pStatistiche) {
    // A positive topic number narrows the set. An empty SafeItem result yields no rows rather than
    // the whole bank.
    QuesitiPtr quesiti = banca.Quesiti();
    if (nArgomento >= 1) {
        const ArgomentoPtr argomento = banca.Argomenti()->SafeItem(nArgomento);
        if (!argomento) {
            return {};
        }
        quesiti = quesiti->FilterByArgomento(argomento);
    }
    // Topic places are numbered from 1 in the bank's order and looked up by pointer. A question
    // whose topic pointer is not among the bank's topics keeps its topic name but gets place 0.
    std::unordered_map<const cArgomento*, std::int32_t> posizioni;
    std::int32_t nPosizione = 0;
    for (const ArgomentoPtr& a : *banca.Argomenti()) {
        posizioni.emplace(a.get(), ++nPosizione);
    }
    std::vector<RigaStatistica> righe;
    righe.reserve(static_cast<std::size_t>(quesiti->Count()));
    for (const QuesitoPtr& q : *quesiti) {
        if (q->Annullato()) {
            continue;
        }
        RigaStatistica r;
        r.nCodice = q->Codice;
        r.nIDGazzetta = q->IDGazzetta;
        if (const cArgomento* a = q->Argomento().get()) {
            r.sArgomento = a->Descrizione;
            const auto it = posizioni.find(a);
            r.nArgomento = it == posizioni.end() ? 0 : it->second;
        }
        r.sTesto = DecodificaTesto(q->Descrizione);
        // A default record means zero counts and no mark. The row keeps it when there are no
        // statistics, when they are not initialized, or when reading this question's record
        // throws, so one unreadable record does not stop the list.
        cRecordSpec record;
        if (pStatistiche && pStatistiche->Initialized()) {
            try {
                record = pStatistiche->ReadRecord(q->Codice);
            } catch (...) {
                record = cRecordSpec{};
            }
        }
        r.nVisualizzate = record.nVisualizzate;
        r.nEsatte = record.nEsatte;
        r.nSbagliate = record.nSbagliate;
        r.bErrata = record.bnUltimoEsito == 2;
        righe.push_back(std::move(r));
    }
    return righe;
}

std::string CellaStatistica(const RigaStatistica& riga, int nColonna) {
    switch (nColonna) {
    // The Codice column shows the official number, not nCodice, so sorting by it follows official
    // numbering.
    case kColCodice:
        return FormattaNumero(riga.nIDGazzetta);
    case kColArgomento:
        return riga.sArgomento;
    case kColTesto:
        return riga.sTesto;
    case kColVisualizzate:
        return FormattaNumero(riga.nVisualizzate);
    case kColEsatte:
        return FormattaNumero(riga.nEsatte);
    case kColSbagliate:
        return FormattaNumero(riga.nSbagliate);
    case kColErrata:
        return riga.bErrata ? "X" : "";
    default:
        return {};
    }
}

OrdineStatistiche OrdineDopoClic(OrdineStatistiche attuale, int nColonna) {
    // Example: from {kColCodice, ascending}, a click on Codice gives descending. A click on N.OK
    // gives {kColEsatte, descending}, because only columns up to kColTesto start ascending.
    if (nColonna == attuale.nColonna) {
        return {nColonna, !attuale.bCrescente};
    }
    return {nColonna, nColonna <= kColTesto};
}

namespace {

// How one byte of Windows-1252 sorts: up to two primary weights (a ligature
// sorts as its two letters; 0 = none, the byte is ignored) and an accent
// that decides only between texts whose letters are the same.
struct PesoCarattere {
    std::array<unsigned char, 2> primari{};
    unsigned char nAccento = 0;
};

// kNessuno comes first, so a plain letter sorts before any accented form of it. The other values
// only order accented forms of the same letter among themselves.
enum eAccento : unsigned char {
    kNessuno,
    kAcuto,
    kGrave,
    kCirconflesso,
    kPipa,
    kAnello,
    kDieresi,
    kTilde,
    kCediglia,
    kBarrato,
    kApice,
};

class TabellaAlfabetica {
public:
    // Weights are handed out in increasing order as the groups are listed, so the listing order is
    // the sort order: blanks, punctuation, digits, letters, then one last weight. A later Variante
    // or Legatura call replaces what an earlier step gave the same byte.
    TabellaAlfabetica() {
        unsigned char nPeso = 2; // 0 ends nothing, 1 separates the two parts of a key
        const auto Gruppo = [&](std::string_view sCaratteri) {
            for (const char c : sCaratteri) {
                m_pesi[static_cast<unsigned char>(c)].primari[0] = nPeso++;
            }
        };
        // Blanks, then punctuation and symbols in the order a dictionary
        // lists them, then digits.
        Gruppo("\t\n\v\f\r \xA0");
        Gruppo("_-\x96\x97,;:!\xA1?\xBF.\x85\xB7'\x91\x92\x82\"\x93\x94\x84\xAB\xBB\x8B\x9B"
               "()[]{}\xA7\xB6@*/\\&#%\x89\x86\x87\x95`\xB4\x88^\xA8\x98\xAF\xB8"
               "\xB0\xA9\xAE\x99+\xB1\xF7\xD7<=>\xAC|\xA6~\xA4\xA2$\xA3\xA5\x80\xB5"
               "\xBC\xBD\xBE");
        const unsigned char nCifre = nPeso;
        Gruppo("0123456789");
        // nCifre + 1 is the weight given to '1', so these three bytes sort as 1, 2 and 3, told
        // apart from those digits only by kApice.
        Variante('\xB9', nCifre + 1, kApice);
        Variante('\xB2', nCifre + 2, kApice);
        Variante('\xB3', nCifre + 3, kApice);
        // Letters: each with its capital, then its accented forms.
        std::array<unsigned char, 26> lettere{};
        // A lower-case letter and its capital share one weight, and neither has an accent. Their
        // keys are therefore identical, and the stable sort keeps two such texts in their previous
        // order.
        for (int i = 0; i < 26; ++i) {
            lettere[static_cast<std::size_t>(i)] = nPeso++;
            m_pesi[static_cast<unsigned char>('a' + i)].primari[0] = lettere[i];
            m_pesi[static_cast<unsigned char>('A' + i)].primari[0] = lettere[i];
        }
        const auto L = [&lettere](char c) { return lettere[static_cast<std::size_t>(c - 'a')]; };
        const unsigned char nThorn = nPeso++;
        struct Accentata {
            const char* sCaratteri;
            char cBase;
            eAccento accento;
        };
        const Accentata accentate[] = {
            {"\xE1\xC1", 'a', kAcuto},
            {"\xE0\xC0", 'a', kGrave},
            {"\xE2\xC2", 'a', kCirconflesso},
            {"\xE3\xC3", 'a', kTilde},
            {"\xE4\xC4", 'a', kDieresi},
            {"\xE5\xC5", 'a', kAnello},
            {"\xAA", 'a', kApice},
            {"\xE7\xC7", 'c', kCediglia},
            {"\xF0\xD0", 'd', kBarrato},
            {"\xE9\xC9", 'e', kAcuto},
            {"\xE8\xC8", 'e', kGrave},
            {"\xEA\xCA", 'e', kCirconflesso},
            {"\xEB\xCB", 'e', kDieresi},
            {"\x83", 'f', kBarrato},
            {"\xED\xCD", 'i', kAcuto},
            {"\xEC\xCC", 'i', kGrave},
            {"\xEE\xCE", 'i', kCirconflesso},
            {"\xEF\xCF", 'i', kDieresi},
            {"\xF1\xD1", 'n', kTilde},
            {"\xF3\xD3", 'o', kAcuto},
            {"\xF2\xD2", 'o', kGrave},
            {"\xF4\xD4", 'o', kCirconflesso},
            {"\xF5\xD5", 'o', kTilde},
            {"\xF6\xD6", 'o', kDieresi},
            {"\xF8\xD8", 'o', kBarrato},
            {"\xBA", 'o', kApice},
            {"\x9A\x8A", 's', kPipa},
            {"\xFA\xDA", 'u', kAcuto},
            {"\xF9\xD9", 'u', kGrave},
            {"\xFB\xDB", 'u', kCirconflesso},
            {"\xFC\xDC", 'u', kDieresi},
            {"\xFD\xDD", 'y', kAcuto},
            {"\xFF\x9F", 'y', kDieresi},
            {"\x9E\x8E", 'z', kPipa},
        };
        // Each listed byte takes its base letter's weight and differs from it only in the accent
        // half of the key.
        for (const Accentata& a : accentate) {
            for (const char* p = a.sCaratteri; *p; ++p) {
                Variante(*p, L(a.cBase), a.accento);
            }
        }
        // A ligature writes two primaries and keeps the accent kNessuno, so its whole key equals
        // that of the two plain letters.
        const auto Legatura = [&](std::string_view sCaratteri, char c1, char c2) {
            for (const char c : sCaratteri) {
                m_pesi[static_cast<unsigned char>(c)].primari = {L(c1), L(c2)};
            }
        };
        Legatura("\xE6\xC6", 'a', 'e');
        Legatura("\x9C\x8C", 'o', 'e');
        Legatura("\xDF", 's', 's');
        m_pesi[0xFE].primari[0] = nThorn;
        m_pesi[0xDE].primari[0] = nThorn;
    }

    const PesoCarattere& operator[](char c) const { return m_pesi[static_cast<unsigned char>(c)]; }

private:
    void Variante(char c, unsigned char nPrimario, eAccento accento) {
        m_pesi[static_cast<unsigned char>(c)] = {{nPrimario, 0}, accento};
    }

    std::array<PesoCarattere, 256> m_pesi{};
};

} // namespace

std::string ChiaveAlfabetica(std::string_view sCp1252) {
    static const TabellaAlfabetica tabella;
    // The letters' weights, a separator, then the accents of the same letters.
    std::string sChiave;
    sChiave.reserve(2 * sCp1252.size() + 3);
    for (const char c : sCp1252) {
        for (const unsigned char n : tabella[c].primari) {
            if (n != 0) {
                sChiave += static_cast<char>(n);
            }
        }
    }
    // The separator 1 lies below every primary weight, which starts at 2, so a text that is a
    // prefix of another sorts first. For "ab" against "abc", the keys differ at their third byte:
    // 1 against the weight of c. Accent bytes are written once per non-zero primary, so the accent
    // halves of texts with the same letters line up byte for byte.
    sChiave += '\x01';
    for (const char c : sCp1252) {
        const PesoCarattere& p = tabella[c];
        for (const unsigned char n : p.primari) {
            if (n != 0) {
                // Adding one keeps accent bytes above 0. For example, a plain letter writes 1 and
                // a kAcuto letter writes 2, so on a tie the plain form comes first.
                sChiave += static_cast<char>(p.nAccento + 1);
            }
        }
    }
    return sChiave;
}

namespace {

// The number a column shows (FormattaNumero), or nothing for the others.
std::optional<std::int32_t> Numero(const RigaStatistica& r, int nColonna) {
    switch (nColonna) {
    case kColCodice:
        return r.nIDGazzetta;
    case kColVisualizzate:
        return r.nVisualizzate;
    case kColEsatte:
        return r.nEsatte;
    case kColSbagliate:
        return r.nSbagliate;
    default:
        return std::nullopt;
    }
}

// Sorts indices by the keys they point to. The descending branch swaps the arguments instead of
// reversing the result, so with stable_sort equal keys keep their prior order in both directions.
template <typename Chiave>
void Ordina(std::vector<std::int32_t>& ordine, const std::vector<Chiave>& chiavi, bool bCrescente) {
    const auto C = [&chiavi](std::int32_t i) -> const Chiave& {
        return chiavi[static_cast<std::size_t>(i)];
    };
    if (bCrescente) {
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](std::int32_t a, std::int32_t b) { return C(a) < C(b); });
    } else {
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](std::int32_t a, std::int32_t b) { return C(b) < C(a); });
    }
}

} // namespace

void OrdinaStatistiche(const std::vector<RigaStatistica>& righe, std::vector<std::int32_t>& ordine,
                       OrdineStatistiche criterio) {
    const int c = criterio.nColonna;
    if (c < 0 || c >= kNumColonne) {
        return;
    }
    // Numbers of up to six digits, none negative, sort as their aligned
    // texts do: as numbers then, without making the texts.
    if (Numero(RigaStatistica{}, c)) {
        std::vector<std::int32_t> numeri(righe.size());
        // This is reached only for numeric columns, which the probe on an empty row detects. If
        // any value is negative or longer than six digits, the text comparison below is used
        // instead.
        bool bSeiCifre = true;
        for (std::size_t i = 0; i < righe.size(); ++i) {
            numeri[i] = *Numero(righe[i], c);
            bSeiCifre = bSeiCifre && numeri[i] >= 0 && numeri[i] <= 999999;
        }
        if (bSeiCifre) {
            Ordina(ordine, numeri, criterio.bCrescente);
            return;
        }
    }
    std::vector<std::string> chiavi(righe.size());
    // std::string compares bytes as unsigned char, so weights above 127 still order correctly.
    if (c == kColArgomento) {
        // A bank has few topics: one key a topic.
        std::unordered_map<std::int32_t, std::string> perArgomento;
        for (std::size_t i = 0; i < righe.size(); ++i) {
            // Keyed by topic place, so the rows of one topic share a single key that is computed
            // once.
            auto it = perArgomento.find(righe[i].nArgomento);
            if (it == perArgomento.end()) {
                it =
                    perArgomento.emplace(righe[i].nArgomento, ChiaveAlfabetica(righe[i].sArgomento))
                        .first;
            }
            chiavi[i] = it->second;
        }
    } else {
        for (std::size_t i = 0; i < righe.size(); ++i) {
            // The remaining columns, meaning the mark and numeric columns out of range, compare as
            // their shown text. For the mark, the empty cell sorts before "X" when ascending.
            chiavi[i] =
                c == kColTesto ? ChiaveAlfabetica(righe[i].sTesto) : CellaStatistica(righe[i], c);
        }
    }
    Ordina(ordine, chiavi, criterio.bCrescente);
}
