// The online view as the host drives it: SETDEBUG on a configuration with named channels, the middleware
// stand-in's simulated runtime behind it, value changes posted into the editor's queue.
#include "EditorFixture.h"
#include "Q7GDIStandin.h"
#include "Q7MWStandin.h"

#include <set>
#include <sstream>

namespace {

using platform::HWND;

// The controller, E-DI8 in slot 1 with four named inputs (one symbol that is not an identifier), a
// module whose channels are all unnamed, and E-AI2 with one named input.
const char* kConfiguration = "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n"
                             "[LVL3:1:1]\r\nNAME=E-DI8\r\n"
                             "[LVL4:1:1:1]\r\nADDRESS=0\r\nNAME=door\r\n"
                             "[LVL4:1:1:2]\r\nADDRESS=1\r\nNAME=lamp\r\n"
                             "[LVL4:1:1:3]\r\nADDRESS=2\r\nNAME=gate.open\r\n"
                             "[LVL4:1:1:4]\r\nADDRESS=3\r\nNAME=???\r\n"
                             "[LVL4:1:1:5]\r\nADDRESS=4\r\nNAME=pump\r\n"
                             "[LVL3:1:2]\r\nNAME=E-DO4\r\n"
                             "[LVL3:1:3]\r\nNAME=E-AI2\r\n[LVL4:1:3:1]\r\nADDRESS=512\r\nNAME=level\r\n";

class OnlineView : public ::testing::Test {
  protected:
    OnlineView() : host("PAC-A", true) {
        Q7MWSTANDIN_Reset();
        const std::string path = (host.Root() / "online.cfg").string();
        testsupport::WriteFile(path, kConfiguration);
        editor = host.OpenProject(path);
        grid = host.Pane(editor, 10002);
    }
    ~OnlineView() override { Q7MWSTANDIN_Reset(); }

    std::intptr_t Grid(std::initializer_list<std::string> words) { return host.TreeCommand(grid, words); }
    std::string Cell(std::intptr_t line, int column = 0) {
        const std::intptr_t text = Grid({"GetItemText", std::to_string(line), std::to_string(column)});
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    std::vector<std::intptr_t> Lines() {
        std::vector<std::intptr_t> lines;
        for (std::intptr_t line = Grid({"GetFirstItem"}); line;
             line = Grid({"GetNextLineItem", std::to_string(line)}))
            lines.push_back(line);
        return lines;
    }
    // Cell 0 of every line, module lines in brackets.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const std::intptr_t line : Lines())
            texts.push_back(Grid({"GetParentItem", std::to_string(line)}) ? Cell(line)
                                                                          : "[" + Cell(line) + "]");
        return texts;
    }
    std::intptr_t LineOf(const std::string& symbol) {
        for (const std::intptr_t line : Lines())
            if (Cell(line).rfind(symbol + "=", 0) == 0) return line;
        return 0;
    }
    std::string Colour(std::intptr_t line) {
        const char* colour = Z6EDITTLSTANDIN_Inspect(grid, "LineColour", line);
        return colour ? colour : "?";
    }
    // The symbols subscribed at the middleware.
    std::set<std::string> Subscribed() {
        std::set<std::string> symbols;
        std::istringstream in(Q7MWSTANDIN_GetSubscriptions());
        for (std::string row; std::getline(in, row);)
            symbols.insert(row.substr(row.rfind('\t') + 1));
        return symbols;
    }
    // Calls that passed 0 for a connection or a project.
    std::vector<std::string> CallsWithZeroHandle() {
        std::vector<std::string> calls;
        std::istringstream in(Q7MWSTANDIN_GetCallLog());
        for (std::string row; std::getline(in, row);) {
            std::vector<std::string> fields;
            std::istringstream split(row);
            for (std::string field; std::getline(split, field, '\t');)
                fields.push_back(field);
            const std::string& function = fields[0];
            if (function == "Q7MW_Connect" || function == "Q7MW_GetMessage") continue;
            const bool takesProject = function != "Q7MW_OpenProject" && function != "Q7MW_Disconnect";
            if ((fields.size() > 1 && fields[1] == "0") ||
                (takesProject && fields.size() > 2 && fields[2] == "0"))
                calls.push_back(row);
        }
        return calls;
    }

