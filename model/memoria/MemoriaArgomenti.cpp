/*
 * For each topic in bank order, collects its non-annulled questions with their memory and counts
 * those never answered and those remembered today. When there is an exam date, it runs the
 * revision plan on that topic's questions alone for the expected exam-day recall. One
 * ContestoRipasso, built from today and the exam day, serves every topic.
 */
#include "MemoriaArgomenti.h"

#include "MemoriaLog.h"
#include "PianoRipasso.h"
#include "cDocumento.h"
#include "cQuesiti.h"

std::vector<RigaMemoriaArgomento> MemoriaPerArgomento(const cDocumento& banca,
                                                      const cMemoriaLog& memoria,
                                                      std::int32_t nOggi,
                                                      std::optional<std::int32_t> nEsame) {
    std::vector<RigaMemoriaArgomento> righe;
    const ContestoRipasso c = ContestoDi(memoria, nOggi, nEsame);
    std::int32_t nPosizione = 0;
    for (const ArgomentoPtr& a : *banca.Argomenti()) {
        RigaMemoriaArgomento r;
        // Numbered from 1 in bank order, empty topics included.
        r.nPosizione = ++nPosizione;
        r.sDescrizione = a->Descrizione;
        const QuesitiPtr oQuesiti =
            banca.Quesiti()->FilterByArgomento(a)->EliminaQuesitiAnnullati();
        const std::vector<QuesitoRipasso> quesiti = QuesitiRipasso(*oQuesiti, memoria);
        r.nQuesiti = static_cast<std::int32_t>(quesiti.size());
        for (const QuesitoRipasso& q : quesiti) {
            // A question never answered is counted apart, never as remembered.
            if (!q.bVisto) {
                ++r.nMaiVisti;
            } else if (RicordatoOggi(q, c, RicordoOggi(q, c))) {
                ++r.nRicordatiOggi;
            }
        }
        // An empty topic gets no plan. dRicordoEsame stays empty, so the description leaves out
        // its exam share.
        if (c.ConEsame() && !quesiti.empty()) {
            r.dRicordoEsame = CalcolaPiano(quesiti, c).dRicordoEsame;
        }
        righe.push_back(std::move(r));
    }
    return righe;
}
