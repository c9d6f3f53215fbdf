// The random and statistics-driven orders of a test.
#include "AiutiTest.h"
#include "ModAvvisi.h"
#include "ModRandom.h"
#include "cDocumento.h"
#include "cEsaSorter.h"
#include "cMISorter.h"
#include "cRecordBase.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Ten questions over three topics: codes 1-10, official numbers 101-110.
// Questions 4 and 8 are annulled; question 10 has no topic (topic 7 is none).
cDocumento Documento() {
    cDocumento doc;
    doc.LoadFromBytes(
        Banca({"AM:Uno", "AM:Due",       "AM:Tre", "QI:101,1,1,1", "QD:d1", "QI:102,1,2,1",
               "QD:d2",  "QI:103,2,1,1", "QD:d3",  "QI:104,2,9,1", "QD:d4", "QI:105,3,2,1",
               "QD:d5",  "QI:106,3,2,1", "QD:d6",  "QI:107,3,1,1", "QD:d7", "QI:108,3,9,1",
               "QD:d8",  "QI:109,3,2,1", "QD:d9",  "QI:110,7,2,1", "QD:d10"}));
    return doc;
}

// Lists the codes in the set's iteration order, so that orders can be compared.
std::vector<int> Codici(const cQuesiti& q) {
    std::vector<int> v;
    for (const QuesitoPtr& p : q) {
        v.push_back(p->Codice);
    }
    return v;
}

// A set of the questions with the given codes, in that order.
QuesitiPtr Sottoinsieme(const cDocumento& doc, std::initializer_list<int> codici) {
    auto q = std::make_shared<cQuesiti>();
    for (int c : codici) {
        // Adds the bank's own question objects, so a sorter sees the same items as the document.
        q->AddObject(doc.Quesiti()->ItemByCodice(c));
    }
    return q;
}

class Ordinamento : public ::testing::Test {
protected:
    // A fixed seed makes the draws repeatable, warnings are collected in avvisi, and each test
    // writes its statistics in its own temporary folder. TearDown frees the seed and removes the
    // handler, so later tests are unaffected.
    void SetUp() override {
        ImpostaSemeFisso(1234);
        ImpostaGestoreAvvisi([this](const std::string& s) { avvisi.push_back(s); });
        base.CreateNew((cartella / "banca.dat.rec").string());
    }
    void TearDown() override {
        ImpostaSemeFisso(std::nullopt);
        ImpostaGestoreAvvisi(nullptr);
    }
    // Writes the record of one code with only views, wrong answers and last outcome set.
    void Statistiche(int nCodice, int nVisualizzate, int nSbagliate, int nEsito) {
        cRecordSpec r;
        r.nVisualizzate = nVisualizzate;
        r.nSbagliate = nSbagliate;
        r.bnUltimoEsito = nEsito;
        base.WriteRecord(nCodice, r);
    }

    // Members are destroyed in reverse order of declaration, so base goes before the folder that
    // holds its file.
    CartellaTemporanea cartella;
    cRecordBase base;
    std::vector<std::string> avvisi;
    cDocumento doc = Documento();
};

