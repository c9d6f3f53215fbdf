// The exam run of the core, as both editions drive it: answers chosen,
// changed and cleared with nothing counted, then one hand-in that scores and
// records the test; the running exam through its session bytes; the time.
#include "AiutiTest.h"
#include "BancoDiTest.h"
#include "CostruzioneTest.h"
#include "FileProve.h"
#include "SessioneTest.h"
#include "StatisticheInMemoria.h"
#include "SvolgimentoProva.h"
#include "cDocumento.h"

#include <gtest/gtest.h>

namespace {

// Four questions in two topics; before any shuffle the right answer is A.
std::string QuattroQuesiti() {
    // The second field of each QI line sets the topic: questions 1 and 2 fall under Storia, and 3
    // and 4 under Diritto, as the topic results after the hand-in show.
    return Banca({"AM:Storia", "AM:Diritto", "QI:10,1,1,1", "QD:Primo?",   "R1:a", "R2:b",
                  "R3:c",      "R4:d",       "QI:11,1,2,1", "QD:Secondo?", "R1:e", "R2:f",
                  "R3:g",      "R4:h",       "QI:12,2,3,1", "QD:Terzo?",   "R1:i", "R2:l",
                  "R3:m",      "R4:n",       "QI:13,2,4,1", "QD:Quarto?",  "R1:o", "R2:p",
                  "R3:q",      "R4:r"});
}

// Minuto changes only the minute of this start time. So Minuto(2) appears as 20:02:00 in the log
// lines, and the hand-in at Minuto(9) as 20:09:00 in the test row.
const DataOra kInizio{2026, 12, 13, 20, 0, 0};

DataOra Minuto(int n) {
    DataOra d = kInizio;
    d.nMinuto = n;
    return d;
}

// Four questions, statistics made for them.
struct Banco : BancoDiTest {
    Banco() : BancoDiTest(QuattroQuesiti(), StatisticheNuove(4)) {}
};

// The default of −1 seconds left means no time limit; in TempoCheScorre such an exam never runs
// out.
StatoProva Stato(RegolaPunteggio regola, std::int32_t nSecondi = -1) {
    StatoProva s;
    s.regola = regola;
    s.nSecondiResidui = nSecondi;
    return s;
}

} // namespace

