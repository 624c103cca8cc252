// Edits through the variable grid: the Description cell, the symbol picker against the database
// stand-in, declaring the channels, the context menu notifications.
#include "GridFixture.h"
#include "Q7DBStandin.h"

namespace {

using namespace grid_test;

constexpr unsigned kModified = 0x14;

// The saved sections of the module's channels, without their DESCRIPTION lines.
std::string WithoutDescriptions(std::string saved) {
    for (std::size_t at; (at = saved.find("\r\nDESCRIPTION=")) != std::string::npos;)
        saved.erase(at, saved.find("\r\n", at + 2) - at);
    return saved;
}

class GridEdit : public ::testing::Test {
  protected:
    // An editor on a saved configuration with one E-DI8 (selected), so that nothing is modified and the
    // undo list is empty.
    void SetUp() override {
        const HWND first = host.OpenWith({"E-DI8"});
        const std::string saved = host.Save(first);
        const std::string path = (host.Root() / "one.cfg").string();
        testsupport::WriteFile(path, saved);
        platform::WindowManager::Instance().DestroyWindow(first);
        editor = host.OpenProject(path, 101);
        platform::SendMessage(host.Pane(editor, 10000), platform::WM_KEYDOWN, platform::VK_END, 0);
        EditorHost::Pump();
        lines = host.Lines(editor);
        ASSERT_EQ(lines.size(), 10u); // two status values, then the channels
        ASSERT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
        ASSERT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
        host.Notifications();
        Q7DBSTANDIN_ClearCallLog();
    }
    std::string Section(int line) const { return "LVL4:1:1:" + std::to_string(line + 1); }

    GridHost host;
    HWND editor = 0;
    std::vector<std::intptr_t> lines;
};

TEST_F(GridEdit, ADescriptionEditStoresTheCellOfEverySelectedLineOnceModifiedWithOneSnapshot) {
    const std::string before = host.Save(editor);
    ASSERT_TRUE(host.Select(editor, {lines[1], lines[2]}));
    // The control changed the other selected line's cell too (as an edit of several lines does).
    host.GridCmd(editor, {"SetItemText", std::to_string(lines[2]), "4", "Valve"});
    ASSERT_TRUE(host.EditCell(editor, lines[1], 4, "Pump 1"));
    EXPECT_EQ(host.CountNotifications(kModified), 1);
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_SetProjectModified", "DDK"), 1);
    const std::string saved = host.Save(editor);
    EXPECT_EQ(SavedValue(saved, Section(1), "DESCRIPTION"), "Pump 1");
    EXPECT_EQ(SavedValue(saved, Section(2), "DESCRIPTION"), "Valve");
    EXPECT_EQ(SavedValue(saved, Section(3), "DESCRIPTION"), "");
    // Nothing but the descriptions changed (the edited column's property, not the property at index 4).
    EXPECT_EQ(WithoutDescriptions(saved), WithoutDescriptions(before));
    // One snapshot: one undo gives the configuration before the edit.
    ASSERT_EQ(host.Cmd(editor, {"CANUNDO"}), 1);
    host.Cmd(editor, {"UNDO"});
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    EXPECT_EQ(SavedValue(host.Save(editor), Section(1), "DESCRIPTION"), "");
    // The value notification (12) stores as well.
    const std::vector<std::intptr_t> now = host.Lines(editor);
    ASSERT_TRUE(host.EditCell(editor, now[0], 4, "x\ty", 12));
    EXPECT_EQ(SavedValue(host.Save(editor), Section(0), "DESCRIPTION"), "x\ty");
}

TEST_F(GridEdit, ANotificationOnAnotherColumnChangesNoVariableButMarksModifiedWithASnapshot) {
    const std::string before = host.Save(editor);
    ASSERT_TRUE(host.Select(editor, {lines[0]}));
    host.GridCmd(editor, {"SetItemText", std::to_string(lines[0]), "4", "typed"});
    host.GridCmd(editor, {"SetItemText", std::to_string(lines[0]), "1", "DINT"});
    for (const char* column : {"1", "3", "0"}) {
        SCOPED_TRACE(column);
        host.GridCmd(editor, {"SetCurrentCol", column});
        ASSERT_TRUE(host.Notify(editor, 6));
        EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 1);
        EXPECT_EQ(host.CountNotifications(kModified), 1);
        EXPECT_EQ(host.Save(editor), before); // saving clears the modified flag again
        host.Notifications();
    }
    // A snapshot for each.
    for (int undo = 0; undo < 3; ++undo) {
        EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 1);
        host.Cmd(editor, {"UNDO"});
    }
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    // Without any selected line as well.
    host.GridCmd(editor, {"DeselectAll"});
    host.GridCmd(editor, {"SetCurrentCol", "4"});
    ASSERT_TRUE(host.Notify(editor, 12));
    EXPECT_EQ(host.Save(editor), before);
}

