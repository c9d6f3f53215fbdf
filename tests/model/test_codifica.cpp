/*
 * Checks the text encoding. Each group of three bytes, first byte most significant, becomes five
 * base-32 digits, least significant first, from an alphabet of 32 capitals and digits. Input is
 * padded with spaces to whole groups. Decoding skips hyphens, accepts lower case, drops a trailing
 * partial group and turns each bad group into three question marks while carrying on.
 */
#include "ModEncoding.h"

#include <gtest/gtest.h>

#include <set>

TEST(Codifica, AlfabetoDiTrentadueCaratteriDistinti) {
    ASSERT_EQ(kAlfabetoCodifica.size(), 32u);
    const std::set<char> distinti(kAlfabetoCodifica.begin(), kAlfabetoCodifica.end());
    EXPECT_EQ(distinti.size(), 32u);
    for (const char c : kAlfabetoCodifica) {
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;
    }
}

TEST(Codifica, GruppiDiCinqueCifreMenoSignificativaPrima) {
    // "ABC" = 0x414243: base-32 digits, least significant first.
    std::uint32_t v = 0x414243;
    std::string sAtteso;
    for (int i = 0; i < 5; ++i) {
        // For 0x414243 the first digit is 0x43 % 32 = 3, so the expected text starts with the
        // alphabet's fourth character.
        sAtteso += kAlfabetoCodifica[v % 32];
        v /= 32;
    }
    EXPECT_EQ(CodificaTesto("ABC"), sAtteso);
}

TEST(Codifica, CasiDiCodificaEDecodifica) {
    struct Caso {
        std::string sChiaro;
        std::size_t nLunghezza;
        std::string sDecodificato;
    };
    // Lengths follow whole groups: four bytes pad to six with two spaces and give 10 digits, and
    // fifteen bytes give 25.
    const Caso casi[] = {
        {"", 0, ""},
        {"Roma", 10, "Roma  "},
        {"abcdef", 10, "abcdef"},
        {"\xE8 citt\xE0 \x80 \x85 \x93x\x94", 25, "\xE8 citt\xE0 \x80 \x85 \x93x\x94"},
    };
    for (const auto& c : casi) {
        const auto sCodificato = CodificaTesto(c.sChiaro);
        EXPECT_EQ(sCodificato.size(), c.nLunghezza) << c.sChiaro;
        EXPECT_EQ(DecodificaTesto(sCodificato), c.sDecodificato) << c.sChiaro;
        EXPECT_TRUE(TestoCodificatoValido(sCodificato));
    }
}

TEST(Codifica, OgniByteTornaUguale) {
    std::string sTutti;
    for (int b = 0; b < 256; ++b) {
        sTutti.push_back(static_cast<char>(b));
    }
    sTutti += "xy"; // 258 bytes: whole groups
    EXPECT_EQ(DecodificaTesto(CodificaTesto(sTutti)), sTutti);
}

TEST(Codifica, TrattiniMinuscoleEResto) {
    const auto s = CodificaTesto("abcdef");
    std::string sMinuscolo = s;
    for (char& c : sMinuscolo) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(DecodificaTesto(s.substr(0, 5) + "-" + s.substr(5) + "-"), "abcdef");
    EXPECT_EQ(DecodificaTesto("--" + s.substr(0, 2) + "-" + s.substr(2)), "abcdef");
    EXPECT_EQ(DecodificaTesto(sMinuscolo), "abcdef");
    // Twelve characters: the last two carry nothing.
    EXPECT_EQ(DecodificaTesto(s + s.substr(0, 2)), "abcdef");
}

TEST(Codifica, GruppoNonValidoDaPuntiInterrogativiEProsegue) {
    // Three bytes are 24 bits and four digits carry 20, so a valid fifth digit holds only the top
    // four bits, 0 to 15.
    const auto sBuono = CodificaTesto("abc");
    // A fifth digit of 16 or more cannot come from three bytes.
    std::string sQuintaAlta = sBuono.substr(0, 4) + kAlfabetoCodifica[16];
    std::string sFuoriAlfabeto = sBuono;
    sFuoriAlfabeto[2] = '#';
    for (const auto& sCattivo : {sQuintaAlta, sFuoriAlfabeto}) {
        // The bad group yields exactly three question marks, and the groups on either side still
        // decode.
        EXPECT_EQ(DecodificaTesto(sBuono + sCattivo + sBuono), "abc???abc");
        EXPECT_FALSE(TestoCodificatoValido(sBuono + sCattivo));
    }
    // The highest valid fifth digit still decodes.
    EXPECT_EQ(DecodificaTesto(CodificaTesto("\xFF\xFF\xFF")), "\xFF\xFF\xFF");
}
