/*
 * Accumulates answer counts per day, per question (rolled up into topics) and per test as log
 * entries are fed one at a time to Aggiungi. The constructor indexes the bank's questions by code.
 * Each settings entry closes the current test and opens the next one, and Fine closes the last. A
 * closed test goes to the ConsegnaTest callback when one is set, otherwise it is kept, so the
 * callback must be set before entries are fed. Giorni, Argomenti and Test build their rows from
 * the totals.
 */
#include "Andamento.h"

#include "Numeri.h"
#include "Ordini.h"
#include "cDocumento.h"

#include <algorithm>

namespace {

constexpr std::string_view kTuttiGliArgomenti = "TUTTI GLI ARGOMENTI";

std::string NomeArgomento(const cDocumento* pBanca, std::int32_t nArgomento) {
    // Topic number 0 stands for a test over all topics.
    if (nArgomento == 0) {
        return std::string(kTuttiGliArgomenti);
    }
    if (pBanca) {
        // When there is no bank or no topic for the number, the test is named by its number.
        if (const ArgomentoPtr a = pBanca->Argomenti()->SafeItem(nArgomento)) {
            return a->Descrizione;
        }
    }
    return "Argomento " + Decimale(nArgomento);
}

} // namespace

cAndamento::cAndamento(const cDocumento* pBanca, Periodo periodo, unsigned nViste)
    : m_pBanca(pBanca), m_periodo(periodo), m_nViste(nViste) {
    if (!pBanca) {
        return;
    }
    for (const QuesitoPtr& q : *pBanca->Quesiti()) {
        // The table is indexed directly by code and grows to the largest one. Codes in the gaps
        // keep topic 0, and Aggiungi counts answers to them as outside the bank.
        if (q->Codice < 1) {
            continue;
        }
        const auto nCodice = static_cast<std::size_t>(q->Codice);
        if (m_quesiti.size() <= nCodice) {
            m_quesiti.resize(nCodice + 1);
        }
        Quesito& dati = m_quesiti[nCodice];
        dati.nArgomento = q->Argomento() ? q->Argomento()->Codice : 0;
        dati.bAnnullato = q->Annullato();
    }
}

void cAndamento::ConsegnaTest(std::function<void(const RigaTest&)> fnRiga) {
    m_fnRiga = std::move(fnRiga);
}

void cAndamento::Aggiungi(const VoceLog& v) {
    // Lines come in runs of one day: the day's number changes with the date.
    if (v.Quando.nGiorno != m_ultimaData.nGiorno || v.Quando.nMese != m_ultimaData.nMese ||
        v.Quando.nAnno != m_ultimaData.nAnno) {
        m_ultimaData = v.Quando;
        // m_nUltimoGiorno starts as the day of the default m_ultimaData, so it always matches the
        // stored date.
        m_nUltimoGiorno = NumeroGiorno(v.Quando);
    }
    const std::int32_t nGiorno = m_nUltimoGiorno;
    const bool bNelPeriodo = m_periodo.Contiene(nGiorno);
    if (v.Tipo == VoceLog::eTipo::Impostazioni) {
        // The previous test is closed before the new one opens, so the answers before this entry
        // stay with it. The in-period flag is computed before the period check, so a test that
        // starts in the period gets a row even without answers.
        ChiudiTest();
        // Without VistaTest no test is open, so nothing is counted per test and ChiudiTest has
        // nothing to close.
        if ((m_nViste & VistaTest) != 0) {
            m_testCorrente = TestLetto{v.Quando, v.nOrdine, v.nArgomento, {}, bNelPeriodo};
        }
        return;
    }
    // Settings entries were handled above. Every other entry outside the period is ignored in
    // every view.
    if (!bNelPeriodo) {
        return;
    }
    const std::int32_t nEsatta = v.bEsatta ? 1 : 0;
    if (m_testCorrente) {
        ++m_testCorrente->conteggio.nRisposte;
        m_testCorrente->conteggio.nEsatte += nEsatta;
    }
    // Answers come in runs of one day: look the day up only when it changes.
    if (m_itGiorno == m_giorni.end() || m_itGiorno->first != nGiorno) {
        // try_emplace adds a zero count only for a new day. Map iterators survive insertions, so
        // the cached iterator stays valid.
        m_itGiorno = m_giorni.try_emplace(nGiorno).first;
    }
    ++m_itGiorno->second.nRisposte;
    m_itGiorno->second.nEsatte += nEsatta;

    const auto nCodice = static_cast<std::size_t>(v.nCodice);
    // A negative code becomes a huge size_t and fails the bound test. Codes beyond the table, gaps
    // and questions without a topic are all counted outside the bank.
    if (nCodice < m_quesiti.size() && m_quesiti[nCodice].nArgomento > 0) {
        Conteggio& c = m_quesiti[nCodice].conteggio;
        ++c.nRisposte;
        c.nEsatte += nEsatta;
    } else {
        ++m_nFuoriBanca;
    }
}

