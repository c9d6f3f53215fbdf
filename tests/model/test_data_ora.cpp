/*
 * Checks date and time parsing and formatting. Reading accepts a day-first numeric date with a
 * four- or two-digit year, or a day with an English month abbreviation in any case, followed by a
 * two-digit time. It trims outer spaces and rejects impossible dates or times. Formatting in the
 * day-first and ISO forms reads back to the same value, and day numbers start at zero on the Unix
 * epoch day.
 */
#include "DataOra.h"

#include <gtest/gtest.h>

#include <optional>

TEST(DataOra, LeggeLeTreFormeERifiutaLeDateInesistenti) {
    struct Caso {
        const char* sTesto;
        std::optional<DataOra> atteso;
    };
    // Two-digit years fall in the 2000s, so 99 reads as 2099, while single-digit fields, other
    // separators, a missing time or trailing text all fail.
    const Caso casi[] = {
        {"05/03/2024 09:07:01", DataOra{2024, 3, 5, 9, 7, 1}},
        {"29/02/2024 23:59:59", DataOra{2024, 2, 29, 23, 59, 59}},
        {"05/03/24 09:07:01", DataOra{2024, 3, 5, 9, 7, 1}},
        {"31/12/99 00:00:00", DataOra{2099, 12, 31, 0, 0, 0}},
        {"05 Mar 2024 09:07:01", DataOra{2024, 3, 5, 9, 7, 1}},
        {"31 DEC 2019 12:00:00", DataOra{2019, 12, 31, 12, 0, 0}},
        {"  01/01/2020 00:00:00 ", DataOra{2020, 1, 1, 0, 0, 0}},
        {"29/02/2023 10:00:00", std::nullopt}, // common year
        {"31/04/2024 10:00:00", std::nullopt},
        {"00/01/2024 10:00:00", std::nullopt},
        {"01/13/2024 10:00:00", std::nullopt},
        {"01/01/2024 24:00:00", std::nullopt},
        {"01/01/2024 10:60:00", std::nullopt},
        {"01/01/2024 10:00:60", std::nullopt},
        {"30 Feb 2024 10:00:00", std::nullopt},
        {"05 Mrz 2024 09:07:01", std::nullopt},
        {"5/3/2024 09:07:01", std::nullopt},
        {"05/03/2024 9:07:01", std::nullopt},
        {"05/03/2024", std::nullopt},
        {"05/03/2024 09:07:01x", std::nullopt},
        {"05-03-2024 09:07:01", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(LeggiDataOra(c.sTesto), c.atteso) << c.sTesto;
    }
}

TEST(DataOra, ScritturaERiletturaSonoInverse) {
    const DataOra d{2007, 1, 2, 3, 4, 5};
    EXPECT_EQ(FormattaDataOra(d), "02/01/2007 03:04:05");
    EXPECT_EQ(FormattaDataIso(d), "2007-01-02");
    EXPECT_EQ(FormattaDataOraIso(d), "2007-01-02 03:04:05");
    EXPECT_EQ(LeggiDataOra(FormattaDataOra(d)), d);
    EXPECT_EQ(LeggiDataIso("2007-01-02"), (DataOra{2007, 1, 2, 0, 0, 0}));
    EXPECT_EQ(LeggiDataIso("2023-02-29"), std::nullopt);

    // A moment in local time comes back as the same moment.
    const auto adesso = std::chrono::system_clock::now();
    // The time_point overload formats in local time, so the seconds and year are checked against
    // localtime_r of the same instant.
    const auto letta = LeggiDataOra(FormattaDataOra(adesso));
    ASSERT_TRUE(letta.has_value());
    const std::time_t tt = std::chrono::system_clock::to_time_t(adesso);
    std::tm l{};
    localtime_r(&tt, &l);
    EXPECT_EQ(letta->nSecondo, l.tm_sec);
    EXPECT_EQ(letta->nAnno, l.tm_year + 1900);
}

TEST(DataOra, NumeriDeiGiorniConsecutivi) {
    EXPECT_EQ(NumeroGiorno(DataOra{1970, 1, 1}), 0);
    const DataOra fineFeb{2024, 2, 29};
    // A leap day and the next day must be consecutive day numbers.
    EXPECT_EQ(NumeroGiorno(DataOra{2024, 3, 1}) - NumeroGiorno(fineFeb), 1);
    EXPECT_EQ(DataDelGiorno(NumeroGiorno(fineFeb)), fineFeb);
    EXPECT_LT(SecondiDataOra(DataOra{2024, 2, 29, 23, 59, 59}),
              SecondiDataOra(DataOra{2024, 3, 1}));
}