TEST(SvolgimentoProva, RisposteCambiateEConsegnaUnaVolta) {
    Banco b;
    // The rule is in hundredths of a point: 1 for a right answer, −0,25 for a wrong one, 0 for
    // none, and a pass threshold of 1,5. The last argument allows four answers, so choice 5 is
    // refused below.
    cSvolgimentoProva prova(b.Costruisci(), Stato({100, -25, 0, 150}), -1, 4);
    ASSERT_EQ(prova.Posizione(), 1);
    EXPECT_FALSE(prova.Precedente());
    EXPECT_TRUE(prova.Scegli(2, Minuto(1)));  // wrong
    EXPECT_TRUE(prova.Scegli(1, Minuto(2)));  // changed to the right one
    EXPECT_FALSE(prova.Scegli(1, Minuto(3))); // the same again: no change
    EXPECT_FALSE(prova.Scegli(5, Minuto(3))); // the bank has four answers
    ASSERT_TRUE(prova.Successivo());
    EXPECT_TRUE(prova.Scegli(3, Minuto(4)));
    EXPECT_TRUE(prova.Cancella(Minuto(5))); // cleared: unanswered
    EXPECT_FALSE(prova.Cancella(Minuto(6)));
    ASSERT_TRUE(prova.VaiA(4));
    EXPECT_TRUE(prova.Scegli(4, Minuto(7))); // wrong
    EXPECT_FALSE(prova.Successivo());
    EXPECT_EQ(prova.Posizione(), 4);

    // Question 2 was cleared, so it reads 0 like question 3, which was never answered.
    EXPECT_EQ(prova.RisposteDate(), (std::vector<std::int32_t>{1, 0, 0, 4}));
    EXPECT_EQ(prova.RigaRisposteDate(), "Risposte date: 2 su 4");
    EXPECT_EQ(prova.DomandaConsegna(), "Consegnare la prova? Quesiti senza risposta: 2.");
    // Nothing reaches the statistics before the hand-in.
    EXPECT_EQ(b.statistiche.Dati(), StatisticheNuove(4));

    // The 75 ticks give the 75 at the end of the test row and the 00:01:15 in the result text.
    for (int i = 0; i < 75; ++i) {
        prova.PassaSecondo();
    }
    const auto c = prova.Consegna(Minuto(9), false, AccessoSemplice(&b.statistiche));
    ASSERT_TRUE(c);
    // Only answered questions are logged, each with the time of its last change and 1 or 0 for
    // right or wrong. The first choice at minute 1 and the cleared question leave no line.
    EXPECT_EQ(c->righeLog, (std::vector<std::string>{"DOM:13/12/2026 20:02:00|1|1",
                                                     "DOM:13/12/2026 20:07:00|4|0"}));
    // Every question counts as seen once. Only question 1 gains a right answer and only question 4
    // a wrong one; unanswered questions gain nothing beyond being seen.
    const cRecordSpec attesi[] = {
        {1, 0, 1, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 1, 2}};
    for (std::int32_t n = 1; n <= 4; ++n) {
        EXPECT_EQ(b.statistiche.ReadRecord(n), attesi[n - 1]) << n;
    }
    // Worked score: 1 right × 1 + 1 wrong × −0,25 + 2 unanswered × 0 = 0,75, below the 1,5
    // threshold, so not passed. The row then repeats the rule and ends with the 75 seconds used.
    EXPECT_EQ(FormattaRigaProva(c->riga),
              "2026-12-13 20:09:00;4;1;1;2;0,75;1;-0,25;0;1,5;non superata;75\r\n");
    // Questions not answered right come first, in their order, followed by the right one; those
    // three are also the codes to repeat.
    EXPECT_EQ(c->ordineRisultato, (std::vector<std::int32_t>{2, 3, 4, 1}));
    EXPECT_EQ(c->codiciDaRipetere, (std::vector<std::int32_t>{2, 3, 4}));
    ASSERT_EQ(c->argomenti.size(), 2U);
    EXPECT_EQ(c->argomenti[0], (EsitoArgomento{"Storia", 1, 0, 1}));
    EXPECT_EQ(c->argomenti[1], (EsitoArgomento{"Diritto", 0, 1, 1}));
    EXPECT_EQ(TestoEsitoProva(c->riga, true),
              (std::vector<std::string>{
                  "Tempo scaduto: la prova \xE8 stata consegnata.", "Punteggio: 0,75 su 4",
                  "Esatte: 1 \xD7 1 = 1; errate: 1 \xD7 -0,25 = -0,25; "
                  "non date: 2 \xD7 0 = 0",
                  "Prova non superata (soglia: 1,5)", "Tempo impiegato: 00:01:15"}));

    // Handed in: once, and nothing moves or changes any more.
    const std::string sDopo = b.statistiche.Dati();
    // A second hand-in returns nothing and leaves the statistics bytes as they were.
    EXPECT_FALSE(prova.Consegna(Minuto(10), false, AccessoSemplice(&b.statistiche)));
    EXPECT_EQ(b.statistiche.Dati(), sDopo);
    EXPECT_FALSE(prova.VaiA(1));
    EXPECT_FALSE(prova.Scegli(2, Minuto(10)));
    EXPECT_EQ(prova.PassaSecondo(), cSvolgimentoProva::eTempo::Nulla);

    // "Ripeti gli errori": a training test of those questions, in that order.
    ScelteTest scelte = b.scelte;
    scelte.nOre = 1;
    // The duplicate 4 and the unknown 99 are dropped, and the order of first appearance is kept.
    // The new test starts with no answers, and the choices are rewritten for two questions, with
    // nOre set to 0 although it was 1.
    const QuesitiPtr ripeti = QuesitiDaRipetere(b.doc, {4, 2, 4, 99}, scelte);
    ASSERT_EQ(ripeti->Count(), 2);
    EXPECT_EQ(ripeti->Item(1)->Codice, 4);
    EXPECT_EQ(ripeti->Item(2)->Codice, 2);
    EXPECT_EQ(ripeti->RisposteDate(), "00");
    EXPECT_EQ(scelte.nOrdine, 0);
    EXPECT_EQ(scelte.nNumeroQuesiti, 2);
    EXPECT_EQ(scelte.nOre, 0);
}

