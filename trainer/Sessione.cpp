#include "Sessione.h"

#include "Conversioni.h"
#include "FineRiga.h"
#include "LetturaFile.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "Piattaforma.h"
#include "ScritturaAtomica.h"
#include "SessioneTest.h"
#include "Testo.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ModGlobal;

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
    explicit RigheSessione(std::string sDati)
        : m_sDati(std::move(sDati)), m_righe(DividiRighe(m_sDati)) {}
    RigheSessione(const RigheSessione&) = delete;
    RigheSessione& operator=(const RigheSessione&) = delete;

    std::string Riga() {
        if (m_nProssima >= m_righe.size()) {
            throw ErroreSessione(kFineFile);
        }
        return std::string(m_righe[m_nProssima++]);
    }
    // The next line, or nothing past the last one.
    std::optional<std::string> RigaFacoltativa() {
        if (m_nProssima >= m_righe.size()) {
            return std::nullopt;
        }
        return Riga();
    }

private:
    std::string m_sDati;
    std::vector<std::string_view> m_righe; // views into m_sDati
    std::size_t m_nProssima = 0;
};

std::string LeggiFile(const QString& sPercorso) {
    std::string sDati;
    std::string sCausa;
    if (!LeggiFileIntero(QFile::encodeName(sPercorso).toStdString(), sDati, sCausa)) {
        throw ErroreSessione(sCausa);
    }
    return sDati;
}

std::int32_t Intero(const QString& s) {
    const auto n = LeggiLong(s);
    if (!n) {
        throw ErroreSessione(kTipo);
    }
    return *n;
}

std::int32_t Intero(const std::string& s) {
    return Intero(DaCp1252(s));
}

bool Booleano(const QString& s) {
    const auto b = LeggiBooleano(s);
    if (!b) {
        throw ErroreSessione(kTipo);
    }
    return *b;
}

// The saved position becomes the resume point: the position minus one.
void ImpostaRipresa(const std::string& sRiga) {
    const std::int32_t n = Intero(sRiga);
    if (n == std::numeric_limits<std::int32_t>::min()) {
        throw ErroreSessione(kTipo);
    }
    nRipresa = n - 1;
    nRipresaEsatte = 0;
}

bool BancaDelConcorso(const QString& sBanca, QWidget* pGenitore) {
    if (sBanca == sFileBanca || sBanca == sFileConcorso) {
        return true;
    }
    Piattaforma().MsgBox(pGenitore,
                         QStringLiteral("Il file selezionato non è relativo alla lingua "
                                        "straniera selezionata."),
                         eBottoni::OK, eIcona::Avviso, QStringLiteral("Attenzione!"));
    return false;
}

std::vector<std::string> Dividi(const std::string& s, char cSeparatore) {
    std::vector<std::string> parti;
    std::size_t nInizio = 0;
    for (;;) {
        const std::size_t nFine = s.find(cSeparatore, nInizio);
        parti.push_back(s.substr(nInizio, nFine - nInizio));
        if (nFine == std::string::npos) {
            return parti;
        }
        nInizio = nFine + 1;
    }
}

QuesitiPtr PoolCostruito() {
    ModFunzioni::CostruisciTest(true);
    return oQuesitiTest ? oQuesitiTest : std::make_shared<cQuesiti>();
}

// The digits of an answer line that belong to the questions kept, by their
// place in the saved list. A line too short gives a shorter string, which
// the question set refuses.
std::string CifreDeiQuesiti(const std::string& sRiga, const std::vector<std::size_t>& indici) {
    std::string s;
    for (const std::size_t i : indici) {
        if (i >= sRiga.size()) {
            break;
        }
        s += sRiga[i];
    }
    return s;
}

struct Ripresa {
    QuesitiPtr oQuesiti = std::make_shared<cQuesiti>();
    std::vector<std::size_t> indici; // place of each question in the saved list
};

