// quivaro-bank memoria --adatta run as a program on the log of a simulated
// candidate whose memory differs from the defaults.
#include "ProvaComando.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test gets a private temporary folder named "quivaro-adatta-" plus the process id and runs
// programs through the inherited Esegui.
class ToolMemoriaAdatta : public ProvaComando {
protected:
    ToolMemoriaAdatta() : ProvaComando("quivaro-adatta-") {}
};

// "media: logloss=0.5 rmse=0.1 auc=0.6" lines: name -> figure -> value.
std::map<std::string, std::map<std::string, double>> Misure(const std::string& sErr) {
    // Parses standard error into name, then figure, then value. Lines without ": " are skipped;
    // each blank-separated field after it is split at its first '='.
    std::map<std::string, std::map<std::string, double>> m;
    std::istringstream in(sErr);
    std::string sRiga;
    while (std::getline(in, sRiga)) {
        const auto nDuePunti = sRiga.find(": ");
        if (nDuePunti == std::string::npos) {
            continue;
        }
        std::istringstream campi(sRiga.substr(nDuePunti + 2));
        std::string sCampo;
        while (campi >> sCampo) {
            const auto nUguale = sCampo.find('=');
            // For "media: logloss=0.5 rmse=0.1 auc=0.6" this sets m["media"]["logloss"] to 0.5,
            // and likewise for rmse and auc; a repeated name merges into the same inner map.
            m[sRiga.substr(0, nDuePunti)][sCampo.substr(0, nUguale)] =
                std::stod(sCampo.substr(nUguale + 1));
        }
    }
    return m;
}

} // namespace

// A seeded simulated candidate, 3000 answers over 60 days ending 2026-05-31, gives a reproducible
// log, so the comparison below has the same outcome on every run.
TEST_F(ToolMemoriaAdatta, ParametriAdattatiPrevedonoMeglioDeiPredefiniti) {
    const std::string sBanca = std::string(QUIVARO_BIN_DIR) + "/ata3_aa.dat";
    ASSERT_EQ(
        Esegui(QUIVARO_CANDIDATO_SIMULATO, {sBanca, P("sim.log"), "--risposte", "3000", "--giorni",
                                            "60", "--fine", "2026-05-31", "--seme", "5"}),
        0)
        << m_sErr;
    // With --adatta the tool prints the fitted parameters on standard output and its quality
    // figures on standard error, which is why m_sOut becomes the parameter file and m_sErr is
    // parsed by Misure.
    ASSERT_EQ(Esegui(QUIVARO_BANK_TOOL, {"memoria", sBanca, P("sim.log"), "--adatta"}), 0)
        << m_sErr;

    // 21 lines in the form --parametri reads, not the defaults: the states
    // command accepts them.
    std::ofstream(P("parametri.txt"), std::ios::binary) << m_sOut;
    // One value per line and no decimal comma, as --parametri reads them; "0.212000" as the first
    // line would mean the defaults came back unchanged.
    EXPECT_EQ(std::count(m_sOut.begin(), m_sOut.end(), '\n'), 21);
    EXPECT_EQ(m_sOut.find(','), std::string::npos);
    EXPECT_FALSE(m_sOut.starts_with("0.212000\n")) << m_sOut;

    // Exactly three named lines are expected, each with three figures, so an extra or renamed
    // figure line fails here before the comparisons.
    const auto misure = Misure(m_sErr);
    ASSERT_EQ(misure.size(), 3u) << m_sErr;
    for (const char* sNome : {"media", "predefiniti", "adattati"}) {
        ASSERT_EQ(misure.count(sNome), 1u) << m_sErr;
        EXPECT_EQ(misure.at(sNome).size(), 3u) << m_sErr;
    }
    // Fitting must lower the log loss below both the default parameters and the "media" line.
    EXPECT_LT(misure.at("adattati").at("logloss"), misure.at("predefiniti").at("logloss"));
    EXPECT_LT(misure.at("adattati").at("logloss"), misure.at("media").at("logloss"));

    // Feeding the printed parameters back through --parametri closes the loop: what --adatta
    // writes must load without error.
    EXPECT_EQ(Esegui(QUIVARO_BANK_TOOL,
                     {"memoria", sBanca, P("sim.log"), "--parametri", P("parametri.txt")}),
              0)
        << m_sErr;
}

// Error handling for --adatta: a short log still exits 0, a missing log and incompatible options
// exit 2.
TEST_F(ToolMemoriaAdatta, ErroriComeGliAltriModi) {
    const std::string sBanca = std::string(QUIVARO_BIN_DIR) + "/ata3_aa.dat";
    // A log too short to fit or split keeps the defaults, with no figure.
    std::ofstream(P("breve.log"), std::ios::binary)
        << "DOM:01/03/2026 10:00:00|1|1\r\nDOM:03/03/2026 10:00:00|1|0\r\n";
    // Two answers to one question are too few to fit or to split, so the defaults are printed and
    // the fitted figures show "-".
    ASSERT_EQ(Esegui(QUIVARO_BANK_TOOL, {"memoria", sBanca, P("breve.log"), "--adatta"}), 0);
    EXPECT_TRUE(m_sOut.starts_with("0.212000\n")) << m_sOut;
    EXPECT_NE(m_sErr.find("adattati: logloss=- rmse=- auc=-"), std::string::npos) << m_sErr;

    EXPECT_EQ(Esegui(QUIVARO_BANK_TOOL, {"memoria", sBanca, P("manca.log"), "--adatta"}), 2);
    EXPECT_NE(m_sErr.find("impossibile leggere il log"), std::string::npos) << m_sErr;
    // Both --piano and --oggi are rejected alongside --adatta with the usual "argomenti non
    // validi" message.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"memoria", sBanca, P("breve.log"), "--adatta", "--piano"},
          {"memoria", sBanca, P("breve.log"), "--adatta", "--oggi", "2026-03-04"}}) {
        EXPECT_EQ(Esegui(QUIVARO_BANK_TOOL, args), 2);
        EXPECT_NE(m_sErr.find("argomenti non validi"), std::string::npos) << m_sErr;
    }
}
