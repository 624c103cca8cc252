// Locating a check message's node, the printable text, the symbol of the selected grid line, expanding
// and collapsing, and the layout text, through the editor's keywords.
#include <string>
#include <vector>

#include "EditorFixture.h"

namespace {

using platform::HWND;

// A controller of platform PAC-A with a-low in slot 1, an empty slot 2 and E-DO1 in slot 3; each module
// of the catalogue makes its status channels and one channel per input or output.
std::string WriteSample(EditorHost& host) {
    // The second number after LVL3 is the slot, so the three sections fill slots 1, 2 and 3 next
    // to the controller in slot 0.
    const std::string path = (host.Root() / "sample.cfg").string();
    testsupport::WriteFile(path, "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n"
                                 "[LVL3:1:1]\r\nNAME=a-low\r\n[LVL3:1:2]\r\nNAME=EMPTY\r\n"
                                 "[LVL3:1:3]\r\nNAME=E-DO1\r\n");
    return path;
}

// The selected slot as the move queries tell it among slots 0 to 3.
int SelectedSlot(EditorHost& host, HWND editor) {
    // Slot 3 can move only left, slot 2 both ways and slot 1 only right, because slot 0 holds the
    // controller. The controller itself can move neither way. The mapping holds only for a project
    // with three slots after the controller, such as the sample.
    const bool left = host.Cmd(editor, {"CANMOVEMODULELEFT"}) != 0;
    const bool right = host.Cmd(editor, {"CANMOVEMODULERIGHT"}) != 0;
    if (left) return right ? 2 : 3;
    return right ? 1 : 0;
}

// A module's channels follow it as lines of their own, so a-low is followed by three blank lines
// while the empty slot adds none. After EMPTY only the controller's line is left.
TEST(PrintableText, EachModuleAndItsChannelsOnALineOfTheirOwn) {
    EditorHost host;
    const HWND editor = host.OpenProject(WriteSample(host));
    // Channels have no label: four blanks each. No line end after the last line.
    EXPECT_EQ(host.Text(editor, "GETPRINTABLETEXT"), "Slot0 PAC-A\n"
                                                     "Slot1 a-low\n    \n    \n    \n"
                                                     "Slot2 EMPTY\n"
                                                     "Slot3 E-DO1\n    \n    \n    ");
    host.Cmd(editor, {"EMPTY"});
    EXPECT_EQ(host.Text(editor, "GETPRINTABLETEXT"), "Slot0 PAC-A");
}

// The symbol ends at the first equals sign: "B=1=2" gives B, and Pump, which has none, is given
// whole. Two selected lines give an empty text, as there is no single symbol to name.
TEST(SymbolName, TheSymbolOfTheOneSelectedLine) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    const HWND grid = host.Pane(editor, 10002);
    host.TreeCommand(grid, {"Empty"});
    std::vector<std::intptr_t> lines;
    for (const char* text : {"A1=TRUE", "Pump", "B=1=2"})
        lines.push_back(host.TreeCommand(grid, {"InsertItemEx", text, "-65536", "-65534"}));
    EXPECT_EQ(host.Text(editor, "GETSYMBOLNAME"), "") << "nothing selected";
    const struct {
        std::vector<int> selected;
        const char* symbol;
    } cases[] = {{{0}, "A1"}, {{1}, "Pump"}, {{2}, "B"}, {{0, 1}, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        std::vector<std::intptr_t> items;
        for (const int i : c.selected)
            items.push_back(lines[i]);
        Z6EDITTLSTANDIN_Select(grid, static_cast<int>(items.size()), items.data());
        EXPECT_EQ(host.Text(editor, "GETSYMBOLNAME"), c.symbol);
    }
}

// The name before the colon is compared without regard to case, and a plus sign before the number
// is accepted. Id 10 is the second of the channels 9 to 11 of E-DO1, so slot 3 is selected and the
// grid takes the focus.
TEST(LocateError, AnAcceptedRequestSelectsTheNodeItNames) {
    // Ids as the file numbers the nodes: 2 the controller, 3 a-low and 4 to 6 its channels, 7 the empty
    // slot, 8 E-DO1 and 9 to 11 its channels.
    const struct {
        const char* request;
        int slot;
        bool module; // a module's slot takes the focus
    } cases[] = {{"BusPacIo:2", 0, true},
                 {"buspacio:3", 1, true},
                 {"BusPacIo:+7", 2, true},
                 {"BusPacIo:10", 3, false},
                 {"BUSPACIO:5", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        EditorHost host;
        const HWND editor = host.OpenProject(WriteSample(host));
        // The focus starts in the catalogue tree, which no case expects at the end, so the check
        // below proves that the request moved it.
        Z6EDITTLSTANDIN_Focus(host.Pane(editor, 10001));
        EXPECT_EQ(host.Cmd(editor, {"LOCATEERROR", c.request}), 1);
        EXPECT_EQ(SelectedSlot(host, editor), c.slot);
        // A module's slot takes the focus; a channel's line is selected in the grid, which takes it.
        EXPECT_EQ(platform::WindowManager::Instance().GetFocus(),
                  host.Pane(editor, c.module ? 10000 : 10002));
        // The same request once more reaches its node again.
        EXPECT_EQ(platform::SendMessage(host.Dialog(editor), 0x7E9, 0, 0), 1);
    }
}

// Id 1 is refused because the nodes are numbered from 2. Trailing letters, a negative number and a
// number too large for 32 bits are refused as well, and after each refusal slot 0 is still
// selected.
TEST(LocateError, RequestsForOtherPlugInsOrWithoutAnIdAreRefused) {
    EditorHost host;
    const HWND editor = host.OpenProject(WriteSample(host));
    EXPECT_EQ(platform::SendMessage(host.Dialog(editor), 0x7E9, 0, 0), 0) << "no request yet";
    for (const char* request :
         {"BusPacIo", "BusPacIo:1", "BusPacIo:0", "BusPacIo:-3", "BusPacIo:x", "BusPacIo:3x",
          "BusPacIo:", "BusPacIo:99999999999", "Other:3", "Q7BusPacIo:3", ":3", ""}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(host.Cmd(editor, {"LOCATEERROR", request}), 0);
        EXPECT_EQ(SelectedSlot(host, editor), 0);
    }
    EXPECT_EQ(host.Cmd(editor, {"LOCATEERROR"}), 0);
    // An id past the last node is accepted and selects nothing.
    EXPECT_EQ(host.Cmd(editor, {"LOCATEERROR", "BusPacIo:3"}), 1);
    // The last node is 11, so 12 names none. The selection stays in slot 1 from the request
    // before, but the new id has replaced the remembered 3, so repeating the request answers 0.
    EXPECT_EQ(host.Cmd(editor, {"LOCATEERROR", "BusPacIo:12"}), 1);
    EXPECT_EQ(SelectedSlot(host, editor), 1);
    EXPECT_EQ(platform::SendMessage(host.Dialog(editor), 0x7E9, 0, 0), 0);
}

// The top-level line handles are collected once, in the constructor, and hold only as long as the
// tree is not refilled. Groups are counted from 0 here but from 1 in the layout text, so E:2 shows
// as "0100000".
class CatalogueTree {
  public:
    explicit CatalogueTree(EditorHost& host, HWND editor) : m_host(host), tree(host.Pane(editor, 10001)) {
        for (std::intptr_t line = host.TreeCommand(tree, {"GetFirstItem"}); line;
             line = host.TreeCommand(tree, {"GetNextSiblingItem", std::to_string(line)}))
            groups.push_back(line);
    }
    // "1" or "0" for each top-level line.
    std::string Expanded() const {
        std::string out;
        for (const std::intptr_t line : groups)
            out += z6edittl_standin::Inspect(tree, "LineExpanded", line);
        return out;
    }

    EditorHost& m_host;
    HWND tree;
    std::vector<std::intptr_t> groups;
};

// The focus decides which pane the keywords act on, and the mode decides whether that pane has
// anything to expand. In the tree the answers do not tell success, as EXPANDALL gives 0 and
// COLLAPSEALL gives 1, so the state of the lines is checked after each call.
TEST(ExpandCollapse, TheCatalogueTreeOfflineAndTheGridOnline) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    CatalogueTree tree(host, editor);
    ASSERT_EQ(tree.groups.size(), 7u);
    EXPECT_EQ(tree.Expanded(), "0000000");
    EXPECT_EQ(host.Cmd(editor, {"CANEXPAND"}), 0) << "the slot view has the focus";
    EXPECT_EQ(host.Cmd(editor, {"EXPANDALL"}), 0);
    EXPECT_EQ(tree.Expanded(), "0000000");

    Z6EDITTLSTANDIN_Focus(tree.tree);
    EditorHost::Pump();
    EXPECT_EQ(host.Cmd(editor, {"CANEXPAND"}), 1);
    EXPECT_EQ(host.Cmd(editor, {"EXPANDALL"}), 0);
    EXPECT_EQ(tree.Expanded(), "1111111");
    EXPECT_EQ(host.Cmd(editor, {"COLLAPSEALL"}), 1);
    EXPECT_EQ(tree.Expanded(), "0000000");
    // EXPAND and COLLAPSE act on the selected line alone, here the fourth group, hence "0001000".
    host.TreeCommand(tree.tree, {"SelectTreeItem", std::to_string(tree.groups[3]), "1"});
    EXPECT_EQ(host.Cmd(editor, {"EXPAND"}), 0);
    EXPECT_EQ(tree.Expanded(), "0001000");
    EXPECT_EQ(host.Cmd(editor, {"COLLAPSE"}), 0);
    EXPECT_EQ(tree.Expanded(), "0000000");

    const HWND grid = host.Pane(editor, 10002);
    Z6EDITTLSTANDIN_Focus(grid);
    EditorHost::Pump();
    EXPECT_EQ(host.Cmd(editor, {"CANEXPAND"}), 0) << "offline the grid has nothing to expand";
    Z6EDITTLSTANDIN_ClearLog();
    EXPECT_EQ(host.Cmd(editor, {"EXPAND"}), 0);
    EXPECT_TRUE(z6edittl_standin::GetCommandTexts(grid).empty());
    host.Cmd(editor, {"SETDEBUG", "1"});
    EXPECT_EQ(host.Cmd(editor, {"CANEXPAND"}), 1);
    // Switching the mode may itself send commands to the grid, so the log is emptied before the
    // four keywords are counted.
    Z6EDITTLSTANDIN_ClearLog();
    for (const char* keyword : {"EXPAND", "COLLAPSE", "EXPANDALL", "COLLAPSEALL"})
        EXPECT_EQ(host.Cmd(editor, {keyword}), 1) << keyword;
    std::vector<std::string> sent;
    // Only the first word of each command is kept; the comparison then covers both the order and
    // the absence of further commands.
    for (const auto& texts : z6edittl_standin::GetCommandTexts(grid))
        sent.push_back(texts.front());
    EXPECT_EQ(sent, (std::vector<std::string>{"Expand", "Collapse", "ExpandAll", "CollapseAll"}));
}

TEST(LayoutText, WrittenAndReadBack) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    const auto& windows = platform::WindowManager::Instance();
    const HWND treeWindow = host.Pane(editor, 10001);
    const HWND listWindow = host.Pane(editor, 10003);
    CatalogueTree tree(host, editor);
    // The widths are read anew at each call, because every accepted layout text may move the
    // panes.
    auto clientWidth = [&](HWND pane) { return std::to_string(windows.GetClientRect(pane).Width()); };