TEST_F(GridEdit, ThePickerOnlyOnTheSymbolColumnAtTheSelectionsPosition) {
    Q7DBSTANDIN_AddGroup(host.Project().c_str(), "hh");
    Z6EDITTLSTANDIN_SetSelPos(host.Grid(editor), -5, -7);
    ASSERT_TRUE(host.DoubleClick(editor, lines[3], 2));
    EXPECT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount("DDK"), 1); // only the editor's own
    ASSERT_TRUE(host.DoubleClick(editor, lines[3], 0));
    ASSERT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 1);
    Q7DB_SELECTVAR_REQUEST request{};
    const char* current = Q7DBSTANDIN_GetSelectVarRequest(0, &request);
    ASSERT_NE(current, nullptr);
    EXPECT_STREQ(current, host.Cell(editor, lines[3], 0).c_str());
    EXPECT_EQ(request.group, Q7DBSTANDIN_FindGroup(host.Project().c_str(), "hh"));
    EXPECT_NE(request.group, 0);
    EXPECT_EQ(request.type, Q7DBSTANDIN_FindType(host.Project().c_str(), "BOOL"));
    EXPECT_EQ(request.hWndParent, host.Grid(editor));
    EXPECT_EQ(request.x, 0);  // a negative x is sent as 0
    EXPECT_EQ(request.y, -7); // a negative y as it is
    EXPECT_EQ(request.flags, 0x204A);
    // Cancelled: nothing changed; the picker's connection is closed again.
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount("DDK"), 1);
    EXPECT_EQ(Q7DBSTANDIN_GetOpenProjectCount("DDK"), 1);
}

TEST_F(GridEdit, ThePickersAnswerBecomesTheSymbolCleanedWithoutASnapshot) {
    struct Case {
        const char* answer;
        const char* symbol;
    };
    const Case cases[] = {
        {"Pump_On", "Pump_On"},           {"   ", "???"},    {"", "???"}, {"Motor\r\nDROP TABLE x", "Motor"},
        {"Fan\x01\x1b\x7f_2\t", "Fan_2"}, {"\nrest", "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        host.GridCmd(editor, {"SetItemText", std::to_string(lines[0]), "0", "before"});
        Q7DBSTANDIN_ScriptSelectVar(1, c.answer);
        ASSERT_TRUE(host.DoubleClick(editor, lines[0], 0));
        EXPECT_EQ(host.Cell(editor, lines[0], 0), c.symbol);
        EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 1);
        EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0); // the picker stores no snapshot
        EXPECT_EQ(SavedValue(host.Save(editor), Section(0), "NAME"), c.symbol);
    }
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount("DDK"), 1);
}

TEST_F(GridEdit, ThePickerChangesNothingForTheSameSymbolReadOnlyOrWithoutTheDatabase) {
    const std::string before = host.Save(editor);
    const std::string symbol = host.Cell(editor, lines[0], 0);
    Q7DBSTANDIN_ScriptSelectVar(1, symbol.c_str());
    ASSERT_TRUE(host.DoubleClick(editor, lines[0], 0));
    EXPECT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 1);
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);

    // Read-only: no picker at all.
    host.Cmd(editor, {"SETREADONLY", "1"});
    Q7DBSTANDIN_ScriptSelectVar(1, "Other");
    host.GridCmd(editor, {"SetCurrentCol", "0"});
    ASSERT_TRUE(host.Notify(editor, 1));
    EXPECT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 1);
    host.Cmd(editor, {"SETREADONLY", "0"});

    // The project does not open: the picker's connection is closed, nothing asked.
    Q7DBSTANDIN_FailCall("Q7DB_OpenProject", "DDK", 1);
    ASSERT_TRUE(host.DoubleClick(editor, lines[0], 0));
    EXPECT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 1);
    Q7DBSTANDIN_FailCall("Q7DB_Connect", "DDK", 1);
    ASSERT_TRUE(host.DoubleClick(editor, lines[0], 0));
    EXPECT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 1);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount("DDK"), 1);
    EXPECT_EQ(host.Save(editor), before);
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
}

