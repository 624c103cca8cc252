// Module operations, undo and redo, the catalogue tree and the project, through the editor's keywords.
#include "EditorFixture.h"
#include "Q7GDIStandin.h"
#include "platform/DialogIds.h"
#include "platform/MessageBox.h"

namespace {

using platform::HWND;

// Selects a slot the way a user would, by keys sent to the slot view: HOME goes to slot 0, the
// controller, and each RIGHT moves one slot on, so slot 2 is HOME, RIGHT, RIGHT. Starting from
// HOME makes the result independent of what was selected before. The slot must exist, because the
// function does not check where the selection ended up.
void SelectSlot(EditorHost& host, HWND editor, int slot) {
    const HWND view = host.Pane(editor, 10000);
    platform::SendMessage(view, platform::WM_KEYDOWN, platform::VK_HOME, 0);
    for (int i = 0; i < slot; ++i)
        platform::SendMessage(view, platform::WM_KEYDOWN, platform::VK_RIGHT, 0);
    // Messages that the keys caused to be posted are delivered here, before the caller's next
    // keyword asks about the selection.
    EditorHost::Pump();
}

// The models of the slots from 1 on, as the saved file names them, with their slot numbers.
std::string Slots(EditorHost& host, HWND editor) {
    // Reading the slots really saves the configuration, and saving clears the editor's modified
    // flag. A test that checks ISMODIFIED must do so before it calls this function.
    const std::string saved = host.Save(editor);
    std::string out;
    // The walk stops at the first number without a section, so a gap in the numbering would cut
    // the result short instead of passing unnoticed.
    for (int slot = 1;; ++slot) {
        const std::size_t section = saved.find("[LVL3:1:" + std::to_string(slot) + "]");
        if (section == std::string::npos) break;
        // Both searches start at the section's header, so the two keys may stand in either order,
        // but each section has to hold both. The leading line break keeps the search from matching
        // the tail of a longer key.
        const std::size_t address = saved.find("\r\nADDRESS=", section);
        const std::size_t name = saved.find("\r\nNAME=", section);
        if (!out.empty()) out += " ";
        // The offsets are the lengths of the search texts, line break included: 7 for NAME and 10
        // for ADDRESS. Each value ends before the next carriage return, so "NAME=E-DI8" with
        // "ADDRESS=1" becomes "E-DI8@1".
        out += saved.substr(name + 7, saved.find('\r', name + 7) - name - 7) + "@" +
               saved.substr(address + 10, saved.find('\r', address + 10) - address - 10);
    }
    return out;
}

// --- Module operations --------------------------------------------------------------------------------------

TEST(ModuleOperations, AddedModulesGoBeforeTheSelectionOrAtTheEnd) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    EXPECT_EQ(host.Cmd(editor, {"CANADDMODULE"}), 0); // the selected item is a group
    EXPECT_EQ(host.Cmd(editor, {"ADDMODULE"}), 0);
    // A refused ADDMODULE must not leave a snapshot behind, or the user could undo a step that
    // changed nothing.
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    ASSERT_TRUE(host.SelectModel(editor, "E-DI8"));
    EXPECT_EQ(host.Cmd(editor, {"CANADDMODULE"}), 1);
    EXPECT_EQ(host.Cmd(editor, {"ADDMODULE"}), 1);     // slot 1 selected afterwards
    EXPECT_EQ(host.Add(editor, "E-DO4"), 1);            // the last slot selected: appended
    EXPECT_EQ(Slots(host, editor), "E-DI8@1 E-DO4@2");
    SelectSlot(host, editor, 0);
    EXPECT_EQ(host.Add(editor, "E-AI2"), 1);            // the controller selected: right after it
    EXPECT_EQ(Slots(host, editor), "E-AI2@1 E-DI8@2 E-DO4@3");
    // Slot 2 holds E-DI8 at this point. The new module takes that number and pushes E-DI8 to 3 and
    // E-DO4 to 4.
    SelectSlot(host, editor, 2);
    EXPECT_EQ(host.Add(editor, "E-MIX"), 1);            // a middle slot: before it
    EXPECT_EQ(Slots(host, editor), "E-AI2@1 E-MIX@2 E-DI8@3 E-DO4@4");
    host.Cmd(editor, {"SETREADONLY", "1"});
    EXPECT_EQ(host.Cmd(editor, {"CANADDMODULE"}), 0);
    // The answer 0 comes from ADDMODULE itself: Add would give -1 if the model could not be
    // selected, so the catalogue tree still takes a selection in a read-only editor.
    EXPECT_EQ(host.Add(editor, "E-DI8"), 0);
    // Read-only is lifted first, so that the next refusal can come from the debug state alone.
    host.Cmd(editor, {"SETREADONLY", "0"});
    host.Cmd(editor, {"SETDEBUG", "1"});
    EXPECT_EQ(host.Add(editor, "E-DI8"), 0);
}