// The running exam is saved with its answers, place, rule, time and change
// times, and comes back so; a training session has no exam.
TEST(SvolgimentoProva, SessioneAndataERitorno) {
    Banco b;
    // No threshold and 600 seconds; after 12 ticks, 588 seconds are left and 12 are used.
    cSvolgimentoProva prova(b.Costruisci(), Stato({100, -33, 0, {}}, 600), -1, 4);
    prova.Scegli(3, Minuto(1));
    prova.VaiA(3);
    prova.Scegli(1, Minuto(2));
    for (int i = 0; i < 12; ++i) {
        prova.PassaSecondo();
    }
    const std::string sImpostazioni = RigaImpostazioni(b.scelte, kInizio);
    const std::string sSessione = prova.Sessione(sImpostazioni);
    // After the settings line come the position 3, the question order, the answer chosen at each
    // position (3, none, 1, none), the rule with an empty threshold followed by seconds left and
    // used, and each question's last change time, empty where there is none.
    EXPECT_EQ(sSessione, "quivaronet ATA3 SaveFile\r\n" + sImpostazioni +
                             "\r\n3\r\n1;2;3;4;\r\n3010\r\n1111\r\n"
                             "PROVA|100|-33|0||588|12\r\n"
                             "13/12/2026 20:01:00;;13/12/2026 20:02:00;;\r\n");

    Banco altro;
    // Resuming in a separate Banco shows the state comes from the bytes alone, and writing the
    // resumed exam out again must give identical bytes.
    const RipresaSessione r = altro.Riprendi(sSessione);
    ASSERT_EQ(r.Esito, RipresaSessione::eEsito::Ripresa) << r.sErrore;
    ASSERT_TRUE(r.prova);
    EXPECT_EQ(*r.prova, prova.Stato());
    cSvolgimentoProva ripresa(r.oQuesiti, *r.prova, r.nRipresa, 4);
    EXPECT_EQ(ripresa.Posizione(), 3);
    EXPECT_EQ(ripresa.RisposteDate(), (std::vector<std::int32_t>{3, 0, 1, 0}));
    EXPECT_EQ(ripresa.SecondiResidui(), 588);
    EXPECT_EQ(ripresa.Sessione(sImpostazioni), sSessione);

    // A session written without an exam state resumes with no exam, and SessioneDiProva tells the
    // two kinds apart.
    const std::string sAllenamento = TestoSessione(*prova.Quesiti(), sImpostazioni, 2);
    EXPECT_FALSE(altro.Riprendi(sAllenamento).prova);
    EXPECT_TRUE(SessioneDiProva(sSessione));
    EXPECT_FALSE(SessioneDiProva(sAllenamento));
}

TEST(SvolgimentoProva, TempoCheScorre) {
    using eTempo = cSvolgimentoProva::eTempo;
    struct Caso {
        std::int32_t nResidui;
        std::int32_t nUsati;
        std::vector<eTempo> passi;
    };
    // Traced: {2,0} leaves 1 second and then 0, so the second tick expires. {-1,8} reaches 10
    // seconds used on its second tick. {1,9} reaches 10 used and 0 left on the same tick, and
    // running out wins over keeping. {5,9} reaches 10 used with 4 left, so it is kept.
    const Caso casi[] = {
        {2, 0, {eTempo::Nulla, eTempo::Scaduto}},
        // Kept every ten seconds used, unless the time runs out then.
        {-1, 8, {eTempo::Nulla, eTempo::DaConservare, eTempo::Nulla}},
        {1, 9, {eTempo::Scaduto}},
        {5, 9, {eTempo::DaConservare}},
        // A resumed exam saved with no time left goes at once.
        {0, 40, {eTempo::Scaduto}},
    };
    for (const Caso& c : casi) {
        StatoProva s = Stato({}, c.nResidui);
        s.nSecondiUsati = c.nUsati;
        // An empty question list is enough to drive the clock.
        cSvolgimentoProva prova(std::make_shared<cQuesiti>(), s);
        for (std::size_t i = 0; i < c.passi.size(); ++i) {
            EXPECT_EQ(prova.PassaSecondo(), c.passi[i]) << c.nResidui << ' ' << i;
        }
        // Seconds used grow by one on every tick, including the tick on which time runs out.
        EXPECT_EQ(prova.SecondiUsati(), c.nUsati + static_cast<std::int32_t>(c.passi.size()));
    }
}

