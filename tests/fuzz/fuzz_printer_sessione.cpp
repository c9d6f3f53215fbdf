// The print wizard's reading of a session file, on any file: a refusal with
// its message and no questions, or the questions the file names (at least
// one), each once and each from the bank of the program folder.
#include "AmbienteFuzz.h"
#include "CStampario.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Avvia(argc, argv);
    fuzz::ScriviFile(fuzz::Cartella() / "ata3_aa.dat", fuzz::BancaPiccola());
    // A second bank with three answers a question.
    std::string sTre = fuzz::BancaPiccola();
    sTre.insert(sTre.find("QI:"), "NR:3\r\n");
    fuzz::ScriviFile(fuzz::Cartella() / "ata3_at.dat", sTre);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    const auto percorso = fuzz::Cartella() / "tmp" / "qvprint.tmp";
    fuzz::ScriviFile(percorso, std::string_view(reinterpret_cast<const char*>(pDati), nDati));
    const bool bShuffle = nDati > 0 && (pDati[nDati - 1] & 1) != 0;

    CStampario stampario;
    try {
        stampario.CaricaQuesitiDaSessione(QString::fromStdString(percorso.string()), bShuffle);
    } catch (const ErroreSessione& e) {
        if (e.Testo().isEmpty() || stampario.Quesiti().Count() != 0) {
            __builtin_trap();
        }
        return 0;
    }
    if (stampario.Quesiti().Count() == 0) {
        __builtin_trap();
    }
    std::set<std::int32_t> codici;
    for (const QuesitoPtr& q : stampario.Quesiti()) {
        if (q->Codice < 1 || q->Codice > 12 || !codici.insert(q->Codice).second ||
            q->RispostaCorretta < 1 || q->RispostaCorretta > stampario.NumRisposte()) {
            __builtin_trap();
        }
        stampario.MostraArgomenti = (q->Codice & 1) != 0;
        stampario.MostraCodici = (q->Codice & 2) != 0;
        stampario.MostraDifficolta = (q->Codice & 4) != 0;
        (void)stampario.FormatQuestion(q->Codice, *q, bShuffle);
    }
    return 0;
}