TEST(ModuleOperations, RemoveAndMoveKeepSlotNumbersEqualToTheirPlaces) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    // After each add the new module is selected and is the last slot, so the next one is appended
    // and the models get slots 1, 2 and 3 in this order.
    for (const char* model : {"E-DI8", "E-DO4", "E-AI2"})
        ASSERT_EQ(host.Add(editor, model), 1);
    SelectSlot(host, editor, 1);
    // Slot 0 belongs to the controller, so the module in slot 1 has no place to its left.
    EXPECT_EQ(host.Cmd(editor, {"CANMOVEMODULELEFT"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"MOVEMODULELEFT"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"CANMOVEMODULERIGHT"}), 1);
    EXPECT_EQ(host.Cmd(editor, {"MOVEMODULERIGHT"}), 1);
    EXPECT_EQ(Slots(host, editor), "E-DO4@1 E-DI8@2 E-AI2@3");
    EXPECT_EQ(host.Cmd(editor, {"CANMOVEMODULELEFT"}), 1); // the moved module stays selected
    EXPECT_EQ(host.Cmd(editor, {"MOVEMODULELEFT"}), 1);
    EXPECT_EQ(Slots(host, editor), "E-DI8@1 E-DO4@2 E-AI2@3");
    SelectSlot(host, editor, 3);
    EXPECT_EQ(host.Cmd(editor, {"CANMOVEMODULERIGHT"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"MOVEMODULERIGHT"}), 0);
    host.Cmd(editor, {"SETREADONLY", "1"});
    EXPECT_EQ(host.Cmd(editor, {"CANMOVEMODULELEFT"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"CANREMOVEMODULE"}), 0);
    host.Cmd(editor, {"SETREADONLY", "0"});
    SelectSlot(host, editor, 1);
    EXPECT_EQ(host.Cmd(editor, {"REMOVEMODULE"}), 1); // the next module becomes slot 1 and selected
    EXPECT_EQ(Slots(host, editor), "E-DO4@1 E-AI2@2");
    EXPECT_EQ(host.Cmd(editor, {"CANREMOVEMODULE"}), 1);
    SelectSlot(host, editor, 2);
    EXPECT_EQ(host.Cmd(editor, {"REMOVEMODULE"}), 1); // the last one: the new last slot is selected
    // The two answers together show where the selection went. No move to the right means the last
    // slot, and a permitted removal means a module, since the controller refuses REMOVEMODULE.
    EXPECT_EQ(host.Cmd(editor, {"CANMOVEMODULERIGHT"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"CANREMOVEMODULE"}), 1);
    SelectSlot(host, editor, 0);
    EXPECT_EQ(host.Cmd(editor, {"REMOVEMODULE"}), 0); // never the controller
    EXPECT_EQ(Slots(host, editor), "E-DO4@1");
}

TEST(ModuleOperations, NothingIsRemovedOrRebuiltUnderTheOnlineView) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    host.Cmd(editor, {"SETDEBUG", "1"});
    EXPECT_EQ(host.Cmd(editor, {"ISDEBUG"}), 1);
    // The add above did leave a snapshot, so this 0 comes from the online view and not from an
    // empty undo list.
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"REMOVEMODULE"}), 0);
    host.Cmd(editor, {"CLEAR"});
    host.Cmd(editor, {"EMPTY"});
    // CLEAR and EMPTY do not report through their answers here, so the test looks at the
    // configuration afterwards.
    EXPECT_EQ(host.Cmd(editor, {"ISEMPTY"}), 0);
    host.Cmd(editor, {"SETDEBUG", "0"});
    EXPECT_EQ(Slots(host, editor), "E-DI8@1");
}

TEST(ModuleOperations, ClearWithTheFocusInTheSlotViewRemovesTheModule) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    // CLEAR is tried with the focus in the slot view and the added module selected. On a new
    // configuration, as the keyword table expects, CANCLEAR answers 0.
    platform::WindowManager::Instance().SetFocus(host.Pane(editor, 10000));
    EXPECT_EQ(host.Cmd(editor, {"CANCLEAR"}), 1);
    host.Cmd(editor, {"CLEAR"});
    EXPECT_EQ(host.Cmd(editor, {"ISEMPTY"}), 1);
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 1);
}

