// encode and decode: between a plain bank and a scrambled bank.
#include "Comandi.h"
#include "Cp1252.h"
#include "FileTesto.h"
#include "FineRiga.h"
#include "ModEncoding.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// A line whose text is stored scrambled: "QD:", "NO:" and every "R" line.
bool RigaDiTesto(std::string_view sRiga) {
    return sRiga.starts_with("QD:") || sRiga.starts_with("NO:") || sRiga.starts_with("R");
}

// The tag of a line (its first three characters, or all of a shorter line)
// and the text after it.
std::string_view Etichetta(std::string_view sRiga) {
    return sRiga.substr(0, std::min<std::size_t>(3, sRiga.size()));
}
std::string_view Valore(std::string_view sRiga) {
    return sRiga.substr(Etichetta(sRiga).size());
}

// Scrambling pads the last group with up to two blanks, which decoding cannot
// tell from blanks of the text itself. When the text ends with a blank that
// padding would hide, one "-" (no padding) or two (one blank of padding)
// follow the groups: every reader of banks skips "-", and decode reads them to
// give the text back byte for byte.
std::string Codifica(std::string_view sTesto) {
    std::string s = CodificaTesto(sTesto);
    const std::size_t nRiempimento = (3 - sTesto.size() % 3) % 3;
    if (sTesto.ends_with(' ') && nRiempimento < 2) {
        s.append(nRiempimento + 1, '-');
    }
    return s;
}

std::string Decodifica(std::string_view sCodificato) {
    std::string sChiaro = DecodificaTesto(sCodificato);
    const auto nUltimo = sCodificato.find_last_not_of('-');
    const std::size_t nTrattini =
        nUltimo == std::string_view::npos ? sCodificato.size() : sCodificato.size() - nUltimo - 1;
    const std::size_t nRiempimento = nTrattini == 1 || nTrattini == 2 ? nTrattini - 1 : 2;
    for (std::size_t k = 0; k < nRiempimento && sChiaro.ends_with(' '); ++k) {
        sChiaro.pop_back();
    }
    return sChiaro;
}

struct Percorsi {
    bool bUtf8 = false;
    std::string sIngresso;
    std::string sUscita;
};

std::optional<Percorsi> LeggiArgomenti(const Argomenti& args) {
    Percorsi p;
    std::vector<std::string> posizionali;
    for (const auto& a : args) {
        if (a == "--utf8") {
            p.bUtf8 = true;
        } else {
            posizionali.push_back(a);
        }
    }
    if (posizionali.size() != 2) {
        return std::nullopt;
    }
    p.sIngresso = posizionali[0];
    p.sUscita = posizionali[1];
    return p;
}

std::size_t Conta(std::string_view s, char c) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), c));
}

} // namespace

int ComandoEncode(const Argomenti& args) {
    const auto p = LeggiArgomenti(args);
    if (!p) {
        return Errore("argomenti non validi (uso: quivaro-bank encode [--utf8] CHIARO USCITA)");
    }
    std::string sDati;
    std::string sErrore;
    if (!LeggiFileDiTesto(p->sIngresso, sDati, sErrore)) {
        return Errore(sErrore);
    }
    std::string_view sTesto = sDati;
    if (p->bUtf8 && sTesto.starts_with("\xEF\xBB\xBF")) {
        sTesto.remove_prefix(3);
    }
    std::vector<std::string> righe;
    int nRiga = 0;
    for (const auto sOriginale : DividiRighe(sTesto)) {
        ++nRiga;
        std::string sRiga(sOriginale);
        if (p->bUtf8) {
            sRiga = Utf8ToCp1252(sOriginale);
            if (Conta(sRiga, '?') > Conta(sOriginale, '?')) {
                std::fprintf(stderr,
                             "quivaro-bank: %s:%d: caratteri senza codice Windows-1252 "
                             "sostituiti con '?'\n",
                             p->sIngresso.c_str(), nRiga);
            }
        }
        if (RigaDiTesto(sRiga)) {
            sRiga = std::string(Etichetta(sRiga)) + Codifica(Valore(sRiga));
        }
        righe.push_back(std::move(sRiga));
    }
    if (!ScriviRighe(p->sUscita, righe, sErrore)) {
        return Errore(sErrore);
    }
    return kUscitaOk;
}

int ComandoDecode(const Argomenti& args) {
    const auto p = LeggiArgomenti(args);
    if (!p) {
        return Errore("argomenti non validi (uso: quivaro-bank decode [--utf8] BANCA USCITA)");
    }
    std::string sDati;
    std::string sErrore;
    if (!LeggiFileDiTesto(p->sIngresso, sDati, sErrore)) {
        return Errore(sErrore);
    }
    std::vector<std::string> righe;
    int nRiga = 0;
    for (const auto sOriginale : DividiRighe(sDati)) {
        ++nRiga;
        std::string sRiga(sOriginale);
        if (RigaDiTesto(sRiga)) {
            const auto sCodificato = Valore(sOriginale);
            if (!TestoCodificatoValido(sCodificato)) {
                std::fprintf(stderr, "quivaro-bank: %s:%d: testo non decodificabile\n",
                             p->sIngresso.c_str(), nRiga);
            }
            sRiga = std::string(Etichetta(sOriginale)) + Decodifica(sCodificato);
        }
        righe.push_back(p->bUtf8 ? Cp1252ToUtf8(sRiga) : std::move(sRiga));
    }
    if (!ScriviRighe(p->sUscita, righe, sErrore)) {
        return Errore(sErrore);
    }
    return kUscitaOk;
}
