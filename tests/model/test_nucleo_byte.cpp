// The core as both editions use it: bytes in, bytes out, and the rules of a
// test (build, run, session) with statistics held in memory. Built natively
// and to WebAssembly alike.
#include "AiutiTest.h"
#include "BancoDiTest.h"
#include "CostruzioneTest.h"
#include "ErroreModello.h"
#include "LogAttivita.h"
#include "NumeriDecimali.h"
#include "Ordini.h"
#include "ScelteTest.h"
#include "SessioneTest.h"
#include "StatisticheInMemoria.h"
#include "Svolgimento.h"
#include "ValoriTesto.h"
#include "VerificaBanca.h"
#include "cDocumento.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Three questions of one topic, the right answer always A before the shuffle.
std::string TreQuesiti() {
    // Each question has an official number of 10 to 12 (shown as "codice" in the header), topic 1
    // and difficulties 1 to 3. The bank assigns codes 1 to 3 in file order, and these codes index
    // the statistics records.
    return Banca({"AM:Storia", "QI:10,1,1,1", "QD:Primo?", "R1:a", "R2:b", "R3:c", "R4:d",
                  "QI:11,1,2,1", "QD:Secondo?", "R1:e", "R2:f", "R3:g", "R4:h", "QI:12,1,3,1",
                  "QD:Terzo?", "R1:i", "R2:l", "R3:m", "R4:n"});
}

const DataOra kQuando{2026, 12, 13, 20, 5, 9};

// Each test gets a fresh fixture over the three-question bank, with its own doc, scelte, in-memory
// statistiche and Costruisci.
struct Prova : BancoDiTest {
    Prova() : BancoDiTest(TreQuesiti()) {}
};

} // namespace

TEST(NucleoByte, StatisticheComeIlFile) {
    // Statistics for three codes start as 60 zero bytes, which is 20 bytes a record. Reading code
    // 5, which lies past the end, gives an empty record rather than an error.
    cStatisticheInMemoria s(StatisticheNuove(3));
    EXPECT_EQ(s.Dati(), std::string(60, '\0'));
    EXPECT_EQ(s.ReadRecord(5), cRecordSpec{});
    // Updating code 5 grows the data to 100 bytes. Record 4 (bytes 60 to 79) is filled with zeros,
    // and record 5 starts at (5-1)*20 = 80, with the four fields in the order set here, each as a
    // little-endian 32-bit integer.
    s.AggiornaRecord(5, [](cRecordSpec& r) {
        r.nVisualizzate = 7;
        r.nEsatte = 4;
        r.nSbagliate = 3;
        r.bnUltimoEsito = 2;
    });
    ASSERT_EQ(s.Dati().size(), 100u);
    EXPECT_EQ(s.Dati().substr(60, 20), std::string(20, '\0'));
    EXPECT_EQ(s.Dati().substr(80),
              std::string("\x07\0\0\0\0\0\0\0\x04\0\0\0\x03\0\0\0\x02\0\0\0", 20));
    // Codes start at 1, so code 0 is rejected with an exception.
    EXPECT_THROW(s.ReadRecord(0), ErroreModello);

    struct Caso {
        std::string sDati;
        std::int32_t nUltimo;
        bool bValido;
    };
    // ProblemaStatistiche returns an empty string when the data fit nUltimo = 3. Lengths 0, 40 and
    // 60 are whole records up to code 3, 80 bytes go past three records, and 21 is not a multiple
    // of 20. The last two cases have a valid length but field contents the check refuses.
    const Caso casi[] = {
        {std::string(), 3, true},
        {std::string(40, '\0'), 3, true},
        {std::string(60, '\0'), 3, true},
        {std::string(80, '\0'), 3, false},
        {std::string(21, '\0'), 3, false},
        {std::string("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x03\0\0\0", 20), 3, false},
        {std::string("\xFF\xFF\xFF\xFF\0\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0", 20), 3, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sDati.size());
        EXPECT_EQ(ProblemaStatistiche(c.sDati, c.nUltimo).empty(), c.bValido);
    }
}

