// The grid's columns mapped to the channel properties they show, and symbols from outside.
#include <gtest/gtest.h>

#include "GridColumns.h"
#include "PIOM_Variable.h"

namespace {

TEST(GridColumnMap, EachColumnWritesTheChannelPropertyItShows) {
    struct Case {
        int column;
        std::string CPIOM_Variable::*member; // the one that changes
    };
    // Column numbers are not property indexes: column 1 shows the type, while property 1 is the
    // pin name, so a store that used the column as an index would fail here.
    const Case cases[] = {{0, &CPIOM_Variable::m_strNAME},
                          {1, &CPIOM_Variable::m_strType},
                          {2, &CPIOM_Variable::m_strSetting},
                          {3, &CPIOM_Variable::m_strNote},
                          {4, &CPIOM_Variable::m_strDescription}};
    // Includes the pin name and the address, which no column shows, so a write that lands on
    // either is caught too.
    std::string CPIOM_Variable::*const all[] = {
        &CPIOM_Variable::m_strNAME,    &CPIOM_Variable::m_strPinName, &CPIOM_Variable::m_strType,
        &CPIOM_Variable::m_strAddress, &CPIOM_Variable::m_strNote,    &CPIOM_Variable::m_strDescription,
        &CPIOM_Variable::m_strSetting};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        CPIOM_Variable variable;
        for (auto member : all)
            variable.*member = "old";
        ASSERT_TRUE(StoreGridColumnValue(variable, c.column, "new"));
        for (auto member : all)
            EXPECT_EQ(variable.*member, member == c.member ? "new" : "old");
        // Reading back through the index lookup proves that it and the store agree on the
        // property.
        EXPECT_EQ(*variable.GetPropertyValue(FindGridColumnProperty(variable, c.column)), "new");
    }
    // Outside the five columns nothing is written.
    CPIOM_Variable variable;
    // -1 and 5 lie just outside the valid range of 0 to 4.
    for (const int column : {-1, 5, 1000}) {
        EXPECT_EQ(FindGridColumnProperty(variable, column), -1);
        EXPECT_FALSE(StoreGridColumnValue(variable, column, "x"));
    }
    EXPECT_EQ(variable.m_strPinName, "");
}

TEST(GridColumnMap, ANodeWithoutTheColumnsPropertyIsLeftAlone) {
    CQ7BusNode node; // no properties at all
    // Column 4 is valid for a channel, so the refusal comes from the missing property, not from
    // the range check.
    EXPECT_FALSE(StoreGridColumnValue(node, 4, "x"));
    EXPECT_EQ(node.GetPropertyCount(), 0);
}

TEST(GridColumnMap, SymbolsFromOutsideHoldNoControlCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"Pump", "Pump"},         {"  ", "???"},       {"", "???"},
        {"A\r\nB", "A"},          {"A\nB", "A"},       {"A\rB", "A"},
        {"\tX\x1fY\x7f", "XY"},   {"\x01\x02", "???"}, {std::string("Z\0W", 3), "ZW"},
        {"\xe4\xf6", "\xe4\xf6"}, // bytes above 0x7F are characters of the code page
    };
    for (const auto& [text, symbol] : cases)
        EXPECT_EQ(CleanOutsideSymbol(text), symbol) << text;
}

} // namespace
