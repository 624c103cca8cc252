// The property list's rows against the editing library's property-list control: what a node's
// properties are sent as, and which property a row's value is written back into. And the declaration of
// a symbol that a variable's settings changed, against the project database stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BusNode.h"
#include "PropertyRows.h"
#include "Q7DBStandin.h"
#include "SymbolDeclaration.h"
#include "Z6EditTLStandin.h"
#include "Z6EditWrapApi.h"
#include "testsupport/HostFolder.h"

namespace {

// A node whose properties a test declares one by one; OnPropertyChanging refuses the value "refused".
class TestNode : public CQ7BusNode {
  public:
    // member: bound (true) or the property's own value.
    void Add(const std::string& key, const std::string& value, int editType = 0,
             const std::string& choices = "", bool visible = true, bool bound = true) {
        auto property = std::make_unique<CQ7BusProperty>();
        property->m_strKey = key;
        property->m_strLabel = key + " label";
        property->m_nEditType = editType;
        property->m_bVisible = visible ? 1 : 0;
        // For "A|B" the first pass finds the bar at 1 and adds A, the second finds none, takes the
        // length 3 as the end and adds B; start is then 4 and the loop ends. Without choices
        // nothing is added, so the property's kind follows its edit type.
        for (std::size_t start = 0; !choices.empty() && start <= choices.size();) {
            const std::size_t bar = std::min(choices.find('|', start), choices.size());
            const std::string choice = choices.substr(start, bar - start);
            property->AddListItem("v" + choice, choice); // value vX shows as X
            start = bar + 1;
        }
        CQ7BusProperty* added = AddProperty(std::move(property));
        // Each value has its own heap string, so the bound pointers stay valid when the vector
        // grows with later properties.
        m_members.push_back(std::make_unique<std::string>(value));
        if (bound)
            added->m_pBoundValue = m_members.back().get();
        else
            added->m_strValue = value;
    }
    // Reads through the node, so a test checks bound and unbound properties in the same way.
    const std::string& Value(int index) const { return *GetPropertyValue(index); }
    int OnPropertyChanging(int, const std::string& value, std::string*) override {
        return value != "refused";
    }
    // Only property 0 is read-only. That sets the flag its row is sent with; ApplyPropertyRows
    // does not ask for it.
    int IsPropertyReadOnly(int index) override { return index == 0; }

  private:
    std::vector<std::unique_ptr<std::string>> m_members;
};

// Gives each test a property list control inside a parent window and a node without properties.
// Tests add properties, fill the list, change rows as the user or by commands, and then look at
// the control or the node.
class PropertyRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The control needs the parent's handle, so the parent comes first. A failed assertion
        // here keeps the test body from running on a list that was not created.
        ASSERT_TRUE(parent.CreateEx(0, "Static", "", platform::WS_VISIBLE, {0, 0, 400, 300}, 0));
        ASSERT_TRUE(list.LoadEditorLibrary(CZ6EditWrapApi::kPropertyListKind));
        ASSERT_TRUE(list.Create(CZ6EditWrapApi::kControlStyle, {0, 0, 300, 200}, parent.GetSafeHwnd(),
                                CZ6EditWrapApi::kPropertyListId));
    }
    std::string Row(const char* field, int row) {
        const char* text = Z6EDITTLSTANDIN_Inspect(list.GetSafeHwnd(), field, row);
        return text ? text : "(none)";
    }
    // Walks the siblings as ApplyPropertyRows does, so row numbers mean the same in both; 0 when
    // the list has fewer rows.
    std::intptr_t Line(int row) {
        std::intptr_t line = list.SendCommand("GetFirstItem");
        for (int r = 0; r < row && line; ++r)
            line = list.SendCommandLong("GetNextSiblingItem", line);
        return line;
    }
    // For rows the user may edit: the edit must report 1. A failed assertion leaves only this
    // helper, and the test goes on.
    void UserTypes(int row, const std::string& text) {
        ASSERT_EQ(Z6EDITTLSTANDIN_EditCell(list.GetSafeHwnd(), Line(row), 0, text.c_str(), 0), 1);
    }

    platform::Window parent;
    CZ6EditWrapApi list;
    TestNode node;
    static constexpr auto kAll = [](const std::string&) { return true; };
};

