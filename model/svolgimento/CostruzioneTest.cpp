/*
 * Turns a loaded bank and the set-up choices into the ordered questions of a test.
 * CostruisciQuesiti shuffles answers and filters by topic. It then hands the pool to one helper
 * per order: the statistics sorter, the official numbering, the exam plan's row-by-row draw or the
 * memory model's review pick. Finally it cuts the result to the chosen number and clears the given
 * answers. QuesitiDaRipetere builds a test from a list of codes instead, and rewrites the choices
 * so the test reads as a random-order one.
 */
#include "CostruzioneTest.h"

#include "Ordini.h"
#include "SelezioneRipasso.h"
#include "cEsaSorter.h"
#include "cMISorter.h"

#include <algorithm>

namespace {

// One sorter serves three orders, and only its two flags differ; the statistics pointer is passed
// on as it is, null included.
QuesitiPtr OrdinaPerStatistiche(const cQuesiti& oQuesiti, const cStatistiche* pStatistiche,
                                bool bPrimaErrate, bool bSoloErrate) {
    cMISorter oSorter;
    oSorter.RecordBase = pStatistiche;
    oSorter.PrimaErrate = bPrimaErrate;
    oSorter.SoloErrate = bSoloErrate;
    return oQuesiti.GetRandomized(&oSorter);
}

QuesitiPtr DallaGazzetta(const cDocumento& banca, const QuesitiPtr& oQuesiti, ScelteTest& s) {
    // A first number of 1 or less means the whole pool from the start, with annulled questions
    // dropped.
    if (s.nNumeroIniziale <= 1) {
        return oQuesiti->EliminaQuesitiAnnullati();
    }
    if (s.nArgomento > 0) {
        std::int32_t nPrimo = 0;
        std::int32_t nUltimo = 0;
        banca.GetRangePerArgomento(banca.Argomenti()->Item(s.nArgomento), nPrimo, nUltimo);
        // Within a topic, a number below the topic's range counts from the topic's start: for a
        // topic spanning 101 to 200, first number 5 becomes 105. The sum is done in 64 bits before
        // narrowing.
        if (s.nNumeroIniziale < nPrimo) {
            s.nNumeroIniziale = static_cast<std::int32_t>(
                static_cast<std::int64_t>(s.nNumeroIniziale) + nPrimo - 1);
        }
    }
    return oQuesiti->GetRangeGazzetta(s.nNumeroIniziale, 0);
}

QuesitiPtr SimulazioneEsame(const QuesitiPtr& oQuesiti, const std::vector<SetEsamePtr>& piano) {
    // The final shuffle leaves annulled questions out, so a row that drew
    // them would fall short of its count: draw from the usable ones only.
    const QuesitiPtr oUtilizzabili = oQuesiti->EliminaQuesitiAnnullati();
    auto oScelti = std::make_shared<cQuesiti>();
    for (const SetEsamePtr& oRiga : piano) {
        cEsaSorter oSorter;
        oSorter.SetEsame = oRiga;
        const QuesitiPtr oEstratti = oUtilizzabili->GetRandomized(&oSorter);
        std::int32_t nPresi = 0;
        for (const QuesitoPtr& q : *oEstratti) {
            // A row stops once it has its count. Questions an earlier row already took are passed
            // over without counting, so the row reaches further down its own draw.
            if (nPresi >= oRiga->NumeroDomande) {
                break;
            }
            if (!oScelti->ItemByCodice(q->Codice)) { // drawn by an earlier row
                oScelti->AddObject(q);
                ++nPresi;
            }
        }
    }
    // The rows were filled one after another, so this last shuffle mixes them.
    return oScelti->GetRandomized();
}

QuesitiPtr Ripasso(const QuesitiPtr& oQuesiti, const ScelteTest& s,
                   const AmbienteCostruzione& ambiente) {
    const QuesitiPtr oUtilizzabili = oQuesiti->EliminaQuesitiAnnullati();
    auto oScelti = std::make_shared<cQuesiti>();
    // Without a memory provider, the review order yields an empty test.
    if (!ambiente.fnMemoria) {
        return oScelti;
    }
    const std::unique_ptr<cMemoriaLog> memoria = ambiente.fnMemoria();
    for (const std::int32_t nCodice :
         SelezionaRipasso(*oUtilizzabili, *memoria, ambiente.nOggi, s.nGiornoEsame,
                          static_cast<std::size_t>(std::max(s.nNumeroQuesiti, 0)))) {
        oScelti->AddObject(oUtilizzabili->ItemByCodice(nCodice));
    }
    return oScelti;
}

} // namespace

