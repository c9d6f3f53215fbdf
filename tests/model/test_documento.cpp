/*
 * Checks loading, saving and topic handling of the question bank document. Each text line carries
 * a tag before a colon: AM adds a topic, NR sets answers per question, and QI opens a question
 * with ID, topic, difficulty and correct answer. QD, NO and R1 to R5 then fill that question.
 * Loading replaces the lists and numbers topics and question codes from 1. Saving writes the same
 * bytes back, or leaves the old file alone when it fails.
 */
#include "AiutiTest.h"
#include "ProgramFolder.h"
#include "cDocumento.h"

#include <gtest/gtest.h>

namespace {

// Everything a load yields, in one comparable text.
std::string Riassunto(const cDocumento& doc) {
    // Takes the answer count from both the document and the question list, then each topic and
    // each question's serial, note and topic code, so two loads match only when all of these
    // agree.
    std::string s = "NR" + std::to_string(doc.NumRisposte()) + "/" +
                    std::to_string(doc.Quesiti()->RispostePerQuesito()) + "\n";
    for (const auto& a : *doc.Argomenti()) {
        s += "AM" + std::to_string(a->Codice) + "=" + a->Descrizione + "\n";
    }
    for (const auto& q : *doc.Quesiti()) {
        s += q->Serial() + "|" + q->Note + "|" +
             (q->Argomento() ? std::to_string(q->Argomento()->Codice) : "-") + "\n";
    }
    return s;
}

} // namespace

TEST(Documento, CaricaArgomentiEQuesiti) {
    cDocumento doc;
    // The QD before any QI is dropped, and STORIA repeats Storia in another case, so it is not
    // added. A second QD replaces the first, and lines with a lower-case tag or a leading blank
    // are not read as tags.
    doc.LoadFromBytes(Banca({
        "QD:prima del primo quesito",
        "AM:Storia",
        "AM:Diritto",
        "AM:STORIA",
        "AM:Informatica",
        "QI:120,3,2,4",
        "QD:  Quale   legge?  ",
        "NO:Una nota",
        "R1:uno",
        "R2:due",
        "R3:tre",
        "R4:quattro",
        "QD:Testo corretto",
        "QI:120,7,2,4",
        "qd:minuscolo",
        " QD:con blank",
        "QI:120",
        "QI:5,x,2,1,99",
        "QI:",
    }));
    ASSERT_EQ(doc.Argomenti()->Count(), 3);
    EXPECT_EQ(doc.Argomenti()->Item(3)->Descrizione, "Informatica");
    EXPECT_EQ(doc.NumRisposte(), 4);
    ASSERT_EQ(doc.Quesiti()->Count(), 5);

    const auto& q1 = *doc.Quesiti()->Item(1);
    EXPECT_EQ(q1.Codice, 1);
    EXPECT_EQ(q1.IDGazzetta, 120);
    EXPECT_EQ(q1.Argomento(), doc.Argomenti()->Item(3));
    EXPECT_EQ(q1.Difficolta, 2);
    EXPECT_EQ(q1.RispostaCorretta, 4);
    EXPECT_EQ(q1.VisualDescrizione(), "Testo corretto");
    EXPECT_EQ(q1.VisualNote(), "Una nota");
    EXPECT_EQ(q1.VisualRisposta(4), "quattro");
    EXPECT_EQ(q1.Risposta(5), "");

    // Topic 7 does not exist, so this question has none.
    const auto& q2 = *doc.Quesiti()->Item(2);
    EXPECT_EQ(q2.Codice, 2);
    EXPECT_FALSE(q2.Argomento());
    EXPECT_EQ(q2.Descrizione, "");

    // A bare ID leaves difficulty and correct answer at 0.
    const auto& q3 = *doc.Quesiti()->Item(3);
    EXPECT_EQ(q3.IDGazzetta, 120);
    EXPECT_FALSE(q3.Argomento());
    EXPECT_EQ(q3.Difficolta, 0);
    EXPECT_EQ(q3.RispostaCorretta, 0);

    // A non-numeric topic gives no topic, the later fields still read, and the extra fifth field
    // is ignored.
    const auto& q4 = *doc.Quesiti()->Item(4);
    EXPECT_EQ(q4.IDGazzetta, 5);
    EXPECT_FALSE(q4.Argomento());
    EXPECT_EQ(q4.Difficolta, 2);
    EXPECT_EQ(q4.RispostaCorretta, 1);
    // Even an empty QI opens a question, numbered 5.
    EXPECT_EQ(doc.Quesiti()->Item(5)->Codice, 5);
}

