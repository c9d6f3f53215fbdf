// The bank tool run as a program, the way bank makers use it.
#include "Cp1252.h"
#include "ModEncoding.h"
#include "Versione.h"
#include "cDocumento.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The outcome of one run: exit status plus everything written on standard output and standard
// error; sOut stays empty when standard output was sent to another file.
struct Esito {
    int nUscita = -1; // -1: ended by a signal
    std::string sOut;
    std::string sErr;
};

// Reads a whole file byte for byte; a file that cannot be opened yields an empty string rather
// than an error, so the expectations themselves catch a missing output.
std::string Leggi(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Binary mode keeps CR LF pairs, lone CRs and NUL bytes exactly as given, which the line-ending
// and binary-input tests depend on.
void Scrivi(const fs::path& p, std::string_view s) {
    std::ofstream f(p, std::ios::binary);
    f.write(s.data(), static_cast<std::streamsize>(s.size()));
}

// Each test runs the tool in its own folder, with XDG_DATA_HOME pointed inside it so that install
// never touches the real user data folder.
class ToolBanca : public ::testing::Test {
protected:
    void SetUp() override {
        // The static counter makes the folder unique per test within one process, e.g.
        // quivaro-tool-4242-0, then quivaro-tool-4242-1, so a test never sees leftovers from the
        // previous one.
        static std::atomic<int> n{0};
        m_dir = fs::temp_directory_path() /
                ("quivaro-tool-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(m_dir);
        ::setenv("XDG_DATA_HOME", (m_dir / "dati").c_str(), 1);
    }
    // The variable is cleared before the folder goes, so later code never sees a path to a deleted
    // folder.
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        fs::remove_all(m_dir);
    }

    fs::path P(std::string_view sNome) const { return m_dir / sNome; }

    // Runs the tool (or another program) with these arguments, capturing its
    // output; with sUscita, standard output goes there instead.
    Esito Esegui(std::vector<std::string> args, const std::string& sProgramma = QUIVARO_BANK_TOOL,
                 const char* sUscita = nullptr) const {
        // When sUscita is given (such as /dev/full), standard output goes there and is not read
        // back afterwards.
        const auto sOut = sUscita ? fs::path(sUscita) : P("stdout.txt");
        const auto sErr = P("stderr.txt");
        // The program path becomes argv[0], which execv also uses as the file to run.
        args.insert(args.begin(), sProgramma);
        // The child redirects descriptors 1 and 2 to the two files and replaces itself with the
        // program; the parent only waits.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // O_CLOEXEC closes this original descriptor at exec, while the copy made by dup2 on
            // descriptor 1 stays open for the program.
            const int fdOut = ::open(sOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const int fdErr = ::open(sErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fdOut, 1);
            ::dup2(fdErr, 2);
            // args was taken by value, so data() yields the mutable char pointers execv expects;
            // they stay valid because args lives until exec.
            std::vector<char*> argv;
            for (auto& a : args) {
                argv.push_back(a.data());
            }
            // execv needs a null-terminated array; if exec fails the child leaves through
            // _exit(127), so it never runs the parent's test code.
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int nStato = 0;
        ::waitpid(pid, &nStato, 0);
        Esito e;
        // A normal exit gives its status (0, 1, 2, 127); a death by signal gives -1, matching the
        // default of Esito.
        e.nUscita = WIFEXITED(nStato) ? WEXITSTATUS(nStato) : -1;
        e.sOut = sUscita ? std::string() : Leggi(sOut);
        e.sErr = Leggi(sErr);
        return e;
    }

    fs::path m_dir;
};

// Lines joined with CR LF after each; text lines scrambled.
std::string Banca(std::initializer_list<std::string_view> righe) {
    // Builds a bank from clear lines: each gets CR LF, and text lines are scrambled after their
    // three-character tag.
    std::string s;
    for (const auto r : righe) {
        // Any line starting with "R" counts as text, so "R2:b" becomes "R2:" plus
        // CodificaTesto("b"); "AM:" and "QI:" lines stay clear.
        const bool bTesto = r.starts_with("QD:") || r.starts_with("NO:") || r.starts_with("R");
        s += bTesto ? std::string(r.substr(0, 3)) + CodificaTesto(r.substr(3)) : std::string(r);
        s += "\r\n";
    }
    return s;
}

// Inserts a CR before every LF, e.g. "a\nb\n" becomes "a\r\nb\r\n"; this is how the LF fixture is
// expected to look once the tool writes it.
std::string ConCrLf(const std::string& sLf) {
    std::string s;
    for (const char c : sLf) {
        if (c == '\n') {
            s += '\r';
        }
        s += c;
    }
    return s;
}

// The small UTF-8 clear bank used by the encode, decode, show and check tests.
const fs::path kPiccola = fs::path(QUIVARO_FIXTURES) / "tool_piccola.txt";

} // namespace

// Encoding scrambles exactly the text lines and keeps the others as the fixture's Windows-1252
// bytes; decoding restores the fixture with CR LF line ends.
TEST_F(ToolBanca, CodificaEDecodificaSonoInverse) {
    ASSERT_EQ(Esegui({"encode", "--utf8", kPiccola, P("b.dat")}).nUscita, 0);
    const auto sBanca = Leggi(P("b.dat"));
    std::size_t nTesti = 0;
    std::size_t nDa = 0;
    while (nDa < sBanca.size()) {
        const auto nFine = sBanca.find("\r\n", nDa);
        // A final line without CR LF stops the test here instead of looping forever.
        ASSERT_NE(nFine, std::string::npos) << "every line ends with CR LF";
        const auto sRiga = sBanca.substr(nDa, nFine - nDa);
        if (sRiga.starts_with("QD:") || sRiga.starts_with("NO:") || sRiga.starts_with("R")) {
            ++nTesti;
            EXPECT_TRUE(TestoCodificatoValido(sRiga.substr(3))) << sRiga;
            EXPECT_EQ(sRiga.find_first_not_of(kAlfabetoCodifica, 3), std::string::npos) << sRiga;
        } else {
            // Every clear line must appear in the fixture, converted to Windows-1252, followed by
            // LF, so the fixture's lines end in LF only.
            EXPECT_NE(Utf8ToCp1252(Leggi(kPiccola)).find(sRiga + "\n"), std::string::npos) << sRiga;
        }
        nDa = nFine + 2;
    }
    // The fixture has 16 text lines (question texts, notes and answers); a different count means
    // lines were scrambled or missed.
    EXPECT_EQ(nTesti, 16u);

    ASSERT_EQ(Esegui({"decode", "--utf8", P("b.dat"), P("chiaro.txt")}).nUscita, 0);
    // The fixture itself has LF ends, so the decoded bank equals it only after ConCrLf.
    EXPECT_EQ(Leggi(P("chiaro.txt")), ConCrLf(Leggi(kPiccola)));

    // Without --utf8 the clear bank is Windows-1252 and encodes to the same bank.
    ASSERT_EQ(Esegui({"decode", P("b.dat"), P("cp1252.txt")}).nUscita, 0);
    // Without --utf8 the clear output keeps raw Windows-1252 bytes, not their UTF-8 form.
    EXPECT_NE(Leggi(P("cp1252.txt")).find("AM:Diritto \xE8\r\n"), std::string::npos);
    EXPECT_NE(Leggi(P("cp1252.txt")).find("R3:\x93nove\x94\r\n"), std::string::npos);
    ASSERT_EQ(Esegui({"encode", P("cp1252.txt"), P("di-nuovo.dat")}).nUscita, 0);
    // Clear Windows-1252 input re-encodes to the very same bytes as the UTF-8 route.
    EXPECT_EQ(Leggi(P("di-nuovo.dat")), sBanca);
}

// CR LF, LF alone and CR alone all come out as CR LF; the empty last element adds one blank line,
// hence the final "\r\n\r\n".
TEST_F(ToolBanca, CodificaAccettaOgniFineRiga) {
    const std::string sRighe[] = {"AM:A", "QI:12,1,1,3", "QD:Capitale?", "R2:Roma", ""};
    std::string sAttesa;
    for (const auto& sFine : {"\r\n", "\n", "\r"}) {
        std::string sTesto;
        for (const auto& r : sRighe) {
            sTesto += r + sFine;
        }
        Scrivi(P("in.txt"), sTesto);
        ASSERT_EQ(Esegui({"encode", P("in.txt"), P("out.dat")}).nUscita, 0);
        const auto sOut = Leggi(P("out.dat"));
        EXPECT_EQ(sOut, "AM:A\r\nQI:12,1,1,3\r\nQD:" + CodificaTesto("Capitale?") +
                            "\r\nR2:" + CodificaTesto("Roma") + "\r\n\r\n");
    }
}

// Splits a tool's output at CR LF.
std::vector<std::string> Righe(const std::string& s) {
    // Splits at CR LF; a last piece without CR LF is kept, while a trailing CR LF adds no empty
    // element: "a\r\nb" gives {"a","b"}, "a\r\n" gives {"a"}.
    std::vector<std::string> righe;
    std::size_t nDa = 0;
    while (nDa < s.size()) {
        const auto nFine = s.find("\r\n", nDa);
        righe.push_back(s.substr(nDa, nFine - nDa));
        nDa = nFine == std::string::npos ? s.size() : nFine + 2;
    }
    return righe;
}

// Lines no longer than three characters carry no text, so encode and decode must both copy them
// unchanged.
TEST_F(ToolBanca, RigheCortePassanoInvariate) {
    // A tag letter alone, or with one more character, has no text to scramble.
    const std::string casi[] = {"R", "R1", "R:", "Q", "QD", "N", "NO", "R1:", "QD:", "NO:"};
    std::string sBanca;
    for (const auto& c : casi) {
        sBanca += c + "\r\n";
    }
    Scrivi(P("corte.txt"), sBanca);
    for (const char* sComando : {"encode", "decode"}) {
        const auto e = Esegui({sComando, P("corte.txt"), P("out.txt")});
        ASSERT_EQ(e.nUscita, 0) << sComando << e.sErr;
        const auto righe = Righe(Leggi(P("out.txt")));
        // Same count and order of lines: nothing dropped, merged or added by either command.
        ASSERT_EQ(righe.size(), std::size(casi)) << sComando;
        for (std::size_t i = 0; i < righe.size(); ++i) {
            EXPECT_EQ(righe[i], casi[i]) << sComando;
        }
    }
}

// Clear, encoded and clear again must match to the byte, both through Windows-1252 and through
// UTF-8.
TEST_F(ToolBanca, IlGiroChiaroCodificatoChiaroEsattoAlByte) {
    // Texts of every length modulo three, ending in none to four blanks, and
    // the five bytes that Windows-1252 leaves undefined.
    std::string sChiaro = "AM:A\r\nQI:1,1,1,1\r\n";
    std::vector<std::string> testi;
    // Lengths 3, 4 and 5 give every remainder modulo three, each with 0 to 4 trailing blanks: 15
    // texts, plus three more added below, for 18 QD lines.
    for (const std::string sBase : {"abc", "abcd", "abcde"}) {
        for (int nSpazi = 0; nSpazi <= 4; ++nSpazi) {
            testi.push_back(sBase + std::string(static_cast<std::size_t>(nSpazi), ' '));
        }
    }
    testi.push_back(" ");
    testi.push_back("   ");
    testi.push_back("x\x81\x8D\x8F\x90\x9Dy ");
    for (const auto& t : testi) {
        sChiaro += "QD:" + t + "\r\n";
    }
    Scrivi(P("chiaro.txt"), sChiaro);
    ASSERT_EQ(Esegui({"encode", P("chiaro.txt"), P("b.dat")}).nUscita, 0);
    ASSERT_EQ(Esegui({"decode", P("b.dat"), P("di-nuovo.txt")}).nUscita, 0);
    // The round trip keeps trailing blanks and undefined bytes exactly.
    EXPECT_EQ(Leggi(P("di-nuovo.txt")), sChiaro);

    // The bank reads as any other: valid text, the program's own trimming.
    EXPECT_EQ(Esegui({"check", P("b.dat")}).sOut.find("decodificabile"), std::string::npos);
    // Two header lines, then one QD line per text in the same order, so righe[i + 2] belongs to
    // testi[i].
    const auto righe = Righe(Leggi(P("b.dat")));
    ASSERT_EQ(righe.size(), testi.size() + 2);
    for (std::size_t i = 0; i < testi.size(); ++i) {
        // The reference is CodificaTesto then DecodificaTesto of the same text, so whatever
        // trimming those functions apply is what the tool's output must reproduce.
        const auto sTesto = DecodificaTesto(righe[i + 2].substr(3));
        EXPECT_EQ(sTesto, DecodificaTesto(CodificaTesto(testi[i]))) << '"' << testi[i] << '"';
    }

    // The same through UTF-8, with the undefined bytes as U+0081 ... U+009D.
    const auto sUtf8 = Cp1252ToUtf8(sChiaro);
    // The five undefined bytes map to the matching C1 code points in UTF-8, so the conversion is
    // reversible.
    EXPECT_NE(sUtf8.find("x\u0081\u008D\u008F\u0090\u009Dy \r\n"), std::string::npos);
    Scrivi(P("chiaro-utf8.txt"), sUtf8);
    const auto e = Esegui({"encode", "--utf8", P("chiaro-utf8.txt"), P("u.dat")});
    ASSERT_EQ(e.nUscita, 0);
    // No warnings on standard error for the undefined bytes.
    EXPECT_EQ(e.sErr, "");
    // UTF-8 input encodes to the same bank bytes as Windows-1252 input.
    EXPECT_EQ(Leggi(P("u.dat")), Leggi(P("b.dat")));
    ASSERT_EQ(Esegui({"decode", "--utf8", P("u.dat"), P("di-nuovo-utf8.txt")}).nUscita, 0);
    EXPECT_EQ(Leggi(P("di-nuovo-utf8.txt")), sUtf8);
}

// The loader and check must read the QI and NR numbers alike: blanks, tabs and a plus sign are
// accepted, malformed fields give a default and one problem line.
TEST_F(ToolBanca, VerificaLeggeINumeriComeIlCaricatore) {
    struct Letto {
        std::int32_t nIDGazzetta;
        std::int32_t nArgomento; // 0: none
        std::int32_t nDifficolta;
        std::int32_t nCorretta;
        std::int32_t nNumRisposte;
    };
    struct Caso {
        std::string sNR; // "" for none
        std::string sQI;
        Letto letto;
        std::string sProblema; // "" for a clean bank; "riga: messaggio" otherwise
    };
    const Caso casi[] = {
        {"", "QI: 120, 1, 2, 3", {120, 1, 2, 3, 4}, ""},
        {"", "QI:+121,+2,1,4", {121, 2, 1, 4, 4}, ""},
        {"", "QI:\t7 ,2\t,9, 1 ", {7, 2, 9, 1, 4}, ""},
        {"NR: 5", "QI:1,1,1,5", {1, 1, 1, 5, 5}, ""},
        {"NR:+5", "QI:1,1,1,5", {1, 1, 1, 5, 5}, ""},
        {"",
         "QI:120,3,2,3",
         {120, 0, 2, 3, 4},
         "4: quesito senza argomento (argomento 3 inesistente)"},
        {"", "QI:120,1x,2,3", {120, 0, 2, 3, 4}, "4: quesito senza argomento"},
        {"", "QI:12a,1,1,1", {0, 1, 1, 1, 4}, "4: numero ufficiale mancante o non valido"},
        {"", "QI:1,1,1,+-1", {1, 1, 1, 0, 4}, "4: risposta corretta mancante o non valida"},
        {"", "QI:1,1,1, 5", {1, 1, 1, 5, 4}, "4: risposta corretta 5 fuori da 1 a 4"},
        {"",
         "QI:1,1,1,1,8",
         {1, 1, 1, 1, 4},
         "4: campi in piu' nella riga QI (ne servono quattro)"},
        {"NR:6",
         "QI:1,1,1,1",
         {1, 1, 1, 1, 4},
         "3: numero di risposte non valido \"6\" (ammessi da 1 a 5)"},
    };
    for (const auto& c : casi) {
        std::string sBanca = "AM:A\r\nAM:B\r\n" + (c.sNR.empty() ? "" : c.sNR) + "\r\n" + c.sQI +
                             "\r\n" + Banca({"QD:t", "R1:a", "R2:b", "R3:c", "R4:d"});
        // The R5 line is added only when the case expects five answers, keeping the bank clean for
        // that case.
        if (c.letto.nNumRisposte == 5) {
            sBanca += Banca({"R5:e"});
        }
        cDocumento doc;
        doc.LoadFromBytes(sBanca);
        // Quesiti is indexed from 1; each case has exactly one question.
        ASSERT_EQ(doc.Quesiti()->Count(), 1) << c.sQI;
        const auto q = doc.Quesiti()->Item(1);
        // A question with no topic is recorded as topic 0, as in the Letto struct.
        const Letto letto{q->IDGazzetta, q->Argomento() ? q->Argomento()->Codice : 0, q->Difficolta,
                          q->RispostaCorretta, doc.NumRisposte()};
        EXPECT_EQ(letto.nIDGazzetta, c.letto.nIDGazzetta) << c.sQI;
        EXPECT_EQ(letto.nArgomento, c.letto.nArgomento) << c.sQI;
        EXPECT_EQ(letto.nDifficolta, c.letto.nDifficolta) << c.sQI;
        EXPECT_EQ(letto.nCorretta, c.letto.nCorretta) << c.sQI;
        EXPECT_EQ(letto.nNumRisposte, c.letto.nNumRisposte) << c.sNR << " " << c.sQI;

        Scrivi(P("b.dat"), sBanca);
        const auto e = Esegui({"check", P("b.dat")});
        // Check exits 0 with no output on a clean bank, and 1 with one "path:line: message" line
        // per problem.
        EXPECT_EQ(e.nUscita, c.sProblema.empty() ? 0 : 1) << c.sQI;
        EXPECT_EQ(e.sOut, c.sProblema.empty() ? "" : P("b.dat").string() + ":" + c.sProblema + "\n")
            << c.sNR << " " << c.sQI;
    }
}

// Show prints the bank as one JSON line: texts are unscrambled, quotes, backslashes, CR LF and
// tabs are escaped, and the annulled difficulty 9 still appears.
TEST_F(ToolBanca, MostraInJson) {
    ASSERT_EQ(Esegui({"encode", "--utf8", kPiccola, P("b.dat")}).nUscita, 0);
    const auto e = Esegui({"show", P("b.dat")});
    ASSERT_EQ(e.nUscita, 0) << e.sErr;
    EXPECT_EQ(e.sOut,
              R"({"numRisposte":4,"argomenti":[{"codice":1,"descrizione":"Informatica"},)"
              R"({"codice":2,"descrizione":"Diritto è"}],"quesiti":[)"
              R"({"codice":1,"idGazzetta":10,"argomento":1,"difficolta":1,"rispostaCorretta":2,)"
              R"("testo":"Quanto vale 5 € \"più\" 3\\?","note":"Nota\r\nsu due righe",)"
              R"("risposte":["7 €","8 €","\"nove\"","dieci"]},)"
              R"({"codice":2,"idGazzetta":11,"argomento":1,"difficolta":9,"rispostaCorretta":1,)"
              R"("testo":"Spazi in eccesso","note":"","risposte":["a","b","c","d"]},)"
              R"({"codice":3,"idGazzetta":5,"argomento":2,"difficolta":2,"rispostaCorretta":4,)"
              R"("testo":"<<Sottolineato>> e tab\tqui","note":"","risposte":["x","y","z","w"]}]})"
              "\n");

    Scrivi(P("senza.dat"), Banca({"NR:5", "QI:1,4,1,1", "QD:x\x01y"}));
    const auto e2 = Esegui({"show", P("senza.dat")});
    ASSERT_EQ(e2.nUscita, 0);
    EXPECT_EQ(e2.sOut, R"({"numRisposte":5,"argomenti":[],"quesiti":[{"codice":1,"idGazzetta":1,)"
                       R"("argomento":0,"difficolta":1,"rispostaCorretta":1,"testo":"x\u0001y",)"
                       R"("note":"","risposte":["","","","",""]}]})"
                       "\n");
}

