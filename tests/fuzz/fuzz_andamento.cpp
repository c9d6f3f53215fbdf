// The activity log reader and the figures on a log of any content, against a
// small bank: no crash, and the views agree with one another.
#include "Andamento.h"
#include "CsvAndamento.h"
#include "FileFuzz.h"
#include "ModEncoding.h"
#include "cDocumento.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

const cDocumento& Banca() {
    static const cDocumento* const pBanca = [] {
        auto* p = new cDocumento();
        std::string s = "AM:Diritto\r\nAM:Informatica\r\n";
        for (int q = 1; q <= 6; ++q) {
            s += "QI:" + std::to_string(q) + "," + std::to_string(q % 2 + 1) + "," +
                 (q == 3 ? "9" : "1") + ",1\r\nQD:" + CodificaTesto("domanda") + "\r\n";
            for (int r = 1; r <= 4; ++r) {
                s += "R" + std::to_string(r) + ":" + CodificaTesto("risposta") + "\r\n";
            }
        }
        p->LoadFromBytes(s);
        return p;
    }();
    return *pBanca;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    const std::string& sPercorso = FileFuzz("andamento.log");
    if (std::FILE* f = std::fopen(sPercorso.c_str(), "wb")) {
        std::fwrite(pDati, 1, nDati, f);
        std::fclose(f);
    }
    cAndamento tutto(&Banca());
    cAndamento senzaBanca(nullptr);
    cAndamento consegnati(&Banca(), {}, VistaTest);
    std::string sConsegnati = CsvIntestazioneTest();
    consegnati.ConsegnaTest([&sConsegnati](const RigaTest& r) { sConsegnati += CsvRigaTest(r); });
    const EsitoLettura esito = AnalizzaLog(sPercorso, {&tutto, &senzaBanca, &consegnati});
    std::int64_t nGiorni = 0;
    for (const RigaGiorno& g : tutto.Giorni()) {
        if (g.nEsatte > g.nRisposte) {
            __builtin_trap();
        }
        nGiorni += g.nRisposte;
    }
    std::int64_t nArgomenti = 0;
    for (const RigaArgomento& a : tutto.Argomenti()) {
        if (a.nQuesitiVisti > a.nQuesiti) {
            __builtin_trap();
        }
        nArgomenti += a.nRisposte;
    }
    // Every answer read is on a day, and on a topic unless its code is no question.
    if (nArgomenti + tutto.RisposteFuoriBanca() != nGiorni || esito.nIlleggibili > esito.nRighe) {
        __builtin_trap();
    }
    // The tests count answers of the period, each in one row at most; their
    // rows written as they complete are the rows kept when the log is in order.
    std::int64_t nTest = 0;
    for (const RigaTest& t : tutto.Test()) {
        nTest += t.nRisposte;
    }
    if (nTest > nGiorni || (TestInOrdineDiTempo(sPercorso) == std::optional<bool>(true) &&
                            sConsegnati != CsvTest(tutto.Test()))) {
        __builtin_trap();
    }
    (void)CsvGiorni(tutto.Giorni());
    (void)CsvArgomenti(tutto.Argomenti());
    (void)CsvTest(tutto.Test());
    (void)CsvTest(senzaBanca.Test());
    return 0;
}
