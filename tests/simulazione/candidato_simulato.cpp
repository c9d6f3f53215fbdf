// A realistic activity log of a simulated candidate whose memory follows
// FSRS-6 with known parameters (see CandidatoSimulato.h).
//
//   quivaro-candidato-simulato BANCA LOG [--risposte 3000] [--giorni 90]
//       [--fine AAAA-MM-GG] [--per-test 30] [--prima-esatta 0.4] [--seme 1]
//
// BANCA is a bank the model reads (clear or encoded); its questions that are
// not annulled are asked. LOG is written in Windows-1252 with CR LF, as the
// trainer writes it; the last day is --fine (default: today).
#include "CandidatoSimulato.h"
#include "DataOra.h"
#include "cDocumento.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

int Uso() {
    std::fprintf(stderr, "uso: quivaro-candidato-simulato BANCA LOG [--risposte N] [--giorni N] "
                         "[--fine AAAA-MM-GG] [--per-test N] [--prima-esatta P] [--seme N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    OpzioniStoriaSimulata o;
    o.nUltimoGiorno = GiornoDiOggi();
    double dPrimaEsatta = 0.4;
    std::string sBanca, sLog;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argc) {
                return Uso();
            }
            const std::string v = argv[++i];
            if (a == "--risposte") {
                o.nRisposte = std::atoll(v.c_str());
            } else if (a == "--giorni") {
                o.nGiorni = std::atoi(v.c_str());
            } else if (a == "--per-test") {
                o.nDomandePerTest = std::atoi(v.c_str());
            } else if (a == "--prima-esatta") {
                dPrimaEsatta = std::atof(v.c_str());
            } else if (a == "--seme") {
                o.nSeme = std::strtoull(v.c_str(), nullptr, 10);
            } else if (a == "--fine") {
                const std::optional<DataOra> d = LeggiDataIso(v);
                if (!d) {
                    return Uso();
                }
                o.nUltimoGiorno = NumeroGiorno(*d);
            } else {
                return Uso();
            }
        } else if (sBanca.empty()) {
            sBanca = a;
        } else if (sLog.empty()) {
            sLog = a;
        } else {
            return Uso();
        }
    }
    if (sLog.empty() || o.nGiorni < 1 || o.nDomandePerTest < 1 || o.nRisposte < 0) {
        return Uso();
    }
    cDocumento banca;
    banca.LoadFromText(sBanca);
    for (const QuesitoPtr& q : *banca.Quesiti()) {
        if (q->Difficolta != 9) {
            o.codici.push_back(q->Codice);
        }
    }
    if (o.codici.empty()) {
        std::fprintf(stderr, "quivaro-candidato-simulato: nessun quesito in '%s'\n",
                     sBanca.c_str());
        return 2;
    }
    o.sFileBanca = std::filesystem::path(sBanca).filename().string();
    cCandidatoSimulato candidato(kParametriCandidatoSimulato, dPrimaEsatta, o.nSeme);
    const std::string sDati = StoriaSimulata(candidato, o);
    std::ofstream out(sLog, std::ios::binary);
    out.write(sDati.data(), std::streamsize(sDati.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "quivaro-candidato-simulato: impossibile scrivere '%s'\n",
                     sLog.c_str());
        return 2;
    }
    return 0;
}