TEST(ModuleOperations, EmptyKeepsTheControllerAndAddingMakesANewMaster) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    host.Cmd(editor, {"EMPTY"}); // the controller alone: nothing recorded
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    ASSERT_EQ(host.Add(editor, "E-DO4"), 1);
    host.Cmd(editor, {"SETREADONLY", "1"});
    host.Cmd(editor, {"EMPTY"});
    EXPECT_EQ(host.Cmd(editor, {"ISEMPTY"}), 0);
    host.Cmd(editor, {"SETREADONLY", "0"});
    host.Cmd(editor, {"EMPTY"});
    EXPECT_EQ(host.Cmd(editor, {"ISEMPTY"}), 1);
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 1);
    // No root node now: the next module gets a fresh master, which the file then holds.
    ASSERT_EQ(host.Add(editor, "E-AI2"), 1);
    const std::string saved = host.Save(editor);
    // Slots reads the [LVL3:1:n] sections only, so the master's own section has to be looked for
    // separately.
    EXPECT_NE(saved.find("[LVL2:1]"), std::string::npos);
    EXPECT_EQ(Slots(host, editor), "E-AI2@1");
    // The first undo takes back the add of E-AI2 and returns to the emptied configuration. The
    // second takes back EMPTY itself, which brings both earlier modules back in one step.
    host.Cmd(editor, {"UNDO"});
    host.Cmd(editor, {"UNDO"});
    EXPECT_EQ(Slots(host, editor), "E-DI8@1 E-DO4@2");
}

TEST(ModuleOperations, UndefinedSlotsAreMarkedModifiedWithoutASnapshot) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    // Saving resets the modified flag that the add had set, so a 1 further down can only come from
    // SetUndef.
    host.Save(editor);
    SelectSlot(host, editor, 0);
    EXPECT_EQ(host.Cmd(editor, {"CANUNDEF"}), 0);
    // With the controller selected the command has no effect, and the flag stays clear.
    host.Cmd(editor, {"SetUndef", "1"});
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
    SelectSlot(host, editor, 1);
    EXPECT_EQ(host.Cmd(editor, {"CANUNDEF"}), 1);
    host.Cmd(editor, {"SetUndef", "1"});
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 1);
    EXPECT_EQ(host.Cmd(editor, {"IsUndef"}), 1);
    host.Cmd(editor, {"UNDO"}); // the snapshot before ADDMODULE: undefining recorded none
    // Had SetUndef recorded a snapshot, this one UNDO would have gone back to a defined E-DI8 in
    // slot 1, and the configuration would not be empty.
    EXPECT_EQ(host.Cmd(editor, {"ISEMPTY"}), 1);
}

// --- Undo and redo ------------------------------------------------------------------------------------------

TEST(UndoRedo, SixteenStepsAreKept) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    // Each add records the state before it, so 17 adds record the states with 0 to 16 modules.
    // Sixteen are kept, which drops the oldest, the empty configuration.
    for (int i = 0; i < 17; ++i)
        ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    // The counter is the number of modules expected after the undo. In the first round 16 are
    // left, so section 17 must be gone and section 16 present; the last round leaves one module.
    // Saving between the steps must not disturb the undo list.
    for (int i = 16; i >= 1; --i) {
        host.Cmd(editor, {"UNDO"});
        EXPECT_EQ(host.Save(editor).find("[LVL3:1:" + std::to_string(i + 1) + "]"), std::string::npos) << i;
        EXPECT_NE(host.Save(editor).find("[LVL3:1:" + std::to_string(i) + "]"), std::string::npos) << i;
    }
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"UNDO"}), 0); // the oldest state is gone: nothing changes
    EXPECT_EQ(Slots(host, editor), "E-DI8@1");
    EXPECT_EQ(host.Cmd(editor, {"CANREDO"}), 1);
}

TEST(UndoRedo, RedoBringsBackWhatWasUndoneAndOutlivesANewEdit) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    ASSERT_EQ(host.Add(editor, "E-DO4"), 1);
    host.Cmd(editor, {"UNDO"});
    EXPECT_EQ(Slots(host, editor), "E-DI8@1");
    EXPECT_EQ(host.Cmd(editor, {"CANREDO"}), 1);
    host.Cmd(editor, {"REDO"});
    EXPECT_EQ(Slots(host, editor), "E-DI8@1 E-DO4@2");
    // This undo puts the state with both modules on the redo list, where the edit that follows
    // must leave it.
    host.Cmd(editor, {"UNDO"});
    SelectSlot(host, editor, 1);
    ASSERT_EQ(host.Cmd(editor, {"REMOVEMODULE"}), 1); // a new edit leaves the redo list alone
    EXPECT_EQ(host.Cmd(editor, {"CANREDO"}), 1);
    // A redo restores a whole state instead of repeating an edit: the configuration is empty after
    // the removal, yet both modules come back.
    host.Cmd(editor, {"REDO"});
    EXPECT_EQ(Slots(host, editor), "E-DI8@1 E-DO4@2");
    host.Cmd(editor, {"SETREADONLY", "1"});
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"CANREDO"}), 0);
}

