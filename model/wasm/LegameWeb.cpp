// The core as the browser edition calls it (embind): files cross as bytes
// (Uint8Array) in and out, texts for the screen as UTF-8, and nothing here
// decides a rule: each function hands over to the core and converts. The
// contract is written down for the front-end's one typed module beside it.
#include "LegameComune.h"
#include "Ordini.h"
#include "PianoRipasso.h"
#include "Svolgimento.h"
#include "VerificaBanca.h"
#include "Versione.h"
#include "cConcorso.h"

#include <memory>
#include <string>

using namespace legame;

namespace {

// Holds one test run for the page: a copy of the bank, the statistics in memory, the run and the
// choices it was built with. Call costruisci, riprendi or ripeti first. Until one of them starts a
// run, finito is true, quesito returns null and the other calls hand back empty values. Each step
// returns a "registra" object whose keys ("log", "rec", "sessione", "fine") are only present when
// the page has something to store.
class Test {
public:
    Test() = default;

    val costruisci(const Banca& banca, const val& scelte, const std::string& sRec,
                   const std::string& sLog, const std::string& sMemoria) {
        // Filled along the way: ApriStatistiche may write to it, and the log's opening line is set
        // before the build, so the page gets that line even when no question is found.
        val registra = Oggetto();
        m_scelte = ScelteDaPagina(scelte);
        // The bank is copied first because ApriStatistiche and the build both read *m_doc.
        m_doc = CopiaBanca(banca);
        m_statistiche = ApriStatistiche(*m_doc, sRec, registra);
        registra.set("log", RigaInizio(m_scelte, Adesso()));
        const QuesitiPtr quesiti = CostruisciTest(*m_doc, m_scelte, m_statistiche, sLog, sMemoria);
        if (!quesiti) {
            // On failure "rec" is left out, and the previous run, if any, stays in place.
            return EsitoPasso(kNessunQuesito, registra);
        }
        // -1 marks a new test, so Avvia skips Riprendi.
        Avvia(quesiti, -1, 0);
        registra.set("rec", Byte(m_statistiche.Dati()));
        return EsitoPasso("", registra);
    }

    val riprendi(const Banca& banca, const std::string& sNomeBanca, const std::string& sSessione,
                 const std::string& sRec) {
        val registra = Oggetto();
        m_doc = CopiaBanca(banca);
        m_statistiche = ApriStatistiche(*m_doc, sRec, registra);
        std::string sErrore;
        const RipresaSessione r =
            RiprendiTest(*m_doc, sNomeBanca, sSessione, m_statistiche, sErrore);
        // On an error nothing of the run or the choices is replaced; only what ApriStatistiche put
        // in registra goes back with the error text.
        if (sErrore.empty()) {
            m_scelte = r.scelte;
            Avvia(r.oQuesiti, r.nRipresa, r.nRipresaEsatte);
            registra.set("rec", Byte(m_statistiche.Dati()));
        }
        return EsitoPasso(sErrore, registra);
    }

    // "Ripeti gli errori": a training test of the questions codici name.
    val ripeti(const Banca& banca, const val& scelte, const val& codici, const std::string& sRec) {
        val registra = Oggetto();
        m_scelte = ScelteDaPagina(scelte);
        m_doc = CopiaBanca(banca);
        m_statistiche = ApriStatistiche(*m_doc, sRec, registra);
        const QuesitiPtr quesiti =
            QuesitiDaRipetere(*m_doc, emscripten::vecFromJSArray<std::int32_t>(codici), m_scelte);
        // As in costruisci, the opening log line is returned even when no question matches.
        registra.set("log", RigaInizio(m_scelte, Adesso()));
        if (quesiti->Count() == 0) {
            return EsitoPasso(kNessunQuesito, registra);
        }
        Avvia(quesiti, -1, 0);
        registra.set("rec", Byte(m_statistiche.Dati()));
        return EsitoPasso("", registra);
    }

