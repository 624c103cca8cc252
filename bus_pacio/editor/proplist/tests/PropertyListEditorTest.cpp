// The property list, the module settings of the selected slot and the settings of the selected grid line,
// through the editor as the host drives it: its keywords, the user's actions on its panes, the saved file
// and the undo list.
#include <fstream>

#include "../../tests/EditorFixture.h"
#include "platform/DialogIds.h"
#include "platform/ui/RunningDialog.h"

namespace {

using platform::HWND;

constexpr int kSlotView = 10000;
constexpr int kGrid = 10002;
constexpr int kProperties = 10003;

class PropertyListTest : public ::testing::Test {
  protected:
    // An editor on a configuration of one digital input module with the note "old", in slot 1.
    void SetUp() override {
        const std::string path = (host.Root() / "one.cfg").string();
        std::ofstream(path, std::ios::binary) << "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n\r\n"
                                                 "[LVL3:1:1]\r\nNAME=E-DI8\r\nADDRESS=1\r\nNOTE=old\r\n\r\n";
        editor = host.OpenProject(path);
        list = host.Pane(editor, kProperties);
    }
    void TearDown() override { platform::WindowManager::Instance().SetDialogDriver(102, nullptr); }

    void SelectSlot(int slot) {
        const HWND view = host.Pane(editor, kSlotView);
        platform::SendMessage(view, platform::WM_KEYDOWN, platform::VK_HOME, 0);
        for (int i = 0; i < slot; ++i)
            platform::SendMessage(view, platform::WM_KEYDOWN, platform::VK_RIGHT, 0);
        EditorHost::Pump();
    }
    // A double click of the user on the slot view, over the selected slot's pictureless row.
    void DoubleClickSlotView() {
        auto& wm = platform::WindowManager::Instance();
        const HWND view = host.Pane(editor, kSlotView);
        const platform::Point screen = wm.ClientToScreen(view, {3, 10});
        for (platform::UINT msg : {platform::WM_LBUTTONDBLCLK, platform::WM_LBUTTONUP})
            wm.PostMouseMessage(msg, screen, msg == platform::WM_LBUTTONUP ? 0 : platform::MK_LBUTTON);
        EditorHost::Pump();
    }
    std::string Row(const char* field, int row) const {
        const char* text = Z6EDITTLSTANDIN_Inspect(list, field, row);
        return text ? text : "(none)";
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int row = 0; Z6EDITTLSTANDIN_Inspect(list, "PropName", row); ++row)
            rows.push_back(Row("PropName", row) + "=" + Row("PropValue", row) + " #" +
                           Row("PropHeader", row) + " kind " + Row("PropKind", row) +
                           (Row("PropReadOnly", row) == "1" ? " ro" : ""));
        return rows;
    }
    std::intptr_t RowLine(int row) {
        std::intptr_t line = host.TreeCommand(list, {"GetFirstItem"});
        for (int r = 0; r < row && line; ++r)
            line = host.TreeCommand(list, {"GetNextSiblingItem", std::to_string(line)});
        return line;
    }
    // The note of slot 1 in the saved file.
    std::string SavedNote() {
        const std::string saved = host.Save(editor);
        const std::size_t at = saved.find("\r\nNOTE=", saved.find("[LVL3:1:1]"));
        return at == std::string::npos ? "(none)" : saved.substr(at + 7, saved.find('\r', at + 7) - at - 7);
    }

    EditorHost host;
    HWND editor = 0;
    HWND list = 0;
};

TEST_F(PropertyListTest, TheSelectedModulesSlotNameAndNoteAreListedAndOnlyTheNoteIsWritable) {
    SelectSlot(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Slot=1 #0 kind 1 ro", "Name=E-DI8 #3 kind 1 ro",
                                                "Note=old #4 kind 1"}));
    ASSERT_EQ(host.Add(editor, "E-DO4"), 1); // selected, in slot 2
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Slot=2 #0 kind 1 ro", "Name=E-DO4 #3 kind 1 ro",
                                                "Note= #4 kind 1"}));
    // Each fill empties the list first and ends on its first line.
    Z6EDITTLSTANDIN_ClearLog();
    SelectSlot(1);
    const auto commands = z6edittl_standin::GetCommandTexts(list);
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[commands.size() - 3], (std::vector<std::string>{"GetFirstItem"}));
    EXPECT_EQ(commands[commands.size() - 2], (std::vector<std::string>{"SelectItem", "0", "1"}));
    EXPECT_EQ(commands.back(), (std::vector<std::string>{"EnsureVisible", std::to_string(RowLine(0))}));
    std::size_t empties = 0;
    for (const auto& c : commands)
        empties += c == std::vector<std::string>{"Empty"} ? 1 : 0;
    EXPECT_GE(empties, 1u);
    EXPECT_EQ(Row("PropValue", 1), "E-DI8");
}