TEST(SvolgimentoProva, RigaAggiuntaAlFileDelleProve) {
    RigaProva r;
    r.data = kInizio;
    r.esito = CalcolaPunteggio({}, {{1, 1}});
    const std::string sRiga = FormattaRigaProva(r);
    // On an empty file the header goes first. After a whole header only the row is added. After
    // text cut in the middle of a line, a line break comes first so the row starts on its own
    // line.
    EXPECT_EQ(AggiuntaProva("", r), IntestazioneProve() + sRiga);
    EXPECT_EQ(AggiuntaProva(IntestazioneProve(), r), sRiga);
    EXPECT_EQ(AggiuntaProva(IntestazioneProve() + "2026-12-13 20:0", r), "\r\n" + sRiga);
    // The cut fragment is left out when read back, and the single row read equals r.
    const ElencoProve elenco =
        LeggiProve(IntestazioneProve() + "2026-12-13 20:0" + AggiuntaProva("x", r));
    ASSERT_EQ(elenco.righe.size(), 1U);
    EXPECT_EQ(elenco.righe[0], r);
}

// The set-up screen's rule fields, the wrong one named by its caption.
TEST(SvolgimentoProva, CampiDellaRegola) {
    struct Caso {
        const char* campi[4];
        std::optional<RegolaPunteggio> regola;
        std::int32_t nCampoErrato;
    };
    // Values are read in hundredths: " 1 " is 100 after trimming, "-0.1" is −10 since a dot works
    // like a comma, and "12,5" is 1250. Three decimals are refused, and only the threshold may be
    // empty. nCampoErrato is the field's index from 0, or −1 when every field is valid.
    const Caso casi[] = {
        {{"1", "0", "0", ""}, RegolaPunteggio{}, -1},
        {{" 1 ", "-0,25", "-0.1", "12,5"}, RegolaPunteggio{100, -25, -10, 1250}, -1},
        {{"uno", "0", "0", ""}, std::nullopt, 0},
        {{"1", "-0,333", "0", ""}, std::nullopt, 1},
        {{"1", "0", "", ""}, std::nullopt, 2},
        {{"1", "0", "0", "x"}, std::nullopt, 3},
    };
    for (const Caso& c : casi) {
        const LetturaRegola l = LeggiRegola(c.campi[0], c.campi[1], c.campi[2], c.campi[3]);
        EXPECT_EQ(l.regola, c.regola) << c.nCampoErrato;
        EXPECT_EQ(l.nCampoErrato, c.nCampoErrato);
        EXPECT_EQ(l.sErrore.empty(), c.nCampoErrato < 0);
    }
    // Only the threshold's message offers leaving the field empty.
    EXPECT_EQ(LeggiRegola("1", "0", "0", "-").sErrore,
              "Il valore di \"Soglia\" non \xE8 valido: indicare un numero di punti con al "
              "pi\xF9 due decimali, ad esempio -0,25, o lasciare vuoto per nessuna soglia.");
    EXPECT_EQ(ErroreCampoRegola(2),
              "Il valore di \"Non data\" non \xE8 valido: indicare un numero di punti con al "
              "pi\xF9 due decimali, ad esempio -0,25.");
}