TEST(UndoRedo, SaveClearsTheModifiedFlagAndUndoSetsItAgainOnce) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    EXPECT_EQ(Q7DBSTANDIN_IsProjectModified(host.Project().c_str()), 1);
    ASSERT_EQ(host.Add(editor, "E-DO4"), 1);
    // The first add marked the project. The second finds the configuration already modified and
    // does not call the database again, so the count stays at 1.
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_SetProjectModified", "DDK"), 1);
    host.Save(editor);
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
    // The notifications of the two adds are thrown away, so that the count below covers the undos
    // alone.
    host.Notifications();
    host.Cmd(editor, {"UNDO"});
    host.Cmd(editor, {"UNDO"});
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 1);
    int modified = 0;
    for (const auto& n : host.Notifications())
        modified += n.code == 0x14 ? 1 : 0;
    EXPECT_EQ(modified, 1);
    // The count runs on from the adds: one call for the first edit and one for the first undo
    // after the save. The second undo finds the flag set and adds none.
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_SetProjectModified", "DDK"), 2);
}

TEST(UndoRedo, TheSnapshotKeepsTheSelectedSlot) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    for (const char* model : {"E-DI8", "E-DO4", "E-AI2"})
        ASSERT_EQ(host.Add(editor, model), 1);
    SelectSlot(host, editor, 2);
    ASSERT_EQ(host.Cmd(editor, {"REMOVEMODULE"}), 1);
    host.Cmd(editor, {"UNDO"});
    // Slot 2 is selected again: the module there can move both ways.
    EXPECT_EQ(host.Cmd(editor, {"CANMOVEMODULELEFT"}), 1);
    // With three modules, slot 1 would refuse the move to the left and slot 3 the move to the
    // right, so the two answers together single out slot 2.
    EXPECT_EQ(host.Cmd(editor, {"CANMOVEMODULERIGHT"}), 1);
}

// --- Catalogue tree -----------------------------------------------------------------------------------------

TEST(CatalogueTree, GroupsFollowTheControllersPlatformInNameOrder) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    // Each model stands under "(All)" and again under its own group, and a group without models,
    // such as Analog Output, is still listed. The order is by character code, which puts the
    // lower-case "a-low" after "E-MIX".
    const std::vector<std::string> expected = {
        "[(All)/0]",      "E-AI2/5", "E-DI8/3", "E-DIO2/4", "E-DO1/4", "E-DO4/4", "E-MIX/2", "a-low/3",
        "[Digital Inputs (DI)/1]", "E-DI8/3", "a-low/3",
        "[Digital Outputs (DO)/1]", "E-DO1/4", "E-DO4/4",
        "[Digital Input & Output (DIO)/1]", "E-DIO2/4",
        "[Analog Input (AI)/1]", "E-AI2/5",
        "[Analog Output (AO)/1]",
        "[Miscellaneous/1]", "E-MIX/2",
    };
    EXPECT_EQ(host.TreeLines(editor), expected);
    const HWND tree = host.Pane(editor, 10001);
    const std::intptr_t selected = host.TreeCommand(tree, {"GetSelectedItem"});
    EXPECT_STREQ(reinterpret_cast<const char*>(host.TreeCommand(tree, {"GetItemText", std::to_string(selected), "0"})),
                 "Digital Outputs (DO)");
    EXPECT_EQ(z6edittl_standin::Inspect(tree, "LineExpanded", selected), "0");
    // Loading again rebuilds the same tree, holding no more than it shows.
    for (int i = 0; i < 3; ++i)
        host.Cmd(editor, {"LOAD", (host.Root() / "none.cfg").string()});
    EXPECT_EQ(host.TreeLines(editor), expected);
}

TEST(CatalogueTree, WithoutAControllerOnlyModelsForEveryPlatformAreListed) {
    // The empty name makes the fixture write no controller configuration, although the project
    // property still refers to CFG_A.
    EditorHost host("");
    const HWND editor = host.OpenProject();
    std::vector<std::string> models;
    // TreeLines puts a slash into each line, so a line is never empty and its first character can
    // be read.
    for (const std::string& line : host.TreeLines(editor))
        if (line[0] != '[') models.push_back(line);
    // One model is left, seen twice: under "(All)" and under its own group.
    EXPECT_EQ(models, (std::vector<std::string>{"E-AI2/5", "E-AI2/5"}));
}

