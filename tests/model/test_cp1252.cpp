/*
 * Checks conversion between single-byte Windows-1252 text and UTF-8 in both directions, including
 * the 0x80 to 0x9F zone and the undefined bytes. It also checks the question mark given for
 * characters with no Windows-1252 byte or for malformed UTF-8, and the lower-case mapping.
 */
#include "Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, ZonaDa80a9F) {
    struct Caso {
        unsigned char b;
        const char* sUtf8;
    };
    const Caso casi[] = {
        {0x80, "\u20AC"}, {0x85, "\u2026"}, {0x8A, "\u0160"}, {0x92, "\u2019"},
        {0x93, "\u201C"}, {0x94, "\u201D"}, {0x96, "\u2013"}, {0x99, "\u2122"},
        {0x9F, "\u0178"}, {0xA0, "\u00A0"}, {0xE8, "\u00E8"}, {0xFF, "\u00FF"},
    };
    for (const auto& c : casi) {
        const std::string sByte(1, static_cast<char>(c.b));
        EXPECT_EQ(Cp1252ToUtf8(sByte), c.sUtf8) << int(c.b);
        EXPECT_EQ(Utf8ToCp1252(c.sUtf8), sByte) << int(c.b);
    }
}

TEST(Cp1252, OgniByteFaIlGiroCompleto) {
    // Byte 0 is left out, and every other byte must survive the trip there and back.
    for (int b = 1; b < 256; ++b) {
        const std::string sByte(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(sByte)), sByte) << b;
    }
    // The undefined bytes go to the C1 controls of the same number.
    EXPECT_EQ(Cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
}

TEST(Cp1252, SenzaCodiceDiventaPuntoInterrogativo) {
    EXPECT_EQ(Utf8ToCp1252("a\u4E2Db\U0001F600c\uFFFD"), "a?b?c?");
    // Malformed UTF-8: a lone continuation byte, a truncated sequence, an
    // overlong form.
    EXPECT_EQ(Utf8ToCp1252("x\x80y\xE2\x82"), "x?y??");
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");
}

TEST(Cp1252, Minuscole) {
    // Upper-case letters above 0x7F map to lower case as well, while 0xD7 and 0xDF stay as they
    // are.
    EXPECT_EQ(MinuscoleCp1252("AbZ \xC8\xC0\xD7\xDE\x8A\x9F\xDF"),
              "abz \xE8\xE0\xD7\xFE\x9A\xFF\xDF");
}