// The edit types 7 and -1 take the default branch. The last three cases show that choices win over
// the edit type: type 3 alone gives 5, with "A|B" it gives 4.
TEST_F(PropertyRowsTest, EachPropertyIsSentWithTheKindOfItsEditTypeOrAsAChoiceList) {
    struct Case {
        int editType;
        const char* choices;
        const char* kind;
        const char* shownChoices;
    } const cases[] = {
        {0, "", "1", ""},        {1, "", "4", ""},
        {2, "", "9", ""},        {3, "", "5", ""},
        {4, "", "17", ""},       {7, "", "1", ""},
        {-1, "", "1", ""},       {0, "A|B", "4", "A\nB"},
        {3, "A|B", "4", "A\nB"}, {0, "x|y|z", "4", "x\ny\nz"},
    };
    for (const Case& c : cases)
        node.Add("P", "v", c.editType, c.choices);
    FillPropertyRows(list, &node, kAll);
    // Every property is visible and accepted, so the row number is also the number of the case.
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(Row("PropKind", row), cases[row].kind);
        EXPECT_EQ(Row("PropChoices", row), cases[row].shownChoices);
    }
}

TEST_F(PropertyRowsTest, ChoicesTravelWithCode2BetweenThemAndTheValueAsItsText) {
    node.Add("Mode", "vB", 1, "A|B");
    FillPropertyRows(list, &node, kAll);
    bool sent = false;
    // An enum command has three texts: its name, the row and the joined choices. The expected
    // literal is split because \x02B would be read as one hex escape.
    for (const auto& entry : z6edittl_standin::GetLog(list.GetSafeHwnd()))
        if (entry.texts.size() == 3 && entry.texts[0] == "SetPropEnum")
            sent = entry.texts[1] == "0" && entry.texts[2] == std::string("A\x02"
                                                                          "B");
    EXPECT_TRUE(sent);
    // The property holds vB, and its row shows the choice's display text instead.
    EXPECT_EQ(Row("PropValue", 0), "B");
    EXPECT_EQ(Row("PropName", 0), "Mode label");
}

TEST_F(PropertyRowsTest, HiddenAndUnlistedPropertiesGetNoRowAndHeadersNameTheirIndex) {
    node.Add("Slot", "1");
    node.Add("Hidden", "h", 0, "", false);
    node.Add("Skipped", "s");
    node.Add("Note", "n");
    // Hidden drops out by its own flag and Skipped by this filter, so Note, property 3, lands on
    // row 1.
    FillPropertyRows(list, &node, [](const std::string& key) { return key != "Skipped"; });
    EXPECT_EQ(Z6EDITTLSTANDIN_Inspect(list.GetSafeHwnd(), "LineCount", 0), std::string("2"));
    EXPECT_EQ(Row("PropHeader", 0), "0");
    EXPECT_EQ(Row("PropHeader", 1), "3");
    EXPECT_EQ(Row("PropReadOnly", 0), "1");
    // The flag is asked for by property index: row 1 asks about property 3, not property 1.
    EXPECT_EQ(Row("PropReadOnly", 1), "0");
    // The first row is selected and scrolled into view.
    EXPECT_EQ(list.SendCommand("GetSelectedItem"), Line(0));
}

TEST_F(PropertyRowsTest, WithoutANodeTheListIsOnlyEmptied) {
    node.Add("Slot", "1");
    FillPropertyRows(list, &node, kAll);
    // The first fill left a row behind, so the count of 0 below shows that the list was emptied
    // and not merely left unfilled.
    FillPropertyRows(list, nullptr, kAll);
    EXPECT_EQ(Z6EDITTLSTANDIN_Inspect(list.GetSafeHwnd(), "LineCount", 0), std::string("0"));
}