const std::vector<cSetEsame>& PianoEsameEdizione() {
    static const std::vector<cSetEsame> piano = {{0, 0, 60}};
    return piano;
}

QuesitiPtr CostruisciQuesiti(cDocumento& banca, ScelteTest& s, const AmbienteCostruzione& ambiente,
                             bool bPoolRipresa) {
    if (!s.bNonMischiare) {
        banca.Quesiti()->ShuffleAnswers();
    }
    QuesitiPtr oQuesiti = banca.Quesiti();
    // The exam simulation ignores the chosen topic and draws through its plan, so the topic filter
    // applies to the other orders only.
    if (s.nOrdine != kOrdineSimulazioneEsame && s.nArgomento > 0) {
        oQuesiti = oQuesiti->FilterByArgomento(banca.Argomenti()->Item(s.nArgomento));
    }
    const cStatistiche* pStatistiche = ambiente.pStatistiche;
    switch (s.nOrdine) {
    case kOrdineCasuale:
        oQuesiti = oQuesiti->GetRandomized();
        break;
    case kOrdinePrimaErrate:
        oQuesiti = OrdinaPerStatistiche(*oQuesiti, pStatistiche, true, false);
        break;
    case kOrdinePrimaMenoProposti:
        oQuesiti = OrdinaPerStatistiche(*oQuesiti, pStatistiche, false, false);
        break;
    case kOrdineGazzetta:
        oQuesiti = DallaGazzetta(banca, oQuesiti, s);
        break;
    case kOrdineSoloErrate:
        oQuesiti = OrdinaPerStatistiche(*oQuesiti, pStatistiche, true, true);
        break;
    case kOrdineSimulazioneEsame:
        oQuesiti = bPoolRipresa ? oQuesiti->GetRandomized()
                                : SimulazioneEsame(oQuesiti, ambiente.pianoEsame);
        break;
    case kOrdineRipasso:
        oQuesiti = bPoolRipresa ? oQuesiti->GetRandomized() : Ripasso(oQuesiti, s, ambiente);
        break;
    default: // no order chosen: bank order
        break;
    }
    // The cut comes after ordering, so the order decides which questions stay, for example the
    // first 30 under "Prima le risposte errate".
    if (s.nNumeroQuesiti > 0) {
        oQuesiti = oQuesiti->GetFirstN(s.nNumeroQuesiti);
    }
    for (const QuesitoPtr& q : *oQuesiti) {
        q->RispostaData = 0;
    }
    return oQuesiti;
}

QuesitiPtr QuesitiDaRipetere(cDocumento& banca, const std::vector<std::int32_t>& codici,
                             ScelteTest& scelte) {
    auto quesiti = std::make_shared<cQuesiti>();
    for (const std::int32_t nCodice : codici) {
        const QuesitoPtr q = banca.Quesiti()->ItemByCodice(nCodice);
        // Codes the bank lacks, and repeats of a code already added, are skipped, so the count set
        // below can be smaller than codici.size().
        if (!q || quesiti->ItemByCodice(nCodice)) {
            continue;
        }
        if (!scelte.bNonMischiare) {
            q->ShuffleAnswers(banca.NumRisposte());
        }
        q->RispostaData = 0;
        quesiti->AddObject(q);
    }
    // The same topic, in random order: a resumed copy rebuilds its pool so.
    scelte.nOrdine = kOrdineCasuale;
    scelte.nNumeroQuesiti = quesiti->Count();
    scelte.nOre = 0;
    scelte.nMinuti = 0;
    return quesiti;
}