// The saved position counts places of the saved list; the resumed test holds
// only the questions kept. It resumes at the first kept question at or after
// the saved one's place (past the last one when none is), so that neither the
// question shown nor the questions passed count any that were dropped.
void RipresaTraIQuesitiTenuti(const Ripresa& ripresa) {
    if (nRipresa == -1) {
        return; // position 0: a new test
    }
    const auto nPosto = static_cast<std::size_t>(std::max(nRipresa, 0));
    const auto it = std::lower_bound(ripresa.indici.begin(), ripresa.indici.end(), nPosto);
    nRipresa = static_cast<std::int32_t>(it - ripresa.indici.begin());
}

// An exam's state after the answers, for the questions kept; nothing for a
// training test.
std::shared_ptr<StatoProva> ProvaRipresa(RigheSessione& lettore,
                                         const std::vector<std::size_t>& indici) {
    const auto sRiga1 = lettore.RigaFacoltativa();
    const auto sRiga2 = lettore.RigaFacoltativa();
    if (!sRiga1) {
        return nullptr;
    }
    std::optional<StatoProva> stato = LeggiStatoProva(*sRiga1, sRiga2.value_or(std::string()));
    if (!stato) {
        return nullptr;
    }
    std::vector<std::optional<DataOra>> modifiche;
    for (const std::size_t i : indici) {
        modifiche.push_back(i < stato->modifiche.size() ? stato->modifiche[i] : std::nullopt);
    }
    stato->modifiche = std::move(modifiche);
    return std::make_shared<StatoProva>(std::move(*stato));
}

// Current layout, from line 2 on; false after a refusal.
bool LeggiAttuale(RigheSessione& lettore, QWidget* pGenitore,
                  const std::function<void()>& fnAggiornaNomeArgomento, Ripresa& ripresa) {
    const QStringList campi = DaCp1252(lettore.Riga()).split(QLatin1Char('|'));
    const auto Campo = [&campi](int k) -> const QString& {
        if (k >= campi.size()) {
            throw ErroreSessione(kIndice);
        }
        return campi.at(k);
    };
    if (!BancaDelConcorso(Campo(2), pGenitore)) {
        return false;
    }
    nArgomento = Intero(Campo(1));
    if (fnAggiornaNomeArgomento) {
        fnAggiornaNomeArgomento();
    }
    ImpostaRipresa(lettore.Riga());
    nOrdine = Intero(Campo(3));
    nNumeroQuesiti = 0;
    bNonMischiare = Booleano(Campo(5));
    bRegistraErrate = Booleano(Campo(6));
    nOre = 0;
    nMinuti = 0;

    const QuesitiPtr oPool = PoolCostruito();
    const std::vector<std::string> codici = Dividi(lettore.Riga(), ';');
    const std::int32_t nQuanti = Intero(Campo(4));
    const std::int64_t nUltimo =
        nQuanti != 0 ? std::int64_t{nQuanti} - 1 : std::int64_t{oPool->Count()} - 1;
    for (std::int64_t i = 0; i <= nUltimo && i < static_cast<std::int64_t>(codici.size()); ++i) {
        const auto nCodice = LeggiLong(DaCp1252(codici[static_cast<std::size_t>(i)]));
        if (!nCodice) {
            continue;
        }
        const QuesitoPtr q = oPool->ItemByCodice(*nCodice);
        if (!q || ripresa.oQuesiti->ItemByCodice(*nCodice)) {
            continue;
        }
        ripresa.oQuesiti->AddObject(q);
        ripresa.indici.push_back(static_cast<std::size_t>(i));
    }
    return true;
}

// Legacy layout, from line 2 on; false after a refusal.
bool LeggiVecchio(RigheSessione& lettore, QWidget* pGenitore,
                  const std::function<void()>& fnAggiornaNomeArgomento, Ripresa& ripresa) {
    if (!BancaDelConcorso(DaCp1252(lettore.Riga()), pGenitore)) {
        return false;
    }
    nArgomento = Intero(lettore.Riga());
    if (fnAggiornaNomeArgomento) {
        fnAggiornaNomeArgomento();
    }
    ImpostaRipresa(lettore.Riga());
    nOrdine = 0;
    nNumeroQuesiti = 0;
    bNonMischiare = false;
    bRegistraErrate = true;
    nOre = 0;
    nMinuti = 0;

    const QuesitiPtr oPool = PoolCostruito();
    const std::vector<std::string> codici = Dividi(lettore.Riga(), ';');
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
        ripresa.oQuesiti->AddObject(q);
        ripresa.indici.push_back(static_cast<std::size_t>(i));
    }
    return true;
}

