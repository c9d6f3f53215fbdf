#pragma once
// What the core's bindings share: bytes and texts across the boundary, the
// bank object, and a test's questions built or resumed as
// the builder and the session reader give them. Each binding file adds its
// own EMSCRIPTEN_BINDINGS block; the bank is registered once, in LegameWeb.
#include "CostruzioneTest.h"
#include "Cp1252.h"
#include "DataOra.h"
#include "FileParametriFsrs.h"
#include "MemoriaLog.h"
#include "ScelteWeb.h"
#include "SessioneTest.h"
#include "StatisticheInMemoria.h"
#include "cDocumento.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace legame {

using emscripten::val;

inline val Byte(std::string_view s) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(s.size(),
                                            reinterpret_cast<const unsigned char*>(s.data())));
}

// Texts of the core (Windows-1252) for the screen.
inline std::string Schermo(std::string_view s) {
    return Cp1252ToUtf8(s);
}

inline val Oggetto() {
    return val::object();
}

inline val Elenco(const std::vector<val>& elementi) {
    val a = val::array();
    for (std::size_t i = 0; i < elementi.size(); ++i) {
        a.set(i, elementi[i]);
    }
    return a;
}

// "AAAA-MM-GG" as a day number; nothing for "" or no date.
inline std::optional<std::int32_t> Giorno(const std::string& s) {
    const auto d = LeggiDataIso(s);
    if (!d) {
        return std::nullopt;
    }
    return NumeroGiorno(*d);
}

inline DataOra Adesso() {
    return DataOraLocale(std::chrono::system_clock::now());
}

inline ParametriFsrs Parametri(const std::string& sMemoria) {
    std::string sErrore;
    return LeggiParametriFsrs(sMemoria, sErrore).value_or(kParametriFsrsPredefiniti);
}

class Banca {
public:
    explicit Banca(const std::string& sDati) : m_sDati(sDati) {
        m_doc.LoadFromBytes(m_sDati);
        m_elenco.LoadArgomentiFromBytes(m_sDati);
    }

    const std::string& Dati() const noexcept { return m_sDati; }
    const cDocumento& Documento() const noexcept { return m_doc; }

    int numeroQuesiti() const { return m_doc.Quesiti()->Count(); }
    int numeroRisposte() const { return m_doc.NumRisposte(); }
    int ultimoCodice() const {
        int n = 0;
        for (const QuesitoPtr& q : *m_doc.Quesiti()) {
            n = std::max(n, q->Codice);
        }
        return n;
    }

    // The set-up screen's list: the first run of topics, with their questions.
    val argomenti() const {
        std::vector<val> righe;
        std::int32_t n = 0;
        for (const ArgomentoPtr& a : *m_elenco.Argomenti()) {
            ++n;
            const ArgomentoPtr inBanca = m_doc.Argomenti()->SafeItem(n);
            val r = Oggetto();
            r.set("numero", n);
            r.set("nome", Schermo(a->Descrizione));
            r.set("quesiti", inBanca ? m_doc.Quesiti()->FilterByArgomento(inBanca)->Count() : 0);
            righe.push_back(r);
        }
        return Elenco(righe);
    }

private:
    std::string m_sDati;
    cDocumento m_doc;
    cDocumento m_elenco;
};

// What a step that builds or resumes a test answers: errore, "" when the
// test is there, and registra, what the page stores either way.
inline val EsitoPasso(const std::string& sErrore, const val& registra) {
    val esito = Oggetto();
    esito.set("errore", sErrore);
    esito.set("registra", registra);
    return esito;
}

inline const std::string kNessunQuesito = "Nessun quesito trovato per i filtri impostati!";

// The log's line that opens a test: its choices, as the desktop writes it.
inline val RigaInizio(const ScelteTest& scelte, const DataOra& quando) {
    return Byte("DOM:" + RigaImpostazioni(scelte, quando) + "\r\n");
}

// A test's own copy of the bank's questions, which its run marks.
inline std::unique_ptr<cDocumento> CopiaBanca(const Banca& banca) {
    auto doc = std::make_unique<cDocumento>();
    doc->LoadFromBytes(banca.Dati());
    return doc;
}

// The statistics of doc's bank from their bytes: a missing or short file is
// made whole, as the desktop's builder creates a missing one, and then
// registra.rec holds it.
inline cStatisticheInMemoria ApriStatistiche(const cDocumento& doc, const std::string& sRec,
                                             val& registra) {
    const std::size_t nAttesi = static_cast<std::size_t>(doc.Quesiti()->Count()) * 20;
    std::string sDati = sRec;
    if (sDati.size() < nAttesi) {
        sDati.resize(nAttesi, '\0');
        registra.set("rec", Byte(sDati));
    }
    return cStatisticheInMemoria(std::move(sDati));
}

// A new test's questions; nullptr when the choices give none. sLog and
// sMemoria feed the memory order only.
inline QuesitiPtr CostruisciTest(cDocumento& doc, ScelteTest& scelte,
                                 cStatisticheInMemoria& statistiche, const std::string& sLog,
                                 const std::string& sMemoria) {
    const AmbienteCostruzione ambiente = AmbienteDaPagina(&statistiche, doc, sLog, sMemoria);
    QuesitiPtr quesiti;
    try {
        quesiti = CostruisciQuesiti(doc, scelte, ambiente);
    } catch (const std::exception&) {
        return nullptr; // an orderer that failed: no test
    }
    return quesiti && quesiti->Count() > 0 ? quesiti : nullptr;
}

// A session file read back against doc's bank; sErrore the desktop's message
// when it cannot be resumed, "" when it can.
inline RipresaSessione RiprendiTest(cDocumento& doc, const std::string& sNomeBanca,
                                    const std::string& sSessione,
                                    cStatisticheInMemoria& statistiche, std::string& sErrore) {
    ScelteTest base;
    base.sFileBanca = sNomeBanca;
    const auto bancaAmmessa = [&](std::string_view s) { return s == sNomeBanca; };
    const auto pool = [&](const ScelteTest& s) {
        ScelteTest scelte = s;
        const AmbienteCostruzione ambiente = AmbienteDaPagina(&statistiche);
        // the pool of a resumed test never asks for the memory
        return CostruisciQuesiti(doc, scelte, ambiente, true);
    };
    RipresaSessione r = RiprendiSessione(sSessione, base, bancaAmmessa, pool);
    switch (r.Esito) {
    case RipresaSessione::eEsito::Ripresa:
        sErrore.clear();
        break;
    case RipresaSessione::eEsito::NonSessione:
        sErrore = "Il file selezionato non è una sessione creata con questo programma!";
        break;
    case RipresaSessione::eEsito::AltraBanca:
        sErrore = "Il file selezionato non è relativo alla lingua straniera selezionata.";
        break;
    case RipresaSessione::eEsito::NessunQuesito:
        sErrore = "Nessun quesito trovato per i filtri impostati!";
        break;
    case RipresaSessione::eEsito::Errore:
        sErrore = "Errore inaspettato nel caricamento della sessione: " + r.sErrore + ".";
        break;
    }
    return r;
}

} // namespace legame
