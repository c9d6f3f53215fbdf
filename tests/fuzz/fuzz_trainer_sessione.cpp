// The trainer's session reader on any file: it must give its message or load
// a test, write nothing while reading, and a loaded test must survive a save,
// a second load and the quiz window.
#include "AmbienteFuzz.h"
#include "Finestre.h"
#include "ModGlobal.h"
#include "Sessione.h"
#include "Testo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const QString kBanca = QStringLiteral("ata3_aa.dat");
const QStringList kVociArgomenti = {QStringLiteral("TUTTI GLI ARGOMENTI"),
                                    QStringLiteral("Diritto"), QStringLiteral("Informatica"),
                                    QStringLiteral("Contabilità")};
std::string g_sStatistiche;

// As the set-up screen does it: the topic entry at nArgomento, if any.
void AggiornaNomeArgomento() {
    using namespace ModGlobal;
    sArgomento = nArgomento >= 0 && nArgomento < kVociArgomenti.size()
                     ? kVociArgomenti.at(nArgomento)
                     : QString();
}

void StatoIniziale() {
    using namespace ModGlobal;
    sFileBanca = kBanca;
    sFileConcorso = kBanca;
    sTitoloConcorso = QStringLiteral("ATA - Assistenti Amministrativi");
    nArgomento = 0;
    sArgomento.clear();
    nOre = 0;
    nMinuti = 0;
    bRegistraErrate = true;
    bNonMischiare = false;
    bMinuscole = false;
    nNumeroQuesiti = 0;
    nNumeroIniziale = 0;
    nOrdine = 0;
    nRipresa = -1;
    nRipresaEsatte = 0;
    oDocumento.reset();
    oQuesitiTest.reset();
    oRecordBase.reset();
}

std::vector<std::int32_t> Codici(const QuesitiPtr& q) {
    std::vector<std::int32_t> v;
    for (const QuesitoPtr& o : *q) {
        v.push_back(o->Codice);
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Avvia(argc, argv);
    fuzz::ScriviFile(fuzz::Cartella() / kBanca.toStdString(), fuzz::BancaPiccola());
    // Some history: code 2 on the wrong-answer list, code 3 taken off it.
    g_sStatistiche.assign(12 * 20, '\0');
    g_sStatistiche[20] = 4;
    g_sStatistiche[20 + 12] = 3;
    g_sStatistiche[20 + 16] = 2;
    g_sStatistiche[40 + 16] = 1;
    ModGlobal::RegistraConcorsi();
    ModGlobal::RegistraPianoEsame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    const auto percorsoRec = fuzz::Cartella() / (kBanca.toStdString() + ".rec");
    const auto percorsoSessione = fuzz::Cartella() / "tmp" / "sessione.test";
    fuzz::ScriviFile(percorsoRec, g_sStatistiche);
    fuzz::ScriviFile(percorsoSessione,
                     std::string_view(reinterpret_cast<const char*>(pDati), nDati));
    StatoIniziale();

    const QString sSessione = QString::fromStdString(percorsoSessione.string());
    const bool bCaricato = CaricaSessione(sSessione, nullptr, AggiornaNomeArgomento);
    // Reading a session writes nothing.
    if (fuzz::LeggiFile(percorsoRec) != g_sStatistiche ||
        fuzz::LeggiFile(percorsoSessione).size() != nDati) {
        __builtin_trap();
    }
    if (bCaricato) {
        const QuesitiPtr oCaricato = ModGlobal::oQuesitiTest;
        const std::vector<std::int32_t> codici = Codici(oCaricato);
        const std::string sDate = oCaricato->RisposteDate();
        // A loaded test saved and loaded again is the same test.
        const QString sRitorno =
            QString::fromStdString((fuzz::Cartella() / "tmp" / "ritorno.test").string());
        if (!RegistraSessione(sRitorno, ModGlobal::nRipresa + 1) ||
            !CaricaSessione(sRitorno, nullptr, AggiornaNomeArgomento) ||
            Codici(ModGlobal::oQuesitiTest) != codici ||
            ModGlobal::oQuesitiTest->RisposteDate() != sDate) {
            __builtin_trap();
        }
        MostraFrmMain();
        fuzz::EliminaFinestre();
    }
    StatoIniziale();
    return 0;
}
