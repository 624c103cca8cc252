// Finding in the pane with the focus and replacing in the grid's symbols, through FINDREPLACE.
#include <string>
#include <vector>

#include "EditorFixture.h"

namespace {

using platform::HWND;

// Both values travel as decimal text in the fourth word of FINDREPLACE. The tests further down
// also send 1, which is passed on to the focused pane, and 8, which is answered with 0.
constexpr int kReplace = 2;
constexpr int kReplaceAll = 4;

// An editor whose grid holds lines of the given symbols (lines without a node), the grid focused.
class GridEditor {
  public:
    // The initialiser list opens the project through host, so host has to be declared before
    // editor. Fill reads m_symbols and grid, which is why it runs last in the body.
    explicit GridEditor(const std::vector<std::string>& symbols)
        : editor(host.OpenProject()), m_symbols(symbols) {
        grid = host.Pane(editor, 10002);
        Fill();
    }
    // The lines again, after a mode switch that rebuilt the grid (SETDEBUG).
    void Fill() {
        // The old line handles mean nothing once the control is emptied, so lines is cleared in
        // the same step and filled in the order of m_symbols. Position i in lines therefore stands
        // for symbol i throughout a test.
        host.TreeCommand(grid, {"Empty"});
        lines.clear();
        for (const std::string& symbol : m_symbols)
            lines.push_back(host.TreeCommand(grid, {"InsertItemEx", symbol, "-65536", "-65534"}));
        // Replacing works only while the grid has the focus, so each filling ends by giving it
        // back before a test sends a command.
        Z6EDITTLSTANDIN_Focus(grid);
        EditorHost::Pump();
    }
    // The answer is 1 when a symbol was replaced, but also when the call only moved the selection
    // to a matching line. It is 0 when nothing was done, so tests check the symbols as well as the
    // answer.
    std::intptr_t Replace(const std::string& find, const std::string& replacement, int action,
                          int options = 0) {
        return host.Cmd(
            editor, {"FINDREPLACE", find, replacement, std::to_string(action), std::to_string(options), "0"});
    }
    // The control answers with the address of a text carried in an integer. It is copied into a
    // string at once, and an answer of 0 becomes a visible marker, since building a string from a
    // null pointer is undefined.
    std::string Symbol(int line) {
        const std::intptr_t text = host.TreeCommand(grid, {"GetItemText", std::to_string(lines[line]), "0"});
        return text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    // One string for the whole grid lets a single comparison catch a change in a wrong line: lines
    // AB1 and AB2 give "AB1 AB2".
    std::string Symbols() {
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i)
            out += (i ? " " : "") + Symbol(static_cast<int>(i));
        return out;
    }
    // The position of the selected line, -1 for none.
    int Selected() {
        // Handles differ from run to run, so the selected one is translated into its position in
        // lines, which a test can compare with a plain number.
        const std::intptr_t item = host.TreeCommand(grid, {"GetSelectedItem"});
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == item) return static_cast<int>(i);
        return -1;
    }
    // The position must be one that Fill created, as lines is indexed without a check.
    void Select(int line) { host.TreeCommand(grid, {"SelectTreeItem", std::to_string(lines[line]), "1"}); }

    // Members are built in this order and destroyed in reverse, so the host exists before the
    // project is opened and outlives the handles taken from it.
    EditorHost host;
    HWND editor;
    HWND grid = 0;
    std::vector<std::intptr_t> lines;
    std::vector<std::string> m_symbols;
};

// The options combine as bits: 0x102 is 0x100 (match case) with 0x2 (every occurrence). In A1A
// with A to AA, the search resumes behind the inserted AA and next finds the A after the 1, giving
// AA1AA. Resuming inside the inserted text would find A again without end.
TEST(FindReplace, ReplacingInOneSymbol) {
    struct Case {
        const char* symbol;
        const char* find;
        const char* replacement;
        int options;
        const char* expected;
    } cases[] = {
        {"A1A", "A", "AA", 0x2, "AA1AA"},   // the search goes on after each inserted text
        {"a1a", "a", "aa", 0x102, "aa1aa"}, // the same with case
        {"a1a", "A", "b", 0, "b1a"},        // the first occurrence only, compared in upper case
        {"a1a", "A", "b", 0x100, "a1a"},    // match case
        {"Ab", "aB", "X", 0x1, "X"},        // whole text
        {"Abc", "aB", "X", 0x1, "Abc"},
        {"AB", "", "X", 0x2, "AB"}, // an empty find text replaces nothing
        {"AB", "ab", "", 0, "???"}, // a symbol left blank
        {"AB", "AB", "  ", 0, "???"},
        {"AB", "B", "\tC\r\nD", 0, "AC"}, // a symbol keeps its first line, without control characters
        {"AB", "B", "B\n", 0, "AB"},      // which may leave it as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " / " + c.find + " / " + c.replacement);
        GridEditor grid({c.symbol});
        // Whether a change is due follows from comparing the texts, not from whether the find text
        // occurs. For AB with B replaced by "B\n" the cleaned result is AB again, so the answer,
        // CANUNDO and ISMODIFIED are all expected to be 0.
        const bool changes = std::string(c.symbol) != c.expected;
        EXPECT_EQ(grid.Replace(c.find, c.replacement, kReplaceAll, c.options), changes ? 1 : 0);
        EXPECT_EQ(grid.Symbol(0), c.expected);
        // Nothing changed: no snapshot and no modification.
        EXPECT_EQ(grid.host.Cmd(grid.editor, {"CANUNDO"}), changes ? 1 : 0);
        EXPECT_EQ(grid.host.Cmd(grid.editor, {"ISMODIFIED"}), changes ? 1 : 0);
    }
}

