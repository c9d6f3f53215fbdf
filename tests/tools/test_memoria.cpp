// quivaro-bank memoria run as a program: the memory of every question as CSV.
#include "ProvaComando.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ToolMemoria : public ProvaComando {
protected:
    ToolMemoria() : ProvaComando("quivaro-memoria-") {}
    void SetUp() override {
        ProvaComando::SetUp();
        ASSERT_EQ(Esegui({"encode", "--utf8", Fixture("andamento_banca.txt"), Banca()}), 0);
    }

    static std::string Fixture(const char* sNome) {
        return (fs::path(QUIVARO_FIXTURES) / sNome).string();
    }
    std::string Banca() const { return P("andamento.dat"); }

    // Runs the tool.
    int Esegui(const std::vector<std::string>& args) {
        return ProvaComando::Esegui(QUIVARO_BANK_TOOL, args);
    }
};

} // namespace

// The states agree with the reference implementation on the fixture's log:
// code 1 right on 29/02 then wrong on 02/03, code 4 right twice on 01/03,
// codes 5 and 6 wrong once; the annulled code 2 has no row.
TEST_F(ToolMemoria, StatiComeCsv) {
    const std::string sLog = Fixture("andamento.log");
    ASSERT_EQ(Esegui({"memoria", Banca(), sLog, "--oggi", "2024-03-09"}), 0);
    EXPECT_EQ(m_sOut, "codice;argomento;risposte;esatte;ultima;stabilita;difficolta;ricordo\r\n"
                      "1;Diritto;2;1;2024-03-02;0,6076;7,3945;0,6791\r\n"
                      "3;Diritto;0;0;;;;\r\n"
                      "4;Informatica;2;2;2024-03-01;2,3065;2,1112;0,7957\r\n"
                      "5;Informatica;1;0;2024-03-01;0,2120;6,4133;0,5707\r\n"
                      "6;Contabilità;1;0;2024-03-02;0,2120;6,4133;0,5822\r\n"
                      "7;Contabilità;1;1;2024-03-02;2,3065;2,1181;0,8083\r\n"
                      "8;Inglese;0;0;;;;\r\n");
    EXPECT_EQ(m_sErr, "quivaro-bank: 3 righe del log non leggibili, ignorate\n");

    // A parameter file: w0, the stability after a first wrong answer, set to 1.
    std::string sParametri = "1.0\n";
    for (const char* s : {"1.2931", "2.3065", "8.2956", "6.4133", "0.8334", "3.0194", "0.001",
                          "1.8722", "0.1666", "0.796",  "1.4835", "0.0614", "0.2629", "1.6483",
                          "0.6014", "1.8729", "0.5425", "0.0912", "0.0658", "0.1542"}) {
        sParametri += std::string(s) + "\n";
    }
    std::ofstream(P("w.txt"), std::ios::binary) << sParametri;
    ASSERT_EQ(Esegui({"memoria", Banca(), sLog, "--oggi", "2024-03-09", "--parametri", P("w.txt")}),
              0);
    EXPECT_NE(m_sOut.find("\r\n5;Informatica;1;0;2024-03-01;1,0000;6,4133;"), std::string::npos)
        << m_sOut;
    EXPECT_NE(m_sOut.find("\r\n4;Informatica;2;2;2024-03-01;2,3065;2,1112;0,7957\r\n"),
              std::string::npos);
}

// The trainer's "Memoria" view per topic, as its "Esporta CSV..." writes it:
// on 2 March code 4 (R 0,95) and code 7 are remembered, codes 1 and 6, wrong
// that day, are not; the exam-day share only with an exam date.
TEST_F(ToolMemoria, ArgomentiComeLaVistaMemoria) {
    const std::string sLog = Fixture("andamento.log");
    ASSERT_EQ(Esegui({"memoria", Banca(), sLog, "--oggi", "2024-03-02", "--argomenti"}), 0);
    EXPECT_EQ(m_sOut, "argomento;quesiti;mai_visti;ricordati_oggi;ricordati_esame\r\n"
                      "Diritto;2;50,0;0,0;\r\n"
                      "Informatica;2;0,0;50,0;\r\n"
                      "Contabilità;2;0,0;50,0;\r\n"
                      "Inglese;1;100,0;0,0;\r\n");
    ASSERT_EQ(Esegui({"memoria", Banca(), sLog, "--oggi", "2024-03-02", "--argomenti", "--esame",
                      "2024-03-20"}),
              0);
    EXPECT_TRUE(std::regex_match(m_sOut, std::regex("argomento;[^\r]*\r\n"
                                                    "(Diritto;2;50,0;0,0;\\d+,\\d\r\n)"
                                                    "(Informatica;2;0,0;50,0;\\d+,\\d\r\n)"
                                                    "[\\s\\S]*")))
        << m_sOut;
}