TEST(Documento, NumeroDiRisposte) {
    struct Caso {
        std::vector<std::string> righe;
        int nAtteso;
    };
    // Only 1 to 5 is taken, anything else or no NR gives 4, and a later bad NR does not undo an
    // earlier good one.
    const Caso casi[] = {
        {{}, 4},
        {{"NR:5"}, 5},
        {{"NR:1"}, 1},
        {{"NR:0"}, 4},
        {{"NR:6"}, 4},
        {{"NR:-2"}, 4},
        {{"NR:abc"}, 4},
        {{"NR:"}, 4},
        {{"NR:5", "NR:9"}, 5},
        {{"NR:3", "NR:x"}, 3},
    };
    for (const auto& c : casi) {
        std::string sTesto = "AM:A\r\n";
        for (const auto& r : c.righe) {
            sTesto += r + "\r\n";
        }
        sTesto += "QI:1,1,1,1\r\n";
        cDocumento doc;
        doc.LoadFromBytes(sTesto);
        EXPECT_EQ(doc.NumRisposte(), c.nAtteso) << sTesto;
        EXPECT_EQ(doc.Quesiti()->RispostePerQuesito(), c.nAtteso) << sTesto;
    }
}

TEST(Documento, FiniRigaAccettati) {
    const std::initializer_list<std::string_view> righe = {
        "AM:A", "AM:B", "NR:5", "QI:3,2,1,5", "QD:Testo",   "NO:Nota",  "R1:a",
        "R2:b", "R3:c", "R4:d", "R5:e",       "QI:4,1,1,1", "QD:Altro", "R1:x",
    };
    cDocumento riferimento;
    riferimento.LoadFromBytes(Banca(righe, "\r\n"));
    const auto sAtteso = Riassunto(riferimento);
    ASSERT_EQ(riferimento.Quesiti()->Count(), 2);

    std::string sMisto = Banca(righe, "\n");
    for (std::size_t i = 0, n = 0; i < sMisto.size(); ++i) {
        // Counting newlines from 0, numbers 1, 4, 7 and so on become bare CR, mixing LF and CR in
        // one file.
        if (sMisto[i] == '\n' && (n++ % 3) == 1) {
            sMisto.replace(i, 1, "\r");
        }
    }
    auto sSenzaFinale = Banca(righe, "\r\n");
    sSenzaFinale.resize(sSenzaFinale.size() - 2);
    // This separator puts empty lines between records, and loading skips them.
    auto sConVuote = Banca(righe, "\r\n\r\n\n\r");

    for (const auto& sTesto :
         {Banca(righe, "\n"), Banca(righe, "\r"), sMisto, sSenzaFinale, sConVuote}) {
        cDocumento doc;
        doc.LoadFromBytes(sTesto);
        EXPECT_EQ(Riassunto(doc), sAtteso);
    }
}

TEST(Documento, RiscritturaRigaPerRiga) {
    CartellaTemporanea dir;
    const std::string sQuattro = Banca({
        "AM:Storia",
        "AM:Diritto \xE8",
        "QI:12,2,1,3",
        "QD:Domanda",
        "NO:Nota",
        "R1:a",
        "R2:b",
        "R3:c",
        "R4:d",
        "QI:-4,1,9,0",
        "QD:",
        "R1:",
        "R2:x",
        "R3:",
        "R4:y",
    });
    const std::string sCinque = Banca({
        "AM:Storia",
        "NR:5",
        "QI:1,1,1,5",
        "QD:Domanda",
        "R1:a",
        "R2:b",
        "R3:c",
        "R4:d",
        "R5:la quinta",
    });
    for (const auto& sSorgente : {sQuattro, sCinque}) {
        cDocumento doc;
        doc.LoadFromBytes(sSorgente);
        ASSERT_TRUE(doc.SaveToFile(dir / "banca.dat"));
        // A byte above 0x7F, a negative ID, empty fields and an NR of 5 all come back unchanged.
        EXPECT_EQ(LeggiBytes(dir / "banca.dat"), sSorgente);
    }

    // "NR:4" is the default and is not written back.
    cDocumento doc;
    doc.LoadFromBytes("NR:4\r\n" + sQuattro);
    ASSERT_TRUE(doc.SaveToFile(dir / "banca.dat"));
    EXPECT_EQ(LeggiBytes(dir / "banca.dat"), sQuattro);
}

