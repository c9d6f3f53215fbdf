// The statistics list: its rows from a bank and its records, and how a
// column sorts them.
#include "ElencoStatistiche.h"
#include "ModEncoding.h"
#include "StatisticheInMemoria.h"
#include "cDocumento.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

// Builds one question block with the given ID, topic and difficulty, correct answer 1, and its
// text and four answers encoded.
std::string Quesito(int nID, int nArgomento, int nDifficolta, const std::string& sTesto) {
    std::string s = "QI:" + std::to_string(nID) + "," + std::to_string(nArgomento) + "," +
                    std::to_string(nDifficolta) + ",1\r\nQD:" + CodificaTesto(sTesto) + "\r\n";
    for (int r = 1; r <= 4; ++r) {
        s += "R" + std::to_string(r) + ":" + CodificaTesto("risposta") + "\r\n";
    }
    return s;
}

// Codes 1..5; the second question is annulled.
cDocumento Banca() {
    cDocumento doc;
    doc.LoadFromBytes("AM:Diritto\r\nAM:Informatica\r\nAM:Contabilit\xE0\r\n" +
                      Quesito(10, 1, 1, "abaco del diritto") +
                      Quesito(11, 1, 9, "domanda annullata") +
                      Quesito(12, 2, 2, "\xC8 vero che un byte ha otto bit?") +
                      Quesito(13, 2, 1, "Che cos'\xE8 un file?") +
                      Quesito(9, 3, 1, "cos'\xE8 la partita doppia?"));
    return doc;
}

std::string Statistiche() {
    // Five records of 20 bytes, one per question code in order, and each spec overwrites its own
    // slot.
    std::string s = StatisticheNuove(5);
    const cRecordSpec record[] = {
        {5, 0, 3, 2, 2}, {4, 0, 1, 3, 2}, {7, 0, 7, 0, 0}, {1, 0, 0, 1, 1}, {20, 6, 8, 12, 2}};
    for (int i = 0; i < 5; ++i) {
        CodificaRecord(record[i], reinterpret_cast<unsigned char*>(s.data()) + i * 20);
    }
    return s;
}

std::vector<int> Codici(const std::vector<RigaStatistica>& righe,
                        const std::vector<std::int32_t>& ordine) {
    std::vector<int> codici;
    for (std::int32_t i : ordine) {
        codici.push_back(righe[static_cast<std::size_t>(i)].nIDGazzetta);
    }
    return codici;
}

} // namespace

TEST(ElencoStatistiche, RigheDiUnArgomentoOTutteSenzaAnnullati) {
    const cDocumento doc = Banca();
    const cStatisticheInMemoria stat(Statistiche());
    // Topic 0 takes all topics, and the annulled question is left out, so five questions give four
    // rows in code order.
    const auto tutte = RigheStatistiche(doc, 0, &stat);
    ASSERT_EQ(tutte.size(), 4u);
    const RigaStatistica& r = tutte[3];
    EXPECT_EQ(r.nCodice, 5);
    EXPECT_EQ(r.nArgomento, 3);
    // Cells are the ID, topic name, decoded text, three counts right-aligned to six places, and X
    // for the fifth record's mark.
    const std::vector<std::string> celle = {
        "     9", "Contabilit\xE0", "cos'\xE8 la partita doppia?", "    20", "     8", "    12",
        "X"};
    for (int c = 0; c < kNumColonne; ++c) {
        EXPECT_EQ(CellaStatistica(r, c), celle[static_cast<std::size_t>(c)]) << c;
    }
    // Topic 2 holds codes 3 and 4.
    EXPECT_EQ(RigheStatistiche(doc, 2, &stat).size(), 2u);
    EXPECT_TRUE(RigheStatistiche(doc, 4, &stat).empty()); // a topic the bank lacks
    // Without statistics, or with a short file, the counts are zeros.
    for (const auto& righe :
         {RigheStatistiche(doc, 0, nullptr),
          RigheStatistiche(doc, 0, std::make_unique<cStatisticheInMemoria>("").get())}) {
        ASSERT_EQ(righe.size(), 4u);
        EXPECT_EQ(CellaStatistica(righe[3], kColVisualizzate), "     0");
        EXPECT_EQ(CellaStatistica(righe[3], kColErrata), "");
    }
}