TEST(FindReplace, ReplaceNextGoesOnAfterTheSelectedLineAndWrapsRound) {
    GridEditor grid({"AB1", "AB2", "CAB"});
    grid.Select(1);
    const struct {
        std::intptr_t answer;
        const char* symbols;
        int selected;
    } steps[] = {
        {1, "AB1 AB2 CXY", 2},
        {1, "XY1 AB2 CXY", 0},
        {1, "XY1 XY2 CXY", 1},
        {0, "XY1 XY2 CXY", 1},
    };
    // The steps share one grid, and each starts from the selection that the step before left, so
    // their order cannot be changed.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.symbols);
        EXPECT_EQ(grid.Replace("AB", "XY", kReplace), step.answer);
        EXPECT_EQ(grid.Symbols(), step.symbols);
        EXPECT_EQ(grid.Selected(), step.selected);
    }
    // Three replacements, one undo step each.
    EXPECT_EQ(grid.host.Cmd(grid.editor, {"CANUNDO"}), 1);
}

TEST(FindReplace, ReplaceNextWithoutSelectionFirstShowsAMatchingFirstLine) {
    GridEditor grid({"AB1", "AB2"});
    EXPECT_EQ(grid.Replace("ab", "XY", kReplace), 1);
    EXPECT_EQ(grid.Symbols(), "AB1 AB2");
    EXPECT_EQ(grid.Selected(), 0);
    EXPECT_EQ(grid.host.Cmd(grid.editor, {"ISMODIFIED"}), 1);
    EXPECT_EQ(grid.host.Cmd(grid.editor, {"CANUNDO"}), 1);
    EXPECT_EQ(grid.Replace("ab", "XY", kReplace), 1);
    EXPECT_EQ(grid.Symbols(), "AB1 XY2");

    // A first line holding the find text further in is replaced only when the search comes back to it,
    // unless 0x80 lets it match as it stands.
    GridEditor other({"CAB", "D"});
    // With 0x80 the first line CAB counts as a match, so this call too only selects and the symbol
    // stays.
    EXPECT_EQ(other.Replace("AB", "XY", kReplace, 0x80), 1);
    EXPECT_EQ(other.Symbols(), "CAB D");
    GridEditor last({"CAB", "D"});
    EXPECT_EQ(last.Replace("AB", "XY", kReplace), 1);
    EXPECT_EQ(last.Symbols(), "CXY D");
    EXPECT_EQ(last.Selected(), 0);
}

TEST(FindReplace, ReplaceAllSelectsTheLastChangedLine) {
    GridEditor grid({"AB1", "X", "AB2", "Y"});
    EXPECT_EQ(grid.Replace("AB", "Q", kReplaceAll, 0x40), 1);
    EXPECT_EQ(grid.Symbols(), "Q1 X Q2 Y");
    EXPECT_EQ(grid.Selected(), 2);
    // UNDO itself answers 0 here. That CANUNDO is 0 afterwards shows that both replacements shared
    // one snapshot.
    EXPECT_EQ(grid.host.Cmd(grid.editor, {"UNDO"}), 0); // one step for all of them
    EXPECT_EQ(grid.host.Cmd(grid.editor, {"CANUNDO"}), 0);
}

