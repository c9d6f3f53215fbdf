// Printing in the browser (embind): the test is built as the trainer builds
// one for its print wizard, handed over as the wizard's session text and read
// back through the same rules; the page lays out what comes out of here.
#include "CostruzioneTest.h"
#include "Cp1252.h"
#include "DataOra.h"
#include "LegameComune.h"
#include "ScelteWeb.h"
#include "SessioneTest.h"
#include "StampaTest.h"
#include "StatisticheInMemoria.h"
#include "Svolgimento.h"
#include "cDocumento.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <optional>
#include <string>

using namespace legame;

namespace {

// One print: the questions of the hand-off, in bank order and, once asked
// for, with their answers shuffled (the shuffle is kept, so the page can go
// back and forth between the two).
class Stampa {
public:
    Stampa() = default;

    // {errore, registra: {log, rec?}}: the settings line is written as for
    // any test, also when the test cannot be printed; no view is counted.
    val prepara(const std::string& sBanca, const val& scelte, const std::string& sRec,
                const std::string& sLog, const std::string& sMemoria) {
        val registra = val::object();
        m_sBanca = sBanca;
        ScelteTest s = ScelteDaPagina(scelte);
        m_sNomeBanca = s.sFileBanca;
        cDocumento doc;
        doc.LoadFromBytes(sBanca);
        std::string sStatistiche = sRec;
        const std::size_t nAttesi = static_cast<std::size_t>(doc.Quesiti()->Count()) * 20;
        if (sStatistiche.size() < nAttesi) {
            sStatistiche.resize(nAttesi, '\0');
            registra.set("rec", Byte(sStatistiche));
        }
        const cStatisticheInMemoria statistiche(std::move(sStatistiche));
        const DataOra adesso = Adesso();
        registra.set("log", RigaInizio(s, adesso));

        const AmbienteCostruzione ambiente = AmbienteDaPagina(&statistiche, doc, sLog, sMemoria);
        QuesitiPtr quesiti;
        try {
            quesiti = CostruisciQuesiti(doc, s, ambiente);
        } catch (const std::exception&) {
            quesiti = nullptr; // an orderer that failed: no test
        }
        std::string sErrore;
        if (!quesiti || quesiti->Count() == 0) {
            sErrore = "Nessun quesito trovato per i filtri impostati!";
        } else if (quesiti->Count() > kLimiteStampa) {
            sErrore = TestoLimiteStampa();
        } else {
            const TestDaStampare t =
                LeggiTestDaStampare(TestoSessione(*quesiti, RigaImpostazioni(s, adesso), 0));
            m_codici = t.codici;
            m_ordinate.reset();
            m_mischiate.reset();
        }
        return EsitoPasso(Schermo(sErrore), registra);
    }

    int numeroQuesiti() const { return static_cast<int>(m_codici.size()); }

    // What the page prints: {titolo, intestazioni, quesiti: [{numero,
    // domanda (numbered), testo (not numbered), risposte: [{lettera, testo}]}],
    // titoloGriglia, griglia: [[{numero, lettera}]]}.
    val contenuto(bool bMischia, bool bArgomenti, bool bCodici) {
        std::optional<Preso>& preso = bMischia ? m_mischiate : m_ordinate;
        if (!preso) {
            preso.emplace();
            preso->doc.LoadFromBytes(m_sBanca);
            preso->quesiti = PrendiQuesitiDaStampare(preso->doc, m_codici, bMischia).oQuesiti;
        }
        const OpzioniStampa opzioni{bArgomenti, bCodici, false};
        const std::int32_t nRisposte = preso->doc.NumRisposte();
        const QuesitiPtr& q = preso->quesiti;
        val o = val::object();
        o.set("titolo", Schermo(TitoloStampa(m_sNomeBanca, q ? q->Count() : 0)));
        val intestazioni = val::array();
        for (const std::string& s : IntestazioniColonne(nRisposte)) {
            intestazioni.call<void>("push", Schermo(s));
        }
        o.set("intestazioni", intestazioni);
        val elenco = val::array();
        if (q) {
            std::int32_t n = 0;
            for (const QuesitoPtr& oQuesito : *q) {
                ++n;
                val v = val::object();
                v.set("numero", n);
                v.set("domanda", Schermo(TestoDomandaStampa(n, *oQuesito, true, opzioni)));
                v.set("testo", Schermo(TestoDomandaStampa(n, *oQuesito, false, opzioni)));
                val risposte = val::array();
                for (std::int32_t k = 1; k <= nRisposte; ++k) {
                    val r = val::object();
                    r.set("lettera", std::string(1, LetteraRisposta(k)));
                    r.set("testo", Schermo(RigaSingola(oQuesito->VisualRisposta(k))));
                    risposte.call<void>("push", r);
                }
                v.set("risposte", risposte);
                elenco.call<void>("push", v);
            }
        }
        o.set("quesiti", elenco);
        o.set("titoloGriglia", Schermo(kTitoloGriglia));
        val griglia = val::array();
        if (q) {
            for (const std::vector<VoceGriglia>& riga : RigheGriglia(*q, nRisposte)) {
                val r = val::array();
                for (const VoceGriglia& voce : riga) {
                    val c = val::object();
                    c.set("numero", voce.nNumero);
                    c.set("lettera", voce.sLettera);
                    r.call<void>("push", c);
                }
                griglia.call<void>("push", r);
            }
        }
        o.set("griglia", griglia);
        return o;
    }

private:
    struct Preso {
        cDocumento doc;
        QuesitiPtr quesiti;
    };
    std::string m_sBanca;
    std::string m_sNomeBanca;
    std::vector<std::int32_t> m_codici;
    std::optional<Preso> m_ordinate;
    std::optional<Preso> m_mischiate;
};

} // namespace

EMSCRIPTEN_BINDINGS(quivaro_stampa) {
    emscripten::class_<Stampa>("Stampa")
        .constructor<>()
        .function("prepara", &Stampa::prepara)
        .function("numeroQuesiti", &Stampa::numeroQuesiti)
        .function("contenuto", &Stampa::contenuto);
}
