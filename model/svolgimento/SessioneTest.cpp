#include "SessioneTest.h"

#include "FineRiga.h"
#include "ValoriTesto.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::string_view kIntestazioneVecchia = "__qv_dummyATA3 SaveFile";

// A failure of the load, with the description shown to the user.
class ErroreSessione : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const char* const kFineFile = "Input oltre la fine del file";
const char* const kTipo = "Tipo non corrispondente";
const char* const kIndice = "Indice non compreso nell'intervallo";

// The lines of a session file, read one after the other; reading past the
// last one fails the load.
class RigheSessione {
public:
    explicit RigheSessione(std::string_view sDati) : m_righe(DividiRighe(sDati)) {}

    std::string_view Riga() {
        if (m_nProssima >= m_righe.size()) {
            throw ErroreSessione(kFineFile);
        }
        return m_righe[m_nProssima++];
    }
    std::optional<std::string_view> RigaFacoltativa() {
        if (m_nProssima >= m_righe.size()) {
            return std::nullopt;
        }
        return m_righe[m_nProssima++];
    }

private:
    std::vector<std::string_view> m_righe;
    std::size_t m_nProssima = 0;
};

std::int32_t Intero(std::string_view s) {
    const auto n = ValoreLong(s);
    if (!n) {
        throw ErroreSessione(kTipo);
    }
    return *n;
}

bool Booleano(std::string_view s) {
    const auto b = ValoreBooleano(s);
    if (!b) {
        throw ErroreSessione(kTipo);
    }
    return *b;
}

std::vector<std::string_view> Dividi(std::string_view s, char cSeparatore) {
    std::vector<std::string_view> parti;
    for (;;) {
        const std::size_t nFine = s.find(cSeparatore);
        parti.push_back(s.substr(0, nFine));
        if (nFine == std::string_view::npos) {
            return parti;
        }
        s.remove_prefix(nFine + 1);
    }
}

// The saved position becomes the resume point: the position minus one.
void ImpostaRipresa(std::string_view sRiga, RipresaSessione& r) {
    const std::int32_t n = Intero(sRiga);
    if (n == std::numeric_limits<std::int32_t>::min()) {
        throw ErroreSessione(kTipo);
    }
    r.nRipresa = n - 1;
    r.nRipresaEsatte = 0;
}

// The digits of an answer line that belong to the questions kept, by their
// place in the saved list. A line too short gives a shorter string, which
// the question set refuses.
std::string CifreDeiQuesiti(std::string_view sRiga, const std::vector<std::size_t>& indici) {
    std::string s;
    for (const std::size_t i : indici) {
        if (i >= sRiga.size()) {
            break;
        }
        s += sRiga[i];
    }
    return s;
}

struct Tenuti {
    QuesitiPtr oQuesiti = std::make_shared<cQuesiti>();
    std::vector<std::size_t> indici; // place of each question in the saved list
};

// The saved position counts places of the saved list; the resumed test holds
// only the questions kept. It resumes at the first kept question at or after
// the saved one's place (past the last one when none is), so that neither the
// question shown nor the questions passed count any that were dropped.
void RipresaTraIQuesitiTenuti(const Tenuti& tenuti, RipresaSessione& r) {
    if (r.nRipresa == -1) {
        return; // position 0: a new test
    }
    const auto nPosto = static_cast<std::size_t>(std::max(r.nRipresa, 0));
    const auto it = std::lower_bound(tenuti.indici.begin(), tenuti.indici.end(), nPosto);
    r.nRipresa = static_cast<std::int32_t>(it - tenuti.indici.begin());
}

// An exam's two lines after the answers, its changes kept for the questions
// kept; nothing for a training test or damaged lines.
std::optional<StatoProva> ProvaRipresa(RigheSessione& lettore,
                                       const std::vector<std::size_t>& indici) {
    const auto sRiga1 = lettore.RigaFacoltativa();
    const auto sRiga2 = lettore.RigaFacoltativa();
    if (!sRiga1) {
        return std::nullopt;
    }
    std::optional<StatoProva> stato = LeggiStatoProva(*sRiga1, sRiga2.value_or(std::string_view()));
    if (!stato) {
        return std::nullopt;
    }
    std::vector<std::optional<DataOra>> modifiche;
    for (const std::size_t i : indici) {
        modifiche.push_back(i < stato->modifiche.size() ? stato->modifiche[i] : std::nullopt);
    }
    stato->modifiche = std::move(modifiche);
    return stato;
}