    val quesito() const {
        // With no run, or a finished one, no current question is asked for, and null tells the
        // page there is nothing to show.
        const QuesitoPtr q = finito() ? nullptr : m_svolgimento->Corrente();
        if (!q) {
            return val::null();
        }
        const cRecordSpec& r = m_svolgimento->RecordMostrato();
        val o = Oggetto();
        o.set("intestazione", Schermo(m_svolgimento->Intestazione()));
        o.set("posizione", m_svolgimento->Posizione());
        o.set("totale", m_svolgimento->Totale());
        o.set("codice", q->Codice);
        o.set("idGazzetta", q->IDGazzetta);
        o.set("argomento", q->Argomento() ? Schermo(q->Argomento()->Descrizione) : std::string());
        o.set("testo", Schermo(q->VisualDescrizione(m_scelte.bMinuscole)));
        o.set("difficolta", TestoDifficolta(q->Difficolta));
        std::vector<val> risposte;
        // Answers are numbered from 1 to the bank's answer count, so risposte[0] is answer 1.
        for (std::int32_t k = 1; k <= m_doc->NumRisposte(); ++k) {
            risposte.push_back(val(Schermo(q->VisualRisposta(k))));
        }
        o.set("risposte", Elenco(risposte));
        o.set("visualizzate", r.nVisualizzate);
        o.set("esatte", r.nEsatte);
        o.set("errate", r.nSbagliate);
        const auto attuale = m_svolgimento->RecordAttuale();
        // False when there is no current record; otherwise set from that record's last outcome.
        o.set("errata", attuale && attuale->bnUltimoEsito == 2);
        // Empty text means the question is not cancelled; otherwise it is the notice naming the
        // correct answer.
        o.set("annullato", q->Annullato() ? Schermo(AvvisoQuesitoAnnullato(q->RispostaCorretta))
                                          : std::string());
        return o;
    }

    std::string punteggio() const {
        return m_svolgimento ? Schermo(m_svolgimento->RigaPunteggio()) : std::string();
    }

    val rispondi(int nRisposta) {
        val esito = Oggetto();
        val registra = Oggetto();
        // An empty result, from having no run or from Rispondi giving nothing, becomes a neutral
        // outcome: not correct, answer 0, an empty message and an empty registra.
        const auto e = m_svolgimento ? m_svolgimento->Rispondi(nRisposta, Adesso()) : std::nullopt;
        if (!e) {
            esito.set("esatta", false);
            esito.set("corretta", 0);
            esito.set("messaggio", std::string());
            esito.set("registra", registra);
            return esito;
        }
        // The place the answer was given at is the one kept, as on the desktop.
        const std::int32_t nPosizione = m_svolgimento->Posizione();
        // The log line is stored with a CRLF ending added.
        registra.set("log", Byte(e->sRigaLog + "\r\n"));
        registra.set("sessione", Byte(Sessione(nPosizione)));
        m_svolgimento->Prossimo(true);
        // Saved after Prossimo, so the bytes include whatever moving on changes.
        registra.set("rec", Byte(m_statistiche.Dati()));
        if (m_svolgimento->Finito()) {
            registra.set("fine", true);
        }
        esito.set("esatta", e->bEsatta);
        esito.set("corretta", e->nCorretta);
        esito.set("messaggio", Schermo(TestoEsito(e->bEsatta, e->nCorretta)));
        esito.set("registra", registra);
        return esito;
    }

    // Moves on without an answer. While the run continues, the session is saved at the new
    // position. When the run ends, "fine" is set instead of "sessione".
    val rispondiDopo() {
        val esito = Oggetto();
        val registra = Oggetto();
        if (m_svolgimento && !m_svolgimento->Finito()) {
            m_svolgimento->Prossimo(true);
            registra.set("rec", Byte(m_statistiche.Dati()));
            if (m_svolgimento->Finito()) {
                registra.set("fine", true);
            } else {
                registra.set("sessione", Byte(Sessione(m_svolgimento->Posizione())));
            }
        }
        esito.set("registra", registra);
        return esito;
    }

    // Only the statistics bytes come back; the session and the log are untouched.
    val cambiaErrata() {
        val esito = Oggetto();
        val registra = Oggetto();
        if (m_svolgimento && !m_svolgimento->Finito()) {
            m_svolgimento->CambiaErrata();
            registra.set("rec", Byte(m_statistiche.Dati()));
        }
        esito.set("registra", registra);
        return esito;
    }

    std::string rispostaCorretta() const {
        const QuesitoPtr q = finito() ? nullptr : m_svolgimento->Corrente();
        return q ? Schermo(TestoRispostaCorretta(q->RispostaCorretta)) : std::string();
    }

    // True also before any run exists, which is what the other methods test before touching
    // m_svolgimento.
    bool finito() const { return !m_svolgimento || m_svolgimento->Finito(); }