// The log read from bytes gives what the line reader gives, line for line.
TEST(NucleoByte, LogDaiByte) {
    // The text holds six lines: settings, an answer, an empty line, an unreadable line, and two
    // answers ended by a lone CR and by the end of the text. The empty line is counted in nRighe,
    // but it gives no entry and is not counted as unreadable.
    const std::string sLog = "\xEF\xBB\xBF"
                             "DOM:01/03/2024 09:01:00|0|prova.dat|0|3|False|True|0|0|1\r\n"
                             "DOM:01/03/2024 09:01:05|4|1\r\n"
                             "\r\n"
                             "riga strana\n"
                             "DOM:02/03/2024 10:00:00|5|0\r"
                             "DOM:02/03/2024 10:00:01|6|1";
    std::vector<VoceLog> voci;
    const EsitoLettura e =
        LeggiLogAttivitaDaTesto(sLog, [&](const VoceLog& v) { voci.push_back(v); });
    EXPECT_TRUE(e.bAperto);
    EXPECT_EQ(e.nRighe, 6);
    EXPECT_EQ(e.nIlleggibili, 1);
    ASSERT_EQ(voci.size(), 4u);
    EXPECT_EQ(voci[0].Tipo, VoceLog::eTipo::Impostazioni);
    // On an answer line, the second field is the question code and the third is 1 for a right
    // answer and 0 for a wrong one.
    const std::int32_t codici[] = {4, 5, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(voci[i + 1].nCodice, codici[i]);
    }
    EXPECT_FALSE(voci[2].bEsatta);
    EXPECT_EQ(voci[3].Quando, (DataOra{2024, 3, 2, 10, 0, 1}));
}

TEST(NucleoByte, VerificaDellaBanca) {
    EXPECT_TRUE(ProblemiBanca(TreQuesiti()).empty());
    const auto problemi = ProblemiBanca(Banca({"AM:Storia", "QI:10,2,1,1", "QD:Primo?", "R1:a"}));
    ASSERT_FALSE(problemi.empty());
    EXPECT_EQ(problemi.front().nRiga, 2);
    ASSERT_EQ(ProblemiBanca("").size(), 1u);
    EXPECT_EQ(ProblemiBanca("").front().nRiga, 0);
}

TEST(NucleoByte, ArgomentiDellaTestaDaiByte) {
    cDocumento doc;
    // Topics are read only up to the first QI line, so AM:Tre is ignored, and the topics are
    // numbered from 1.
    doc.LoadArgomentiFromBytes("AM:Uno\r\nAM:Due\r\nQI:1,1,1,1\r\nAM:Tre\r\n");
    ASSERT_EQ(doc.Argomenti()->Count(), 2);
    EXPECT_EQ(doc.Argomenti()->Item(2)->Descrizione, "Due");
}

