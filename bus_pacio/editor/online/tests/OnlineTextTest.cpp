// The online view's texts: which symbols show, the colour of a value, what may go into a command.
#include "OnlineText.h"

#include <gtest/gtest.h>

TEST(OnlineText, SymbolsColoursAndIdentifiers) {
    EXPECT_FALSE(IsOnlineSymbol(""));
    EXPECT_FALSE(IsOnlineSymbol("???"));
    EXPECT_TRUE(IsOnlineSymbol("a"));
    const struct {
        const char* value;
        int colour;
    } colours[] = {{"TRUE", 22},          {"FALSE", 23}, {"NOT TRUE", 22},
                   {"TRUE OR FALSE", 22}, {"12.5", 0},   {"", 0}};
    for (const auto& c : colours)
        EXPECT_EQ(OnlineValueColourIndex(UpperValue(c.value)), c.colour) << c.value;
    EXPECT_EQ(UpperValue("tRue\xE9"), "TRUE\xE9");
    for (const char* good : {"a", "_x1", "Door_2"})
        EXPECT_TRUE(IsPlainIdentifier(good)) << good;
    for (const char* bad : {"", "1a", "a.b", "a b", "a;Stop:", "x\ny", "%IX0.1"})
        EXPECT_FALSE(IsPlainIdentifier(bad)) << bad;
}
