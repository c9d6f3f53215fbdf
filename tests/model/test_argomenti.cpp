/*
 * Checks the topic list. A name added again with different letter case returns the topic already
 * there, and codes count from 1 in the order topics are added. Lookup works by code or by name,
 * and iteration keeps the order of adding. Item throws ErroreModello for a missing entry, while
 * SafeItem returns nothing, including after Clear.
 */
#include "ErroreModello.h"
#include "cArgomento.h"

#include <gtest/gtest.h>

TEST(Argomenti, StessoNomeInAltreMaiuscoleEUnSoloArgomento) {
    cArgomenti lista;
    const auto a = lista.Add("Informatica");
    EXPECT_EQ(lista.Add("INFORMATICA"), a);
    const auto b = lista.Add("Attivit\xE0 di segreteria");
    EXPECT_EQ(lista.Add("ATTIVIT\xC0 DI SEGRETERIA"), b);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(a->Codice, 1);
    // The description keeps the spelling of the first Add, not of the later upper-case one.
    EXPECT_EQ(a->Descrizione, "Informatica");
    EXPECT_EQ(b->Codice, 2);
    EXPECT_EQ(lista.Item("informatica"), a);
    EXPECT_EQ(lista.Item(2), b);

    std::vector<std::string> nomi;
    for (const auto& o : lista) {
        nomi.push_back(o->Descrizione);
    }
    EXPECT_EQ(nomi, (std::vector<std::string>{"Informatica", "Attivit\xE0 di segreteria"}));
}

TEST(Argomenti, ElementoMancante) {
    cArgomenti lista;
    lista.Add("A");
    // 0, 2 and -1 all lie outside the only valid code, which is 1.
    for (const int n : {0, 2, -1}) {
        EXPECT_THROW(lista.Item(n), ErroreModello);
        EXPECT_FALSE(lista.SafeItem(n));
    }
    EXPECT_THROW(lista.Item("B"), ErroreModello);
    EXPECT_FALSE(lista.SafeItem("B"));

    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_FALSE(lista.SafeItem("A"));
    // After Clear, codes start again from 1.
    EXPECT_EQ(lista.Add("B")->Codice, 1);
}