TEST_F(GridEdit, DeclaringTheChannelsSkipsUndefinedSymbolsAndTheController) {
    const std::string folder = host.Project().string();
    EXPECT_EQ(host.Cmd(editor, {"DECLAREINDB"}), 0); // every channel is "???"
    EXPECT_STREQ(Q7DBSTANDIN_GetVarNames(folder.c_str(), "(Global)"), "");
    for (int channel : {2, 7}) {
        Q7DBSTANDIN_ScriptSelectVar(1, ("In_" + std::to_string(channel)).c_str());
        ASSERT_TRUE(host.DoubleClick(editor, lines[channel], 0));
    }
    ASSERT_EQ(host.Add(editor, "E-AI2"), 1);
    const std::vector<std::intptr_t> analog = host.Lines(editor);
    ASSERT_EQ(analog.size(), 4u);
    Q7DBSTANDIN_ScriptSelectVar(1, "Level");
    ASSERT_TRUE(host.DoubleClick(editor, analog[3], 0));
    EXPECT_EQ(host.Cmd(editor, {"CANDECLAREINDB"}), 0); // this editor does not offer it
    EXPECT_EQ(host.Cmd(editor, {"DECLAREINDB"}), 1);
    EXPECT_STREQ(Q7DBSTANDIN_GetVarNames(folder.c_str(), "(Global)"), "In_2\nIn_7\nLevel\n");
    const int level = Q7DBSTANDIN_FindVar(folder.c_str(), "(Global)", "Level");
    EXPECT_STREQ(Q7DBSTANDIN_GetVarType(folder.c_str(), level), "REAL");
    EXPECT_STREQ(
        Q7DBSTANDIN_GetVarType(folder.c_str(), Q7DBSTANDIN_FindVar(folder.c_str(), "(Global)", "In_7")),
        "BOOL");
    // Again: the variables exist, which answers non-zero too.
    EXPECT_EQ(host.Cmd(editor, {"DECLAREINDB"}), 1);
    EXPECT_STREQ(Q7DBSTANDIN_GetVarNames(folder.c_str(), "(Global)"), "In_2\nIn_7\nLevel\n");
    // Its own connection, closed again; without the project nothing is declared.
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount("DDK"), 1);
    Q7DBSTANDIN_FailCall("Q7DB_OpenProject", "DDK", 1);
    EXPECT_EQ(host.Cmd(editor, {"DECLAREINDB"}), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount("DDK"), 1);
}

TEST_F(GridEdit, ContextMenusNotifyTheHostFrame) {
    ASSERT_TRUE(host.Notify(editor, 2));
    platform::SendMessage(host.Dialog(editor), platform::WM_COMMAND, platform::MAKEWPARAM(10000, 2),
                          host.Pane(editor, 10000));
    const auto notifications = host.Notifications();
    ASSERT_EQ(notifications.size(), 2u);
    EXPECT_EQ(notifications[0].code, 0x1au);
    EXPECT_EQ(notifications[1].code, 0x02u);
    for (const auto& n : notifications) {
        EXPECT_EQ(n.id, 101);
        EXPECT_EQ(n.window, editor);
    }
    // An editor without a frame above it notifies nobody (and nothing breaks).
    const HWND alone = platform::WindowManager::Instance().CreateWindowEx(
        0, host.ClassName(), "", platform::WS_VISIBLE, platform::Rect{0, 0, 600, 400}, 0, 5);
    EditorHost::Pump();
    ASSERT_TRUE(Z6EDITTLSTANDIN_Notify(host.Pane(alone, 10002), 2));
    EXPECT_TRUE(host.Notifications().empty());
    platform::WindowManager::Instance().DestroyWindow(alone);
}

} // namespace