    EditorHost host;
    HWND editor = 0;
    HWND grid = 0;
};

TEST_F(OnlineView, ShowsEveryModuleWithItsNamedChannelsAndTheirValues) {
    Q7MWSTANDIN_SetValue("door", "true");
    Q7MWSTANDIN_SetValue("level", "12.5");
    EXPECT_EQ(host.Cmd(editor, {"SETDEBUG", "ON"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"ISDEBUG"}), 1);
    EXPECT_EQ(Z6EDITTLSTANDIN_Inspect(grid, "Debug", 0), std::string("1"));
    // Values as received until their first change; a channel without a value yet shows none; the module
    // whose channels are all unnamed has its line alone.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"[Slot0 PAC-A]", "[Slot1 E-DI8]", "door=true",
                                                 "lamp=", "gate.open=", "pump=", "[Slot2 E-DO4]",
                                                 "[Slot3 E-AI2]", "level=12.5"}));
    EXPECT_EQ(Subscribed(), (std::set<std::string>{"door", "lamp", "gate.open", "pump", "level"}));
    EXPECT_EQ(host.Cmd(editor, {"SETDEBUG", "0"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"ISDEBUG"}), 0);
    // Offline again: the selected module's channels, no module line.
    EXPECT_EQ(Z6EDITTLSTANDIN_Inspect(grid, "Debug", 0), std::string("0"));
    for (const std::string& text : Texts())
        EXPECT_NE(text[0], '[') << text;
    EXPECT_EQ(Q7MWSTANDIN_GetConnectionCount(), 0);
}

TEST_F(OnlineView, AValueChangeReachesExactlyItsLineWithItsColour) {
    host.Cmd(editor, {"SETDEBUG", "1"});
    const std::vector<std::string> before = Texts();
    const struct {
        const char* value;
        const char* shown;
        int colour; // Q7GDI index, 0 for none
    } cases[] = {
        {"true", "TRUE", 22}, {"False", "FALSE", 23}, {"12.5", "12.5", 0}, {"not true", "NOT TRUE", 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Q7MWSTANDIN_SetValue("lamp", c.value), 1);
        EditorHost::Pump();
        std::vector<std::string> expected = before;
        expected[3] = std::string("lamp=") + c.shown;
        EXPECT_EQ(Texts(), expected);
        const std::string colour = c.colour ? std::to_string(Q7GDI_GetColor(c.colour)) : "0";
        EXPECT_EQ(Colour(LineOf("lamp")), colour);
        EXPECT_EQ(Colour(LineOf("door")), "0");
    }
    // Another wParam, an unknown id, an id of a line that is gone: nothing changes.
    const std::vector<std::string> now = Texts();
    const HWND dialog = host.Dialog(editor);
    platform::PostMessage(dialog, 0x7E8, 2, 1);
    platform::PostMessage(dialog, 0x7E8, 1, 999);
    platform::PostMessage(dialog, 0x7E8, 1, -1);
    EditorHost::Pump();
    EXPECT_EQ(Texts(), now);
}

TEST_F(OnlineView, SubscriptionsFollowTheVisibleLines) {
    // Enough channels that the grid shows only some of them.
    std::string text = "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n";
    for (int slot = 1; slot <= 12; ++slot) {
        text += "[LVL3:1:" + std::to_string(slot) + "]\r\nNAME=E-DI8\r\n";
        for (int n = 1; n <= 8; ++n)
            text += "[LVL4:1:" + std::to_string(slot) + ":" + std::to_string(n) +
                    "]\r\nADDRESS=" + std::to_string(n - 1) + "\r\nNAME=s" + std::to_string(slot) + "_" +
                    std::to_string(n) + "\r\n";
    }
    const std::string path = (host.Root() / "many.cfg").string();
    testsupport::WriteFile(path, text);
    host.Cmd(editor, {"LOAD", path});
    host.Cmd(editor, {"SETDEBUG", "1"});
    const auto visibleSymbols = [&] {
        std::set<std::string> symbols;
        for (std::intptr_t line = Grid({"GetFirstVisibleItem"}); line;
             line = Grid({"GetNextVisibleItem", std::to_string(line)}))
            if (Grid({"GetParentItem", std::to_string(line)}))
                symbols.insert(Cell(line).substr(0, Cell(line).find('=')));
        return symbols;
    };
    const std::set<std::string> first = visibleSymbols();
    ASSERT_FALSE(first.empty());
    ASSERT_LT(first.size(), 96u);
    EXPECT_EQ(Subscribed(), first);
    Q7MWSTANDIN_SetValue("s12_8", "TRUE");
    ASSERT_EQ(Z6EDITTLSTANDIN_Scroll(grid, 100), 1); // notification 21
    EditorHost::Pump();
    const std::set<std::string> last = visibleSymbols();
    EXPECT_NE(last, first);
    EXPECT_EQ(Subscribed(), last);
    // A line that came into view shows its value as received.
    EXPECT_EQ(Cell(LineOf("s12_8")), "s12_8=TRUE");
    host.Cmd(editor, {"SETDEBUG", "0"});
    EXPECT_EQ(Q7MWSTANDIN_GetSubscriptionCount(), 0);
}

