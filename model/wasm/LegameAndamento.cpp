// The screen "Andamento" as the browser calls it: the figures of the three
// periods from the bank's log (per day, per topic, per test) with their CSV
// and their words, and the handed-in exams of "<bank>.prove". Every figure
// and text is the core's, as the desktop's window shows it.
#include "Andamento.h"
#include "Conteggi.h"
#include "CsvAndamento.h"
#include "DescrizioniAndamento.h"
#include "FileProve.h"
#include "LegameComune.h"
#include "Ordini.h"

#include <emscripten/bind.h>

#include <array>
#include <memory>

using namespace legame;

namespace {

// The lengths in days of the two recent periods; the third period, the whole log, has no entry
// here.
constexpr std::int32_t kGiorniPeriodo[] = {30, 90};

// A share as a number with one decimal, the CSV's; null without a total.
val Percento(std::int64_t nParte, std::int64_t nTotale) {
    // A negative result from DecimiDiPercento becomes null, meaning there is no total; otherwise
    // tenths become one decimal, so 667 becomes 66.7.
    const std::int64_t n = DecimiDiPercento(nParte, nTotale);
    return n < 0 ? val::null() : val(static_cast<double>(n) / 10.0);
}

std::string DataBreve(std::int32_t nGiorno) {
    const DataOra d = DataDelGiorno(nGiorno);
    char s[12];
    // The year is reduced modulo 100, so day, month and year each print as two digits and fit the
    // 12-byte buffer.
    std::snprintf(s, sizeof s, "%02d/%02d/%02d", d.nGiorno, d.nMese, d.nAnno % 100);
    return s;
}

val FigurePeriodo(const cAndamento& f, std::int32_t nPrimo, std::int32_t nUltimo) {
    const std::vector<RigaGiorno> giorni = f.Giorni();
    const std::vector<RigaArgomento> argomenti = f.Argomenti();
    const std::vector<RigaTest> test = f.Test();
    val o = Oggetto();

    // Every day of the period, days without answers too, for the chart.
    std::vector<val> etichette;
    // Adds one label per day from nPrimo to nUltimo inclusive, so a 30-day period gets 30 labels;
    // a period with no answers gets none.
    for (std::int32_t g = nPrimo; g <= nUltimo && !giorni.empty(); ++g) {
        etichette.push_back(val(DataBreve(g)));
    }
    o.set("primo", nPrimo);
    o.set("etichette", Elenco(etichette));
    std::vector<val> righe;
    for (const RigaGiorno& g : giorni) {
        val r = Oggetto();
        // The day's offset from nPrimo places it on the label axis, so the first day of the period
        // is 0.
        r.set("indice", g.nGiorno - nPrimo);
        r.set("data", DataParlata(DataDelGiorno(g.nGiorno)));
        r.set("risposte", g.nRisposte);
        r.set("esatte", g.nEsatte);
        r.set("percento", Percento(g.nEsatte, g.nRisposte));
        righe.push_back(r);
    }
    o.set("giorni", Elenco(righe));

    righe.clear();
    for (const RigaArgomento& a : argomenti) {
        val r = Oggetto();
        r.set("posizione", a.nPosizione);
        r.set("nome", Schermo(a.sDescrizione));
        r.set("risposte", a.nRisposte);
        r.set("esatte", a.nEsatte);
        r.set("visti", a.nQuesitiVisti);
        r.set("quesiti", a.nQuesiti);
        r.set("percentoEsatte", Percento(a.nEsatte, a.nRisposte));
        r.set("percentoVisti", Percento(a.nQuesitiVisti, a.nQuesiti));
        righe.push_back(r);
    }
    o.set("argomenti", Elenco(righe));

    righe.clear();
    for (const RigaTest& t : test) {
        val r = Oggetto();
        r.set("data", FormattaDataOra(t.Inizio));
        r.set("ordine", Schermo(NomeOrdine(t.nOrdine)));
        r.set("argomento", Schermo(t.sArgomento));
        r.set("risposte", t.nRisposte);
        r.set("esatte", t.nEsatte);
        r.set("percentoTesto", PercentualeTesto(t.nEsatte, t.nRisposte));
        r.set("percento", Percento(t.nEsatte, t.nRisposte));
        // Marks tests run in exam-simulation order so the page can tell them apart.
        r.set("simulazione", t.nOrdine == kOrdineSimulazioneEsame);
        righe.push_back(r);
    }
    o.set("test", Elenco(righe));

    val csv = Oggetto();
    csv.set("giorni", Byte(CsvGiorni(giorni)));
    csv.set("argomenti", Byte(CsvArgomenti(argomenti)));
    csv.set("test", Byte(CsvTest(test)));
    o.set("csv", csv);
    o.set("riepilogo", Schermo(RiepilogoAndamento(giorni, test.size())));
    val descrizioni = Oggetto();
    descrizioni.set("giorni", Schermo(DescrizioneGiorni(giorni)));
    descrizioni.set("argomenti", Schermo(DescrizioneArgomenti(argomenti)));
    descrizioni.set("test", Schermo(DescrizioneTest(test)));
    o.set("descrizioni", descrizioni);
    return o;
}

// The figures of the last 30 days, the last 90 and the whole log, read in
// one pass. oggi: "AAAA-MM-GG", "" = today.
val andamento(const Banca& banca, const std::string& sLog, const std::string& sOggi) {
    std::int32_t nOggi = GiornoDiOggi();
    // A parseable sOggi replaces today, so the periods can be computed for a chosen day; an empty
    // or unreadable one keeps today.
    if (const auto d = LeggiDataIso(sOggi)) {
        nOggi = NumeroGiorno(*d);
    }
    std::array<std::unique_ptr<cAndamento>, 3> figure;
    for (std::size_t p = 0; p < figure.size(); ++p) {
        Periodo periodo;
        // Periods 0 and 1 cover the last 30 and 90 days ending with nOggi inclusive, for example
        // nOggi-29 to nOggi; the third keeps a default Periodo.
        if (p < 2) {
            periodo.nDa = nOggi - kGiorniPeriodo[p] + 1;
            periodo.nA = nOggi;
        }
        figure[p] = std::make_unique<cAndamento>(&banca.Documento(), periodo);
    }
    // The log is parsed once and each entry is fed to all three figures, and each figure is closed
    // with Fine before its rows are read.
    const EsitoLettura esito = LeggiLogAttivitaDaTesto(sLog, [&figure](const VoceLog& v) {
        for (auto& f : figure) {
            f->Aggiungi(v);
        }
    });
    for (auto& f : figure) {
        f->Fine();
    }

    val o = Oggetto();
    std::string sAvviso;
    // An empty log gets its own notice. Otherwise unreadable lines are reported with a singular or
    // plural sentence, and a fully readable log leaves the notice empty.
    if (sLog.empty()) {
        sAvviso = "Nessun test è stato ancora svolto con questa banca dati.";
    } else if (esito.nIlleggibili > 0) {
        sAvviso = Conteggio(esito.nIlleggibili,
                            "riga del registro delle attività non è leggibile ed è stata ignorata.",
                            "righe del registro delle attività non sono leggibili e sono state "
                            "ignorate.");
    }
    o.set("avviso", sAvviso);
    std::vector<val> periodi;
    for (std::size_t p = 0; p < figure.size(); ++p) {
        // The chart range matches the periods built above: 89 days back for the 90-day period and
        // 29 back for the others. For the whole log, the range runs from the first to the last day
        // with answers; with no answers it keeps the 30-day range, which gets no labels anyway.
        std::int32_t nPrimo = nOggi - (p == 1 ? 89 : 29);
        std::int32_t nUltimo = nOggi;
        const auto giorni = figure[p]->Giorni();
        if (p == 2 && !giorni.empty()) {
            nPrimo = giorni.front().nGiorno;
            nUltimo = giorni.back().nGiorno;
        }
        periodi.push_back(FigurePeriodo(*figure[p], nPrimo, nUltimo));
    }
    o.set("periodi", Elenco(periodi));
    // The most recent period that holds answers.
    int nIniziale = 2;
    // Picks the shortest period that has answers, falling back to the whole log.
    if (!figure[0]->Giorni().empty()) {
        nIniziale = 0;
    } else if (!figure[1]->Giorni().empty()) {
        nIniziale = 1;
    }
    o.set("periodoIniziale", nIniziale);
    return o;
}

// The exams handed in, from the bytes of "<bank>.prove" (empty: none).
val prove(const std::string& sDati) {
    const ElencoProve elenco = LeggiProve(sDati);
    std::vector<val> righe;
    std::string sCsv = IntestazioneProve();
    // The CSV starts with its header and gains one formatted line per exam, built alongside the
    // objects.
    for (const RigaProva& r : elenco.righe) {
        sCsv += FormattaRigaProva(r);
        val o = Oggetto();
        o.set("data", DataOraProva(r.data));
        o.set("quesiti", r.esito.nQuesiti);
        o.set("esatte", r.esito.nEsatte);
        o.set("errate", r.esito.nErrate);
        o.set("nonDate", r.esito.nNonDate);
        o.set("punteggio",
              FormattaCentesimi(r.esito.nPunteggio) + " su " + FormattaCentesimi(r.esito.nMassimo));
        // Points are kept in hundredths, so 1850 becomes 18.5 for the chart, while "punteggio"
        // keeps the formatted text.
        o.set("punti", static_cast<double>(r.esito.nPunteggio) / 100.0);
        o.set("massimo", static_cast<double>(r.esito.nMassimo) / 100.0);
        o.set("soglia", r.regola.nSoglia ? FormattaCentesimi(*r.regola.nSoglia) : std::string());
        o.set("sogliaPunti",
              r.regola.nSoglia ? val(static_cast<double>(*r.regola.nSoglia) / 100.0) : val::null());
        // An exam with no verdict gets an empty text rather than either outcome.
        o.set("esito", std::string(!r.esito.bSuperata   ? ""
                                   : *r.esito.bSuperata ? "superata"
                                                        : "non superata"));
        righe.push_back(o);
    }
    val o = Oggetto();
    o.set("righe", Elenco(righe));
    // The count of rows LeggiProve did not keep, passed to the page as a number.
    o.set("scartate", static_cast<double>(elenco.nScartate));
    o.set("descrizione", Schermo(DescrizioneProve(elenco)));
    o.set("csv", Byte(sCsv));
    return o;
}

} // namespace

// Registers andamento and prove under these names for the browser's JavaScript.
EMSCRIPTEN_BINDINGS(quivaro_andamento) {
    emscripten::function("andamento", &andamento);
    emscripten::function("prove", &prove);
}
