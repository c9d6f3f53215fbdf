// The parameters' line under the "Memoria" view, as both editions show it.
#include "DescrizioneMemoria.h"

#include <gtest/gtest.h>

TEST(DescrizioneMemoria, TestoDeiParametri) {
    ParametriCandidato predefiniti;
    ParametriCandidato provati;
    // Setting predictions and a default-parameter loss appends the loss, rounded to four decimals
    // with a decimal comma, so 0.43214 shows as 0,4321.
    provati.nPrevisioni = 250;
    provati.dLogLossPredefiniti = 0.43214;
    ParametriCandidato adattati = provati;
    // Once adapted, the line names the answer count and gives both losses.
    adattati.bAdattati = true;
    adattati.nRisposte = 1200;
    adattati.dLogLossAdattati = 0.4;
    const struct {
        const ParametriCandidato& p;
        const char* sAtteso;
    } casi[] = {
        {predefiniti, "parametri predefiniti"},
        {provati, "parametri predefiniti; log loss 0,4321"},
        {adattati,
         "parametri adattati su 1200 risposte; log loss 0,4000 contro 0,4321 dei parametri "
         "predefiniti"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(TestoParametri(c.p), c.sAtteso);
    }
}
