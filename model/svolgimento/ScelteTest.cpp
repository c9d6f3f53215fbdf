/*
 * Turns a test's set-up choices into the ten-field settings line and decides whether starting the
 * test needs the question about reduced randomness. It also reads the time limit from the hour and
 * minute texts, reporting the first box that cannot be read.
 */
#include "ScelteTest.h"

#include "Ordini.h"
#include "ValoriTesto.h"

// The formatted date comes first and each of the nine choices follows its own "|". The line
// therefore always has ten fields, with the bank name third.
std::string RigaImpostazioni(const ScelteTest& s, const DataOra& quando) {
    std::string sRiga = FormattaDataOra(quando);
    for (const std::string& sCampo :
         {std::to_string(s.nArgomento), s.sFileBanca, std::to_string(s.nOrdine),
          std::to_string(s.nNumeroQuesiti), std::string(TestoVeroFalso(s.bNonMischiare)),
          std::string(TestoVeroFalso(s.bRegistraErrate)), std::to_string(s.nOre),
          std::to_string(s.nMinuti), std::to_string(s.nNumeroIniziale)}) {
        sRiga += '|';
        sRiga += sCampo;
    }
    return sRiga;
}

std::string DomandaCasualita(bool bNonMischiare, std::int32_t nOrdine) {
    // Mixed answers in any order but kOrdineGazzetta need no question. The empty string tells the
    // caller to start at once.
    if (!bNonMischiare && nOrdine != kOrdineGazzetta) {
        return {};
    }
    return "Per via delle impostazioni selezionate, il livello di casualit\xE0 del test sar\xE0 "
           "ridotto.\r\n\r\nSi vuole iniziare il test con queste impostazioni?";
}

TempoLetto LeggiTempo(std::string_view sOre, std::string_view sMinuti) {
    TempoLetto t;
    const auto Errore = [&t](const char* sTesto) {
        t.sErrore = sTesto;
        return t;
    };
    const char* kOreErrate = "Ore non indicate correttamente!";
    const auto Leggi = [](std::string_view s) -> std::optional<double> {
        // A box left empty or holding only blanks counts as zero, so two empty boxes mean no time
        // limit.
        if (s.find_first_not_of(" \t\n\v\f\r\xA0") == std::string_view::npos) {
            return 0.0;
        }
        const auto d = ValoreDecimale(s);
        return d && ArrotondaIntero(*d) ? d : std::nullopt;
    };
    const auto dOreLette = Leggi(sOre);
    if (!dOreLette) {
        return Errore(kOreErrate);
    }
    const auto dMinutiLetti = Leggi(sMinuti);
    if (!dMinutiLetti) {
        return Errore("Minuti non indicati correttamente!");
    }
    double dOre = *dOreLette;
    double dMinuti = *dMinutiLetti;
    // Every full 60 minutes become an hour; the hours round after the carry.
    if (const std::int32_t nMinuti = *ArrotondaIntero(dMinuti); nMinuti >= 60) {
        // With 1 hour and 135 minutes, 135 / 60 gives 2, the minutes drop to 15 and the hours
        // become 3.
        const std::int32_t nOreIntere = nMinuti / 60;
        dMinuti -= 60.0 * nOreIntere;
        dOre += nOreIntere;
    }
    const auto nOre = ArrotondaIntero(dOre);
    if (!nOre) {
        return Errore(kOreErrate);
    }
    t.nOre = *nOre;
    t.nMinuti = *ArrotondaIntero(dMinuti);
    return t;
}
