/*
 * Tests of the question set cQuesiti: lookup by position, by "cod" key and by code, rejection of
 * duplicate codes, the digit strings of given and correct answers, correction of the correct
 * answer, derived sets and shuffling. Insieme builds numbered questions that each test then
 * reshapes, and Codici reduces a set to its codes in iteration order so derived sets compare as
 * plain vectors. Derived sets hold the same question objects as their source. Tests that shuffle
 * fix the seed first and clear it at the end, so later tests do not inherit it.
 */
#include "ErroreModello.h"
#include "ModRandom.h"
#include "cQuesiti.h"

#include <gtest/gtest.h>

namespace {

// Questions 1..n with official numbers 10, 20, ... and answers "A".."E".
QuesitiPtr Insieme(int n) {
    auto set = std::make_shared<cQuesiti>();
    for (int i = 1; i <= n; ++i) {
        // Add(i) gives the new question code i; IDGazzetta i * 10 lets the range tests pick
        // questions by number, and each answer's text is its letter, so a moved answer can be
        // traced.
        const auto q = set->Add(i);
        q->IDGazzetta = i * 10;
        for (int k = 1; k <= 5; ++k) {
            q->SetRisposta(k, std::string(1, static_cast<char>('A' + k - 1)));
        }
    }
    return set;
}

std::vector<int> Codici(const cQuesiti& set) {
    std::vector<int> v;
    for (const auto& q : set) {
        v.push_back(q->Codice);
    }
    return v;
}

} // namespace

TEST(Quesiti, ChiaviEPosizioni) {
    const auto set = Insieme(3);
    // Positions start at 1, so in a set of three both 0 and 4 throw ErroreIndice.
    EXPECT_EQ(set->Item(2)->Codice, 2);
    EXPECT_EQ(set->Item("cod3")->Codice, 3);
    EXPECT_EQ(set->ItemByCodice(1), set->Item(1));
    EXPECT_FALSE(set->ItemByCodice(4));
    for (const int n : {0, 4}) {
        EXPECT_THROW(set->Item(n), ErroreIndice);
    }
    // A key must be "cod" followed by an existing code written without leading zeros; anything
    // else throws ErroreModello.
    for (const char* s : {"cod4", "cod03", "3", "cod", "xod3"}) {
        EXPECT_THROW(set->Item(s), ErroreModello) << s;
    }
}

TEST(Quesiti, CodiceDuplicatoRifiutato) {
    const auto set = Insieme(2);
    // Both ways of adding reject a code already present, leaving the count at 2 and the original
    // question in place.
    EXPECT_THROW(set->Add(2), ErroreModello);
    const auto altro = std::make_shared<cQuesito>();
    altro->Codice = 1;
    EXPECT_THROW(set->AddObject(altro), ErroreModello);
    EXPECT_EQ(set->Count(), 2);
    EXPECT_NE(set->ItemByCodice(1), altro);
}

TEST(Quesiti, StringheDelleRisposte) {
    const auto set = Insieme(4);
    set->SetRisposteCorrette("3225");
    // One digit per question, in order. "3225" against "3015" matches at positions 1 and 4, giving
    // 2 exact; the expected 2 and 0 below equal the counts of 2s and 4s in "3225".
    set->SetRisposteDate("30159"); // the extra digit is ignored
    EXPECT_EQ(set->RisposteDate(), "3015");
    EXPECT_EQ(set->RisposteCorrette(), "3225");
    EXPECT_EQ(set->NumRisposteEsatte(), 2);
    EXPECT_EQ(set->NumberOfCorrectAnswers(2), 2);
    EXPECT_EQ(set->NumberOfCorrectAnswers(4), 0);

    // An empty set reads as "" and accepts "", while a three-question set rejects "" below.
    const cQuesiti vuoto;
    EXPECT_EQ(vuoto.RisposteDate(), "");
    cQuesiti vuoto2;
    EXPECT_NO_THROW(vuoto2.SetRisposteDate(""));
}

TEST(Quesiti, StringaCortaONonNumericaFermaLaScrittura) {
    struct Caso {
        const char* sStringa;
        const char* sDopo;
    };
    // Digits before the fault stay written: "30" sets the first two questions and "3x1" only the
    // first, so the third keeps 0.
    for (const Caso c : {Caso{"30", "300"}, Caso{"3x1", "300"}, Caso{"", "000"}}) {
        const auto set = Insieme(3);
        EXPECT_THROW(set->SetRisposteDate(c.sStringa), ErroreModello) << c.sStringa;
        EXPECT_EQ(set->RisposteDate(), c.sDopo) << c.sStringa;
        EXPECT_THROW(set->SetRisposteCorrette(c.sStringa), ErroreModello);
        EXPECT_THROW(set->SetRisposteCorretteFix(c.sStringa), ErroreModello);
    }
}

