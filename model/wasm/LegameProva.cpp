// The exam rehearsal ("Prova d'esame") as the browser calls it (embind): the
// core's exam run over a test built or resumed as a training test is, its
// steps giving what to store as the training test's do. Texts cross as UTF-8.
#include "FileProve.h"
#include "LegameComune.h"
#include "SvolgimentoProva.h"

#include <memory>
#include <string>

using namespace legame;

namespace {

std::string Lettera(const cQuesito& q, std::int32_t n) {
    if (n < 1 || n > cQuesito::kMaxRisposte) {
        return "?";
    }
    std::string s = std::string(1, static_cast<char>('A' + n - 1)) + ": ";
    try {
        return s + Schermo(q.VisualRisposta(n));
    } catch (const std::exception&) {
        return s + "?";
    }
}

LetturaRegola Regola(const val& regola) {
    return LeggiRegola(Utf8ToCp1252(regola["esatta"].as<std::string>()),
                       Utf8ToCp1252(regola["errata"].as<std::string>()),
                       Utf8ToCp1252(regola["nonData"].as<std::string>()),
                       Utf8ToCp1252(regola["soglia"].as<std::string>()));
}

// The set-up screen's check of the rule's fields before the exam starts.
val leggiRegola(const val& regola) {
    const LetturaRegola l = Regola(regola);
    val o = Oggetto();
    o.set("errore", Schermo(l.sErrore));
    o.set("campo", l.nCampoErrato);
    return o;
}

class Prova {
public:
    Prova() = default;

    // regola: the four fields as typed ({esatta, errata, nonData, soglia}).
    // A wrong field gives errore and campo (0 to 3) and nothing to store.
    val costruisci(const Banca& banca, const val& scelte, const val& regola,
                   const std::string& sRec, const std::string& sLog, const std::string& sMemoria) {
        val registra = Oggetto();
        const LetturaRegola lettura = Regola(regola);
        if (!lettura.regola) {
            val esito = EsitoPasso(Schermo(lettura.sErrore), registra);
            esito.set("campo", lettura.nCampoErrato);
            return esito;
        }
        m_scelte = ScelteDaPagina(scelte);
        m_doc = CopiaBanca(banca);
        m_statistiche = ApriStatistiche(*m_doc, sRec, registra);
        registra.set("log", RigaInizio(m_scelte, Adesso()));
        const QuesitiPtr quesiti = CostruisciTest(*m_doc, m_scelte, m_statistiche, sLog, sMemoria);
        if (!quesiti) {
            return EsitoPasso(kNessunQuesito, registra);
        }
        StatoProva stato;
        stato.regola = *lettura.regola;
        const std::int64_t nSecondi =
            std::int64_t{m_scelte.nOre} * 3600 + std::int64_t{m_scelte.nMinuti} * 60;
        stato.nSecondiResidui =
            nSecondi > 0 ? static_cast<std::int32_t>(std::min<std::int64_t>(nSecondi, INT32_MAX))
                         : -1;
        m_prova = std::make_unique<cSvolgimentoProva>(quesiti, std::move(stato), -1,
                                                      m_doc->NumRisposte());
        registra.set("sessione", Byte(Sessione()));
        return EsitoPasso("", registra);
    }

    // A kept running exam; errore as a training test's resume gives it, or
    // when the session is a training test's.
    val riprendi(const Banca& banca, const std::string& sNomeBanca, const std::string& sSessione,
                 const std::string& sRec) {
        val registra = Oggetto();
        m_doc = CopiaBanca(banca);
        m_statistiche = ApriStatistiche(*m_doc, sRec, registra);
        std::string sErrore;
        RipresaSessione r = RiprendiTest(*m_doc, sNomeBanca, sSessione, m_statistiche, sErrore);
        if (sErrore.empty() && !r.prova) {
            sErrore = "Il file selezionato non è una prova d'esame.";
        }
        if (sErrore.empty()) {
            m_scelte = r.scelte;
            m_prova = std::make_unique<cSvolgimentoProva>(r.oQuesiti, std::move(*r.prova),
                                                          r.nRipresa, m_doc->NumRisposte());
        }
        return EsitoPasso(sErrore, registra);
    }