TEST(FindReplace, ReplacingNeedsTheGridOfflineAndWritable) {
    const struct {
        const char* name;
        const char* command;
        const char* value;
    } cases[] = {
        {"focus in the property list", nullptr, nullptr},
        {"online", "SETDEBUG", "1"},
        {"read-only", "SETREADONLY", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridEditor grid({"AB1"});
        if (c.command) {
            grid.host.Cmd(grid.editor, {c.command, c.value});
            // After the switch the lines and the focus are restored, so a refusal can only come
            // from the mode and not from an empty or unfocused grid.
            grid.Fill();
        } else {
            Z6EDITTLSTANDIN_Focus(grid.host.Pane(grid.editor, 10003));
            EditorHost::Pump();
        }
        for (const int action : {kReplace, kReplaceAll})
            EXPECT_EQ(grid.Replace("AB", "X", action), 0);
        EXPECT_EQ(grid.Symbols(), "AB1");
        EXPECT_EQ(grid.host.Cmd(grid.editor, {"CANUNDO"}), 0);
    }
}

// Action 1 is forwarded to the focused pane's own control, whose answer becomes the command's
// answer. The catalogue tree (10001) is sent 512, that is 0x200, where the caller gave 0. The
// other two panes get the options unchanged.
TEST(FindReplace, FindAsksOnlyThePaneWithTheFocus) {
    const struct {
        int pane;   // that takes the focus; 0: the slot view
        int answer; // of its control
        int options;
        std::vector<std::string> expected; // what that pane's control received
    } cases[] = {
        {10003, 0, 0x40, {"FindReplace", "ab", "cd", "1", "64", "7"}},
        {10003, 5, 0x40, {"FindReplace", "ab", "cd", "1", "64", "7"}},
        {10001, 3, 0, {"FindReplace", "ab", "cd", "1", "512", "7"}},
        {10002, 2, 0, {"FindReplace", "ab", "cd", "1", "0", "7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        EditorHost host;
        const HWND editor = host.OpenProject();
        const HWND pane = host.Pane(editor, c.pane);
        Z6EDITTLSTANDIN_SetFindReplaceAnswer(pane, c.answer);
        Z6EDITTLSTANDIN_Focus(pane);
        EditorHost::Pump();
        // The log is cleared after the focus change, so that it holds only what FINDREPLACE itself
        // sends.
        Z6EDITTLSTANDIN_ClearLog();
        EXPECT_EQ(host.Cmd(editor, {"FINDREPLACE", "ab", "cd", "1", std::to_string(c.options), "7"}),
                  c.answer);
        std::vector<std::vector<std::string>> expected{c.expected};
        // FocusTree follows only when the control answered non-zero and 0x40 was given. Of the
        // four cases that is 10003 with answer 5.
        if (c.answer && (c.options & 0x40)) expected.push_back({"FocusTree"});
        EXPECT_EQ(z6edittl_standin::GetCommandTexts(pane), expected);
        for (const int other : {10001, 10002, 10003}) {
            if (other == c.pane) continue;
            EXPECT_TRUE(z6edittl_standin::GetCommandTexts(host.Pane(editor, other)).empty()) << other;
        }
    }
    EditorHost host;
    const HWND editor = host.OpenProject();
    // With the focus in the slot view there is no control to ask, so the command answers 0 and
    // sends nothing to any pane.
    platform::WindowManager::Instance().SetFocus(host.Pane(editor, 10000));
    Z6EDITTLSTANDIN_ClearLog();
    EXPECT_EQ(host.Cmd(editor, {"FINDREPLACE", "ab", "cd", "1", "0", "0"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"FINDREPLACE", "ab", "cd", "8", "0", "0"}), 0) << "no action";
    EXPECT_TRUE(z6edittl_standin::GetCommandTexts().empty());
}

// Saving reads the variables rather than the grid's cells, so this test shows that a replaced text
// goes all the way into the node and that undo brings it back there.
TEST(FindReplace, ReplacedSymbolsReachTheVariablesAndTheSavedFile) {
    EditorHost host;
    const std::string path = (host.Root() / "doors.cfg").string();
    testsupport::WriteFile(path,
                           "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n[LVL3:1:1]\r\nNAME=E-DI8\r\n"
                           "[LVL4:1:1:1]\r\nADDRESS=0\r\nNAME=Door_1\r\nPINNAME=DI0\r\nTYPE=BOOL\r\n"
                           "[LVL4:1:1:2]\r\nADDRESS=1\r\nNAME=Door_2\r\nPINNAME=DI1\r\nTYPE=BOOL\r\n");
    const HWND editor = host.OpenProject(path);
    const HWND view = host.Pane(editor, 10000);
    platform::SendMessage(view, platform::WM_KEYDOWN, platform::VK_RIGHT,
                          0); // slot 1: its channels in the grid
    Z6EDITTLSTANDIN_Focus(host.Pane(editor, 10002));
    EditorHost::Pump();
    // The lower-case find text matches Door because match case is off, and Door_1 becomes Gate_1.
    EXPECT_EQ(host.Cmd(editor, {"FINDREPLACE", "door", "Gate", "4", "0", "0"}), 1);
    const std::string saved = host.Save(editor);
    EXPECT_NE(saved.find("NAME=Gate_1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("NAME=Gate_2\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("Door"), std::string::npos);
    // A single UNDO has to restore both names, since replacing all is one step.
    host.Cmd(editor, {"UNDO"});
    const std::string undone = host.Save(editor);
    EXPECT_NE(undone.find("NAME=Door_1\r\n"), std::string::npos);
    EXPECT_NE(undone.find("NAME=Door_2\r\n"), std::string::npos);
}

} // namespace