TEST_F(PropertyListTest, AConfirmedNoteReachesTheModuleWithOneUndoEntry) {
    SelectSlot(1);
    EXPECT_EQ(Z6EDITTLSTANDIN_EditCell(list, RowLine(1), 0, "renamed", 12), 0); // a read-only row
    ASSERT_EQ(Z6EDITTLSTANDIN_EditCell(list, RowLine(2), 0, "new note", 12), 1);
    EditorHost::Pump();
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 1);
    EXPECT_EQ(Q7DBSTANDIN_IsProjectModified(host.Project().c_str()), 1);
    EXPECT_EQ(SavedNote(), "new note");
    host.Cmd(editor, {"UNDO"});
    EXPECT_EQ(SavedNote(), "old");
    EXPECT_EQ(Row("PropValue", 2), "old");
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
}

TEST_F(PropertyListTest, AConfirmationWithoutAChangeStillAddsAnUndoEntry) {
    SelectSlot(1);
    ASSERT_EQ(Z6EDITTLSTANDIN_Notify(list, 12), 1);
    EditorHost::Pump();
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 1);
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 1);
    EXPECT_EQ(SavedNote(), "old");
}

TEST_F(PropertyListTest, ADoubleClickOnAModuleRowChangesNothing) {
    SelectSlot(1);
    ASSERT_EQ(Z6EDITTLSTANDIN_DoubleClick(list, RowLine(2), 0), 1);
    EditorHost::Pump();
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
}

// The module settings dialog, opened by a double click on the slot view: a note typed on its first page
// reaches the module, the panes are refilled, and two undo entries are added, as the editor has always
// done: first the state after the change, then at the head the state before it.
TEST_F(PropertyListTest, TheModuleSettingsDialogEditsTheSelectedModuleWithTwoUndoEntries) {
    SelectSlot(1);
    int runs = 0;
    platform::WindowManager::Instance().SetDialogDriver(102, [&](platform::RunningDialog& d) {
        ++runs;
        d.Within(1008).Within(1003).Type(1009, "typed");
        d.Click(platform::IDOK);
    });
    DoubleClickSlotView();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Row("PropValue", 2), "typed");
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 1);
    EXPECT_EQ(SavedNote(), "typed");
    host.Cmd(editor, {"UNDO"});
    EXPECT_EQ(SavedNote(), "old");
    host.Cmd(editor, {"UNDO"});
    EXPECT_EQ(SavedNote(), "typed");
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
}

TEST_F(PropertyListTest, NoSettingsDialogOnlineReadOnlyOrForTheController) {
    struct Case {
        const char* keyword;
        int slot;
    } const cases[] = {{"SETDEBUG", 1}, {"SETREADONLY", 1}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword ? c.keyword : "controller");
        int runs = 0;
        platform::WindowManager::Instance().SetDialogDriver(102, [&](platform::RunningDialog&) { ++runs; });
        SelectSlot(c.slot);
        if (c.keyword) host.Cmd(editor, {c.keyword, "1"});
        DoubleClickSlotView();
        if (c.keyword) host.Cmd(editor, {c.keyword, "0"});
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
        EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    }
    // The controller has no settings of its own here: the property list takes the focus.
    EXPECT_EQ(platform::WindowManager::Instance().GetFocus(), list);
}

// EDITPROPERTIES acts only on one selected grid line with the grid's focus. A channel variable has no
// settings dialog of its own, and a line that holds no variable of the configuration is never taken as
// one: each changes nothing and only gives the grid the focus back.
TEST_F(PropertyListTest, EditPropertiesNeedsOneGridLineAndOnlyRefocusesTheGrid) {
    SelectSlot(1);
    const HWND grid = host.Pane(editor, kGrid);
    EXPECT_EQ(host.Cmd(editor, {"CANEDITPROPERTIES"}), 0);
    const std::intptr_t channel = host.TreeCommand(grid, {"GetFirstItem"});
    ASSERT_NE(host.TreeCommand(grid, {"GetItemData", std::to_string(channel)}), 0);
    const std::intptr_t empty = host.TreeCommand(grid, {"InsertItem", "1", "no node"});
    const std::intptr_t stranger = host.TreeCommand(grid, {"InsertItem", "1", "not ours"});
    host.TreeCommand(grid, {"SetItemData", std::to_string(stranger), "123456"});
    ASSERT_EQ(Z6EDITTLSTANDIN_Focus(grid), 1);
    EditorHost::Pump();
    const std::string before = host.Save(editor);
    const std::intptr_t two[] = {channel, stranger};
    ASSERT_EQ(Z6EDITTLSTANDIN_Select(grid, 2, two), 1);
    EXPECT_EQ(host.Cmd(editor, {"CANEDITPROPERTIES"}), 0);
    for (std::intptr_t line : {channel, empty, stranger}) {
        SCOPED_TRACE(line);
        ASSERT_EQ(Z6EDITTLSTANDIN_Select(grid, 1, &line), 1);
        EXPECT_EQ(host.Cmd(editor, {"CANEDITPROPERTIES"}), 1);
        platform::WindowManager::Instance().SetFocus(host.Pane(editor, kSlotView));
        EXPECT_EQ(host.Cmd(editor, {"EDITPROPERTIES"}), 0);
        EXPECT_EQ(platform::WindowManager::Instance().GetFocus(), grid);
    }
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    EXPECT_EQ(host.Save(editor), before);
    host.Cmd(editor, {"SETDEBUG", "1"});
    EXPECT_EQ(host.Cmd(editor, {"CANEDITPROPERTIES"}), 0);
}

} // namespace
