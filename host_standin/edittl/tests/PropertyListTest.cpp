// The property list: rows by index, their label, value, tag, kind, read-only flag and choices.
#include "EditTLTestSupport.h"

using namespace edittl_test;
using z6edittl_standin::Inspect;

class PropertyListTest : public EditTLTest {};

TEST_F(PropertyListTest, RowsAreAddedAtTheNextIndexAndKeepTheirFields) {
    const platform::HWND props = Make(kPropertyList, 200, 10003);
    const char* rows[][3] = {{"Slot", "1", "0"}, {"Name", "MIO-8DI", "3"}, {"Note", "", "4"}};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(Cmd(props, {"SetPropName", N(n), rows[n][0]}), 1);
        EXPECT_EQ(Cmd(props, {"SetPropValue", N(n), rows[n][1]}), 1);
        EXPECT_EQ(Cmd(props, {"SetPropHeader", N(n), rows[n][2]}), 1);
        EXPECT_EQ(Cmd(props, {"SetPropType", N(n), "1"}), 1);
        EXPECT_EQ(Cmd(props, {"SetPropReadOnly", N(n), n == 2 ? "0" : "1"}), 1);
    }
    // A row index past the next one is refused, and so is a row command before its row exists.
    EXPECT_EQ(Cmd(props, {"SetPropName", "5", "gap"}), 0);
    EXPECT_EQ(LastFault(), "unknown row: 5");
    EXPECT_EQ(Cmd(props, {"SetPropValue", "3", "x"}), 0);

    EXPECT_EQ(Text(props, {"GetPropHeader", "1"}), "3");
    EXPECT_EQ(Text(props, {"GetPropValue", "1"}), "MIO-8DI");
    EXPECT_EQ(Text(props, {"GetPropValue", "2"}), "");
    EXPECT_EQ(Inspect(props, "PropName", 2), "Note");
    EXPECT_EQ(Inspect(props, "PropReadOnly", 0), "1");
    Cmd(props, {"SetPropType", "1", "4"});
    Cmd(props, {"SetPropEnum", "1",
                "A\x02"
                "B"});
    EXPECT_EQ(Inspect(props, "PropKind", 1), "4");
    EXPECT_EQ(Inspect(props, "PropChoices", 1), "A\nB");

    // Rows are top-level lines: the same walk by items, and "SelectItem" 0 takes the first row.
    std::vector<intptr_t> items;
    for (intptr_t i = Cmd(props, {"GetFirstItem"}); i != 0; i = Cmd(props, {"GetNextSiblingItem", N(i)}))
        items.push_back(i);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Cmd(props, {"GetNextLineItem", N(items[1])}), items[2]);
    EXPECT_EQ(Cmd(props, {"SelectItem", "0", "1"}), 1);
    EXPECT_EQ(Cmd(props, {"GetSelectedItem"}), items[0]);
    EXPECT_EQ(Cmd(props, {"EnsureVisible", N(items[0])}), 1);

    // Tree-list commands are not the property list's.
    EXPECT_EQ(Cmd(props, {"InsertCol", "0", "x", "0", "0"}), 0);
    EXPECT_EQ(LastFault(), "unknown command for this kind of control");

    Cmd(props, {"Empty"});
    EXPECT_EQ(Cmd(props, {"GetFirstItem"}), 0);
    EXPECT_EQ(Cmd(props, {"GetPropValue", "0"}), 0);
}
