#include "ScelteTest.h"

#include "ValoriTesto.h"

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
