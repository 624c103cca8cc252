// The variable grid's columns and lines as the host sees them: the commands the control receives, the
// cells of each kind of module, the keywords on its columns.
#include <algorithm>

#include "GridFixture.h"

namespace {

using namespace grid_test;

TEST(GridColumns, FiveColumnsWithTheirKindsReadOnlyFlagsAndWidths) {
    GridHost host;
    const HWND editor = host.OpenProject();
    EXPECT_EQ(host.Cmd(editor, {"GETNBCOL"}), 5);
    struct Expected {
        const char* title;
        const char* kind;
        const char* readOnly;
        const char* width;
    };
    const Expected expected[] = {{"Symbol", "17", "0", "100"},
                                 {"Type", "1", "1", "100"},
                                 {"Setting", "1", "1", "200"},
                                 {"Note", "1", "1", "400"},
                                 {"Description", "1", "0", "400"}};
    ASSERT_EQ(host.Inspect(editor, "ColumnCount"), "5");
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(host.Inspect(editor, "ColumnTitle", column), expected[column].title);
        EXPECT_EQ(host.Inspect(editor, "ColumnKind", column), expected[column].kind);
        EXPECT_EQ(host.Inspect(editor, "ColumnReadOnly", column), expected[column].readOnly);
        EXPECT_EQ(host.Inspect(editor, "ColumnWidth", column), expected[column].width);
        EXPECT_EQ(host.Cmd(editor, {"GETCOLWIDTH", std::to_string(column)}),
                  std::stoi(expected[column].width));
    }
    // The control's set-up before its columns, and automatic declaration passed on to it.
    EXPECT_EQ(host.Inspect(editor, "AutoDeclare"), "1");
    host.Cmd(editor, {"SETCOLWIDTH", "2", "250"});
    EXPECT_EQ(host.Inspect(editor, "ColumnWidth", 2), "250");
    EXPECT_EQ(host.Cmd(editor, {"GETCOLWIDTH", "2"}), 250);
    EXPECT_EQ(host.Cmd(editor, {"SETCOLWIDTH", "x", "y"}), 0); // no numbers: column 0, width 0
    EXPECT_EQ(host.Cmd(editor, {"GETCOLWIDTH"}), host.Cmd(editor, {"GETCOLWIDTH", "0"}));
}

TEST(GridColumns, AnEditorWithoutTheControlAnswersNoColumns) {
    GridHost host;
    // No editing library in the host folder the plug-in sees.
    std::filesystem::remove(host.Bin() / "Z6EditTL.so");
    const HWND editor = host.OpenProject();
    EXPECT_EQ(host.Cmd(editor, {"GETNBCOL"}), 0);
    EXPECT_EQ(host.Add(editor, "E-DI8"), -1); // nor a catalogue tree to pick from
    EXPECT_EQ(host.Cmd(editor, {"DECLAREINDB"}), 0);
}

