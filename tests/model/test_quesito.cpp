/*
 * Tests of a single cQuesito: defaults, cleaning of displayed texts, lowercasing, the range of
 * answer positions, the one-line serial form with NUL-separated fields, cloning and answer
 * shuffling. ConTesto stores one encoded text as description, note and answer 3, so every Visual
 * accessor is checked against the same expected result. Shuffle tests fix the seed first and clear
 * it at the end.
 */
#include "ErroreModello.h"
#include "ModEncoding.h"
#include "ModRandom.h"
#include "cQuesito.h"

#include <gtest/gtest.h>

#include <map>

using namespace std::string_literals;

namespace {

cQuesito ConTesto(std::string_view sChiaro) {
    cQuesito q;
    q.Descrizione = CodificaTesto(sChiaro);
    q.Note = CodificaTesto(sChiaro);
    q.SetRisposta(3, CodificaTesto(sChiaro));
    return q;
}

} // namespace

TEST(Quesito, NuovoQuesitoVuoto) {
    const cQuesito q;
    EXPECT_EQ(q.Codice, 0);
    EXPECT_EQ(q.RispostaCorretta, 0);
    EXPECT_EQ(q.Difficolta, 0);
    EXPECT_TRUE(q.Descrizione.empty());
    EXPECT_FALSE(q.Argomento());
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(q.Risposta(k), "");
    }
}

TEST(Quesito, PuliziaDeiTestiVisualizzati) {
    struct Caso {
        std::string sChiaro;
        std::string sVisto;
    };
    // Expected cleaning: runs of spaces collapse and the ends are trimmed, <u> tags in any case
    // become << >> while escaped ones become literal tags, &amp; is decoded one level only,
    // unknown entities stay, <br> becomes CRLF and \x85 becomes "...".
    const Caso casi[] = {
        {"  Il   gatto  ", "Il gatto"},
        {"<U>non</u> e &lt;u&gt;x&lt;/u&gt;", "<<non>> e <u>x</u>"},
        {"&amp;gt; &AMP;lt;", "&gt; &lt;"},
        {"&foo; &euro; &EURO; &Euro;", "&foo; \x80 \x80 \x80"},
        {" <br> riga<BR>", "\r\n riga\r\n"},
        {"a  \x85", "a ..."},
        {"&alpha;&beta;&gamma;&delta;&deg;&middot;&sup1;&sup2;&sup3;&pi;",
         "alfabetagammadelta\xB0\xB7\xB9\xB2\xB3PI"},
        {"&sect;&plusmn;&le;&ge;&ne;&infin;&pound;&#36;&#64;&rarr;&lambda;&xi;&psi;\x93q\x94",
         "\xA7\xB1<=>=<>[infinito]\xA3$@-->[lambda][xi][psi]\"q\""},
    };
    for (const auto& c : casi) {
        const auto q = ConTesto(c.sChiaro);
        EXPECT_EQ(q.VisualDescrizione(), c.sVisto) << c.sChiaro;
        EXPECT_EQ(q.VisualNote(), c.sVisto) << c.sChiaro;
        EXPECT_EQ(q.VisualRisposta(3), c.sVisto) << c.sChiaro;
    }
}

TEST(Quesito, MinuscoleSoloPerTestoENote) {
    const auto q = ConTesto("\xC8 IL GATTO  ");
    // Only description and note take the lowercase flag; the first byte stays as it was.
    EXPECT_EQ(q.VisualDescrizione(true), "\xC8 il gatto");
    EXPECT_EQ(q.VisualNote(true), "\xC8 il gatto");
    EXPECT_EQ(q.VisualRisposta(3), "\xC8 IL GATTO");
    EXPECT_EQ(q.VisualDescrizione(), "\xC8 IL GATTO");
}

TEST(Quesito, NumeroDiRispostaFuoriIntervallo) {
    cQuesito q;
    // Valid positions are 1 to 5 for reading, writing and display alike.
    for (const int k : {0, 6, -1}) {
        EXPECT_THROW(q.Risposta(k), ErroreIndice);
        EXPECT_THROW(q.SetRisposta(k, "x"), ErroreIndice);
        EXPECT_THROW(q.VisualRisposta(k), ErroreIndice);
    }
}