    const std::string first = host.Text(editor, "GETSERIALEXPAND");
    // The value of S is cut off, so only the two widths are compared. Without a comma substr would
    // throw and the test would fail.
    EXPECT_EQ(first.substr(first.find(',')),
              ",S1:" + clientWidth(treeWindow) + ",S2:" + clientWidth(listWindow))
        << "three items while no group is expanded";

    // The key s is taken in lower case, while X and bad are skipped without spoiling the rest.
    // S:50 is raised to 100, the width 10 for S1 becomes 40, and E:2 opens the second group.
    EXPECT_EQ(host.Cmd(editor, {"SETSERIALEXPAND", "s:50,S1:10,X:7,E:2,bad"}), 1);
    EXPECT_EQ(windows.GetRectInParent(treeWindow).Width(), 40);
    EXPECT_EQ(tree.Expanded(), "0100000");
    EXPECT_EQ(host.Text(editor, "GETSERIALEXPAND"),
              "S:100,S1:" + clientWidth(treeWindow) + ",S2:" + clientWidth(listWindow) + ",E:2");

    // Groups named here are added to those already open: E:1 and E:7 join group 2. E:8 and E:0 lie
    // outside the seven groups and are ignored.
    EXPECT_EQ(host.Cmd(editor, {"SETSERIALEXPAND", "S:300,S2:250,E:1,E:7,E:8,E:0"}), 1);
    EXPECT_EQ(windows.GetRectInParent(listWindow).Width(), 250);
    EXPECT_EQ(tree.Expanded(), "1100001");
    EXPECT_EQ(host.Text(editor, "GETSERIALEXPAND"),
              "S:300,S1:" + clientWidth(treeWindow) + ",S2:" + clientWidth(listWindow) + ",E:1,E:2,E:7");

    // The splitter stays inside the dialog.
    EXPECT_EQ(host.Cmd(editor, {"SETSERIALEXPAND", "S:100000"}), 1);
    const std::string last = host.Text(editor, "GETSERIALEXPAND");
    // Skipping two characters passes over "S:", and stoi stops at the comma that follows the
    // number.
    const int splitter = std::stoi(last.substr(2));
    EXPECT_GE(splitter, 100);
    EXPECT_LE(splitter, windows.GetClientRect(host.Dialog(editor)).Height() - 100);
    // An empty layout text is accepted, whereas a missing one is refused.
    EXPECT_EQ(host.Cmd(editor, {"SETSERIALEXPAND", ""}), 1);
    EXPECT_EQ(host.Cmd(editor, {"SETSERIALEXPAND"}), 0);
}

} // namespace