TEST(Quesiti, CorrezioneDellaRispostaCorretta) {
    const auto set = Insieme(3);
    // Traced: question 1 (given 2, correct 4, fix 2) swaps texts 2 and 4 and becomes right;
    // question 2, unanswered, keeps 4; question 3 (given 4, fix 1) swaps texts 1 and 4 and stays
    // wrong, so 1 is exact.
    set->SetRisposteCorrette("444");
    set->SetRisposteDate("204");
    set->SetRisposteCorretteFix("221");
    const auto& q1 = *set->Item(1);
    EXPECT_EQ(q1.RispostaCorretta, 2);
    EXPECT_EQ(q1.Risposta(2), "D");
    EXPECT_EQ(q1.Risposta(4), "B");
    // Unanswered: nothing moves.
    const auto& q2 = *set->Item(2);
    EXPECT_EQ(q2.RispostaCorretta, 4);
    EXPECT_EQ(q2.Risposta(2), "B");
    // Answered wrong stays wrong, with the correct text moved to position 1.
    const auto& q3 = *set->Item(3);
    EXPECT_EQ(q3.RispostaCorretta, 1);
    EXPECT_EQ(q3.Risposta(1), "D");
    EXPECT_EQ(q3.Risposta(4), "A");
    EXPECT_EQ(set->NumRisposteEsatte(), 1);

    // A position beyond five fails before anything moves.
    const auto altro = Insieme(1);
    altro->SetRisposteCorrette("2");
    altro->SetRisposteDate("1");
    EXPECT_THROW(altro->SetRisposteCorretteFix("7"), ErroreIndice);
    EXPECT_EQ(altro->Item(1)->Risposta(2), "B");
    EXPECT_EQ(altro->Item(1)->RispostaCorretta, 2);
}

TEST(Quesiti, InsiemiDerivati) {
    const auto set = Insieme(6);
    // Question 3, with Difficolta 9, is the one EliminaQuesitiAnnullati drops, and the Gazzetta
    // ranges leave it out as well.
    const auto a = std::make_shared<cArgomento>();
    set->Item(2)->SetArgomento(a);
    set->Item(5)->SetArgomento(a);
    set->Item(3)->Difficolta = 9;
    set->Item(6)->IDGazzetta = 999999;

    EXPECT_EQ(Codici(*set->GetFirstN(4)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Codici(*set->GetFirstN(60)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(set->GetFirstN(0)->Count(), 0);
    EXPECT_EQ(set->GetFirstN(-1)->Count(), 0);
    EXPECT_EQ(Codici(*set->EliminaQuesitiAnnullati()), (std::vector<int>{1, 2, 4, 5, 6}));
    // The lower bound 20 is inclusive; with an upper bound of 0 even 999999 passes, while 40 keeps
    // 40 and stops above it.
    EXPECT_EQ(Codici(*set->GetRangeGazzetta(20, 0)), (std::vector<int>{2, 4, 5, 6}));
    EXPECT_EQ(Codici(*set->GetRangeGazzetta(10, 40)), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Codici(*set->FilterByArgomento(a)), (std::vector<int>{2, 5}));
    // nullptr selects the questions that have no topic.
    EXPECT_EQ(Codici(*set->FilterByArgomento(nullptr)), (std::vector<int>{1, 3, 4, 6}));
    // A topic of the same name is another topic.
    const auto gemello = std::make_shared<cArgomento>(*a);
    EXPECT_EQ(set->FilterByArgomento(gemello)->Count(), 0);
    EXPECT_EQ(set->Count(), 6);

    // The same objects: a change through one set shows in the other.
    const auto derivato = set->GetFirstN(2);
    // A derived set reports 0 answers per question, whatever its source holds.
    EXPECT_EQ(derivato->RispostePerQuesito(), 0);
    derivato->Item(1)->RispostaData = 3;
    EXPECT_EQ(set->Item(1)->RispostaData, 3);
}

TEST(Quesiti, MescolaRisposteDiTuttoLInsieme) {
    // A fixed seed makes the shuffle repeatable; it is cleared at the end.
    ImpostaSemeFisso(99);
    const auto set = Insieme(40);
    set->SetRisposteCorrette(std::string(40, '1'));
    const auto derivato = set->GetFirstN(40);
    derivato->ShuffleAnswers(); // a derived set shuffles nothing
    EXPECT_EQ(set->RisposteCorrette(), std::string(40, '1'));

    set->SetRispostePerQuesito(5);
    set->ShuffleAnswers();
    EXPECT_NE(set->RisposteCorrette(), std::string(40, '1'));
    for (const auto& q : *set) {
        // Each correct answer still points at "A": the text moved together with its index.
        EXPECT_EQ(q->Risposta(q->RispostaCorretta), "A");
    }

    // Clear empties the questions and the code lookup but keeps the answers-per-question setting.
    set->Clear();
    EXPECT_EQ(set->Count(), 0);
    EXPECT_EQ(set->RispostePerQuesito(), 5);
    EXPECT_FALSE(set->ItemByCodice(1));
    ImpostaSemeFisso(std::nullopt);
}