TEST(NucleoByte, NumeriDelleImpostazioni) {
    struct Caso {
        const char* s;
        std::optional<std::int32_t> n;
        std::optional<bool> b;
    };
    // ValoreLong accepts a comma or a point as the decimal separator and blanks around the number,
    // and rounds halves to even: 2.5 gives 2, 3.5 gives 4, and anything above a half rounds up. It
    // returns nullopt beyond the int32 range. ValoreBooleano takes True and False in any case, and
    // any number, where only zero is false; so 0.3 is true although it rounds to 0.
    const Caso casi[] = {
        {"12", 12, true},
        {" -3 ", -3, true},
        {"2,5", 2, true},
        {"3.5", 4, true},
        {"2.5000001", 3, true},
        {"0.3", 0, true},
        {"0", 0, false},
        {"0,000", 0, false},
        {"True", std::nullopt, true},
        {"fALSE", std::nullopt, false},
        {"", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"2147483648", std::nullopt, true},
        {"-2147483648", INT32_MIN, true},
        {"x1", std::nullopt, std::nullopt},
        {"\xA0"
         "7\t",
         7, true},
        {".5", 0, true},
        {"1.", 1, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(ValoreLong(c.s), c.n);
        EXPECT_EQ(ValoreBooleano(c.s), c.b);
    }
}

TEST(NucleoByte, TempoMassimoDalleCaselle) {
    const std::string kOre = "Ore non indicate correttamente!";
    const std::string kMinuti = "Minuti non indicati correttamente!";
    struct Caso {
        const char* sOre;
        const char* sMinuti;
        std::string sErrore;
        std::int32_t nOre;
        std::int32_t nMinuti;
    };
    // Minutes carry into hours. For example, 135 minutes is 2 h 15, which plus 1 h gives 3 h 15.
    // In the same way 59.6 minutes rounds to 60, giving 3 h 0, and 2147483647 minutes is 35791394
    // h 7. An hours total out of range is an hours error, and when both boxes are bad the hours
    // error is the one reported.
    const Caso casi[] = {
        {"", "", "", 0, 0},
        {"1", "135", "", 3, 15},
        {"+2", "5,", "", 2, 5},
        {" \xA0", "\t", "", 0, 0},
        // The hours round after the carry, halves to the even hour.
        {"1,5", "90", "", 2, 30},
        {"0.5", "0", "", 0, 0},
        {"2", "59.6", "", 3, 0},
        {"", "2147483647", "", 35791394, 7},
        {"abc", "", kOre, 0, 0},
        {"abc", "x", kOre, 0, 0},
        {"", "1.2.3", kMinuti, 0, 0},
        {"1", "5 min", kMinuti, 0, 0},
        {"99999999999", "", kOre, 0, 0},
        {"2147483647", "60", kOre, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.sOre) + "|" + c.sMinuti);
        const TempoLetto t = LeggiTempo(c.sOre, c.sMinuti);
        EXPECT_EQ(t.sErrore, c.sErrore);
        if (c.sErrore.empty()) {
            EXPECT_EQ(t.nOre, c.nOre);
            EXPECT_EQ(t.nMinuti, c.nMinuti);
        }
    }
}

TEST(NucleoByte, DomandaSullaCasualitaRidotta) {
    const std::string kDomanda =
        "Per via delle impostazioni selezionate, il livello di casualit\xE0 del test sar\xE0 "
        "ridotto.\r\n\r\nSi vuole iniziare il test con queste impostazioni?";
    // The warning is returned whenever the first argument is true, and for kOrdineGazzetta even
    // when it is false. Otherwise the result is an empty string.
    EXPECT_EQ(DomandaCasualita(true, kOrdineCasuale), kDomanda);
    EXPECT_EQ(DomandaCasualita(false, kOrdineGazzetta), kDomanda);
    EXPECT_EQ(DomandaCasualita(false, kOrdineCasuale), "");
    EXPECT_EQ(DomandaCasualita(false, kOrdineRipasso), "");
}

TEST(NucleoByte, DecimaliComunqueColPunto) {
    // A desktop's locale may write a decimal comma: the files never do.
    const char* sPrima = std::setlocale(LC_NUMERIC, nullptr);
    const std::string sLocale = sPrima ? sPrima : "C";
    std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
    EXPECT_EQ(DecimaliFissi(0.123456789, 6), "0.123457");
    EXPECT_EQ(DecimaliFissi(-2.5, 4), "-2.5000");
    EXPECT_EQ(DecimaleBreve(100.0), "100");
    EXPECT_EQ(DecimaleBreve(0.001), "0.001");
    EXPECT_EQ(LeggiDecimale("0.25"), 0.25);
    EXPECT_EQ(LeggiDecimale("-1e2"), -100.0);
    // The rejected inputs cover an empty string, a plus sign, a leading blank, an incomplete
    // exponent, a lone point, a decimal comma, infinities, NaN, and values too large or too small
    // to hold.
    for (const char* s : {"", "+1", " 1", "1e", ".", "0,5", "inf", "nan", "1e999", "1e-999"}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(LeggiDecimale(s), std::nullopt);
    }
    std::setlocale(LC_NUMERIC, sLocale.c_str());
}

