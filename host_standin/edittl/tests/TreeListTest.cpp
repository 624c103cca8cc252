// The tree list's lines, columns, cells, selection and expansion as the commands leave them.
#include <climits>

#include "EditTLTestSupport.h"

using namespace edittl_test;
using z6edittl_standin::Inspect;

// Drives the tree list with the text commands a host would send and checks what they leave behind.
// Each test makes fresh controls through Make, changes them with Cmd or Add, then reads the result
// with further commands, with Inspect for fields such as titles and colours, or from the log for
// refusals. The base fixture resets the windows and the log before each test, so nothing carries
// over. LastFault looks at the newest log entry alone, so it has to follow the command in question
// directly.
class TreeListTest : public EditTLTest {};

TEST_F(TreeListTest, CreatesBothKindsAndRefusesAnUnknownKindText) {
    EXPECT_EQ(Z6EDITTLSTANDIN_GetKind(Make(kTreeList)), 1);
    EXPECT_EQ(Z6EDITTLSTANDIN_GetKind(Make(kPropertyList)), 2);
    // A refused creation yields window 0 but still leaves a log entry, which is how the next check
    // can read the reason.
    EXPECT_EQ(Make("not a kind"), 0);
    EXPECT_EQ(LastFault(), "unknown kind of control");
    EXPECT_EQ(Z6EDITTLSTANDIN_GetKind(parent.GetSafeHwnd()), 0);
}

TEST_F(TreeListTest, InsertingFirstFromTheLastNodeGivesNodeOrder) {
    const platform::HWND grid = Make(kTreeList);
    // The names go in backwards because each insertion lands in front of the others: DI2, then DI1
    // DI2, then DI0 DI1 DI2.
    for (const char* pin : {"DI2", "DI1", "DI0"}) {
        // Parent -65536 stands for the top level and position -65535 for the first place; Add uses
        // -65534 for the last place.
        const intptr_t item = Cmd(grid, {"InsertItemEx", "", "-65536", "-65535"});
        ASSERT_NE(item, 0);
        EXPECT_EQ(Cmd(grid, {"SetItemText", N(item), "0", pin}), 1);
    }
    EXPECT_EQ(Walk(grid), (std::vector<std::string>{"DI0", "DI1", "DI2"}));
    // "InsertItem" appends a top-level line with its text.
    EXPECT_NE(Cmd(grid, {"InsertItem", "1", "Slot1 M"}), 0);
    EXPECT_EQ(Walk(grid).back(), "Slot1 M");
    EXPECT_EQ(Cmd(grid, {"GetNbItem"}), 4);
}

