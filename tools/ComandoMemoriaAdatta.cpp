// memoria --adatta: the candidate's own memory parameters fitted on the whole
// log, printed in the form --parametri reads; then, on standard error, how
// well the three predictors foresee answers they have not seen.
#include "AdattaFsrs.h"
#include "Comandi.h"
#include "FileParametriFsrs.h"
#include "MemoriaLog.h"
#include "StorieMemoria.h"
#include "ValutaFsrs.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string Cifra(double d) {
    if (std::isnan(d)) {
        return "-";
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", d);
    return buf;
}

std::string RigaMisure(const char* sNome, const MisureMemoria& m) {
    return std::string(sNome) + ": logloss=" + Cifra(m.dLogLoss) + " rmse=" + Cifra(m.dRmseBins) +
           " auc=" + Cifra(m.dAuc) + "\n";
}

} // namespace

int StampaAdattamento(const cMemoriaLog& memoria, const std::string& sLog) {
    EsitoLettura esito;
    const std::vector<RispostaMemoria> risposte = LeggiRisposteMemoria(sLog, memoria, esito);
    if (!esito.bAperto) {
        return Errore("impossibile leggere il log '" + sLog + "'");
    }
    AvvisaRigheIlleggibili(esito.nIlleggibili);
    if (const int nUscita =
            ScriviUscita(TestoParametriFsrs(AdattaParametriFsrs(risposte).parametri));
        nUscita != kUscitaOk) {
        return nUscita;
    }
    const ValutazioneMemoria v = ValutaMemoria(risposte);
    const std::string sMisure = RigaMisure("media", v.media) +
                                RigaMisure("predefiniti", v.predefiniti) +
                                RigaMisure("adattati", v.adattati);
    std::fputs(sMisure.c_str(), stderr);
    return kUscitaOk;
}