TEST(ElencoStatistiche, FormattaNumero) {
    // Numbers are right-aligned in six characters, and wider ones are kept whole.
    EXPECT_EQ(FormattaNumero(0), "     0");
    EXPECT_EQ(FormattaNumero(1234), "  1234");
    EXPECT_EQ(FormattaNumero(1234567), "1234567");
    EXPECT_EQ(FormattaNumero(-5), "    -5");
}

TEST(ElencoStatistiche, ClicSulleIntestazioni) {
    // Names first ascending, counts and the mark first descending; the same
    // column again reverses.
    for (int c = 0; c < kNumColonne; ++c) {
        // Column kColCodice is already ascending, so clicking it reverses. Any other column up to
        // kColTesto starts ascending, and the rest start descending.
        EXPECT_EQ(OrdineDopoClic({kColCodice, true}, c).bCrescente,
                  c == kColCodice ? false : c <= kColTesto)
            << c;
    }
    EXPECT_EQ(OrdineDopoClic({kColSbagliate, false}, kColSbagliate),
              (OrdineStatistiche{kColSbagliate, true}));
}

TEST(ElencoStatistiche, OrdineAlfabetico) {
    // Each text sorts before the next one.
    const std::vector<std::string> ordinati = {
        "",    " a",    "-a",        "1 a",     "2 a",        "a",   "\xE0",
        "A b", "abaco", "\xC8 vero", "e vero!", "\xE9 vero!", "ETA", "\xE9t\xE0",
        "f",   "p\xE6", "pb",        "s\xDF",   "st",         "Z",   "\xFE"};
    for (std::size_t i = 1; i < ordinati.size(); ++i) {
        // Blank and punctuation come before digits, and digits before letters, while case is
        // ignored, as the last check shows.
        EXPECT_LT(ChiaveAlfabetica(ordinati[i - 1]), ChiaveAlfabetica(ordinati[i]))
            << '"' << ordinati[i - 1] << "\" < \"" << ordinati[i] << '"';
    }
    EXPECT_EQ(ChiaveAlfabetica("Perch\xC9"), ChiaveAlfabetica("perch\xE9"));
}

TEST(ElencoStatistiche, OrdinaUnaColonnaTenendoLOrdinePrecedenteAParita) {
    const cDocumento doc = Banca();
    const cStatisticheInMemoria stat(Statistiche());
    const auto righe = RigheStatistiche(doc, 0, &stat);
    std::vector<std::int32_t> ordine(righe.size());
    std::iota(ordine.begin(), ordine.end(), 0);
    // Each sort keeps the order left by the previous one among equal rows.
    OrdinaStatistiche(righe, ordine, {kColCodice, true});
    EXPECT_EQ(Codici(righe, ordine), (std::vector<int>{9, 10, 12, 13}));
    // Descending, the two marked rows (IDs 9 and 10) already lead, so nothing moves, and ascending
    // sends them after 12 and 13.
    OrdinaStatistiche(righe, ordine, {kColErrata, false});
    EXPECT_EQ(Codici(righe, ordine), (std::vector<int>{9, 10, 12, 13}));
    OrdinaStatistiche(righe, ordine, {kColErrata, true});
    EXPECT_EQ(Codici(righe, ordine), (std::vector<int>{12, 13, 9, 10}));
    // Counts of 12, 2, 1 and 0 in this column give the order 9, 10, 13, 12.
    OrdinaStatistiche(righe, ordine, {kColSbagliate, false});
    EXPECT_EQ(Codici(righe, ordine), (std::vector<int>{9, 10, 13, 12}));
    // Case is ignored, so Che sorts between abaco and cos.
    OrdinaStatistiche(righe, ordine, {kColTesto, true});
    EXPECT_EQ(Codici(righe, ordine), (std::vector<int>{10, 13, 9, 12}));
    // Descending by topic name, the two questions of topic 2 tie and keep 13 before 12 from the
    // text sort.
    OrdinaStatistiche(righe, ordine, {kColArgomento, false});
    EXPECT_EQ(Codici(righe, ordine), (std::vector<int>{13, 12, 10, 9}));
    // A column number past the last leaves the order as it was.
    OrdinaStatistiche(righe, ordine, {kNumColonne, true});
    EXPECT_EQ(Codici(righe, ordine), (std::vector<int>{13, 12, 10, 9}));
}
