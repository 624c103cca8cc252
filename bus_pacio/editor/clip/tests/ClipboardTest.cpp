// COPY, CUT and PASTE through the editor's keywords, checked on the clipboard and through the saved file.
#include "ClipFixture.h"
#include "platform/MessageBox.h"

namespace {

using namespace cliptest;

// One module C-DI4 in slot 1 whose inputs 0 and 1 are named, and a C-DO2 in slot 2.
class ClipboardTest : public ClipTest {
  protected:
    // The modules are loaded from a file and not added one by one, so that a test starts
    // unmodified and with nothing to undo, which several of them check. The assertion stops a test
    // whose starting point did not load.
    void SetUp() override {
        ClipTest::SetUp();
        const std::string config = (host->Root() / "named.cfg").string();
        testsupport::WriteFile(config, "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n"
                                       "[LVL3:1:1]\r\nNAME=C-DI4\r\nNOTE=doors\r\n"
                                       "[LVL4:1:1:1]\r\nADDRESS=0\r\nNAME=Door1\r\n"
                                       "[LVL4:1:1:2]\r\nADDRESS=1\r\nNAME=Door2\r\n"
                                       "[LVL3:1:2]\r\nNAME=C-DO2\r\n");
        Cmd({"LOAD", config});
        ASSERT_EQ(SavedSlots(), "C-DI4@1 C-DO2@2");
    }
};

// Follows one copy through three places: pasted at slot 1 it takes that slot and pushes the others
// back, pasted at the last slot it goes behind it, and after SAVE and LOAD it still has its
// symbols.
TEST_F(ClipboardTest, AModuleCopiedAndPastedComesBackWithItsVariablesInTheSavedFile) {
    SelectSlot(1);
    FocusSlots();
    Cmd({"COPY"});
    const Sections copied = ParseIni(Clipboard());
    ASSERT_TRUE(copied.count("SLAVE"));
    EXPECT_EQ(copied.at("SLAVE").at("ID"), "0");
    EXPECT_EQ(copied.at("SLAVE").at("NAME"), "C-DI4");
    // Our own text gives the model under NAME. IO_MODULE_NAME is a key that is understood on PASTE
    // but not written by COPY.
    EXPECT_FALSE(copied.at("SLAVE").count("IO_MODULE_NAME"));
    EXPECT_EQ(copied.count("VAR6"), 1u) << "two status values and four inputs";
    // Together with VAR6 above this pins the number of variables to exactly six.
    EXPECT_EQ(copied.count("VAR7"), 0u);
    EXPECT_EQ(copied.at("VAR1").at("ID"), "0");
    EXPECT_EQ(Cmd({"ISMODIFIED"}), 0) << "COPY changes nothing";
    EXPECT_EQ(Cmd({"CANUNDO"}), 0);

    // Taken before the paste, because slot 1 then holds the copy and the original has moved to
    // slot 2.
    const std::string named = SavedSymbols(1);
    Cmd({"PASTE"}); // slot 1 of three selected: the copy goes in there
    EXPECT_EQ(Cmd({"ISMODIFIED"}), 1);
    EXPECT_EQ(SavedSlots(), "C-DI4@1 C-DI4@2 C-DO2@3");
    EXPECT_EQ(SavedSymbols(1), named);
    // The module's own properties travel with it, not just its variables.
    EXPECT_EQ(Saved().at("LVL3:1:1").at("NOTE"), "doors");
    SelectSlot(3);
    Cmd({"PASTE"}); // the last slot selected: appended
    EXPECT_EQ(SavedSlots(), "C-DI4@1 C-DI4@2 C-DO2@3 C-DI4@4");
    EXPECT_EQ(SavedSymbols(4), named);
    // Each paste took one snapshot, so two steps lead back to the loaded state.
    Cmd({"UNDO"});
    Cmd({"UNDO"});
    EXPECT_EQ(SavedSlots(), "C-DI4@1 C-DO2@2");

    // Read back from the file, the pasted module keeps what it showed.
    SelectSlot(2);
    Cmd({"PASTE"});
    const std::string path = (host->Root() / "pasted.cfg").string();
    Cmd({"SAVE", path});
    Cmd({"LOAD", path});
    EXPECT_EQ(SavedSlots(), "C-DI4@1 C-DO2@2 C-DI4@3") << "the last slot selected: the copy went after it";
    EXPECT_EQ(SavedSymbols(3), SavedSymbols(1));
}

// The clipboard is read after the removal, which shows that its text does not depend on the module
// still being there.
TEST_F(ClipboardTest, CutOfAModuleCopiesItThenRemovesIt) {
    SelectSlot(2);
    FocusSlots();
    Cmd({"CUT"});
    EXPECT_EQ(SavedSlots(), "C-DI4@1");
    EXPECT_EQ(ParseIni(Clipboard()).at("SLAVE").at("NAME"), "C-DO2");
}

// The text "kept" is a marker: if COPY wrote anything, even an empty text, it would be gone.
TEST_F(ClipboardTest, NothingIsCopiedFromTheControllerOrFromAnotherGridColumn) {
    SetClipboard("kept");
    SelectSlot(0);
    FocusSlots();
    Cmd({"COPY"});
    EXPECT_EQ(Clipboard(), "kept");
    SelectSlot(1);
    FocusGrid();
    // Lines are copied while the symbol column, 0, is the current one. With column 1 current the
    // same selection yields nothing.
    host->TreeCommand(grid, {"SetCurrentCol", "1"});
    SelectLines(Lines());
    Cmd({"COPY"});
    EXPECT_EQ(Clipboard(), "kept");
}

TEST_F(ClipboardTest, SelectedLinesAreCopiedInOrderAndPastedOntoTheChannelsOfTheirAddress) {
    SelectSlot(1);
    FocusGrid();
    const std::vector<std::intptr_t> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    host->TreeCommand(grid, {"SetCurrentCol", "0"});
    SelectLines({lines[2], lines[3], lines[4]});
    Cmd({"COPY"});
    const Sections copied = ParseIni(Clipboard());
    ASSERT_EQ(copied.count("VAR3"), 1u);
    EXPECT_EQ(copied.count("VAR4"), 0u);
    EXPECT_EQ(copied.at("VAR1").at("NAME"), "Door1");
    EXPECT_EQ(copied.at("VAR2").at("NAME"), "Door2");
    EXPECT_EQ(copied.at("VAR3").at("ADDRESS"), "2");
    for (const char* section : {"VAR1", "VAR2", "VAR3"})
        EXPECT_EQ(copied.at(section).at("ID"), "0") << section;

    // Another editor's text: only symbols and addresses; a gap ends it, an address without a channel
    // is refused, control characters and CRs leave the symbols.
    SetClipboard("[VAR1]\r\nVERSION=1\r\nNAME=Mo\x01tor\r\nAddress=3\r\n"
                 "[VAR2]\r\nVERSION=1\r\nNAME=Nowhere\r\nAddress=9\r\n"
                 "[VAR3]\r\nVERSION=1\r\nNAME=Pump\r\r\nAddress=2\r\n"
                 "[VAR5]\r\nVERSION=1\r\nNAME=Late\r\nAddress=1\r\n");
    // VAR1 names input 3 "Motor" without its control character, VAR2 finds no channel 9, and VAR3
    // names input 2. VAR4 is missing, so reading ends there and VAR5 does not reach input 1, which
    // stays Door2.
    Cmd({"PASTE"});
    EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 0=Door1 1=Door2 2=Pump 3=Motor");
    const Sections saved = Saved();
    // The sixth variable is input 3. The pasted text has no type for it, and the channel keeps its
    // own.
    EXPECT_EQ(saved.at("LVL4:1:1:6").at("TYPE"), "BOOL") << "what the text leaves out stays";
    const std::vector<std::intptr_t> after = Lines();
    ASSERT_EQ(after.size(), 6u) << "written onto the channels, no line added";
    EXPECT_EQ(Cell(after[5], 0), "Motor");
    EXPECT_EQ(Cell(after[5], 1), "BOOL");
    EXPECT_EQ(Z6EDITTLSTANDIN_Inspect(grid, "LineSelected", after[5]), std::string("1"));
    EXPECT_EQ(Z6EDITTLSTANDIN_Inspect(grid, "LineSelected", after[4]), std::string("1"));
    EXPECT_EQ(Z6EDITTLSTANDIN_Inspect(grid, "LineSelected", after[2]), std::string("0"));
    EXPECT_EQ(Cmd({"CANUNDO"}), 1);
    // Both channels were written under one snapshot, so a single UNDO takes back the whole paste.
    Cmd({"UNDO"});
    EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 0=Door1 1=Door2 2=??? 3=???");
}

TEST_F(ClipboardTest, APasteThatBringsNothingChangesNothing) {
    struct Case {
        const char* what;
        std::string text;
        int slot;
        const char* mode;
    } cases[] = {
        {"first section of version 0", "[VAR1]\r\nVERSION=0\r\nNAME=A\r\nAddress=0\r\n", 1, ""},
        {"onto the controller", "[VAR1]\r\nVERSION=1\r\nNAME=A\r\nAddress=0\r\n", 0, ""},
        {"read-only", "[VAR1]\r\nVERSION=1\r\nNAME=A\r\nAddress=0\r\n", 1, "SETREADONLY"},
        {"online", "[VAR1]\r\nVERSION=1\r\nNAME=A\r\nAddress=0\r\n", 1, "SETDEBUG"},
        {"not our format", "", 1, ""},
    };
    // The whole saved text serves as the reference, so that a change anywhere in the file would
    // show and not just one in the symbols.
    const std::string before = host->Save(editor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetClipboard(c.text);
        // An empty text marks the last case: a valid section, but offered as plain text.
        // SetClipboard empties the clipboard first, so nothing remains in the editor's own format.
        if (c.text.empty()) SetClipboard("[VAR1]\r\nVERSION=1\r\nNAME=A\r\nAddress=0\r\n", platform::CF_TEXT);
        SelectSlot(c.slot);
        if (*c.mode) Cmd({c.mode, "1"});
        // PASTE goes by the focused pane, so each case is tried on the grid and on the slot view.
        FocusGrid();
        Cmd({"PASTE"});
        FocusSlots();
        Cmd({"PASTE"});
        // The mode is switched off before the checks and before the next case, which would
        // otherwise be refused for the wrong reason.
        if (*c.mode) Cmd({c.mode, "0"});
        EXPECT_EQ(host->Save(editor), before);
        EXPECT_EQ(Cmd({"CANUNDO"}), 0);
    }
    // The cases above bring only variables. This one shows that read-only also keeps out a whole
    // module.
    SetClipboard("[SLAVE]\r\nVERSION=1\r\nName=C-DO2\r\n");
    SelectSlot(1);
    FocusSlots();
    Cmd({"SETREADONLY", "1"});
    Cmd({"PASTE"});
    Cmd({"SETREADONLY", "0"});
    EXPECT_EQ(SavedSlots(), "C-DI4@1 C-DO2@2");
}

// Two ways to fail with the same message: C-SER is listed but its library is missing, and PAC-A is
// a controller, which may not go into a slot. Neither leaves an undo step behind.
TEST_F(ClipboardTest, AModuleThatCannotBeMadeOrIsAControllerIsRefusedWithAMessage) {
    for (const char* model : {"C-SER", "PAC-A"}) {
        SCOPED_TRACE(model);
        // Cleared for each model, so that the count of one below belongs to this paste alone.
        platform::ClearMessageBoxRecords();
        SetClipboard(std::string("[SLAVE]\r\nVERSION=1\r\nName=") + model + "\r\n");
        FocusSlots();
        Cmd({"PASTE"});
        const auto boxes = platform::GetMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  std::string("An error occurred while adding the selected module to the slot. "
                              "Failed to add module ") +
                      model + ".");
        EXPECT_EQ(boxes[0].type & platform::MB_ICONMASK, platform::MB_ICONSTOP);
        EXPECT_EQ(SavedSlots(), "C-DI4@1 C-DO2@2");
        EXPECT_EQ(Cmd({"CANUNDO"}), 0);
    }
    // Another editor names the model apart from the module's own name key.
    SetClipboard("[SLAVE]\r\nVERSION=1\r\nIO_MODULE_NAME=C-AI2\r\nName=PAC-A\r\n");
    // IO_MODULE_NAME wins over Name: had PAC-A been taken, the paste would have been refused as
    // above. Slot 2 is the last one, so the new module follows it.
    SelectSlot(2);
    FocusSlots();
    Cmd({"PASTE"});
    EXPECT_EQ(SavedSlots(), "C-DI4@1 C-DO2@2 C-AI2@3");
}