TEST_F(PropertyRowsTest, ARowIsWrittenIntoThePropertyItsHeaderNamesAsItsValue) {
    node.Add("Slot", "1");
    node.Add("Hidden", "h", 0, "", false);
    node.Add("Mode", "vA", 1, "A|B");
    node.Add("Note", "old");
    FillPropertyRows(list, &node, kAll);
    // Hidden has no row, so rows 0, 1 and 2 carry the headers 0, 2 and 3. Writing back by row
    // number would put "B" into Hidden and "new" into Mode.
    UserTypes(1, "B");
    UserTypes(2, "new");
    ApplyPropertyRows(list, node);
    EXPECT_EQ(node.Value(1), "h");
    EXPECT_EQ(node.Value(2), "vB"); // the display text went back to its value
    EXPECT_EQ(node.Value(3), "new");
}

TEST_F(PropertyRowsTest, RefusedUnboundAndUnknownRowsAreNotStored) {
    node.Add("Slot", "1");
    node.Add("Own", "own", 0, "", true, false);
    node.Add("Note", "old");
    FillPropertyRows(list, &node, kAll);
    // Own has no bound member, so its changed text has nowhere to go; the text typed into Note
    // below is turned down by OnPropertyChanging.
    UserTypes(1, "changed");
    UserTypes(2, "refused");
    // A header past the properties and one that is no number (which names property 0).
    list.SendCommand("SetPropName", {"3", "extra"});
    list.SendCommand("SetPropHeader", {"3", "99"});
    list.SendCommand("SetPropValue", {"3", "far"});
    list.SendCommand("SetPropName", {"4", "odd"});
    list.SendCommand("SetPropHeader", {"4", "x"});
    list.SendCommand("SetPropValue", {"4", "7"});
    // Row 3 is passed over for its index 99 in a node of three properties, and row 4 is still read
    // after it.
    ApplyPropertyRows(list, node);
    EXPECT_EQ(node.Value(1), "own");
    EXPECT_EQ(node.Value(2), "old");
    // Row 0 first writes its own "1" into property 0, then row 4, whose header also reads as 0,
    // overwrites it with "7": the later row wins.
    EXPECT_EQ(node.Value(0), "7");
}

TEST_F(PropertyRowsTest, TheSelectedLineGivesItsHeadersIndex) {
    node.Add("Slot", "1");
    node.Add("Hidden", "h", 0, "", false);
    node.Add("Note", "n");
    FillPropertyRows(list, &node, kAll);
    // Filling selected row 0; the double click moves the selection to row 1, whose header names
    // Note, property 2.
    ASSERT_EQ(Z6EDITTLSTANDIN_DoubleClick(list.GetSafeHwnd(), Line(1), 0), 1);
    EXPECT_EQ(GetSelectedPropertyIndex(list), 2);
    // An emptied list has no selected line, so the lookup ends before it reads a header.
    list.SendCommand("Empty");
    EXPECT_EQ(GetSelectedPropertyIndex(list), -1);
}

