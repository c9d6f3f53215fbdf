/*
 * Builds for each question a key of two zero-padded seven-digit numbers from its statistics
 * record, so that keys of equal width can be compared as text. A question on the wrong-answer list
 * puts 500000 minus its wrong count first, e.g. 3 wrong and 12 shown gives "04999970000012".
 */
#include "cMISorter.h"

#include <cinttypes>
#include <cstdio>

namespace {

constexpr std::int32_t kSullaLista = 2;

// p and s, each written with at least seven digits.
std::string Chiave(std::int64_t p, std::int64_t s) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%07" PRId64 "%07" PRId64, p, s);
    return buf;
}

} // namespace

std::string cMISorter::GetOrder(const cQuesito& oQuesito) {
    cRecordSpec rec;
    if (RecordBase && RecordBase->Initialized()) {
        rec = RecordBase->ReadRecord(oQuesito.Codice);
    }
    if (oQuesito.Annullato()) {
        return kSkip;
    }
    // Without a statistics file rec keeps its default values.
    const bool bSullaLista = rec.bnUltimoEsito == kSullaLista;
    const std::int64_t nErrate = 500000 - static_cast<std::int64_t>(rec.nSbagliate);
    if (SoloErrate) {
        return bSullaLista ? Chiave(nErrate, rec.nVisualizzate) : kSkip;
    }
    if (PrimaErrate) {
        // 1000000 is larger than any list value, so questions off the list get a larger first
        // field than those on it.
        return Chiave(bSullaLista ? nErrate : 1000000, rec.nVisualizzate);
    }
    return Chiave(rec.nVisualizzate, 0);
}