// A whole run: views and answers counted, a put-off question after the last
// one, the score, the log lines and the result.
TEST(NucleoByte, SvolgimentoCompleto) {
    // The first Prossimo shows question 1. Calling Prossimo(true) on a question left unanswered
    // puts it off, and it is shown again after the last one.
    Prova p;
    cSvolgimento run(p.Costruisci(), AccessoSemplice(&p.statistiche));
    ASSERT_TRUE(run.Prossimo(true));
    EXPECT_EQ(run.Intestazione(), "Quesito n.1 su 3 totali - (codice 10)");
    EXPECT_EQ(run.RigaPunteggio(), "Risposte esatte: 0 su 0");
    // Showing a question adds a view to its statistics record at once.
    EXPECT_EQ(p.statistiche.ReadRecord(1).nVisualizzate, 1);

    const auto e1 = run.Rispondi(1, kQuando);
    ASSERT_TRUE(e1);
    EXPECT_TRUE(e1->bEsatta);
    // The log line holds the date and time, the code, and then 1 for a right answer.
    EXPECT_EQ(e1->sRigaLog, "DOM:13/12/2026 20:05:09|1|1");
    EXPECT_FALSE(run.Rispondi(2, kQuando)); // one answer a question
    ASSERT_TRUE(run.Prossimo(true));
    ASSERT_TRUE(run.Prossimo(true)); // the second put off
    EXPECT_EQ(run.Posizione(), 3);
    const auto e3 = run.Rispondi(2, kQuando);
    ASSERT_TRUE(e3);
    EXPECT_FALSE(e3->bEsatta);
    EXPECT_EQ(TestoEsito(false, e3->nCorretta),
              "Risposta errata! La risposta corretta \xE8 la 'A'");
    ASSERT_TRUE(run.Prossimo(true));
    EXPECT_EQ(run.Posizione(), 2); // back to the one put off
    // The score is 1 right over 3, shown as 33%.
    EXPECT_EQ(run.RigaPunteggio(), "Risposte esatte: 1 su 3  (33%)");
    EXPECT_EQ(run.RecordMostrato().nVisualizzate, 1); // as it was before this view
    run.Rispondi(1, kQuando);
    EXPECT_FALSE(run.Prossimo(true));
    EXPECT_TRUE(run.Finito());
    // Two of three is 66.67%, which is shown as 66, so the percentage is truncated.
    EXPECT_EQ(run.TestoRisultato(), "  TEST COMPLETATO!\r\n\r\nSono stati indovinati 2 quesiti, "
                                    "pari al 66% delle 3 domande totali.");

    // Question 3 was answered wrong, so its last outcome is 2. Question 2 was shown twice, first
    // put off and then shown again, and answered right once.
    const cRecordSpec terzo = p.statistiche.ReadRecord(3);
    EXPECT_EQ(terzo.nVisualizzate, 1);
    EXPECT_EQ(terzo.nSbagliate, 1);
    EXPECT_EQ(terzo.bnUltimoEsito, 2);
    EXPECT_EQ(p.statistiche.ReadRecord(2).nVisualizzate, 2);
    EXPECT_EQ(p.statistiche.ReadRecord(2).nEsatte, 1);
}

// Ended before the last answer: the share is of the answers given.
TEST(NucleoByte, SvolgimentoTerminatoPrima) {
    Prova p;
    cSvolgimento run(p.Costruisci(), AccessoSemplice(&p.statistiche));
    ASSERT_TRUE(run.Prossimo(true));
    ASSERT_TRUE(run.Rispondi(1, kQuando));
    // The count of questions without an answer is 3 questions minus 1 answered, which gives 2.
    EXPECT_EQ(run.DomandaTermina(), "Terminare il test? Quesiti senza risposta: 2.");
    run.Termina();
    EXPECT_TRUE(run.Finito());
    EXPECT_FALSE(run.Prossimo(true));
    // After Termina, the share is taken over the answers given: 1 of 1 is 100%.
    EXPECT_EQ(run.TestoTerminato(), "  TEST TERMINATO!\r\n\r\nSono stati indovinati 1 quesiti, "
                                    "pari al 100% delle 1 risposte date; quesiti senza "
                                    "risposta: 2.");
}