TEST_F(TreeListTest, ChildLinesWalkInDisplayOrderAlsoWhenCollapsed) {
    const platform::HWND tree = Make(kTreeList);
    const intptr_t a = Add(tree, "A");
    const intptr_t b = Add(tree, "B");
    // A1 is created after B yet must be walked before it, so the walk follows the tree and not the
    // order of creation. A0 then goes in ahead of A1 through position -65535.
    const intptr_t a1 = Add(tree, "A1", a);
    Cmd(tree, {"InsertItemEx", "A0", N(a), "-65535"});
    Add(tree, "B1", b);
    // Nothing has been expanded, so the full walk below shows that GetNextLineItem enters
    // collapsed lines too.
    EXPECT_EQ(Cmd(tree, {"IsItemExpanded", N(a)}), 0);
    EXPECT_EQ(Walk(tree), (std::vector<std::string>{"A", "A0", "A1", "B", "B1"}));
    EXPECT_EQ(Walk(tree, "GetNextSiblingItem"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Cmd(tree, {"GetParentItem", N(a1)}), a);
    EXPECT_EQ(Cmd(tree, {"GetParentItem", N(a)}), 0);
    // A1 is the last child of A; the sibling step answers 0 there and does not climb to B.
    EXPECT_EQ(Cmd(tree, {"GetNextSiblingItem", N(a1)}), 0);
}

TEST_F(TreeListTest, RefusesWhatItDoesNotKnowWithZeroAndALoggedReason) {
    const platform::HWND grid = Make(kTreeList);
    const intptr_t line = Add(grid, "kept");
    Cmd(grid, {"InsertCol", "0", "Symbol", "0", "0"});
    // Drops the entries of the setup commands, so that the first logged entry is the first case
    // and the count further down comes out exact.
    Z6EDITTLSTANDIN_ClearLog();
    struct Case {
        std::vector<std::string> texts;
        const char* fault;
    };
    // The line and column 0 exist, so each case is wrong in one respect. A number must be decimal
    // to its end: "12x" is refused and not read as 12, and an empty text is refused as well. With
    // one column, index 1 is the first unknown one.
    const Case cases[] = {
        {{"NoSuchCommand"}, "unknown command"},
        {{"SetPropName", "0", "x"}, "unknown command for this kind of control"},
        {{"GetItemText", N(line)}, "wrong number of arguments"},
        {{"GetItemText", "12x", "0"}, "not a decimal number: 12x"},
        {{"GetItemText", "", "0"}, "not a decimal number: "},
        {{"SetItemText", "999999", "0", "lost"}, "unknown item: 999999"},
        {{"SetItemText", N(line), "1", "lost"}, "unknown column: 1"},
        {{"InsertItemEx", "x", "999999", "-65534"}, "unknown item: 999999"},
        {{"InsertItemEx", "x", "-65536", "3"}, "unknown position: 3"},
        {{"InsertItem", "0", "x"}, "the first argument must be 1"},
        {{"ExpandItem", N(line), "yes"}, "not a flag: yes"},
        {{"SelectItem", "77", "1"}, "no line with the data 77"},
        {{"SetCallback", "4", "1", "1"}, "unknown callback kind: 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0]);
        EXPECT_EQ(Cmd(grid, c.texts), 0);
        EXPECT_EQ(LastFault(), c.fault);
    }
    // The two refused SetItemText cases carried the text "lost"; the cell still holding "kept" and
    // the count of 1 show that a refusal changes nothing.
    EXPECT_EQ(Text(grid, {"GetItemText", N(line), "0"}), "kept");
    EXPECT_EQ(Cmd(grid, {"GetNbItem"}), 1);
    // Every command is in the log, the refused ones with their answer 0.
    const auto log = z6edittl_standin::GetLog(grid);
    // The 13 cases plus the GetItemText and GetNbItem just sent make 15. Reading the log is no
    // command and adds no entry.
    ASSERT_EQ(log.size(), std::size(cases) + 2);
    EXPECT_EQ(log.front().texts, cases[0].texts);
    EXPECT_EQ(log.back().answer, 1);
    // A window that is no control of the library.
    EXPECT_EQ(Cmd(parent.GetSafeHwnd(), {"GetNbItem"}), 0);
    EXPECT_EQ(LastFault(), "not a control of this library");
    // With no arguments the null array is acceptable, and the call is still logged with its own
    // reason.
    EXPECT_EQ(Q7ExecuteCommand(grid, 0, nullptr), 0);
    EXPECT_EQ(LastFault(), "no command word");
}

TEST_F(TreeListTest, ColumnsKeepTitlesKindsFlagsWidthsAndChoices) {
    const platform::HWND grid = Make(kTreeList);
    Cmd(grid, {"InsertCol", "0", "Symbol", "0", "0"});
    Cmd(grid, {"InsertCol", "1", "Range", "0", "0"});
    // Inserting at index 0 moves the others right: Symbol becomes column 1 and Range column 2. The
    // indices below count on this.
    Cmd(grid, {"InsertCol", "0", "Tree", "11", "18"});
    EXPECT_EQ(Cmd(grid, {"GetNbCol"}), 3);
    EXPECT_EQ(Inspect(grid, "ColumnTitle", 0), "Tree");
    EXPECT_EQ(Cmd(grid, {"GetColWidth", "0"}), 11);
    EXPECT_EQ(Inspect(grid, "ColumnFormat", 0), "18");
    EXPECT_EQ(Cmd(grid, {"GetColWidth", "1"}), 100); // 0 asks for the default width
    EXPECT_EQ(Cmd(grid, {"SetColWidth", "2", "250"}), 1);
    EXPECT_EQ(Cmd(grid, {"GetColWidth", "2"}), 250);

    // A column typed by the system answers its kind, one left to the control 12.
    Cmd(grid, {"SetPropType", "1", "17"});
    EXPECT_EQ(Cmd(grid, {"GetExColType", "1"}), 17);
    EXPECT_EQ(Cmd(grid, {"GetExColType", "2"}), 12);
    Cmd(grid, {"SetPropReadOnly", "1", "1"});
    EXPECT_EQ(Inspect(grid, "ColumnReadOnly", 1), "1");

    // Choices arrive separated by code 2; a "|" stays inside its choice.
    Cmd(grid, {"SetPropEnum", "2",
               "+/-10V\x02"
               "0-20mA|x"});
    EXPECT_EQ(Inspect(grid, "ColumnChoices", 2), "+/-10V\n0-20mA|x");

    // Removing a column takes its cells along.
    const intptr_t line = Add(grid, "t");
    Cmd(grid, {"SetItemText", N(line), "1", "sym"});
    Cmd(grid, {"SetItemText", N(line), "2", "range"});
    // Column 1 is Symbol, so "sym" goes with it, and Range moves from 2 to 1 together with its
    // cell "range".
    Cmd(grid, {"RemoveCol", "1"});
    EXPECT_EQ(Text(grid, {"GetItemText", N(line), "1"}), "range");
    EXPECT_EQ(Inspect(grid, "ColumnTitle", 1), "Range");
    // Removing index 0 each time works because the remaining columns move down; the two left take
    // two rounds. The next removal then finds no column and is refused.
    while (Cmd(grid, {"GetNbCol"}) != 0)
        Cmd(grid, {"RemoveCol", "0"});
    EXPECT_EQ(Cmd(grid, {"RemoveCol", "0"}), 0);
}

TEST_F(TreeListTest, ItemDataCellsImagesAndColoursStayWithTheirLine) {
    const platform::HWND grid = Make(kTreeList);
    Cmd(grid, {"InsertCol", "0", "Symbol", "0", "0"});
    Cmd(grid, {"InsertCol", "1", "Note", "0", "0"});
    const intptr_t a = Add(grid, "");
    const intptr_t b = Add(grid, "");
    // Addresses in the upper half travel as negative numbers and come back unchanged.
    for (const intptr_t data : {intptr_t{INTPTR_MIN}, intptr_t{-2147483647 - 1}, intptr_t{0x7FFF1234}}) {
        SCOPED_TRACE(data);
        // The value travels as decimal text, so the whole signed range of intptr_t has to survive
        // both conversions, INTPTR_MIN included.
        EXPECT_EQ(Cmd(grid, {"SetItemData", N(a), N(data)}), 1);
        EXPECT_EQ(Cmd(grid, {"GetItemData", N(a)}), data);
    }
    // Data that was never set reads as 0, and setting it on the first line did not touch the
    // second.
    EXPECT_EQ(Cmd(grid, {"GetItemData", N(b)}), 0);
    Cmd(grid, {"SetItemText", N(a), "1", "note a"});
    Cmd(grid, {"SetItemText", N(b), "1", "note b"});
    // A text answer is kept by the control; the caller copies it before the next one.
    const char* first = reinterpret_cast<const char*>(Cmd(grid, {"GetItemText", N(a), "1"}));
    EXPECT_STREQ(first, "note a");
    // This answer may replace the text behind the earlier pointer, so that pointer must not be
    // read from here on.
    EXPECT_EQ(Text(grid, {"GetItemText", N(b), "1"}), "note b");
    // An empty cell answers the address of an empty text and not 0; otherwise Text would give
    // "(0)".
    EXPECT_EQ(Text(grid, {"GetItemText", N(b), "0"}), "");

    Cmd(grid, {"SetItemImage", N(b), "4"});
    EXPECT_EQ(Cmd(grid, {"SetItemColor", N(b), N(0x0000FF)}), 1);
    // For line fields the index given to Inspect is the item itself, not a display position.
    EXPECT_EQ(Inspect(grid, "LineImage", b), "4");
    EXPECT_EQ(Inspect(grid, "LineColour", b), "255");
    EXPECT_EQ(Inspect(grid, "LineImage", a), "0");

    Cmd(grid, {"Empty"});
    EXPECT_EQ(Cmd(grid, {"GetFirstItem"}), 0);
    // The old item is no longer known after Empty, so 0 here is a refusal and not stored data.
    EXPECT_EQ(Cmd(grid, {"GetItemData", N(a)}), 0);
    EXPECT_EQ(Cmd(grid, {"GetNbCol"}), 2); // columns stay
}

TEST_F(TreeListTest, SelectionIsASetAndTheFocusedLineIsTheSelectedItem) {
    const platform::HWND grid = Make(kTreeList);
    intptr_t line[4];
    for (int i = 0; i < 4; ++i) {
        line[i] = Add(grid, "L" + N(i));
        // The data runs from 100 to 103. SelectItem and SelectItems look lines up by this value,
        // while SelectTreeItem takes the item itself.
        Cmd(grid, {"SetItemData", N(line[i]), N(100 + i)});
    }
    EXPECT_EQ(Cmd(grid, {"GetSelectedItem"}), 0);
    EXPECT_EQ(Cmd(grid, {"GetFirstSel"}), 0);

    Cmd(grid, {"SelectItem", "102", "1"});
    EXPECT_EQ(Cmd(grid, {"GetSelectedItem"}), line[2]);
    // "SelectItems" adds the lines of those data values; the first becomes the focused line.
    const intptr_t values[] = {103, 100};
    EXPECT_EQ(Cmd(grid, {"SelectItems", "2", N(reinterpret_cast<intptr_t>(values)), "1"}), 2);
    EXPECT_EQ(Cmd(grid, {"GetSelectedItem"}), line[3]);
    // The selection walks in display order, whatever the order of selecting.
    std::vector<intptr_t> selected;
    for (intptr_t s = Cmd(grid, {"GetFirstSel"}); s != 0; s = Cmd(grid, {"GetNextSel", N(s)}))
        selected.push_back(s);
    EXPECT_EQ(selected, (std::vector<intptr_t>{line[0], line[2], line[3]}));

    // "SelectItem" and "SelectTreeItem" leave that one line selected.
    EXPECT_EQ(Cmd(grid, {"SelectTreeItem", N(line[1]), "1"}), 1);
    EXPECT_EQ(Cmd(grid, {"GetFirstSel"}), line[1]);
    EXPECT_EQ(Cmd(grid, {"GetNextSel", N(line[1])}), 0);
    Cmd(grid, {"DeselectAll"});
    // DeselectAll clears the focused line as well as the set.
    EXPECT_EQ(Cmd(grid, {"GetSelectedItem"}), 0);
    EXPECT_EQ(Cmd(grid, {"GetFirstSel"}), 0);
}

TEST_F(TreeListTest, VisibleLinesFollowExpansionScrollingAndTheControlHeight) {
    // A header of one line (a titled column) and room for three lines.
    const platform::HWND grid = Make(kTreeList, 16 * 4);
    // The title is what gives the control its header. At 16 pixels a line, 64 pixels hold four
    // lines; the header takes one and leaves three.
    Cmd(grid, {"InsertCol", "0", "Symbol", "0", "0"});
    const intptr_t m1 = Add(grid, "M1");
    const intptr_t v1 = Add(grid, "V1", m1);
    const intptr_t v2 = Add(grid, "V2", m1);
    const intptr_t m2 = Add(grid, "M2");
    const intptr_t v3 = Add(grid, "V3", m2);
    auto visible = [&] {
        std::vector<intptr_t> items;
        for (intptr_t i = Cmd(grid, {"GetFirstVisibleItem"}); i != 0;
             i = Cmd(grid, {"GetNextVisibleItem", N(i)}))
            items.push_back(i);
        return items;
    };
    // Both parents are still collapsed, so two lines show although three would fit.
    EXPECT_EQ(visible(), (std::vector<intptr_t>{m1, m2}));
    Cmd(grid, {"ExpandItem", N(m1), "1"});
    // The order is now M1, V1, V2, M2, and M2 falls below the three lines on screen.
    EXPECT_EQ(visible(), (std::vector<intptr_t>{m1, v1, v2}));
    // EnsureVisible opens the line's parents and scrolls it on screen.
    Cmd(grid, {"EnsureVisible", N(v3)});
    // Opening M2 makes five lines. Bringing V3, at position 4, on screen puts position 2 at the
    // top, hence V2, M2, V3.
    EXPECT_EQ(Cmd(grid, {"IsItemExpanded", N(m2)}), 1);
    EXPECT_EQ(visible(), (std::vector<intptr_t>{v2, m2, v3}));
    Cmd(grid, {"CollapseAll"});
    // Only two lines are left to show, so the earlier scroll position cannot stay and the top
    // returns to M1.
    EXPECT_EQ(visible(), (std::vector<intptr_t>{m1, m2}));
    Cmd(grid, {"ExpandAll"});
    // "Expand" and "Collapse" act on the focused line.
    Cmd(grid, {"SelectTreeItem", N(m1), "1"});
    Cmd(grid, {"Collapse"});
    EXPECT_EQ(visible(), (std::vector<intptr_t>{m1, m2, v3}));
    Cmd(grid, {"Expand"});
    EXPECT_EQ(Cmd(grid, {"IsItemExpanded", N(m1)}), 1);
    Cmd(grid, {"DeselectAll"});
    EXPECT_EQ(Cmd(grid, {"Expand"}), 0);
    EXPECT_EQ(LastFault(), "no selected line");
}

namespace {
// The sort passes the data of two lines, here addresses of C strings. A line without data (0)
// counts as equal, which also avoids reading through null. The comparison goes by character code,
// so capitals come before small letters.
int CompareTexts(intptr_t a, intptr_t b) {
    if (a == 0 || b == 0) return 0;
    return std::string(reinterpret_cast<const char*>(a)).compare(reinterpret_cast<const char*>(b));
}
} // namespace

TEST_F(TreeListTest, CallbackFiveSortsTheChildrenOfTheRecordsItemByTheirData) {
    const platform::HWND tree = Make(kTreeList);
    const intptr_t group = Add(tree, "(All)");
    const intptr_t other = Add(tree, "Other");
    static const char* names[] = {"b-mod", "B-mod", "a-mod"};
    for (const char* name : names) {
        const intptr_t item = Add(tree, name, group);
        // The line keeps just the address of the name, so the text must outlive the sort; string
        // literals do.
        Cmd(tree, {"SetItemData", N(item), N(reinterpret_cast<intptr_t>(name))});
    }
    Add(tree, "z", other);
    Add(tree, "a", other);
    // The first field names the item whose children are sorted.
    const intptr_t record[3] = {group, 0, 0};
    EXPECT_EQ(Cmd(tree, {"SetCallback", "5", N(reinterpret_cast<intptr_t>(&CompareTexts)),
                         N(reinterpret_cast<intptr_t>(record))}),
              1);
    // 'B' is 66, 'a' 97 and 'b' 98, which gives B-mod, a-mod, b-mod. The children of Other keep z
    // before a because the record does not name that item.
    EXPECT_EQ(Walk(tree), (std::vector<std::string>{"(All)", "B-mod", "a-mod", "b-mod", "Other", "z", "a"}));
}