QuesitiPtr Pool(const std::function<QuesitiPtr(const ScelteTest&)>& fnPool, const ScelteTest& s) {
    QuesitiPtr p = fnPool ? fnPool(s) : nullptr;
    return p ? p : std::make_shared<cQuesiti>();
}

// Current layout, from line 2 on; false after a refusal.
bool LeggiAttuale(RigheSessione& lettore, const std::function<bool(std::string_view)>& fnBanca,
                  const std::function<QuesitiPtr(const ScelteTest&)>& fnPool, RipresaSessione& r,
                  Tenuti& tenuti) {
    const std::vector<std::string_view> campi = Dividi(lettore.Riga(), '|');
    const auto Campo = [&campi](std::size_t k) {
        if (k >= campi.size()) {
            throw ErroreSessione(kIndice);
        }
        return campi[k];
    };
    if (fnBanca && !fnBanca(Campo(2))) {
        r.Esito = RipresaSessione::eEsito::AltraBanca;
        return false;
    }
    r.scelte.nArgomento = Intero(Campo(1));
    ImpostaRipresa(lettore.Riga(), r);
    r.scelte.nOrdine = Intero(Campo(3));
    r.scelte.nNumeroQuesiti = 0;
    r.scelte.bNonMischiare = Booleano(Campo(5));
    r.scelte.bRegistraErrate = Booleano(Campo(6));
    r.scelte.nOre = 0;
    r.scelte.nMinuti = 0;

    const QuesitiPtr oPool = Pool(fnPool, r.scelte);
    const std::vector<std::string_view> codici = Dividi(lettore.Riga(), ';');
    const std::int32_t nQuanti = Intero(Campo(4));
    const std::int64_t nUltimo =
        nQuanti != 0 ? std::int64_t{nQuanti} - 1 : std::int64_t{oPool->Count()} - 1;
    for (std::int64_t i = 0; i <= nUltimo && i < static_cast<std::int64_t>(codici.size()); ++i) {
        const auto nCodice = ValoreLong(codici[static_cast<std::size_t>(i)]);
        if (!nCodice) {
            continue;
        }
        const QuesitoPtr q = oPool->ItemByCodice(*nCodice);
        if (!q || tenuti.oQuesiti->ItemByCodice(*nCodice)) {
            continue;
        }
        tenuti.oQuesiti->AddObject(q);
        tenuti.indici.push_back(static_cast<std::size_t>(i));
    }
    return true;
}

// Legacy layout, from line 2 on; false after a refusal.
bool LeggiVecchio(RigheSessione& lettore, const std::function<bool(std::string_view)>& fnBanca,
                  const std::function<QuesitiPtr(const ScelteTest&)>& fnPool, RipresaSessione& r,
                  Tenuti& tenuti) {
    if (fnBanca && !fnBanca(lettore.Riga())) {
        r.Esito = RipresaSessione::eEsito::AltraBanca;
        return false;
    }
    r.scelte.nArgomento = Intero(lettore.Riga());
    ImpostaRipresa(lettore.Riga(), r);
    r.scelte.nOrdine = 0;
    r.scelte.nNumeroQuesiti = 0;
    r.scelte.bNonMischiare = false;
    r.scelte.bRegistraErrate = true;
    r.scelte.nOre = 0;
    r.scelte.nMinuti = 0;

    const QuesitiPtr oPool = Pool(fnPool, r.scelte);
    const std::vector<std::string_view> codici = Dividi(lettore.Riga(), ';');
    for (std::int32_t i = 0; i < oPool->Count(); ++i) {
        if (static_cast<std::size_t>(i) >= codici.size()) {
            throw ErroreSessione(kIndice);
        }
        const std::int32_t nCodice = Intero(codici[static_cast<std::size_t>(i)]);
        const QuesitoPtr q = oPool->ItemByCodice(nCodice);
        if (!q) {
            throw ErroreSessione("Il quesito " + std::to_string(nCodice) +
                                 " non è nella banca dati");
        }
        tenuti.oQuesiti->AddObject(q);
        tenuti.indici.push_back(static_cast<std::size_t>(i));
    }
    return true;
}

