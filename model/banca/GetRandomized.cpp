// The random and sorted orders of a test.
#include "ErroreModello.h"
#include "IQuesitoSorter.h"
#include "ModAvvisi.h"
#include "ModRandom.h"
#include "Numeri.h"
#include "cQuesiti.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

struct Riga {
    std::int32_t nChiaveCasuale; // 0 to 99000: five digits, so numeric order is text order
    std::string sOrdine;
    QuesitoPtr oQuesito;
};

// Rnd stays below 1, so lround gives 0 to 99000; two rows may share a key.
std::int32_t ChiaveCasuale() {
    return static_cast<std::int32_t>(std::lround(Rnd() * 99000.0));
}

std::string TestoErrore(const std::string& sDescrizione) {
    const char* kFineRiga = "\r\n";
    std::string s = "ERRORE IN ESTRAZIONE DEI QUESITI (\"" + sDescrizione + "\").";
    s += kFineRiga;
    s += kFineRiga;
    s += "Questo errore potrebbe essere causato dalla mancanza di alcuni componenti di sistema.";
    s += kFineRiga;
    s += kFineRiga;
    s += "Dopo l'installazione provare a eseguire nuovamente Quivaro senza reinstallarlo.";
    return s;
}

// With a sorter, every question gets a row, annulled ones too, because the sorter alone decides
// what to skip. Without a sorter, annulled questions are left out.
std::vector<Riga> RigheOrdinate(const cQuesiti& oQuesiti, IQuesitoSorter* pSorter) {
    std::vector<Riga> righe;
    righe.reserve(static_cast<std::size_t>(oQuesiti.Count()));
    for (const QuesitoPtr& q : oQuesiti) {
        if (pSorter) {
            const std::int32_t nCasuale = ChiaveCasuale();
            righe.push_back({nCasuale, pSorter->GetOrder(*q), q});
        } else if (!q->Annullato()) {
            righe.push_back({ChiaveCasuale(), {}, q});
        }
    }
    if (pSorter) {
        // Rows are ordered by the sorter's key as text, with the random key breaking ties, so
        // questions with equal order keys come out shuffled. std::sort is not stable, so rows
        // equal in both keys come out in no set order.
        std::sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) {
            if (const int c = a.sOrdine.compare(b.sOrdine); c != 0) {
                return c < 0;
            }
            return a.nChiaveCasuale < b.nChiaveCasuale;
        });
    } else {
        // Without a sorter, the random key alone gives a shuffle.
        std::sort(righe.begin(), righe.end(),
                  [](const Riga& a, const Riga& b) { return a.nChiaveCasuale < b.nChiaveCasuale; });
    }
    return righe;
}

} // namespace

QuesitiPtr cQuesiti::GetRandomized(IQuesitoSorter* pSorter) const {
    auto oNuovi = std::make_shared<cQuesiti>();
    // The generator is re-seeded on every call, so with a fixed test seed the same bank always
    // gives the same order.
    RandomizeDaOrologio();
    std::vector<Riga> righe;
    // Any exception while the rows are built, from the sorter or elsewhere, shows the message and
    // returns an empty list.
    try {
        righe = RigheOrdinate(*this, pSorter);
    } catch (const std::exception& e) {
        MostraAvviso(TestoErrore(e.what()));
        return oNuovi;
    } catch (...) {
        MostraAvviso(TestoErrore("Errore sconosciuto"));
        return oNuovi;
    }
    for (Riga& riga : righe) {
        // kSkip rows were sorted along with the rest and are dropped only here, with the key
        // compared after SenzaSpazi.
        if (pSorter && SenzaSpazi(riga.sOrdine) == IQuesitoSorter::kSkip) {
            continue;
        }
        try {
            // The pointer can be moved out because righe is local and is not read again.
            oNuovi->AddObject(std::move(riga.oQuesito));
        } catch (const ErroreModello&) {
            // a question that cannot be appended is left out
        }
    }
    return oNuovi;
}