    val quesito() const {
        const QuesitoPtr q = m_prova ? m_prova->Corrente() : nullptr;
        if (!q) {
            return val::null();
        }
        val o = Oggetto();
        o.set("intestazione",
              Schermo(IntestazioneQuesito(m_prova->Posizione(), m_prova->Totale(), q.get())));
        o.set("posizione", m_prova->Posizione());
        o.set("totale", m_prova->Totale());
        o.set("codice", q->Codice);
        o.set("argomento", q->Argomento() ? Schermo(q->Argomento()->Descrizione) : std::string());
        o.set("testo", Schermo(q->VisualDescrizione(m_scelte.bMinuscole)));
        std::vector<val> risposte;
        for (std::int32_t k = 1; k <= m_doc->NumRisposte(); ++k) {
            risposte.push_back(val(Schermo(q->VisualRisposta(k))));
        }
        o.set("risposte", Elenco(risposte));
        o.set("scelta", q->RispostaData);
        o.set("risposteDate", Schermo(m_prova->RigaRisposteDate()));
        return o;
    }

    // Each step: registra.sessione when the kept exam is to be written.
    val vaiA(int nPosizione) { return Passo(m_prova && m_prova->VaiA(nPosizione)); }
    val scegli(int nRisposta) { return Passo(m_prova && m_prova->Scegli(nRisposta, Adesso())); }
    val cancella() { return Passo(m_prova && m_prova->Cancella(Adesso())); }

    // The answer given to each question, 0 for none.
    val riepilogo() const {
        std::vector<val> risposte;
        if (m_prova) {
            for (const std::int32_t n : m_prova->RisposteDate()) {
                risposte.push_back(val(n));
            }
        }
        return Elenco(risposte);
    }

    std::string domandaConsegna() const {
        return m_prova ? Schermo(m_prova->DomandaConsegna()) : std::string();
    }

    // limite false: no time limit; residui the seconds left.
    val tempo() const {
        val o = Oggetto();
        o.set("limite", m_prova && m_prova->SecondiResidui() >= 0);
        o.set("residui", m_prova ? m_prova->SecondiResidui() : 0);
        o.set("usati", m_prova ? m_prova->SecondiUsati() : 0);
        return o;
    }

    // One second has passed: scaduto true when the exam is to be handed in
    // now, with no question.
    val passaSecondo() {
        val esito = Oggetto();
        val registra = Oggetto();
        const auto e = m_prova ? m_prova->PassaSecondo() : cSvolgimentoProva::eTempo::Nulla;
        if (e == cSvolgimentoProva::eTempo::DaConservare) {
            registra.set("sessione", Byte(Sessione()));
        }
        esito.set("scaduto", e == cSvolgimentoProva::eTempo::Scaduto);
        esito.set("registra", registra);
        return esito;
    }

    // The hand-in. prove: the bank's file of handed-in exams as it is; the
    // result's registra.prove holds the bytes to append to it, registra.log
    // the answers' lines (with CR LF), registra.rec the statistics, and fine.
    val consegna(bool bTempoScaduto, const std::string& sProve) {
        val esito = Oggetto();
        val registra = Oggetto();
        const auto c =
            m_prova ? m_prova->Consegna(Adesso(), bTempoScaduto, AccessoSemplice(&m_statistiche))
                    : std::nullopt;
        esito.set("consegnata", c.has_value());
        if (c) {
            std::string sLog;
            for (const std::string& s : c->righeLog) {
                sLog += s + "\r\n";
            }
            registra.set("rec", Byte(m_statistiche.Dati()));
            registra.set("log", Byte(sLog));
            registra.set("prove", Byte(AggiuntaProva(sProve, c->riga)));
            registra.set("fine", true);
            m_consegna = *c;
        }
        esito.set("registra", registra);
        return esito;
    }