void cAndamento::Fine() {
    ChiudiTest();
}

void cAndamento::ChiudiTest() {
    if (!m_testCorrente) {
        return;
    }
    // The test is copied and cleared before it is delivered, so a later ChiudiTest or Fine finds
    // nothing open.
    const TestLetto t = *m_testCorrente;
    m_testCorrente.reset();
    // A test that started outside the period and has no answers in it gets no row.
    if (!t.bIniziaNelPeriodo && t.conteggio.nRisposte == 0) {
        return;
    }
    if (m_fnRiga) {
        m_fnRiga(Riga(t));
    } else {
        m_test.push_back(t);
    }
}

RigaTest cAndamento::Riga(const TestLetto& t) const {
    return RigaTest{t.Inizio,
                    t.nOrdine,
                    t.nArgomento,
                    NomeArgomento(m_pBanca, t.nArgomento),
                    t.conteggio.nRisposte,
                    t.conteggio.nEsatte};
}

std::vector<RigaGiorno> cAndamento::Giorni() const {
    std::vector<RigaGiorno> righe;
    righe.reserve(m_giorni.size());
    for (const auto& [nGiorno, c] : m_giorni) {
        righe.push_back({nGiorno, c.nRisposte, c.nEsatte});
    }
    return righe;
}

std::vector<RigaArgomento> cAndamento::Argomenti() const {
    std::vector<RigaArgomento> righe;
    if (!m_pBanca) {
        return righe;
    }
    for (const ArgomentoPtr& a : *m_pBanca->Argomenti()) {
        // One row per bank topic in bank order. A question's topic number is used below as the
        // row's 1-based place before the sort reorders the rows.
        righe.push_back(RigaArgomento{a->Codice, a->Descrizione, 0, 0, 0, 0});
    }
    for (const Quesito& q : m_quesiti) {
        if (q.nArgomento < 1 || q.nArgomento > static_cast<std::int32_t>(righe.size())) {
            continue;
        }
        RigaArgomento& r = righe[static_cast<std::size_t>(q.nArgomento - 1)];
        r.nRisposte += q.conteggio.nRisposte;
        r.nEsatte += q.conteggio.nEsatte;
        // Answers to annulled questions still count toward the topic's answers, but the question
        // is left out of nQuesiti and nQuesitiVisti.
        if (!q.bAnnullato) {
            ++r.nQuesiti;
            if (q.conteggio.nRisposte > 0) {
                ++r.nQuesitiVisti;
            }
        }
    }
    // Shares compared exactly, without rounding: a/b < c/d as a*d < c*b.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaArgomento& x, const RigaArgomento& y) {
                         // Topics without answers go last. Two such topics compare equal, so the
                         // stable sort keeps bank order.
                         if ((x.nRisposte == 0) != (y.nRisposte == 0)) {
                             return y.nRisposte == 0;
                         }
                         if (x.nRisposte == 0) {
                             return false;
                         }
                         // Products are taken in 64 bits to avoid overflowing int32. Example: 3/4
                         // against 2/3 compares 9 < 8, which is false, so 2/3 comes first.
                         return static_cast<std::int64_t>(x.nEsatte) * y.nRisposte <
                                static_cast<std::int64_t>(y.nEsatte) * x.nRisposte;
                     });
    return righe;
}

std::vector<RigaTest> cAndamento::Test() const {
    std::vector<const TestLetto*> ordine;
    ordine.reserve(m_test.size());
    for (const TestLetto& t : m_test) {
        ordine.push_back(&t);
    }
    // Pointers are sorted to avoid copying rows. Tests with equal start seconds keep log order
    // because the sort is stable.
    std::stable_sort(ordine.begin(), ordine.end(), [](const TestLetto* x, const TestLetto* y) {
        return SecondiDataOra(x->Inizio) < SecondiDataOra(y->Inizio);
    });
    std::vector<RigaTest> righe;
    righe.reserve(ordine.size());
    for (const TestLetto* t : ordine) {
        righe.push_back(Riga(*t));
    }
    return righe;
}