// On 9 March every question answered is due: lowest R first, then the two
// never answered in bank order; the plan line on standard error.
TEST_F(ToolMemoria, PianoDelRipasso) {
    const std::string sLog = Fixture("andamento.log");
    const std::string sAvviso = "quivaro-bank: 3 righe del log non leggibili, ignorate\n";
    ASSERT_EQ(Esegui({"memoria", Banca(), sLog, "--piano", "--oggi", "2024-03-09"}), 0);
    EXPECT_EQ(m_sOut, "5\n6\n1\n4\n7\n3\n8\n");
    EXPECT_EQ(m_sErr, sAvviso + "Oggi: 5 da ripassare, 2 mai visti\n");

    ASSERT_EQ(Esegui({"memoria", Banca(), sLog, "--oggi", "2024-03-09", "--piano", "--argomento",
                      "2", "--numero", "1"}),
              0);
    EXPECT_EQ(m_sOut, "5\n");
    EXPECT_EQ(m_sErr, sAvviso + "Oggi: 2 da ripassare, 0 mai visti\n");

    // A month to the exam: the two never answered are spread over 30 days.
    ASSERT_EQ(Esegui({"memoria", Banca(), sLog, "--oggi", "2024-03-09", "--piano", "--esame",
                      "2024-04-08", "--numero", "3"}),
              0);
    EXPECT_EQ(std::count(m_sOut.begin(), m_sOut.end(), '\n'), 3) << m_sOut;
    EXPECT_TRUE(m_sErr.starts_with(sAvviso + "Oggi: 5 da ripassare, 1 nuovo · all'esame: "))
        << m_sErr;
    EXPECT_TRUE(m_sErr.ends_with("% dei quesiti ricordati\n")) << m_sErr;
}

TEST_F(ToolMemoria, ErroriInUnaRiga) {
    const std::string sLog = Fixture("andamento.log");
    std::ofstream(P("corto.txt"), std::ios::binary) << "0.212\n1.2931\n";
    struct Caso {
        std::vector<std::string> args;
        std::string sErrore; // the whole message, or its start when it ends with "*"
    };
    const Caso casi[] = {
        {{"memoria", Banca()}, "quivaro-bank: argomenti non validi *"},
        {{"memoria", Banca(), sLog, "--oggi", "2024-02-30"},
         "quivaro-bank: argomenti non validi *"},
        {{"memoria", Banca(), sLog, "--parametri"}, "quivaro-bank: argomenti non validi *"},
        {{"memoria", Banca(), sLog, "--nulla"}, "quivaro-bank: argomenti non validi *"},
        {{"memoria", Banca(), sLog, "--esame", "2024-04-01"},
         "quivaro-bank: argomenti non validi *"},
        {{"memoria", Banca(), sLog, "--argomenti", "--numero", "3"},
         "quivaro-bank: argomenti non validi *"},
        {{"memoria", Banca(), sLog, "--adatta", "--esame", "2024-04-01"},
         "quivaro-bank: argomenti non validi *"},
        {{"memoria", Banca(), sLog, "--piano", "--numero", "-1"},
         "quivaro-bank: argomenti non validi *"},
        {{"memoria", Banca(), sLog, "--piano", "--argomento", "9"},
         "quivaro-bank: la banca non ha l'argomento 9\n"},
        {{"memoria", P("manca.dat"), sLog}, "quivaro-bank: impossibile leggere *"},
        {{"memoria", Banca(), P("manca.log")},
         "quivaro-bank: impossibile leggere il log '" + P("manca.log") + "'\n"},
        {{"memoria", Banca(), m_dir.string()},
         "quivaro-bank: impossibile leggere il log '" + m_dir.string() + "'\n"},
        {{"memoria", Banca(), sLog, "--parametri", P("manca.txt")},
         "quivaro-bank: impossibile leggere il file dei parametri '" + P("manca.txt") + "'\n"},
        {{"memoria", Banca(), sLog, "--parametri", P("corto.txt")},
         "quivaro-bank: file dei parametri '" + P("corto.txt") +
             "', riga 3: mancano parametri (ne servono 21, il file ne ha 2)\n"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(Esegui(c.args), 2) << c.sErrore;
        EXPECT_TRUE(m_sOut.empty()) << c.sErrore;
        if (c.sErrore.ends_with("*")) {
            EXPECT_TRUE(m_sErr.starts_with(c.sErrore.substr(0, c.sErrore.size() - 1))) << m_sErr;
            EXPECT_EQ(m_sErr.find('\n'), m_sErr.size() - 1) << m_sErr;
        } else {
            EXPECT_EQ(m_sErr, c.sErrore);
        }
    }
}