// One module of each kind: the lines in channel order, with the module's cells, and the command stream
// of the fill.
TEST(GridFill, EachKindOfModuleFillsOneLinePerChannelInChannelOrder) {
    struct Case {
        const char* model;
        std::vector<std::string> types; // column 1 of each channel's line
    };
    const Case cases[] = {
        {"E-DI8", std::vector<std::string>(8, "BOOL")},
        {"E-DO4", std::vector<std::string>(4, "BOOL")},
        {"E-DIO2", std::vector<std::string>(4, "BOOL")},
        {"E-AI2", {"REAL", "REAL"}},
        {"E-MIX", {"REAL", "REAL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        GridHost host;
        const HWND editor = host.OpenProject();
        Z6EDITTLSTANDIN_ClearLog();
        ASSERT_EQ(host.Add(editor, c.model), 1);
        const std::vector<std::intptr_t> lines = host.Lines(editor);
        // The module's two status values come first.
        std::vector<std::string> types = {"STRING", "WORD"};
        types.insert(types.end(), c.types.begin(), c.types.end());
        ASSERT_EQ(lines.size(), types.size());
        const std::string saved = host.Save(editor);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            // The saved variable sections follow the children's order, like the lines.
            const std::string section = "LVL4:1:1:" + std::to_string(i + 1);
            EXPECT_EQ(host.Cell(editor, lines[i], 0), SavedValue(saved, section, "NAME"));
            EXPECT_EQ(host.Cell(editor, lines[i], 1), types[i]);
            EXPECT_EQ(host.Cell(editor, lines[i], 3), SavedValue(saved, section, "NOTE"));
            EXPECT_EQ(host.Cell(editor, lines[i], 4), SavedValue(saved, section, "DESCRIPTION"));
            EXPECT_NE(host.GridCmd(editor, {"GetItemData", std::to_string(lines[i])}), 0);
        }
        // The first line selected and focused.
        EXPECT_EQ(host.GridCmd(editor, {"GetSelectedItem"}), lines.front());
        EXPECT_EQ(host.Inspect(editor, "LineSelected", lines.front()), "1");
        EXPECT_EQ(host.Inspect(editor, "Redraw"), "1");
    }
}

TEST(GridFill, TheCommandStreamOfAFill) {
    GridHost host;
    const HWND editor = host.OpenWith({"E-AI2"});
    const std::vector<std::intptr_t> before = host.Lines(editor);
    host.GridLog(editor);
    host.Cmd(editor, {"SETZOOM", "0", "60"}); // nothing for the grid
    EXPECT_TRUE(host.GridLog(editor).empty());
    // Selecting the slot again refills the grid.
    platform::SendMessage(host.Pane(editor, 10000), platform::WM_KEYDOWN, platform::VK_HOME, 0);
    platform::SendMessage(host.Pane(editor, 10000), platform::WM_KEYDOWN, platform::VK_RIGHT, 0);
    EditorHost::Pump();
    const std::vector<std::intptr_t> lines = host.Lines(editor);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<std::string> log = host.GridLog(editor);
    // Keep what the last fill sent: from its "SetRedraw 0" to its "SetRedraw 1".
    const auto first = std::find(log.rbegin(), log.rend(), "SetRedraw 0").base() - 1;
    const auto last = std::find(first, log.end(), "SetRedraw 1");
    ASSERT_NE(last, log.end());
    log = std::vector<std::string>(first, last + 1);
    auto data = [&](std::intptr_t line) {
        return std::to_string(host.GridCmd(editor, {"GetItemData", std::to_string(line)}));
    };
    std::vector<std::string> expected = {"SetRedraw 0", "Empty"};
    // The last channel first, each new line before the first.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const std::string l = std::to_string(*line);
        expected.push_back("InsertItemEx  -65536 -65535");
        for (int column = 0; column < 5; ++column) {
            const std::string cell = host.Cell(editor, *line, column);
            expected.push_back("SetItemText " + l + " " + std::to_string(column) +
                               (cell.empty() ? " " : " " + cell));
        }
        expected.push_back("SetItemData " + l + " " + data(*line));
    }
    expected.insert(expected.end(), {"GetFirstItem", "GetItemData " + std::to_string(lines[0]),
                                     "SelectItem " + data(lines[0]) + " 1",
                                     "EnsureVisible " + std::to_string(lines[0]), "SetRedraw 1"});
    EXPECT_EQ(log, expected);
    EXPECT_NE(before, lines); // new lines, the old ones are gone
}

TEST(GridFill, TheControllerOrNoModuleLeavesTheGridEmptyAndRemovingRefillsIt) {
    GridHost host;
    const HWND editor = host.OpenWith({"E-DI8", "E-DO4"});
    EXPECT_EQ(host.Lines(editor).size(), 6u); // the last added is selected
    platform::SendMessage(host.Pane(editor, 10000), platform::WM_KEYDOWN, platform::VK_HOME, 0);
    EditorHost::Pump();
    EXPECT_TRUE(host.Lines(editor).empty()); // the controller has no channels here
    platform::SendMessage(host.Pane(editor, 10000), platform::WM_KEYDOWN, platform::VK_END, 0);
    EditorHost::Pump();
    ASSERT_EQ(host.Lines(editor).size(), 6u);
    EXPECT_EQ(host.Cmd(editor, {"REMOVEMODULE"}), 1);
    EXPECT_EQ(host.Lines(editor).size(), 10u); // the slot that takes the selection: E-DI8
    host.Cmd(editor, {"EMPTY"});
    EXPECT_TRUE(host.Lines(editor).empty());
}

} // namespace