    val risultato() const {
        val o = Oggetto();
        // Every field falls back to 0 or "" without a run, so the page can always read the same
        // shape.
        o.set("esatte", m_svolgimento ? m_svolgimento->Esatte() : 0);
        o.set("totale", m_svolgimento ? m_svolgimento->Totale() : 0);
        o.set("percento", m_svolgimento ? m_svolgimento->PercentoEsatte() : 0);
        o.set("messaggio",
              m_svolgimento ? Schermo(m_svolgimento->TestoRisultato()) : std::string());
        return o;
    }

    val tempo() const {
        val o = Oggetto();
        // Computed in 64 bits before any multiplication, e.g. 1 h 30 min gives 3600 + 1800 = 5400
        // seconds. Zero hours and minutes give 0, meaning no limit.
        const std::int64_t n =
            std::int64_t{m_scelte.nOre} * 3600 + std::int64_t{m_scelte.nMinuti} * 60;
        o.set("limite", n > 0);
        // Handed over as a double, since JS numbers are doubles.
        o.set("secondi", static_cast<double>(n));
        return o;
    }

    val sessione() const {
        // Empty bytes when there is no run.
        return Byte(m_svolgimento ? Sessione(m_svolgimento->Posizione()) : std::string());
    }

    val statistiche() const { return Byte(m_statistiche.Dati()); }

private:
    // The run keeps a pointer to m_statistiche, so the statistics must be opened before this call.
    // Riprendi is only tried when Prossimo found a first question and nRipresa is a real position.
    void Avvia(const QuesitiPtr& quesiti, std::int32_t nRipresa, std::int32_t nRipresaEsatte) {
        m_svolgimento = std::make_unique<cSvolgimento>(quesiti, AccessoSemplice(&m_statistiche));
        if (m_svolgimento->Prossimo(true) && nRipresa != -1) {
            m_svolgimento->Riprendi(nRipresa, nRipresaEsatte);
        }
    }

    // The session text joins the run's questions, the settings line for the current time and the
    // given position.
    std::string Sessione(std::int32_t nPosizione) const {
        return TestoSessione(*m_svolgimento->Quesiti(), RigaImpostazioni(m_scelte, Adesso()),
                             nPosizione);
    }

