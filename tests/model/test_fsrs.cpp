#include "Fsrs.h"
#include "FsrsInBlocco.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

// The defaults and sets that drive each clamp; the expected states below were
// worked out once by the reference implementation in TypeScript from them.
const ParametriFsrs kInsiemi[] = {
    kParametriFsrsPredefiniti,
    // Stability up to its ceiling, difficulty pulled down to 1.
    {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.75,   4.5,    0,     3.5,
     1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542},
    // First difficulty above 10, same-day stability down to its floor.
    {0.212,  1.2931, 2.3065, 8.2956, 10,     0.001,  3.0194, 0.001, 1.8722, 0.1666, 0.796,
     1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 2,      0,     0.0658, 0.1542},
    // A lapse capped by S / e^(w17 w18), first difficulty below 1.
    {0.212,  1.2931, 2.3065, 8.2956, 1,      4,      3.0194, 0.001, 1.8722, 0.1666, 0.796,
     1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 2,      2,     0.0658, 0.1542},
    // A steep forgetting curve.
    {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
     1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.8,    0.8},
};

// "1 3:0" = right, then wrong three days later; then R nGiorniOggi days after.
StatoFsrs Ripeti(const ParametriFsrs& w, const std::string& sStoria) {
    std::istringstream in(sStoria);
    std::string sPrima;
    in >> sPrima;
    StatoFsrs stato = PrimoStatoFsrs(w, sPrima == "1");
    std::string sPasso;
    while (in >> sPasso) {
        const auto nDuePunti = sPasso.find(':');
        stato = StatoFsrsDopo(w, stato, std::stoi(sPasso.substr(0, nDuePunti)),
                              sPasso.substr(nDuePunti + 1) == "1");
    }
    return stato;
}

::testing::AssertionResult Vicino(double dAtteso, double dVisto) {
    if (std::abs(dVisto - dAtteso) <= 1e-5 * std::abs(dAtteso))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dVisto << " invece di " << dAtteso;
}

} // namespace

TEST(Fsrs, StoriaBreveComeIlRiferimento) {
    struct Caso {
        const char* sNome;
        int nInsieme;
        const char* sStoria;
        int nGiorniOggi;
        double dD, dS, dR;
    };
    const Caso casi[] = {
        {"giusta", 0, "1", 0, 2.11810397, 2.3065, 1},
        {"giusta", 0, "1", 3, 2.11810397, 2.3065, 0.88094796},
        {"sbagliata", 0, "0", 1, 6.4133, 0.212, 0.76619573},
        {"stesso giorno", 0, "1 0:1 0:1", 2, 2.1043314, 2.3065, 0.90949326},
        {"sbagliate lo stesso giorno", 0, "0 0:0 0:0", 1, 9.59286876, 0.03485141, 0.59456626},
        {"giorni dopo", 0, "1 1:1 3:1 10:1", 5, 2.09745544, 53.98459231, 0.98668785},
        {"errore dopo lungo", 0, "1 2:1 30:1 400:0", 7, 7.38997579, 4.54000405, 0.86761904},
        {"lunga pausa", 0, "0 1000:1", 365, 6.40211507, 6.63831069, 0.5392051},
        {"misto", 0, "1 0:0 1:1 0:1 4:0 2:1 9:1", 0, 9.09305427, 6.54090657, 1},
        {"molte giuste", 0, "1 1:1 2:1 4:1 8:1 16:1 32:1 64:1 128:1 256:1", 100, 2.05634382,
         1157.24007923, 0.98753928},
        {"S al tetto", 1, "1 30:1 300:1 3000:1 30000:1 30000:1", 10000, 1, 36500, 0.96397986},
        {"D verso 1", 1, "0 1:1 1:1", 1, 1, 586.07288724, 0.99974231},
        {"D0 sopra 10", 2, "1 2:1", 1, 9.997997, 3.28322444, 0.96051129},
        {"S al minimo", 2, "0 0:0 0:0 0:0 0:1", 1, 9.99999269, 0.00157543, 0.37073251},
        {"D ai limiti", 2, "0 1:0 1:0 0:1", 3, 9.99999301, 0.0647759, 0.55337326},
        {"errore limitato", 3, "1 5:1 20:0 1:0", 4, 1, 0.00676446, 0.37479876},
        {"D0 sotto 1", 3, "1 1:0 0:1", 2, 1, 2.84038636, 0.92224932},
        {"curva ripida", 4, "1 0:1 3:0 7:1 20:1", 15, 7.36792257, 33.81831081, 0.95270308},
    };
    for (const auto& c : casi) {
        const auto& w = kInsiemi[c.nInsieme];
        const auto stato = Ripeti(w, c.sStoria);
        EXPECT_TRUE(Vicino(c.dD, stato.D)) << c.sNome << " D";
        EXPECT_TRUE(Vicino(c.dS, stato.S)) << c.sNome << " S";
        EXPECT_TRUE(Vicino(c.dR, RicordoFsrs(w, c.nGiorniOggi, stato.S))) << c.sNome << " R";
    }
}

