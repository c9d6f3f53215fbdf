/*
 * Gives every question matching the plan row's topic and difficulty one constant key and kSkip to
 * the rest; a zero topic or difficulty in the row matches any question.
 */
#include "cEsaSorter.h"

#include "ErroreModello.h"

std::string cEsaSorter::GetOrder(const cQuesito& oQuesito) {
    if (!SetEsame) {
        throw ErroreModello("Riga del piano d'esame non impostata");
    }
    // A question without topic throws only when the row names a topic.
    if (SetEsame->IDArgomento != 0) {
        if (!oQuesito.Argomento()) {
            throw ErroreModello("Quesito " + std::to_string(oQuesito.Codice) + " senza argomento");
        }
        if (oQuesito.Argomento()->Codice != SetEsame->IDArgomento) {
            return kSkip;
        }
    }
    if (SetEsame->Difficolta != 0 && oQuesito.Difficolta != SetEsame->Difficolta) {
        return kSkip;
    }
    return "00000010000001";
}