void Leggi(std::string_view sDati, const std::function<bool(std::string_view)>& fnBanca,
           const std::function<QuesitiPtr(const ScelteTest&)>& fnPool, RipresaSessione& r) {
    RigheSessione lettore(sDati);
    const std::string_view sIntestazione = lettore.Riga();
    Tenuti tenuti;
    if (sIntestazione == kIntestazioneSessione) {
        if (!LeggiAttuale(lettore, fnBanca, fnPool, r, tenuti)) {
            return;
        }
    } else if (sIntestazione == kIntestazioneVecchia) {
        if (!LeggiVecchio(lettore, fnBanca, fnPool, r, tenuti)) {
            return;
        }
    } else {
        r.Esito = RipresaSessione::eEsito::NonSessione;
        return;
    }
    // Given answers first: the correct answers are put back only where an
    // answer was given.
    tenuti.oQuesiti->SetRisposteDate(CifreDeiQuesiti(lettore.Riga(), tenuti.indici));
    tenuti.oQuesiti->SetRisposteCorretteFix(CifreDeiQuesiti(lettore.Riga(), tenuti.indici));
    r.nRipresaEsatte = tenuti.oQuesiti->NumRisposteEsatte();
    RipresaTraIQuesitiTenuti(tenuti, r);
    r.oQuesiti = tenuti.oQuesiti;
    r.prova = ProvaRipresa(lettore, tenuti.indici);
    r.Esito = r.oQuesiti->Count() == 0 ? RipresaSessione::eEsito::NessunQuesito
                                       : RipresaSessione::eEsito::Ripresa;
}

} // namespace

std::string TestoSessione(const cQuesiti& quesiti, std::string_view sRigaImpostazioni,
                          std::int32_t nPosizione) {
    std::string sCodici;
    for (const QuesitoPtr& q : quesiti) {
        sCodici += std::to_string(q->Codice) + ';';
    }
    const std::string sPosizione = std::to_string(nPosizione);
    const std::string sDate = quesiti.RisposteDate();
    const std::string sCorrette = quesiti.RisposteCorrette();
    std::string sTesto;
    for (const std::string_view sRiga :
         {kIntestazioneSessione, sRigaImpostazioni, std::string_view(sPosizione),
          std::string_view(sCodici), std::string_view(sDate), std::string_view(sCorrette)}) {
        sTesto += sRiga;
        sTesto += "\r\n";
    }
    return sTesto;
}

RipresaSessione RiprendiSessione(std::string_view sDati, const ScelteTest& base,
                                 const std::function<bool(std::string_view sBanca)>& fnBancaAmmessa,
                                 const std::function<QuesitiPtr(const ScelteTest&)>& fnPool) {
    RipresaSessione r;
    r.scelte = base;
    try {
        Leggi(sDati, fnBancaAmmessa, fnPool, r);
    } catch (const std::exception& e) {
        r = RipresaSessione{};
        r.scelte = base;
        r.sErrore = e.what();
    }
    return r;
}

bool SessioneDiProva(std::string_view sDati) {
    // The exam's two lines follow the six of a test of the current layout.
    const std::vector<std::string_view> righe = DividiRighe(sDati);
    return righe.size() >= 7 && righe[0] == kIntestazioneSessione &&
           LeggiStatoProva(righe[6], righe.size() > 7 ? righe[7] : std::string_view());
}

std::optional<DataOra> DataDellaSessione(std::string_view sDati) {
    std::optional<DataOra> quando;
    int nRiga = 0;
    PerOgniRiga(sDati, [&](std::string_view sRiga) {
        if (++nRiga == 1) {
            return sRiga == kIntestazioneSessione;
        }
        quando = LeggiDataOra(sRiga.substr(0, sRiga.find('|')));
        return false;
    });
    return quando;
}

std::string AvvisoTestInterrotto(const DataOra& quando) {
    return "Un test interrotto il " + FormattaDataOra(quando) +
           " pu\xF2 essere ripreso con \"Carica un test in sospeso\".";
}

std::string DomandaSostituzioneTestInterrotto(const DataOra& quando) {
    return "Il test interrotto il " + FormattaDataOra(quando) +
           " non potr\xE0 pi\xF9 essere ripreso: al suo posto verr\xE0 conservato il test che "
           "si sta per iniziare.\r\n\r\nContinuare?";
}