bool Carica(const QString& sPercorso, QWidget* pGenitore,
            const std::function<void()>& fnAggiornaNomeArgomento) {
    RigheSessione lettore(LeggiFile(sPercorso));
    const std::string sIntestazione = lettore.Riga();
    Ripresa ripresa;
    if (sIntestazione == kIntestazioneSessione) {
        if (!LeggiAttuale(lettore, pGenitore, fnAggiornaNomeArgomento, ripresa)) {
            return false;
        }
    } else if (sIntestazione == kIntestazioneVecchia) {
        if (!LeggiVecchio(lettore, pGenitore, fnAggiornaNomeArgomento, ripresa)) {
            return false;
        }
    } else {
        Piattaforma().MsgBox(pGenitore,
                             QStringLiteral("Il file selezionato non è una sessione creata con "
                                            "questo programma!"),
                             eBottoni::OK, eIcona::Errore, QStringLiteral("Attenzione!"));
        return false;
    }

    // Given answers first: the correct answers are put back only where an
    // answer was given.
    ripresa.oQuesiti->SetRisposteDate(CifreDeiQuesiti(lettore.Riga(), ripresa.indici));
    ripresa.oQuesiti->SetRisposteCorretteFix(CifreDeiQuesiti(lettore.Riga(), ripresa.indici));
    nRipresaEsatte = ripresa.oQuesiti->NumRisposteEsatte();
    RipresaTraIQuesitiTenuti(ripresa);
    oQuesitiTest = ripresa.oQuesiti;
    oProva = ProvaRipresa(lettore, ripresa.indici);

    if (oQuesitiTest->Count() == 0) {
        Piattaforma().MsgBox(pGenitore,
                             QStringLiteral("Nessun quesito trovato per i filtri impostati!"),
                             eBottoni::OK, eIcona::Avviso, QStringLiteral("Attenzione!"));
        return false;
    }
    return true;
}

} // namespace

RichiestaFile DialogoSessione() {
    RichiestaFile r;
    r.sFiltro = QStringLiteral("Test in sospeso (*.test)");
    r.sEstensione = QStringLiteral("test");
    return r;
}

std::string TestoSessione(std::int32_t nPosizione) {
    std::string sTesto = ::TestoSessione(oQuesitiTest ? *oQuesitiTest : cQuesiti(),
                                         ACp1252(ModFunzioni::RigaImpostazioni()), nPosizione);
    if (oProva) {
        sTesto += RigheStatoProva(*oProva);
    }
    return sTesto;
}

bool RegistraSessione(const QString& sPercorso, std::int32_t nPosizione) {
    const std::string sTesto = TestoSessione(nPosizione);
    std::string sErrore;
    if (ScriviFileAtomico(QFile::encodeName(sPercorso).toStdString(), sTesto, sErrore)) {
        return true;
    }
    AvvisaRegistrazioneFallita(QString::fromLocal8Bit(sErrore.c_str()));
    return false;
}

void AvvisaRegistrazioneFallita(const QString& sMotivo) {
    Piattaforma().MsgBox(QApplication::activeWindow(),
                         QStringLiteral("Errore inaspettato nella registrazione della sessione: ") +
                             sMotivo + QLatin1Char('.'),
                         eBottoni::OK, eIcona::Errore, QStringLiteral("Quivaronet"));
}

bool CaricaSessione(const QString& sPercorso, QWidget* pGenitore,
                    const std::function<void()>& fnAggiornaNomeArgomento) {
    QString sDescrizione;
    try {
        return Carica(sPercorso, pGenitore, fnAggiornaNomeArgomento);
    } catch (const std::exception& e) {
        sDescrizione = QString::fromUtf8(e.what());
    } catch (...) {
        sDescrizione = QStringLiteral("errore sconosciuto");
    }
    Piattaforma().MsgBox(pGenitore,
                         QStringLiteral("Errore inaspettato nel caricamento della sessione: ") +
                             sDescrizione + QLatin1Char('.'),
                         eBottoni::OK, eIcona::Errore, QStringLiteral("Quivaronet"));
    return false;
}