TEST(Quesito, FormaSuUnaRiga) {
    cQuesito q;
    q.Codice = 17;
    q.Descrizione = "D";
    q.RispostaCorretta = 2;
    q.RispostaData = 0;
    q.Difficolta = 9;
    q.IDGazzetta = -120;
    for (int k = 1; k <= 5; ++k) {
        q.SetRisposta(k, "r" + std::to_string(k));
    }
    q.Note = "nota";
    // Fields in order: code, description, correct, given, difficulty, five answers, IDGazzetta;
    // the note is not among them. The literal is split so that "\0" followed by a digit cannot
    // become a longer octal escape.
    const std::string sAtteso = "17\0D\0"
                                "2\0"
                                "0\0"
                                "9\0r1\0r2\0r3\0r4\0r5\0-120"s;
    EXPECT_EQ(q.Serial(), sAtteso);

    cQuesito copia;
    // The copy's note stays empty, since Serial never carries it.
    copia.SetSerial(q.Serial());
    EXPECT_EQ(copia.Serial(), sAtteso);
    EXPECT_EQ(copia.Note, "");

    cQuesito parziale = copia;
    // A shorter serial changes only the fields it holds.
    parziale.SetSerial("12");
    EXPECT_EQ(parziale.Codice, 12);
    EXPECT_EQ(parziale.Descrizione, "D");
    EXPECT_EQ(parziale.IDGazzetta, -120);

    // Unreadable numbers and fields beyond the eleventh change nothing.
    parziale.SetSerial("x\0Nuovo\0"
                       "3a\0"
                       "1"s +
                       std::string(7, '\0') +
                       "77\0"
                       "99"s);
    EXPECT_EQ(parziale.Codice, 12);
    EXPECT_EQ(parziale.Descrizione, "Nuovo");
    EXPECT_EQ(parziale.RispostaCorretta, 2);
    EXPECT_EQ(parziale.RispostaData, 1);
    EXPECT_EQ(parziale.Risposta(1), "");
    EXPECT_EQ(parziale.IDGazzetta, 77);
}

TEST(Quesito, CloneSenzaNotaNeArgomento) {
    cQuesito q;
    q.Codice = 3;
    q.Descrizione = "D";
    q.Note = "N";
    q.IDGazzetta = 44;
    q.RispostaCorretta = 4;
    q.SetRisposta(5, "E");
    q.SetArgomento(std::make_shared<cArgomento>());
    // The clone matches on every serialized field but has neither note nor topic.
    const auto c = q.GetClone();
    EXPECT_EQ(c->Serial(), q.Serial());
    EXPECT_EQ(c->Note, "");
    EXPECT_FALSE(c->Argomento());
}

TEST(Quesito, MescolaRisposteUniformeESegueLaCorretta) {
    ImpostaSemeFisso(12345);
    RandomizeDaOrologio();
    std::map<std::string, int> ordini;
    const int nProve = 4800;
    for (int i = 0; i < nProve; ++i) {
        cQuesito q;
        for (int k = 1; k <= 5; ++k) {
            q.SetRisposta(k, std::string(1, static_cast<char>('A' + k - 1)));
        }
        q.RispostaCorretta = 2;
        // Only the first four answers move: the correct index follows "B", the blank given answer
        // stays 0 and answer 5 stays put.
        q.ShuffleAnswers(4);
        std::string sOrdine;
        for (int k = 1; k <= 4; ++k) {
            sOrdine += q.Risposta(k);
        }
        ++ordini[sOrdine];
        ASSERT_EQ(q.Risposta(q.RispostaCorretta), "B");
        ASSERT_EQ(q.RispostaData, 0);
        ASSERT_EQ(q.Risposta(5), "E");
    }
    // All 4! = 24 orders appear, each between 100 and 400 times against an expected 200.
    EXPECT_EQ(ordini.size(), 24u);
    for (const auto& [sOrdine, n] : ordini) {
        EXPECT_GT(n, nProve / 24 / 2) << sOrdine;
        EXPECT_LT(n, nProve / 24 * 2) << sOrdine;
    }
    ImpostaSemeFisso(std::nullopt);
}

TEST(Quesito, MescolaRisposteCasiParticolari) {
    ImpostaSemeFisso(7);
    RandomizeDaOrologio();
    cQuesito q;
    for (int k = 1; k <= 5; ++k) {
        q.SetRisposta(k, std::string(1, static_cast<char>('A' + k - 1)));
    }
    // A correct answer beyond the shuffled ones stays; the given answer follows.
    q.RispostaCorretta = 5;
    q.RispostaData = 3;
    q.ShuffleAnswers(4);
    EXPECT_EQ(q.RispostaCorretta, 5);
    EXPECT_EQ(q.Risposta(q.RispostaData), "C");

    const auto sPrima = q.Serial();
    // A count of zero or below changes nothing, while 6 throws ErroreIndice.
    q.ShuffleAnswers(0);
    q.ShuffleAnswers(-3);
    EXPECT_EQ(q.Serial(), sPrima);

    EXPECT_THROW(q.ShuffleAnswers(6), ErroreIndice);
    ImpostaSemeFisso(std::nullopt);
}