    std::unique_ptr<cDocumento> m_doc;
    cStatisticheInMemoria m_statistiche;
    std::unique_ptr<cSvolgimento> m_svolgimento;
    ScelteTest m_scelte;
};

std::string versione() {
    return kVersioneQuivaro;
}

val concorsi() {
    std::vector<val> righe;
    // One object per contest of the edition, its texts converted for the screen.
    for (const cConcorso& c : ConcorsiEdizione()) {
        val r = Oggetto();
        r.set("codice", Schermo(c.Codice));
        r.set("descrizione", Schermo(c.Descrizione));
        r.set("nomeFile", Schermo(c.NomeFile));
        righe.push_back(r);
    }
    return Elenco(righe);
}

val ordini() {
    std::vector<val> nomi;
    for (const std::string_view s : kNomiOrdini) {
        nomi.push_back(val(Schermo(s)));
    }
    return Elenco(nomi);
}

val verificaBanca(const std::string& sDati, const std::string& sNome) {
    std::vector<val> righe;
    for (const Problema& p : ProblemiBanca(sDati)) {
        std::string s = sNome;
        if (p.nRiga > 0) {
            s += ':' + std::to_string(p.nRiga);
        }
        righe.push_back(val(s + ": " + Schermo(p.sMessaggio)));
    }
    val o = Oggetto();
    o.set("problemi", Elenco(righe));
    return o;
}

val statisticheNuove(const Banca& banca) {
    // New statistics bytes sized by the bank's question count.
    return Byte(StatisticheNuove(banca.numeroQuesiti()));
}

val verificaStatistiche(const Banca& banca, const std::string& sRec) {
    val o = Oggetto();
    // Checked against the bank's last question code.
    o.set("errore", ProblemaStatistiche(sRec, banca.ultimoCodice()));
    return o;
}

val verificaLog(const std::string& sLog) {
    std::int64_t nRisposte = 0;
    std::int64_t nVoci = 0;
    // The callback counts every entry read; the bool comparison adds 1 for each answer entry.
    const EsitoLettura e = LeggiLogAttivitaDaTesto(sLog, [&](const VoceLog& v) {
        ++nVoci;
        nRisposte += v.Tipo == VoceLog::eTipo::Risposta;
    });
    val o = Oggetto();
    o.set("righe", static_cast<double>(e.nRighe));
    o.set("illeggibili", static_cast<double>(e.nIlleggibili));
    o.set("risposte", static_cast<double>(nRisposte));
    // An error only when no entry was read and some lines were unreadable; an empty file gives no
    // error.
    o.set("errore",
          nVoci == 0 && e.nIlleggibili > 0
              ? std::string("nessuna riga del file è una riga del registro delle attività")
              : std::string());
    return o;
}

std::string pianoRipasso(const Banca& banca, int nArgomento, const std::string& sLog,
                         const std::string& sMemoria, const std::string& sEsame,
                         const std::string& sOggi) {
    const cDocumento& doc = banca.Documento();
    cMemoriaLog memoria(doc, Parametri(sMemoria));
    RipercorriLogDaTesto(sLog, memoria);
    QuesitiPtr quesiti = doc.Quesiti();
    // Topic 0, or any place outside 1..count, keeps the whole bank.
    if (nArgomento > 0 && nArgomento <= doc.Argomenti()->Count()) {
        quesiti = quesiti->FilterByArgomento(doc.Argomenti()->Item(nArgomento));
    }
    // An unreadable or empty sOggi falls back to today's clock.
    const std::int32_t nOggi = Giorno(sOggi).value_or(GiornoDiOggi());
    // Cancelled questions are removed before the plan is made. The exam day may be empty, and
    // CalcolaPiano receives it as an optional.
    return Schermo(
        CalcolaPiano(*quesiti->EliminaQuesitiAnnullati(), memoria, nOggi, Giorno(sEsame)).sTesto);
}

std::string testoTempo(double dSecondi) {
    // Truncates toward zero, e.g. 90.9 seconds becomes 90.
    return TestoTempo(static_cast<std::int64_t>(dSecondi));
}

// The set-up screen's notice of a kept interrupted test, and the question
// before another test takes its place; "" when the bytes are no session.
std::string avvisoTestInterrotto(const std::string& sSessione) {
    const auto quando = DataDellaSessione(sSessione);
    return quando ? Schermo(AvvisoTestInterrotto(*quando)) : std::string();
}

std::string domandaSostituzione(const std::string& sSessione) {
    // Same test as avvisoTestInterrotto: only bytes with a readable date give a question.
    const auto quando = DataDellaSessione(sSessione);
    return quando ? Schermo(DomandaSostituzioneTestInterrotto(*quando)) : std::string();
}

} // namespace

// Free functions under the names the front-end calls.
EMSCRIPTEN_BINDINGS(quivaro_nucleo) {
    emscripten::function("versione", &versione);
    emscripten::function("concorsi", &concorsi);
    emscripten::function("ordini", &ordini);
    emscripten::function("verificaBanca", &verificaBanca);
    emscripten::function("statisticheNuove", &statisticheNuove);
    emscripten::function("verificaStatistiche", &verificaStatistiche);
    emscripten::function("verificaLog", &verificaLog);
    emscripten::function("pianoRipasso", &pianoRipasso);
    emscripten::function("testoTempo", &testoTempo);
    emscripten::function("avvisoTestInterrotto", &avvisoTestInterrotto);
    emscripten::function("domandaSostituzione", &domandaSostituzione);

    // A bank is built from its file bytes, passed as a string.
    emscripten::class_<Banca>("Banca")
        .constructor<const std::string&>()
        .function("numeroQuesiti", &Banca::numeroQuesiti)
        .function("numeroRisposte", &Banca::numeroRisposte)
        .function("argomenti", &Banca::argomenti);

    // Test is created empty and filled by costruisci, riprendi or ripeti.
    emscripten::class_<Test>("Test")
        .constructor<>()
        .function("costruisci", &Test::costruisci)
        .function("riprendi", &Test::riprendi)
        .function("ripeti", &Test::ripeti)
        .function("quesito", &Test::quesito)
        .function("punteggio", &Test::punteggio)
        .function("rispondi", &Test::rispondi)
        .function("rispondiDopo", &Test::rispondiDopo)
        .function("cambiaErrata", &Test::cambiaErrata)
        .function("rispostaCorretta", &Test::rispostaCorretta)
        .function("finito", &Test::finito)
        .function("risultato", &Test::risultato)
        .function("tempo", &Test::tempo)
        .function("sessione", &Test::sessione)
        .function("statistiche", &Test::statistiche);
}