// EMPTY removes everything the pasted module could hang from, and PASTE has to build that again.
// The clipboard outlives EMPTY, so the symbols come back too.
TEST_F(ClipboardTest, AfterEmptyAPastedModuleGetsAFreshRoot) {
    SelectSlot(1);
    FocusSlots();
    Cmd({"COPY"});
    Cmd({"EMPTY"});
    EXPECT_EQ(SavedSlots(), "");
    FocusSlots();
    Cmd({"PASTE"});
    EXPECT_EQ(SavedSlots(), "C-DI4@1");
    EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 0=Door1 1=Door2 2=??? 3=???");
}

// Works without the fixture, because the host must start with no platform and hence no controller.
TEST(ClipboardWithoutPlatform, AModuleIsNotPastedWhereThereIsNoController) {
    EditorHost host("");
    const platform::HWND editor = host.OpenProject();
    platform::Clipboard& clip = platform::Clipboard::Instance();
    ASSERT_TRUE(clip.Open(0));
    clip.Empty();
    clip.SetData(clip.RegisterFormat("Q7CF_CORVANE"),
                 std::string("[SLAVE]\r\nVERSION=1\r\nName=E-DO4\r\n") + '\0');
    clip.Close();
    platform::WindowManager::Instance().SetFocus(host.Pane(editor, 10000));
    host.Cmd(editor, {"PASTE"});
    // The refused paste leaves neither a module nor an undo step.
    EXPECT_EQ(host.Cmd(editor, {"ISEMPTY"}), 1);
    EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    // No TearDown runs for this test, so it clears the shared clipboard itself.
    clip.Reset();
}

} // namespace