TEST(Fsrs, PredefinitiEntroILimiti) {
    for (int k = 0; k < kNumParametriFsrs; ++k) {
        EXPECT_LE(kParametriFsrsMin[k], kParametriFsrsPredefiniti[k]) << k;
        EXPECT_LE(kParametriFsrsPredefiniti[k], kParametriFsrsMax[k]) << k;
    }
    // Stability is the day on which R has fallen to 90%, whatever the decay.
    for (const auto& w : kInsiemi)
        EXPECT_NEAR(RicordoFsrs(w, 12.0, 12.0), 0.9, 1e-12);
}

// Answers applied in blocks, several questions per instruction where the
// processor allows, against the formulas one at a time: every kind of answer,
// with each parameter set's clamps, from states at and beyond the bounds, in
// blocks that do not fill the last lanes.
TEST(Fsrs, InBloccoComeUnoAllaVolta) {
    const StatoFsrs stati[] = {{1, 0.001},   {10, 36500}, {5.5, 0.3},  {2.2, 40}, {9.9, 1e-4},
                               {0.5, 50000}, {11, 2.5},   {7, 0.2119}, {3, 365},  {6, 1},
                               {1.01, 7.7},  {8.5, 1200}, {4.4, 0.05}};
    const double giorni[] = {1, 3, 730, 1, 2, 40, 9, 1, 365, 12, 5, 3000, 2};
    for (const eIstruzioniFsrs e :
         {eIstruzioniFsrs::UnaAllaVolta, eIstruzioniFsrs::Avx2, eIstruzioniFsrs::Avx512}) {
        if (!IstruzioniPresenti(e)) {
            continue;
        }
        for (const auto& w : kInsiemi) {
            const ModelloFsrs m(w);
            for (const bool bStessoGiorno : {true, false}) {
                for (const bool bEsatta : {true, false}) {
                    for (const std::size_t n : {std::size_t(1), std::size(stati)}) {
                        double D[std::size(stati)], S[std::size(stati)];
                        for (std::size_t i = 0; i < n; ++i) {
                            D[i] = stati[i].D;
                            S[i] = stati[i].S;
                        }
                        const BloccoFsrs b{D, S, giorni, n, bEsatta, bStessoGiorno};
                        StatiFsrsInBlocchi(e, m, {&b, 1});
                        for (std::size_t i = 0; i < n; ++i) {
                            const StatoFsrs atteso = StatoFsrsDopo(
                                m, stati[i], bStessoGiorno ? 0 : int(giorni[i]), bEsatta);
                            SCOPED_TRACE(testing::Message()
                                         << "istruzioni " << int(e) << " stato " << i
                                         << " stesso giorno " << bStessoGiorno << " esatta "
                                         << bEsatta);
                            EXPECT_NEAR(D[i], atteso.D, 1e-12 * atteso.D);
                            EXPECT_NEAR(S[i], atteso.S, 1e-12 * atteso.S);
                        }
                    }
                }
            }
        }
    }
}