TEST_F(ToolBanca, VerificaTrovaOgniTipoDiProblema) {
    // A valid encoded text followed by characters outside the encoding alphabet.
    const std::string sRotto = "QD:" + CodificaTesto("Buono") + "#####";
    struct Caso {
        std::string sBanca;
        int nRiga;
        std::string sMessaggio;
    };
    const Caso casi[] = {
        {Banca({"AM:A", "QI:1,1,1,1", "R1:a", "R2:b", "R3:c", "R4:d"}), 2, "quesito senza testo"},
        {Banca({"AM:A", "QI:1,1,1,1", "QD:   ", "R1:a", "R2:b", "R3:c", "R4:d"}), 2,
         "quesito senza testo"},
        {Banca({"AM:A", "QI:1,2,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 2,
         "quesito senza argomento (argomento 2 inesistente)"},
        {Banca({"AM:A", "QI:1,,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 2,
         "quesito senza argomento"},
        {Banca({"AM:A", "NR:5", "QI:1,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 3,
         "manca la riga della risposta R5"},
        {Banca({"AM:A", "QI:1,1,1,5", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 2,
         "risposta corretta 5 fuori da 1 a 4"},
        {Banca({"AM:A", "QI:1,1,1,0", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 2,
         "risposta corretta 0 fuori da 1 a 4"},
        {Banca({"AM:A", "QI:2,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d", "QI:1,1,1,1", "QD:t",
                "R1:a", "R2:b", "R3:c", "R4:d"}),
         8, "numero ufficiale 1 non in ordine nell'argomento 1 (dopo 2)"},
        {Banca({"AM:A",       "AM:B",       "QI:1,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c",
                "R4:d",       "QI:2,2,1,1", "QD:t",       "R1:a", "R2:b", "R3:c", "R4:d",
                "QI:3,1,1,1", "QD:t",       "R1:a",       "R2:b", "R3:c", "R4:d"}),
         15, "i quesiti dell'argomento 1 non sono tutti di seguito"},
        {Banca({"AM:A", "QI:1,1,1,1", "R1:a", "R2:b", "R3:c", "R4:d"}) + sRotto + "\r\n", 7,
         "testo non decodificabile (gruppo con caratteri fuori alfabeto)"},
        {Banca({"AM:A", "QI:1,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}) +
             "NO:" + CodificaTesto("nota") + "QQ\r\n",
         8, "testo non decodificabile (gruppo incompleto alla fine)"},
        {Banca({"AM:A", "NR:7", "QI:1,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 2,
         "numero di risposte non valido \"7\" (ammessi da 1 a 5)"},
        {Banca({"AM:A", "QI:1,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d", "R5:e"}), 8,
         "risposta R5 oltre il numero di risposte (4)"},
        {Banca({"AM:A", "QI:1,1,1,1", "QD:t", "R1:a", "R2:", "R3:c", "R4:d"}), 5,
         "risposta R2 vuota"},
        {Banca({"AM:A", "AM:a", "QI:1,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 2,
         "argomento duplicato \"a\": i numeri degli argomenti seguenti scalano di uno"},
        {Banca({"AM:A", "QI:1,1,1,1", "qd:t", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 3,
         "riga non riconosciuta"},
        // The set-up screen lists the first run of topic lines only.
        {Banca({"AM:A", "QI:1,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d", "AM:B"}), 8,
         "argomento \"B\" dopo la fine dell'elenco degli argomenti: la schermata iniziale non "
         "lo mostra (le righe AM: vanno tutte di seguito)"},
        {Banca({"AM:A", "", "AM:B", "QI:1,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 3,
         "argomento \"B\" dopo la fine dell'elenco degli argomenti: la schermata iniziale non "
         "lo mostra (le righe AM: vanno tutte di seguito)"},
        {Banca({"AM:A", "AM: ", "QI:1,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 2,
         "argomento senza nome"},
        {Banca({"AM:A", "QI:1,1,7,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}), 2,
         "difficolta' non valida \"7\" (ammesse 1, 2, 3 e 9)"},
        // A tab, CR and LF belong to a text; other control characters do not.
        {Banca({"AM:A", "QI:1,1,1,1", "QD:prima\vseconda\tterza\r\n", "R1:a", "R2:b", "R3:c",
                "R4:d"}),
         3, "carattere di controllo 0x0B nel testo"},
        {Banca({"AM:A", "QI:1,1,1,1", "QD:t", "R1:a", "R2:b\fc\f", "R3:c", "R4:d"}), 5,
         "carattere di controllo 0x0C nel testo"},
        {Banca({"AM:A", "QI:1,1,1,1", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d", "NO:x\x7Fy"}), 8,
         "carattere di controllo 0x7F nel testo"},
    };
    // Every case must exit 1 and print exactly one problem line, no more.
    for (const auto& c : casi) {
        Scrivi(P("b.dat"), c.sBanca);
        const auto e = Esegui({"check", P("b.dat")});
        EXPECT_EQ(e.nUscita, 1) << c.sMessaggio;
        EXPECT_EQ(e.sOut,
                  P("b.dat").string() + ":" + std::to_string(c.nRiga) + ": " + c.sMessaggio + "\n");
    }
}

// A bank made by encode from the fixture passes check silently.
TEST_F(ToolBanca, VerificaDiUnaBancaPulita) {
    ASSERT_EQ(Esegui({"encode", "--utf8", kPiccola, P("b.dat")}).nUscita, 0);
    const auto e = Esegui({"check", P("b.dat")});
    EXPECT_EQ(e.nUscita, 0);
    EXPECT_EQ(e.sOut, "");
}

// The banks shipped in the build folder pass check with exit 0.
TEST_F(ToolBanca, LeBancheDistribuiteSonoPulite) {
    for (const char* sNome : {"ata3_aa.dat", "ata3_at.dat"}) {
        const auto e = Esegui({"check", fs::path(QUIVARO_BIN_DIR) / sNome});
        EXPECT_EQ(e.nUscita, 0) << sNome << "\n" << e.sOut << e.sErr;
    }
}

// Bad calls and unreadable input exit 2 with one line on standard error; a full standard output
// also exits 2; random text without NUL bytes never crashes.
TEST_F(ToolBanca, IngressiSbagliati) {
    std::mt19937 gen(5);
    std::string sBinario;
    for (int i = 0; i < 4096; ++i) {
        sBinario.push_back(static_cast<char>(gen()));
    }
    // At least one NUL byte in the file; the same data with NULs replaced is used further down and
    // is expected to load.
    sBinario[100] = '\0';
    Scrivi(P("binario.dat"), sBinario);
    const auto sManca = P("manca.dat").string();
    const auto sBin = P("binario.dat").string();
    const auto sOut = P("o.dat").string();
    const std::vector<std::string> chiamate[] = {
        {},
        {"boh"},
        {"check"},
        {"check", "a", "b"},
        {"show"},
        {"encode", sManca},
        {"encode", "--utf8", sManca, sOut},
        {"decode", sManca, sOut},
        {"show", sManca},
        {"check", sManca},
        {"check", m_dir.string()},
        {"encode", sBin, sOut},
        {"decode", sBin, sOut},
        {"show", sBin},
        {"check", sBin},
        {"install"},
        {"install", sManca},
        {"install", sBin},
        {"encode", kPiccola, (m_dir / "manca" / "o.dat").string()},
    };
    for (const auto& args : chiamate) {
        const auto e = Esegui(args);
        std::string sArgs;
        for (const auto& a : args) {
            sArgs += a + " ";
        }
        EXPECT_EQ(e.nUscita, 2) << sArgs;
        ASSERT_FALSE(e.sErr.empty()) << sArgs;
        // With no arguments only a non-empty message is required; every other call gets one line
        // starting with "quivaro-bank: ".
        if (!args.empty()) {
            EXPECT_EQ(e.sErr.find('\n'), e.sErr.size() - 1) << sArgs << e.sErr;
            EXPECT_TRUE(e.sErr.starts_with("quivaro-bank: ")) << e.sErr;
        }
    }
    // No failing call leaves the output file behind.
    EXPECT_FALSE(fs::exists(sOut));

    // Standard output that cannot take what a command prints (a full disk)
    // is an error whatever the command; the bank is installed all the same.
    ASSERT_EQ(Esegui({"encode", "--utf8", kPiccola, P("b.dat")}).nUscita, 0);
    // A QI line with no topic and no text, so check has problems to print.
    Scrivi(P("problemi.dat"), "QI:1,1,1,1\r\n");
    const std::vector<std::string> stampe[] = {
        {"show", P("b.dat")}, {"check", P("problemi.dat")}, {"install", P("b.dat")}, {"--help"},
        {"--version"},
    };
    for (const auto& args : stampe) {
        // Writing to /dev/full fails as a full disk would, and each printing command, --help and
        // --version included, must report it and exit 2.
        const auto e = Esegui(args, QUIVARO_BANK_TOOL, "/dev/full");
        EXPECT_EQ(e.nUscita, 2) << args[0];
        EXPECT_EQ(e.sErr, "quivaro-bank: impossibile scrivere sullo standard output\n") << args[0];
    }
    // The failed output does not stop install: the bank is still copied.
    EXPECT_TRUE(fs::exists(m_dir / "dati" / "quivaro-ata" / "b.dat"));

    // Text garbage without NUL bytes: no crash, an empty bank, a bank with problems.
    for (auto& c : sBinario) {
        // Replaces every NUL with 'x' so the random data counts as text.
        c = c == '\0' ? 'x' : c;
    }
    Scrivi(P("rumore.dat"), sBinario);
    // Garbage text shows as a bank, check finds problems (exit 1), and decode and encode complete.
    EXPECT_EQ(Esegui({"show", P("rumore.dat")}).nUscita, 0);
    EXPECT_EQ(Esegui({"check", P("rumore.dat")}).nUscita, 1);
    EXPECT_EQ(Esegui({"decode", P("rumore.dat"), sOut}).nUscita, 0);
    EXPECT_EQ(Esegui({"encode", "--utf8", P("rumore.dat"), sOut}).nUscita, 0);
}

// The andamento command writes semicolon CSV with decimal commas and CR LF, by day, by topic or by
// test, and counts unreadable log lines on standard error.
TEST_F(ToolBanca, AndamentoComeCsv) {
    const fs::path banca = P("andamento.dat");
    const std::string sLog = (fs::path(QUIVARO_FIXTURES) / "andamento.log").string();
    ASSERT_EQ(
        Esegui({"encode", "--utf8", (fs::path(QUIVARO_FIXTURES) / "andamento_banca.txt").string(),
                banca.string()})
            .nUscita,
        0);

    const auto giorni = Esegui({"andamento", banca, sLog});
    EXPECT_EQ(giorni.nUscita, 0);
    EXPECT_EQ(giorni.sOut, "data;risposte;esatte;percentuale\r\n"
                           "2024-02-29;1;1;100,0\r\n"
                           "2024-03-01;4;3;75,0\r\n"
                           "2024-03-02;4;2;50,0\r\n");
    EXPECT_EQ(giorni.sErr, "quivaro-bank: 3 righe del log non leggibili, ignorate\n");
    // --giorni gives the same by-day table as the default.
    EXPECT_EQ(Esegui({"andamento", "--giorni", banca, sLog}).sOut, giorni.sOut);

    // From 2 March on: Diritto has one right of two and ties with Contabilità.
    const auto argomenti = Esegui(
        {"andamento", banca, sLog, "--argomenti", "--da", "2024-03-02", "--a", "2024-03-31"});
    // Topics with equal results tie and keep bank order; a topic with no answers has an empty
    // percentage and 0,0 coverage.
    EXPECT_EQ(argomenti.nUscita, 0);
    EXPECT_EQ(argomenti.sOut,
              "argomento;risposte;esatte;percentuale;quesiti_visti;quesiti;copertura\r\n"
              "Diritto;2;1;50,0;1;2;50,0\r\n"
              "Contabilità;2;1;50,0;2;2;100,0\r\n"
              "Informatica;0;0;;0;2;0,0\r\n"
              "Inglese;0;0;;0;1;0,0\r\n");
    // --a limits the tests to those up to 1 March inclusive.
    const auto test = Esegui({"andamento", banca, sLog, "--test", "--a", "2024-03-01"});
    EXPECT_EQ(test.sOut, "data;ordine;argomento;risposte;esatte;percentuale\r\n"
                         "2024-03-01 09:00:00;Casuale;Informatica;4;3;75,0\r\n");

    // One unreadable line is said in the singular; tests logged out of time
    // order still come out sorted.
    Scrivi(P("disordine.log"), "DOM:02/03/2024 10:00:00|0|b.dat|0|0|False|True|0|0|1\r\n"
                               "DOM:02/03/2024 10:01:00|4|1\r\n"
                               "riga senza senso\r\n"
                               "DOM:01/03/2024 10:00:00|1|b.dat|5|0|False|True|0|0|1\r\n");
    // The test logged first is dated later, yet the output is sorted by date and time.
    const auto disordine = Esegui({"andamento", banca, P("disordine.log"), "--test"});
    EXPECT_EQ(disordine.nUscita, 0);
    EXPECT_EQ(disordine.sOut, "data;ordine;argomento;risposte;esatte;percentuale\r\n"
                              "2024-03-01 10:00:00;SIMULAZIONE ESAME;Diritto;0;0;\r\n"
                              "2024-03-02 10:00:00;Casuale;TUTTI GLI ARGOMENTI;1;1;100,0\r\n");
    // A single unreadable line uses the singular wording.
    EXPECT_EQ(disordine.sErr, "quivaro-bank: 1 riga del log non leggibile, ignorata\n");

    Scrivi(P("nonbanca.dat"), "Caro diario,\r\noggi ho studiato.\r\n");
    // Each bad call exits 2 with nothing on standard output and a single-line message.
    const std::vector<std::string> sbagliate[] = {
        {"andamento", banca},
        {"andamento", P("nonbanca.dat"), sLog},
        {"andamento", banca, sLog, "--test", "--giorni"},
        {"andamento", banca, sLog, "--da", "2024-02-30"},
        {"andamento", banca, sLog, "--a"},
        {"andamento", P("manca.dat"), sLog},
        {"andamento", banca, P("manca.log")},
        {"andamento", banca, m_dir.string()},
    };
    for (const auto& args : sbagliate) {
        const auto e = Esegui(args);
        EXPECT_EQ(e.nUscita, 2) << args.back();
        EXPECT_TRUE(e.sOut.empty());
        EXPECT_TRUE(e.sErr.starts_with("quivaro-bank: ")) << e.sErr;
        EXPECT_EQ(e.sErr.find('\n'), e.sErr.size() - 1) << e.sErr;
    }
}

// install puts a clean bank into the user's data folder (made private), a
// later install replaces it whole, and a bank with problems is refused with
// them listed, leaving the installed one as it was.
TEST_F(ToolBanca, InstallaNellaCartellaDellUtente) {
    // The file name is kept, so the installed bank is XDG_DATA_HOME/quivaro-ata/ata3_aa.dat.
    ASSERT_EQ(Esegui({"encode", "--utf8", kPiccola, P("ata3_aa.dat")}).nUscita, 0);
    const fs::path installata = m_dir / "dati" / "quivaro-ata" / "ata3_aa.dat";
    auto e = Esegui({"install", P("ata3_aa.dat")});
    ASSERT_EQ(e.nUscita, 0) << e.sErr;
    EXPECT_EQ(e.sOut, "banca installata: " + installata.string() + "\n");
    EXPECT_EQ(Leggi(installata), Leggi(P("ata3_aa.dat")));
    struct stat st {};
    ASSERT_EQ(::stat(installata.parent_path().c_str(), &st), 0);
    // The data folder is owner-only (0700), with no group or other permissions.
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    const std::string sNuova =
        Banca({"AM:A", "QI:1,1,1,2", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"});
    fs::create_directories(P("nuova"));
    Scrivi(P("nuova/ata3_aa.dat"), sNuova);
    // A second install of the same name replaces the content entirely.
    ASSERT_EQ(Esegui({"install", P("nuova/ata3_aa.dat")}).nUscita, 0);
    EXPECT_EQ(Leggi(installata), sNuova);

    fs::create_directories(P("rotta"));
    Scrivi(P("rotta/ata3_aa.dat"),
           Banca({"AM:A", "QI:1,1,1,5", "QD:t", "R1:a", "R2:b", "R3:c", "R4:d"}));
    // A bank with problems exits 1, lists them as check does and prints a summary on standard
    // error.
    e = Esegui({"install", P("rotta/ata3_aa.dat")});
    EXPECT_EQ(e.nUscita, 1);
    EXPECT_EQ(e.sOut, P("rotta/ata3_aa.dat").string() + ":2: risposta corretta 5 fuori da 1 a 4\n");
    EXPECT_EQ(e.sErr, "quivaro-bank: 1 problema in " + P("rotta/ata3_aa.dat").string() +
                          ": banca non installata\n");
    EXPECT_EQ(Leggi(installata), sNuova);
    // Exactly one file remains in the folder, so a refused install leaves no extra file there.
    std::size_t nFile = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(installata.parent_path())) {
        ++nFile;
    }
    EXPECT_EQ(nFile, 1u);

    // With XDG_DATA_HOME pointing at a regular file the folder cannot be created, and install
    // exits 2.
    Scrivi(P("occupato"), "un file, non una cartella");
    ::setenv("XDG_DATA_HOME", P("occupato").c_str(), 1);
    e = Esegui({"install", P("ata3_aa.dat")});
    EXPECT_EQ(e.nUscita, 2);
    EXPECT_TRUE(e.sErr.starts_with("quivaro-bank: impossibile creare la cartella dei dati"))
        << e.sErr;
}

// Every program answers --help and --version and does nothing else: no
// display is needed and no file is made.
TEST_F(ToolBanca, AiutoEVersioneDiOgniProgramma) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1); // a window would fail without a display
    // Each program and the name its --version line starts with.
    const std::pair<std::string, std::string> programmi[] = {
        {QUIVARO_BANK_TOOL, "quivaro-bank"},
        {QUIVARO_TRAINER, "Quivaro ATA"},
        {QUIVARO_WIZARD, "StamparioATA"},
    };
    // --version prints "name version" and exits 0; --help exits 0 and mentions --version.
    for (const auto& [sProgramma, sNome] : programmi) {
        auto e = Esegui({"--version"}, sProgramma);
        EXPECT_EQ(e.nUscita, 0) << sNome << e.sErr;
        EXPECT_EQ(e.sOut, sNome + " " + kVersioneQuivaro + "\n");
        e = Esegui({"--help"}, sProgramma);
        EXPECT_EQ(e.nUscita, 0) << sNome << e.sErr;
        EXPECT_NE(e.sOut.find("--version"), std::string::npos) << sNome << e.sOut;
    }
    ::unsetenv("QT_QPA_PLATFORM");
    // Neither option created the data folder under XDG_DATA_HOME.
    EXPECT_FALSE(fs::exists(P("dati")));
}