// A session written mid-test resumes where it was, with its answers and
// score; refusals say why.
TEST(NucleoByte, SessioneAndataERitorno) {
    Prova p;
    cSvolgimento run(p.Costruisci(), AccessoSemplice(&p.statistiche));
    run.Prossimo(true);
    run.Rispondi(1, kQuando);
    run.Prossimo(true);
    // The session text holds a header line, the settings line, the current position, the codes in
    // test order separated by semicolons, and two lines with one digit per question.
    const std::string sSessione =
        TestoSessione(*run.Quesiti(), RigaImpostazioni(p.scelte, kQuando), run.Posizione());
    EXPECT_EQ(sSessione, "quivaronet ATA3 SaveFile\r\n"
                         "13/12/2026 20:05:09|0|prova.dat|-1|0|True|False|0|0|0\r\n"
                         "2\r\n1;2;3;\r\n100\r\n111\r\n");

    Prova q;
    // Pool rebuilds the questions from q's bank using the settings read back from the session, and
    // BancaGiusta accepts only the bank name written there.
    const auto Pool = [&q](const ScelteTest& s) {
        ScelteTest scelte = s;
        AmbienteCostruzione ambiente;
        return CostruisciQuesiti(q.doc, scelte, ambiente, true);
    };
    const auto BancaGiusta = [](std::string_view s) { return s == "prova.dat"; };
    const RipresaSessione r = RiprendiSessione(sSessione, q.scelte, BancaGiusta, Pool);
    ASSERT_EQ(r.Esito, RipresaSessione::eEsito::Ripresa) << r.sErrore;
    EXPECT_EQ(r.scelte.nOrdine, -1);
    cSvolgimento ripreso(r.oQuesiti, AccessoSemplice(&q.statistiche));
    ASSERT_TRUE(ripreso.Prossimo(true));
    // Riprendi moves to the saved position and restores the count of right answers, so the resumed
    // run continues at question 2 with one right answer.
    ASSERT_TRUE(ripreso.Riprendi(r.nRipresa, r.nRipresaEsatte));
    EXPECT_EQ(ripreso.Posizione(), 2);
    EXPECT_EQ(ripreso.Esatte(), 1);

    struct Caso {
        std::string sDati;
        RipresaSessione::eEsito esito;
    };
    // A different first line is not a session, and another bank name gives AltraBanca. Settings
    // with nothing after them give Errore, and a code that is not in the bank leaves no question.
    const Caso casi[] = {
        {"altro\r\n", RipresaSessione::eEsito::NonSessione},
        {"quivaronet ATA3 SaveFile\r\nx|0|altra.dat|0|0|True|True\r\n",
         RipresaSessione::eEsito::AltraBanca},
        {"quivaronet ATA3 SaveFile\r\nx|0|prova.dat|0|0|True|True\r\n",
         RipresaSessione::eEsito::Errore},
        {"quivaronet ATA3 SaveFile\r\nx|0|prova.dat|0|0|True|True\r\n0\r\n99;\r\n\r\n\r\n",
         RipresaSessione::eEsito::NessunQuesito},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sDati);
        const RipresaSessione e = RiprendiSessione(c.sDati, q.scelte, BancaGiusta, Pool);
        EXPECT_EQ(e.Esito, c.esito);
    }
    EXPECT_EQ(RiprendiSessione("quivaronet ATA3 SaveFile\r\n", q.scelte, BancaGiusta, Pool).sErrore,
              "Input oltre la fine del file");
}

TEST(NucleoByte, SoloLeErrateDalleStatisticheInMemoria) {
    Prova p;
    // Only code 2 has last outcome 2, so kOrdineSoloErrate keeps that one question.
    p.statistiche.AggiornaRecord(2, [](cRecordSpec& r) { r.bnUltimoEsito = 2; });
    p.scelte.nOrdine = kOrdineSoloErrate;
    const QuesitiPtr q = p.Costruisci();
    ASSERT_EQ(q->Count(), 1);
    EXPECT_EQ(q->Item(1)->Codice, 2);
}