// Only the first slash separates, so "G1/A/B" keeps "A/B" as the name. "/X" has its slash at 0,
// which gives an empty group, the same result as a symbol without a slash.
TEST(SymbolDeclaration, TheGroupComesBeforeTheFirstSlashUnlessAnIndexOpensFirst) {
    struct Case {
        const char* symbol;
        const char* group;
        const char* name;
    } const cases[] = {
        {"ABC", "", "ABC"},   {"G1/ABC", "G1", "ABC"},     {"G1/A/B", "G1", "A/B"},
        {"ARR{1}/X", "", ""}, {"G/ARR{1}", "G", "ARR{1}"}, {"/X", "", "X"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        const SymbolDeclarationTarget target = SplitDeclaredSymbol(c.symbol);
        EXPECT_EQ(target.group, c.group);
        EXPECT_EQ(target.name, c.name);
    }
}

class SymbolDeclarationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Q7DBSTANDIN_Reset();
        Q7DBSTANDIN_CreateProject(host.Project().c_str());
        connection = Q7DB_Connect(0, 0, 0, 0, "DDK");
        project = Q7DB_OpenProject(connection, host.Project().c_str());
        ASSERT_NE(project, 0);
    }
    // The project is closed while its connection is still open, and the reset comes last, so no
    // recorded request reaches the next test.
    void TearDown() override {
        Q7DB_CloseProject(connection, project);
        Q7DB_Disconnect(connection);
        Q7DBSTANDIN_Reset();
    }
    Q7DB_HOBJECT Group(const char* name) { return Q7DB_FindGroup(connection, project, name); }
    // The group has to exist before this call, as its handle is looked up by name here.
    void AddVariable(const char* group, const char* name) {
        ASSERT_NE(Q7DB_CreateVar(connection, project, Group(group), -1,
                                 Q7DB_FindType(connection, project, "BOOL"), 0, 0, 0, name),
                  0);
    }

    testsupport::HostFolder host{"proplist"};
    Q7DB_HCONN connection = 0;
    Q7DB_HPROJECT project = 0;
};

TEST_F(SymbolDeclarationTest, TheDialogGetsTheWholeSymbolWithItsOwnGroupWhenTheProjectHasIt) {
    ASSERT_NE(Q7DBSTANDIN_AddGroup(host.Project().c_str(), "G1"), 0);
    // The parent windows 77 and 78 are plain numbers that are only passed through, so the request
    // can be checked for the one it was given.
    DeclareChangedSymbol(connection, project, "G1/ABC", 77);
    DeclareChangedSymbol(connection, project, "G2/ABC", 78);
    // Stops the test unless both requests exist, because they are read by index below.
    ASSERT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 2);
    Q7DB_SELECTVAR_REQUEST first{}, second{};
    EXPECT_STREQ(Q7DBSTANDIN_GetSelectVarRequest(0, &first), "G1/ABC");
    ASSERT_NE(Q7DBSTANDIN_GetSelectVarRequest(1, &second), nullptr);
    EXPECT_EQ(first.group, Group("G1"));
    EXPECT_EQ(first.type, 0);
    EXPECT_EQ(first.hWndParent, 77);
    EXPECT_EQ(first.flags, 0x9A);
    // A group the project lacks leaves "(Global)" in the request.
    EXPECT_EQ(second.group, Group("(Global)"));
}

TEST_F(SymbolDeclarationTest, ANameOfTheGlobalGroupShowsNoDialogAndAnyOtherDoes) {
    ASSERT_NE(Q7DBSTANDIN_AddGroup(host.Project().c_str(), "G1"), 0);
    AddVariable("(Global)", "ABC");
    AddVariable("G1", "DEF");
    DeclareChangedSymbol(connection, project, "ABC", 0);
    // The name after the slash is looked up without its group, so the global ABC answers for
    // G1/ABC too, although G1 exists.
    DeclareChangedSymbol(connection, project, "G1/ABC", 0);
    EXPECT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 0);
    DeclareChangedSymbol(connection, project, "DEF", 0);        // of another group
    // ABC is a global variable, yet the brace before the slash leaves the name empty, so ABC is
    // not found and the dialog is asked for.
    DeclareChangedSymbol(connection, project, "ARR{1}/ABC", 0); // the name looked up is empty
    ASSERT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 2);
    // The first two calls recorded nothing, so index 0 belongs to DEF.
    EXPECT_STREQ(Q7DBSTANDIN_GetSelectVarRequest(0, nullptr), "DEF");
    EXPECT_STREQ(Q7DBSTANDIN_GetSelectVarRequest(1, nullptr), "ARR{1}/ABC");
}

} // namespace
