#pragma once
// Banks and session files for printing tests and benchmarks: questions
// written in clear, scrambled as the bank preparation does, Windows-1252 with
// CR LF line ends.
#include "ModEncoding.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct QuesitoChiaro {
    std::string sTesto;
    std::vector<std::string> risposte;
    int nCorretta = 1;
    int nArgomento = 1;
    int nGazzetta = 0;
    int nDifficolta = 1;
};

inline void ScriviBanca(const std::filesystem::path& percorso,
                        const std::vector<std::string>& argomenti,
                        const std::vector<QuesitoChiaro>& quesiti, int nRisposte = 4) {
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    for (const std::string& sArgomento : argomenti) {
        f << "AM:" << sArgomento << "\r\n";
    }
    if (nRisposte != 4) {
        f << "NR:" << nRisposte << "\r\n";
    }
    for (const QuesitoChiaro& q : quesiti) {
        f << "QI:" << q.nGazzetta << ',' << q.nArgomento << ',' << q.nDifficolta << ','
          << q.nCorretta << "\r\n";
        f << "QD:" << CodificaTesto(q.sTesto) << "\r\n";
        for (std::size_t k = 0; k < q.risposte.size(); ++k) {
            f << 'R' << (k + 1) << ':' << CodificaTesto(q.risposte[k]) << "\r\n";
        }
    }
}

// Question i (from 1) of a generated bank: official number 100 + i, topic
// cycling over nArgomenti, correct answer cycling over the answers. The
// correct answer's text starts with "GIUSTA", the others with "errata".
inline std::vector<QuesitoChiaro> QuesitiGenerati(int nQuanti, int nRisposte = 4,
                                                  int nArgomenti = 3, int nParole = 0) {
    std::vector<QuesitoChiaro> quesiti;
    for (int i = 1; i <= nQuanti; ++i) {
        QuesitoChiaro q;
        q.sTesto = "Testo della domanda " + std::to_string(i) + "?";
        for (int w = 0; w < nParole; ++w) {
            q.sTesto += " parola" + std::to_string((i * 31 + w * 7) % 97);
        }
        q.nGazzetta = 100 + i;
        q.nArgomento = (i - 1) % nArgomenti + 1;
        q.nCorretta = (i * 3) % nRisposte + 1;
        q.nDifficolta = (i - 1) % 3 + 1;
        for (int k = 1; k <= nRisposte; ++k) {
            std::string sRisposta = (k == q.nCorretta ? "GIUSTA " : "errata ") + std::to_string(i) +
                                    "." + std::to_string(k);
            for (int w = 0; w < nParole / 4; ++w) {
                sRisposta += " voce" + std::to_string((i + k * 13 + w) % 89);
            }
            q.risposte.push_back(sRisposta);
        }
        quesiti.push_back(std::move(q));
    }
    return quesiti;
}

inline std::vector<std::string> ArgomentiGenerati(int nArgomenti = 3) {
    std::vector<std::string> argomenti;
    for (int a = 1; a <= nArgomenti; ++a) {
        argomenti.push_back("Argomento " + std::to_string(a));
    }
    return argomenti;
}

// A session (hand-off) file naming sBanca, with the given codes line.
inline void ScriviSessioneCodici(const std::filesystem::path& percorso, const std::string& sBanca,
                                 const std::string& sCodici) {
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f << "quivaronet ATA3 SaveFile\r\n"
      << "12/12/2024 10:00:00|0|" << sBanca << "|0|0|False|True|0|0|0\r\n"
      << "0\r\n"
      << sCodici << "\r\n"
      << "0\r\n"
      << "1\r\n";
}

inline void ScriviSessione(const std::filesystem::path& percorso, const std::string& sBanca,
                           int nPrimo, int nUltimo) {
    std::string sCodici;
    for (int c = nPrimo; c <= nUltimo; ++c) {
        sCodici += std::to_string(c) + ";";
    }
    ScriviSessioneCodici(percorso, sBanca, sCodici);
}
