/*
 * Checks that a lookup returns the id itself when the item is unknown or has no alternative for
 * the language.
 */
#include <gtest/gtest.h>

#include "BusModuleState.h"
#include "BusTrans.h"

TEST(Translation, AlternativesApplyOnlyToLanguagesOneToNine) {
    AddTranslationItem(1000);
    // Alternatives count from language 1, so index 1 serves language 2.
    g_busTrans.Find(1000)->m_nAltIds[1] = 2000;
    AddTranslationItem(1000); // an existing item keeps its alternatives
    EXPECT_EQ(LookupTranslation(1000, 2), 2000);
    EXPECT_EQ(LookupTranslation(1000, 3), 1000);
    EXPECT_EQ(LookupTranslation(1000, 0), 1000);
    EXPECT_EQ(LookupTranslation(1000, 10), 1000);
    EXPECT_EQ(LookupTranslation(4711, 2), 4711);
}