TEST(Documento, ScritturaNonRiuscitaLasciaIlFilePrecedente) {
    CartellaTemporanea dir;
    ScriviBytes(dir / "banca.dat", "AM:Precedente\r\n");
    cDocumento doc;
    // The second question points to topic 9, which does not exist, and the save fails without
    // touching the old file or creating a new one.
    doc.LoadFromBytes(Banca({"AM:A", "QI:1,1,1,1", "QD:ok", "R1:a", "R2:b", "R3:c", "R4:d",
                             "QI:2,9,1,1", "QD:senza argomento"}));
    EXPECT_FALSE(doc.SaveToFile(dir / "banca.dat"));
    EXPECT_EQ(LeggiBytes(dir / "banca.dat"), "AM:Precedente\r\n");
    EXPECT_FALSE(doc.SaveToFile(dir / "nuova.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "nuova.dat"));
    EXPECT_FALSE(doc.SaveToFile(dir / "manca" / "banca.dat"));
}

TEST(Documento, IntervalloDiUnArgomento) {
    cDocumento doc;
    // IDs with their topics in order: A 5, 6, 7, then B 1, 2, then A 9, and finally 3 with the
    // nonexistent topic 9.
    doc.LoadFromBytes("AM:A\r\nAM:B\r\nAM:C\r\nQI:5,1\r\nQI:6,1\r\nQI:7,1\r\nQI:1,2\r\n"
                      "QI:2,2\r\nQI:9,1\r\nQI:3,9\r\n");
    struct Caso {
        ArgomentoPtr a;
        int nPrimo;
        int nUltimo;
    };
    const auto& arg = *doc.Argomenti();
    // Topic A gives 5 and 7, not 9, because the A question after the B run does not widen the
    // range. A topic with no questions sets both ends to 0, and nullptr selects the question
    // without a topic.
    for (const auto& c : {Caso{arg.Item(1), 5, 7}, Caso{arg.Item(2), 1, 2}, Caso{arg.Item(3), 0, 0},
                          Caso{nullptr, 3, 3}}) {
        std::int32_t nPrimo = -1;
        std::int32_t nUltimo = -1;
        doc.GetRangePerArgomento(c.a, nPrimo, nUltimo);
        EXPECT_EQ(nPrimo, c.nPrimo);
        EXPECT_EQ(nUltimo, c.nUltimo);
    }
}

TEST(Documento, ArgomentiDallaTestaDellaBanca) {
    CartellaTemporanea dir;
    SetProgramFolder(dir.Percorso());
    ScriviBytes(dir / "uno.dat", "AM:A\r\nQI:1,1,1,1\r\nAM:B\r\n");
    // The NR, the stray x and the duplicate a are not taken, and the CR-only break still splits
    // AM:a from AM:B.
    ScriviBytes(dir / "due.dat", "NR:5\nx\nAM:A\nAM:a\rAM:B\nQI:1,1,1,1\n");

    cDocumento doc;
    doc.LoadFromBytes("AM:Vecchio\r\nQI:1,1,1,1\r\n");
    const auto argomenti = doc.Argomenti();
    // Only topics before the first QI are read, the same list object is refilled, and the
    // questions stay.
    doc.LoadArgomentiFromText("uno.dat");
    ASSERT_EQ(doc.Argomenti()->Count(), 1);
    EXPECT_EQ(doc.Argomenti()->Item(1)->Descrizione, "A");
    EXPECT_EQ(doc.Argomenti(), argomenti);
    EXPECT_EQ(doc.Quesiti()->Count(), 1);

    doc.LoadArgomentiFromText("due.dat");
    ASSERT_EQ(doc.Argomenti()->Count(), 2);
    EXPECT_EQ(doc.Argomenti()->Item(2)->Descrizione, "B");
    EXPECT_EQ(doc.NumRisposte(), 4);

    // A missing file empties the topics.
    doc.LoadArgomentiFromText("manca.dat");
    EXPECT_EQ(doc.Argomenti()->Count(), 0);
    // The program folder set here outlives the test, so it is cleared at the end.
    SetProgramFolder({});
}

TEST(Documento, CaricamentoDaFile) {
    CartellaTemporanea dir;
    ScriviBytes(dir / "a.dat", "AM:A\r\nQI:1,1,1,1\r\nQI:2,1,1,1\r\n");
    ScriviBytes(dir / "b.dat", "AM:B\r\nNR:5\r\nQI:7,1,1,1\r\n");
    cDocumento doc;
    doc.LoadFromText(dir / "a.dat");
    const auto quesitiA = doc.Quesiti();
    EXPECT_EQ(quesitiA->Count(), 2);

    doc.LoadFromText(dir / "b.dat");
    EXPECT_EQ(doc.Quesiti()->Count(), 1);
    EXPECT_EQ(doc.Argomenti()->Item(1)->Descrizione, "B");
    EXPECT_EQ(quesitiA->Count(), 2); // the old list lives on for its holder

    // A missing file and a directory both leave empty lists and the default four answers.
    for (const auto& percorso : {dir / "manca.dat", dir.Percorso()}) {
        doc.LoadFromText(percorso);
        EXPECT_EQ(doc.Quesiti()->Count(), 0);
        EXPECT_EQ(doc.Argomenti()->Count(), 0);
        EXPECT_EQ(doc.NumRisposte(), 4);
    }
}
