// The statistics screen's list as the browser calls it: the core's rows and
// orders. The figures cross as typed arrays (one element a row), a text only
// when its row is shown, so that a bank of tens of thousands of questions
// costs no object per row.
#include "ElencoStatistiche.h"
#include "LegameComune.h"
#include "StatisticheInMemoria.h"

#include <emscripten/bind.h>

#include <numeric>

using namespace legame;

namespace {

template <typename T> val Copia(const char* sTipo, const std::vector<T>& v) {
    return val::global(sTipo).new_(emscripten::typed_memory_view(v.size(), v.data()));
}

class ElencoStatisticheWeb {
public:
    // nArgomento: 0 = all topics, else the bank's topic of that place. rec:
    // the statistics bytes, empty when there are none.
    ElencoStatisticheWeb(const Banca& banca, const std::string& sRec, int nArgomento) {
        const cStatisticheInMemoria statistiche(sRec);
        m_righe = RigheStatistiche(banca.Documento(), nArgomento, &statistiche);
        m_ordine.resize(m_righe.size());
        std::iota(m_ordine.begin(), m_ordine.end(), 0);
        for (const ArgomentoPtr& a : *banca.Documento().Argomenti()) {
            m_nomiArgomenti.push_back(Schermo(a->Descrizione));
        }
    }

    int righe() const { return static_cast<int>(m_righe.size()); }

    // Per row, in the list's first order (the bank's): codici (official
    // numbers), argomenti (the topic's place, 1-based, 0 = none),
    // visualizzate, esatte, errate, errata (1 = on the wrong-answer list);
    // nomiArgomenti[k - 1] names topic k.
    val dati() const {
        const std::size_t n = m_righe.size();
        std::vector<std::int32_t> codici(n), argomenti(n), visualizzate(n), esatte(n), errate(n);
        std::vector<std::uint8_t> errata(n);
        for (std::size_t i = 0; i < n; ++i) {
            const RigaStatistica& r = m_righe[i];
            codici[i] = r.nIDGazzetta;
            argomenti[i] = r.nArgomento;
            visualizzate[i] = r.nVisualizzate;
            esatte[i] = r.nEsatte;
            errate[i] = r.nSbagliate;
            errata[i] = r.bErrata ? 1 : 0;
        }
        val o = Oggetto();
        o.set("codici", Copia("Int32Array", codici));
        o.set("argomenti", Copia("Int32Array", argomenti));
        o.set("visualizzate", Copia("Int32Array", visualizzate));
        o.set("esatte", Copia("Int32Array", esatte));
        o.set("errate", Copia("Int32Array", errate));
        o.set("errata", Copia("Uint8Array", errata));
        std::vector<val> nomi;
        for (const std::string& s : m_nomiArgomenti) {
            nomi.push_back(val(s));
        }
        o.set("nomiArgomenti", Elenco(nomi));
        return o;
    }

    // The question text of row i (in the first order), unscrambled, as the
    // desktop's list shows it.
    std::string testo(int i) const {
        return i >= 0 && i < righe() ? Schermo(m_righe[static_cast<std::size_t>(i)].sTesto)
                                     : std::string();
    }

    // Sorts the rows by the column (0-6) and returns the new order: element
    // k is the row (in the first order) shown at place k. Rows that compare
    // equal keep the order of the sort before.
    val ordina(int nColonna, bool bCrescente) {
        OrdinaStatistiche(m_righe, m_ordine, {nColonna, bCrescente});
        return Copia("Int32Array", m_ordine);
    }

private:
    std::vector<RigaStatistica> m_righe;
    std::vector<std::int32_t> m_ordine;
    std::vector<std::string> m_nomiArgomenti;
};

val intestazioniStatistiche() {
    std::vector<val> v;
    for (const char* s : kIntestazioniStatistiche) {
        v.push_back(val(std::string(s)));
    }
    return Elenco(v);
}

// The order after a click on a header: { colonna, crescente }.
val ordineDopoClic(int nColonna, bool bCrescente, int nCliccata) {
    const OrdineStatistiche o = OrdineDopoClic({nColonna, bCrescente}, nCliccata);
    val r = Oggetto();
    r.set("colonna", o.nColonna);
    r.set("crescente", o.bCrescente);
    return r;
}

int colonnaOrdineIniziale() {
    return kColonnaOrdineIniziale;
}

} // namespace

EMSCRIPTEN_BINDINGS(quivaro_statistiche) {
    using namespace emscripten;
    class_<ElencoStatisticheWeb>("ElencoStatistiche")
        .constructor<const Banca&, const std::string&, int>()
        .function("righe", &ElencoStatisticheWeb::righe)
        .function("dati", &ElencoStatisticheWeb::dati)
        .function("testo", &ElencoStatisticheWeb::testo)
        .function("ordina", &ElencoStatisticheWeb::ordina);
    function("intestazioniStatistiche", &intestazioniStatistiche);
    function("ordineDopoClic", &ordineDopoClic);
    function("colonnaOrdineIniziale", &colonnaOrdineIniziale);
}