TEST(CatalogueTree, ResizingKeepsTheColumnAsWideAsTheTree) {
    EditorHost host;
    const HWND editor = host.Open(100, platform::Rect{0, 0, 800, 600});
    const HWND tree = host.Pane(editor, 10001);
    const int width = platform::WindowManager::Instance().GetClientRect(tree).Width();
    EXPECT_EQ(z6edittl_standin::Inspect(tree, "ColumnWidth", 0), std::to_string(width));
}

// --- The project ----------------------------------------------------------------------------------------------

TEST(EditorProject, ATaskAboveOneMakesTheEditorUnusable) {
    // Refusal takes both properties, a task above 1 and a text in the other one. The remaining
    // rows each take one condition away.
    const struct {
        const char* task;
        const char* other;
        bool refused;
    } cases[] = {{"2", "x", true}, {"2", "", false}, {"1", "x", false}, {"", "x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.task) + "/" + c.other);
        EditorHost host;
        host.SetProjectProperty(23, c.task);
        host.SetProjectProperty(24, c.other);
        std::vector<platform::MessageBoxRecord> boxes;
        // The responder has to be in place before SETPROJECTPATH, which raises the box. It records
        // the box and answers OK in the user's place.
        platform::SetMessageBoxResponder([&](const platform::MessageBoxRecord& r) {
            boxes.push_back(r);
            return platform::IDOK;
        });
        const HWND editor = host.Open();
        // The command answers 1 even when the project is refused, so the refusal has to be read
        // from the hidden dialog and from ISENABLE.
        EXPECT_EQ(host.Cmd(editor, {"SETPROJECTPATH", host.Project().string()}), 1);
        // The responder refers to the local list of boxes and must be removed before that list
        // goes out of scope at the end of the round.
        platform::SetMessageBoxResponder(nullptr);
        const HWND dialog = host.Dialog(editor);
        EXPECT_EQ(platform::WindowManager::Instance().IsWindowVisible(dialog), !c.refused);
        EXPECT_EQ(host.Cmd(editor, {"ISENABLE"}), c.refused ? 0 : 1);
        ASSERT_EQ(boxes.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(boxes[0].text, "PAC I/O cannot be used in Task2.");
            EXPECT_EQ(boxes[0].caption, "Message");
            EXPECT_EQ(boxes[0].type, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        }
    }
}

TEST(EditorProject, ProjectEventsArriveThroughTheEventConnectionAndConnectionsClose) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount("PACIO_Event"), 1);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount("DDK"), 1);
    // Opening the project has already connected, so the log is emptied to count the event's calls
    // alone.
    Q7DBSTANDIN_ClearCallLog();
    Q7DBSTANDIN_PostProjectEvent(host.Project().c_str(), 1, 0);
    EditorHost::Pump();
    // The event reads the platform again: a connection of its own, closed at once.
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_Connect", "DDK"), 1);
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_Disconnect", "DDK"), 1);
    platform::WindowManager::Instance().DestroyWindow(editor);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
}

TEST(EditorProject, PicturesComeFromTheColourLibraryAndEmptySlotsShowTheCover) {
    EditorHost host("PAC-A", true);
    Q7GDISTANDIN_ClearCallLog();
    const std::string path = (host.Root() / "in.cfg").string();
    // Slot 1 is there for the cover and slot 2 for a model's own picture. The file gives neither
    // ADDRESS keys nor a master section, and the slots are still expected to load their pictures.
    testsupport::WriteFile(path, "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n[LVL3:1:1]\r\nNAME=EMPTY\r\n"
                                 "[LVL3:1:2]\r\nNAME=E-DI8\r\n");
    host.OpenProject(path);
    const std::string folder = host.Bin().string() + "/";
    const std::string log = Q7GDISTANDIN_GetCallLog();
    // The controller's picture is named after the platform. The search text includes the closing
    // quote and bracket, so a longer file name would not match.
    EXPECT_NE(log.find("Q7GDI_LoadBitmap(\"" + folder + "PACIOBITMAP/PAC-A.bmp\")"), std::string::npos) << log;
    EXPECT_NE(log.find("Q7GDI_LoadBitmap(\"" + folder + "PACIOBITMAP/PA_cover.bmp\")"), std::string::npos) << log;
    EXPECT_NE(log.find("Q7GDI_LoadBitmap(\"" + folder + "PACIOBITMAP/E-DI8.bmp\")"), std::string::npos) << log;
}

} // namespace