    // The result once handed in: its lines, the topics, every question with
    // the answer given and the right one (wrong and unanswered first) and
    // the codes "Ripeti gli errori" takes.
    val risultato() const {
        if (!m_consegna || !m_prova) {
            return val::null();
        }
        const ConsegnaProva& c = *m_consegna;
        val o = Oggetto();
        std::vector<val> righe;
        for (const std::string& s : TestoEsitoProva(c.riga, c.bTempoScaduto)) {
            righe.push_back(val(Schermo(s)));
        }
        o.set("righe", Elenco(righe));
        o.set("tempoScaduto", c.bTempoScaduto);
        o.set("superata", c.riga.esito.bSuperata ? val(*c.riga.esito.bSuperata) : val::null());
        std::vector<val> argomenti;
        for (const EsitoArgomento& a : c.argomenti) {
            val r = Oggetto();
            r.set("nome", Schermo(a.sArgomento));
            r.set("esatte", a.nEsatte);
            r.set("errate", a.nErrate);
            r.set("nonDate", a.nNonDate);
            argomenti.push_back(r);
        }
        o.set("argomenti", Elenco(argomenti));
        std::vector<val> quesiti;
        for (const std::int32_t n : c.ordineRisultato) {
            const QuesitoPtr q = m_prova->Quesiti()->Item(n);
            val r = Oggetto();
            r.set("posizione", n);
            r.set("codice", q->Codice);
            r.set("idGazzetta", q->IDGazzetta);
            r.set("testo", Schermo(q->VisualDescrizione()));
            r.set("data", q->RispostaData != 0 ? Lettera(*q, q->RispostaData) : std::string());
            r.set("corretta", Lettera(*q, q->RispostaCorretta));
            r.set("esatta", q->RispostaData != 0 && q->RispostaData == q->RispostaCorretta);
            quesiti.push_back(r);
        }
        o.set("quesiti", Elenco(quesiti));
        std::vector<val> codici;
        for (const std::int32_t n : c.codiciDaRipetere) {
            codici.push_back(val(n));
        }
        o.set("codiciDaRipetere", Elenco(codici));
        // The exam's topic and options, which "Ripeti gli errori" keeps.
        val scelte = Oggetto();
        scelte.set("argomento", m_scelte.nArgomento);
        scelte.set("nonMischiare", m_scelte.bNonMischiare);
        scelte.set("registraErrate", m_scelte.bRegistraErrate);
        o.set("scelte", scelte);
        return o;
    }

    bool consegnata() const { return m_prova && m_prova->Consegnata(); }

    val sessione() const { return Byte(m_prova ? Sessione() : std::string()); }

private:
    val Passo(bool bCambiato) {
        val esito = Oggetto();
        val registra = Oggetto();
        if (bCambiato) {
            registra.set("sessione", Byte(Sessione()));
        }
        esito.set("cambiato", bCambiato);
        esito.set("registra", registra);
        return esito;
    }

    std::string Sessione() const { return m_prova->Sessione(RigaImpostazioni(m_scelte, Adesso())); }

    std::unique_ptr<cDocumento> m_doc;
    cStatisticheInMemoria m_statistiche;
    std::unique_ptr<cSvolgimentoProva> m_prova;
    std::optional<ConsegnaProva> m_consegna;
    ScelteTest m_scelte;
};

// Whether a kept or opened session is a running exam, to resume as one.
bool sessioneDiProva(const std::string& sSessione) {
    return SessioneDiProva(sSessione);
}

} // namespace

EMSCRIPTEN_BINDINGS(quivaro_prova) {
    emscripten::function("leggiRegola", &leggiRegola);
    emscripten::function("sessioneDiProva", &sessioneDiProva);

    emscripten::class_<Prova>("Prova")
        .constructor<>()
        .function("costruisci", &Prova::costruisci)
        .function("riprendi", &Prova::riprendi)
        .function("quesito", &Prova::quesito)
        .function("vaiA", &Prova::vaiA)
        .function("scegli", &Prova::scegli)
        .function("cancella", &Prova::cancella)
        .function("riepilogo", &Prova::riepilogo)
        .function("domandaConsegna", &Prova::domandaConsegna)
        .function("tempo", &Prova::tempo)
        .function("passaSecondo", &Prova::passaSecondo)
        .function("consegna", &Prova::consegna)
        .function("risultato", &Prova::risultato)
        .function("consegnata", &Prova::consegnata)
        .function("sessione", &Prova::sessione);
}