TEST_F(OnlineView, ADoubleClickTogglesABooleanAndLetsTheUserChangeAnotherValue) {
    Q7MWSTANDIN_SetValue("door", "TRUE");
    Q7MWSTANDIN_SetValue("gate.open", "FALSE");
    Q7MWSTANDIN_SetValue("level", "1.5");
    host.Cmd(editor, {"SETDEBUG", "1"});
    Q7MWSTANDIN_ClearCallLog();
    Z6EDITTLSTANDIN_SetSelPos(grid, -7, 40);
    // A module line: nothing.
    ASSERT_EQ(Z6EDITTLSTANDIN_DoubleClick(grid, Lines()[1], 0), 1);
    EditorHost::Pump();
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_Execute") + Q7MWSTANDIN_CountCalls("Q7MW_Control"), 0);
    // A boolean: toggled, and the change comes back as a posted value.
    Z6EDITTLSTANDIN_DoubleClick(grid, LineOf("door"), 0);
    EditorHost::Pump();
    EXPECT_EQ(Q7MWSTANDIN_GetValue("door"), std::string("FALSE"));
    EXPECT_EQ(Cell(LineOf("door")), "door=FALSE");
    // A boolean whose symbol is not a plain identifier goes into no command.
    Z6EDITTLSTANDIN_DoubleClick(grid, LineOf("gate.open"), 0);
    EditorHost::Pump();
    EXPECT_EQ(Q7MWSTANDIN_GetValue("gate.open"), std::string("FALSE"));
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_Execute"), 1);
    // Another value: the middleware's own dialog at the selection's position (x below 0 sent as 0).
    Q7MWSTANDIN_ScriptControl("2.75");
    Z6EDITTLSTANDIN_DoubleClick(grid, LineOf("level"), 0);
    EditorHost::Pump();
    const std::string log = Q7MWSTANDIN_GetCallLog();
    EXPECT_NE(log.find("Q7MW_Execute\t"), std::string::npos);
    EXPECT_NE(log.find("\tToggle:door\t0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\t" + std::to_string(grid) + "\t0\t40\tlevel\t0\t0\t0\n"), std::string::npos) << log;
    EXPECT_EQ(Cell(LineOf("level")), "level=2.75");
}

TEST_F(OnlineView, AFailedConnectOrOpenShowsTheLinesWithoutValuesAndNeverPassesAZeroHandle) {
    Q7MWSTANDIN_SetValue("door", "TRUE");
    for (const char* failing : {"Q7MW_Connect", "Q7MW_OpenProject"}) {
        SCOPED_TRACE(failing);
        Q7MWSTANDIN_ClearCallLog();
        ASSERT_EQ(Q7MWSTANDIN_FailCall(failing, 1, 1), 1);
        host.Cmd(editor, {"SETDEBUG", "1"});
        EXPECT_EQ(Cell(LineOf("door")), "door=?");
        Z6EDITTLSTANDIN_DoubleClick(grid, LineOf("door"), 0);
        Z6EDITTLSTANDIN_Scroll(grid, 1);
        platform::PostMessage(host.Dialog(editor), 0x7E8, 1, 1);
        EditorHost::Pump();
        EXPECT_EQ(CallsWithZeroHandle(), std::vector<std::string>{});
        EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_Subscribe") + Q7MWSTANDIN_CountCalls("Q7MW_Execute"), 0);
        EXPECT_EQ(Q7MWSTANDIN_GetConnectionCount(), 0);
        host.Cmd(editor, {"SETDEBUG", "0"});
    }
}

TEST_F(OnlineView, OperationsThatReplaceTheNodesRebuildTheViewAndClosingLeavesNothingOpen) {
    host.Cmd(editor, {"SETDEBUG", "1"});
    const std::vector<std::string> shown = Texts();
    // LOAD and UNDO replace every node while online; the view and its subscriptions follow them, and a
    // change posted for an id of the old view finds nothing.
    const std::string path = (host.Root() / "online.cfg").string();
    Q7MWSTANDIN_SetValue("door", "TRUE");
    host.Cmd(editor, {"LOAD", path});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"[Slot0 PAC-A]", "[Slot1 E-DI8]", "door=TRUE",
                                                 "lamp=", "gate.open=", "pump=", "[Slot2 E-DO4]",
                                                 "[Slot3 E-AI2]", "level="}));
    EXPECT_EQ(Q7MWSTANDIN_GetSubscriptionCount(), 5);
    platform::PostMessage(host.Dialog(editor), 0x7E8, 1, 1);
    EditorHost::Pump();
    EXPECT_EQ(Cell(LineOf("door")), "door=TRUE");
    // A platform change while online rebuilds it too.
    host.WriteControllerConfig("CONFIG", "CFG_A", "PAC-B");
    Q7DBSTANDIN_PostProjectEvent(host.Project().c_str(), 1, 0);
    EditorHost::Pump();
    EXPECT_EQ(Texts().front(), "[Slot0 PAC-B]");
    EXPECT_EQ(Q7MWSTANDIN_GetSubscriptionCount(), 5);
    EXPECT_EQ(host.Cmd(editor, {"UPLOADCONFIG"}), 0);
    platform::WindowManager::Instance().DestroyWindow(editor);
    EXPECT_EQ(Q7MWSTANDIN_GetConnectionCount(), 0);
    EXPECT_EQ(Q7MWSTANDIN_GetOpenProjectCount(), 0);
    EXPECT_EQ(Q7MWSTANDIN_GetSubscriptionCount(), 0);
    (void)shown;
}

} // namespace