TEST_F(Ordinamento, SenzaOrdinatoreLasciaFuoriGliAnnullatiEMescola) {
    const QuesitiPtr tutti = doc.Quesiti();
    std::set<std::vector<int>> ordini;
    for (std::uint64_t seme = 1; seme <= 5; ++seme) {
        ImpostaSemeFisso(seme);
        // Without a sorter, annulled questions 4 and 8 are dropped while question 10, which has no
        // topic, is kept. The result holds the same objects, and the source set keeps its order.
        const QuesitiPtr q = tutti->GetRandomized();
        std::vector<int> v = Codici(*q);
        ordini.insert(v);
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 5, 6, 7, 9, 10}));
        EXPECT_EQ(q->Item(1), tutti->ItemByCodice(q->Item(1)->Codice)) << "same objects";
    }
    EXPECT_GT(ordini.size(), 1u) << "the order must depend on the draw";
    EXPECT_EQ(Codici(*tutti), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(Ordinamento, ChiaviDelleStatistiche) {
    Statistiche(1, 2, 4, 2);  // on the list, wrong 4 times, shown twice
    Statistiche(2, 12, 3, 1); // taken off the list
    Statistiche(3, 0, 0, 2);  // put on the list by hand
    Statistiche(4, 5, 5, 2);  // annulled
    // question 5 lies beyond the end of the file: all zeros
    struct Caso {
        int nCodice;
        bool bPrima;
        bool bSolo;
        const char* sChiave;
    } casi[] = {
        {1, true, false, "04999960000002"},  {1, false, true, "04999960000002"},
        {1, false, false, "00000020000000"}, {2, true, false, "10000000000012"},
        {2, false, true, "_SKIP_"},          {2, false, false, "00000120000000"},
        {3, true, false, "05000000000000"},  {4, true, false, "_SKIP_"},
        {4, false, false, "_SKIP_"},         {5, true, false, "10000000000000"},
        {5, false, true, "_SKIP_"},          {5, false, false, "00000000000000"},
    };
    // With PrimaErrate, a question on the list (outcome 2) gets a key starting with 0 and any
    // other question 1, and more wrong answers give a smaller key. Without PrimaErrate the key
    // starts with the view count padded to seven digits. Annulled questions, and with SoloErrate
    // those off the list, give _SKIP_.
    for (const Caso& c : casi) {
        cMISorter s;
        s.RecordBase = &base;
        s.PrimaErrate = c.bPrima;
        s.SoloErrate = c.bSolo;
        EXPECT_EQ(s.GetOrder(*doc.Quesiti()->ItemByCodice(c.nCodice)), c.sChiave)
            << "question " << c.nCodice << " prima " << c.bPrima << " solo " << c.bSolo;
    }
    cMISorter senzaFile; // no statistics file: never shown, never answered
    senzaFile.PrimaErrate = true;
    EXPECT_EQ(senzaFile.GetOrder(*doc.Quesiti()->ItemByCodice(1)), "10000000000000");
}

TEST_F(Ordinamento, PrimaLeErrateNellOrdineDelleSbagliate) {
    Statistiche(1, 50, 1, 2);
    Statistiche(2, 1, 0, 0);
    Statistiche(3, 9, 4, 2);
    Statistiche(5, 0, 7, 1);
    cMISorter s;
    s.RecordBase = &base;
    s.PrimaErrate = true;
    // Annulled question 4 is skipped. Question 5, shown 0 times, comes before question 2, shown
    // once, although 5 has 7 wrong answers, because its outcome 1 keeps it off the list.
    const QuesitiPtr q = Sottoinsieme(doc, {1, 2, 3, 4, 5})->GetRandomized(&s);
    // 3 (wrong 4 times) before 1 (once); then the others, least shown first
    EXPECT_EQ(Codici(*q), (std::vector<int>{3, 1, 5, 2}));

    s.SoloErrate = true;
    EXPECT_EQ(Codici(*Sottoinsieme(doc, {1, 2, 3, 4, 5})->GetRandomized(&s)),
              (std::vector<int>{3, 1}));
    // None of questions 2, 5 and 6 is on the list, so the result is an empty set with no warning.
    EXPECT_EQ(Sottoinsieme(doc, {2, 5, 6})->GetRandomized(&s)->Count(), 0);
}

TEST_F(Ordinamento, MenoPropostiPrimaEParitaACaso) {
    Statistiche(1, 5, 0, 0);
    Statistiche(2, 3, 0, 0);
    Statistiche(3, 3, 0, 0);
    cMISorter s;
    s.RecordBase = &base;
    std::set<std::vector<int>> ordini;
    // Equal keys are ordered by the draw. Questions 2 and 3, both shown 3 times, swap with the
    // seed, while question 1, shown 5 times, always comes last.
    for (std::uint64_t seme = 1; seme <= 12; ++seme) {
        ImpostaSemeFisso(seme);
        const std::vector<int> v = Codici(*Sottoinsieme(doc, {1, 2, 3})->GetRandomized(&s));
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[2], 1);
        ordini.insert(v);
    }
    EXPECT_EQ(ordini.size(), 2u) << "the two questions shown 3 times come in either order";
}

TEST_F(Ordinamento, RigaDelPianoEsame) {
    const auto riga = std::make_shared<cSetEsame>();
    cEsaSorter s;
    s.SetEsame = riga;
    // any topic, any difficulty: every question, annulled ones and one
    // without topic included
    std::vector<int> v = Codici(*Sottoinsieme(doc, {1, 2, 3, 4, 5, 6, 7, 8, 9})->GetRandomized(&s));
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Topic 3 with difficulty 2 matches 5, 6 and 9. Asking for 10 questions when only 3 match
    // returns those 3, and no warning is raised.
    riga->IDArgomento = 3;
    riga->Difficolta = 2;
    riga->NumeroDomande = 10;
    v = Codici(*Sottoinsieme(doc, {1, 2, 3, 4, 5, 6, 7, 8, 9})->GetRandomized(&s));
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{5, 6, 9}));

    // Difficulty 9 selects annulled questions, here 8, which has topic 3. Question 4 is of topic 2
    // and question 1 of topic 1.
    riga->Difficolta = 9;
    EXPECT_EQ(Codici(*Sottoinsieme(doc, {1, 4, 8})->GetRandomized(&s)), (std::vector<int>{8}));
    EXPECT_TRUE(avvisi.empty());
}

TEST_F(Ordinamento, UnErroreDellOrdinatoreDaUnAvvisoEUnInsiemeVuoto) {
    const auto riga = std::make_shared<cSetEsame>();
    riga->IDArgomento = 1;
    cEsaSorter s;
    s.SetEsame = riga;
    // The topic filter reaches question 10, whose topic 7 does not exist. The sorter's error
    // empties the whole extraction and is reported once through the warning handler, with its
    // message quoted in the text.
    const QuesitiPtr q = doc.Quesiti()->GetRandomized(&s); // question 10 has no topic
    EXPECT_EQ(q->Count(), 0);
    ASSERT_EQ(avvisi.size(), 1u);
    EXPECT_EQ(avvisi[0], "ERRORE IN ESTRAZIONE DEI QUESITI (\"Quesito 10 senza argomento\").\r\n"
                         "\r\n"
                         "Questo errore potrebbe essere causato dalla mancanza di alcuni "
                         "componenti di sistema.\r\n"
                         "\r\n"
                         "Dopo l'installazione provare a eseguire nuovamente Quivaro senza "
                         "reinstallarlo.");
}

} // namespace
