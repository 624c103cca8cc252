// The module settings dialog as the editor opens it: through a multi-channel module's EditSettingsEx,
// driven as a user would through the dialog's handles. These cases need no grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "DlgPacIoSlave.h"
#include "PIOM_MIO.h"
#include "PIOM_Variable.h"
#include "PluginFolder.h"
#include "platform/ui/Bitmap.h"
#include "testsupport/Bmp.h"
#include "testsupport/TempFolder.h"

using namespace platform;

namespace {

// A 24-bit BMP of width x height in one colour.
void WriteBmp(const std::string& path, int width, int height) {
    // ASSERT_TRUE returns from this helper only, so after a failed write the calling test records
    // the failure and carries on without the picture.
    ASSERT_TRUE(testsupport::WriteFile(path, testsupport::SolidBmp(width, height, 200))); // red
}

using ModuleDialog = DialogFixture;

// Opens the dialog once per model and reads the tab texts from inside the run. The two general
// tabs come first for every model, followed by one tab per channel kind: analog before digital,
// input before output.
TEST_F(ModuleDialog, TabsFollowTheModulesChannelKinds) {
    struct Case {
        const char* model;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        {"D-DI8", {"Information", "Diagnostic Register", "Digital Input"}},
        {"D-DIO", {"Information", "Diagnostic Register", "Digital Input", "Digital Output"}},
        {"D-AIO", {"Information", "Diagnostic Register", "Analog Input", "Analog Output"}},
        {"D-ALL",
         {"Information", "Diagnostic Register", "Analog Input", "Analog Output", "Digital Input",
          "Digital Output"}},
        {"D-NONE", {"Information", "Diagnostic Register"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ModuleUnderTest module(c.model);
        std::vector<std::string> tabs;
        // -2 is no tab index and also differs from the -1 a tab control gives for no selection, so
        // a driver that never ran cannot pass the check for tab 0.
        int selected = -2;
        // The driver runs during EditSettingsEx and stores what it sees in locals captured by
        // reference. It is set again on each pass because those locals belong to a single pass of
        // the loop.
        WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
            for (int i = 0; i < d.TabCount(1008); ++i)
                tabs.push_back(d.TabText(1008, i));
            selected = d.TabSelection(1008);
        });
        // The result 1 does not mean OK was pressed. This driver presses nothing, so the run ends
        // as cancelled and the call still returns 1.
        EXPECT_EQ(module->EditSettingsEx(0, ""), 1);
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(selected, 0);
    }
}

TEST_F(ModuleDialog, CaptionIsTheModelAndItsSlot) {
    ModuleUnderTest module("D-DIO");
    module->SetSlot(12);
    std::string caption;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) { caption = d.Caption(); });
    module->EditSettingsEx(0, "");
    EXPECT_EQ(caption, "D-DIO (Slot: 12)");
    const std::vector<ModalRecord> runs = WindowManager::Instance().GetModalRecords();
    // ASSERT rather than EXPECT, because runs[0] is read next and would be out of range on an
    // empty list.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].templateId, 102);
    EXPECT_EQ(runs[0].result, IDCANCEL);
}

TEST_F(ModuleDialog, InformationPageShowsTheModule) {
    ModuleUnderTest module("D-DI8");
    module->SetSlot(3);
    module->m_strNote = "first line\r\nsecond";
    struct Shown {
        std::string slot, model, description, note;
    } shown;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        // Ids are looked up level by level: the tab control holds the page, and the page holds the
        // controls. The nesting matters because 1012 is the description on this page but also the
        // id of a page directly under the tab control.
        const DialogItems info = d.Within(1008).Within(1003);
        shown = {info.Text(1010), info.Text(1011), info.Text(1012), info.Text(1009)};
    });
    module->EditSettingsEx(0, "");
    EXPECT_EQ(shown.slot, "3");
    EXPECT_EQ(shown.model, "D-DI8");
    EXPECT_EQ(shown.description, "Eight digital inputs");
    EXPECT_EQ(shown.note, "first line\r\nsecond");
}

TEST_F(ModuleDialog, DescriptionFollowsTheHostLanguage) {
    ModuleUnderTest module("D-DI8");
    // The language changes after the module has been built, so the German text appears only if the
    // description is chosen later than construction.
    LanguageScope german(1);
    std::string description;
    WindowManager::Instance().SetDialogDriver(
        102, [&](RunningDialog& d) { description = d.Within(1008).Within(1003).Text(1012); });
    module->EditSettingsEx(0, "");
    EXPECT_EQ(description, "Acht Digitaleingaenge");
}

TEST_F(ModuleDialog, UnknownModelShowsNoDescriptionAndNoPicture) {
    // Built directly and named by hand, with a name the catalogue does not hold. The dialog must
    // still open and return 1.
    CPIOM_MIO module;
    module.m_strName = "NOT-IN-CATALOGUE";
    // The starting values differ from the expected "" and 0, so the checks also prove that the
    // driver ran and read both controls.
    std::string description = "unset";
    HBITMAP picture = 1;
    std::vector<std::string> tabs;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        description = d.Within(1008).Within(1003).Text(1012);
        picture = static_cast<HBITMAP>(SendMessage(d.Item(1006), STM_GETIMAGE, IMAGE_BITMAP, 0));
        for (int i = 0; i < d.TabCount(1008); ++i)
            tabs.push_back(d.TabText(1008, i));
    });
    EXPECT_EQ(module.EditSettingsEx(0, ""), 1);
    EXPECT_EQ(description, "");
    EXPECT_EQ(picture, 0);
    EXPECT_EQ(tabs, (std::vector<std::string>{"Information", "Diagnostic Register"}));
}

// The note is the information page's only edit, and it reaches the module with every keystroke.
TEST_F(ModuleDialog, NoteReachesTheModuleAtOnceWhateverEndsTheDialog) {
    enum class End { Ok, Escape, CloseBox };
    const std::pair<End, int> ends[] = {{End::Ok, IDOK}, {End::Escape, IDCANCEL}, {End::CloseBox, IDCANCEL}};
    for (const auto& [end, result] : ends) {
        SCOPED_TRACE(result);
        ModuleUnderTest module("D-DI8");
        module->m_strNote = "old";
        std::string noteWhileOpen;
        WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
            d.Within(1008).Within(1003).Type(1009, "typed note");
            // Read while the dialog is still open and before any closing action, which separates a
            // write made by typing from one made on closing.
            noteWhileOpen = module->m_strNote;
            if (end == End::Ok) d.Click(IDOK);
            if (end == End::Escape) d.PressEscape();
            if (end == End::CloseBox) d.Close();
        });
        module->EditSettingsEx(0, "");
        EXPECT_EQ(noteWhileOpen, "typed note");
        EXPECT_EQ(module->m_strNote, "typed note");
        const std::vector<ModalRecord> runs = WindowManager::Instance().GetModalRecords();
        ASSERT_FALSE(runs.empty());
        // Earlier passes of the loop have opened dialogs too, so the last record is taken as the
        // one for this pass.
        EXPECT_EQ(runs.back().result, result);
        EXPECT_TRUE(runs.back().driven);
    }
}

TEST_F(ModuleDialog, ReturnInTheNoteIsALineNotClose) {
    ModuleUnderTest module("D-DI8");
    // Starts at the failing value, so the test cannot pass unless the driver reached the query
    // after Return.
    bool endedByReturn = true;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        d.Within(1008).Within(1003).Type(1009, "a");
        d.PressEnter();
        endedByReturn = d.IsEnded();
    });
    module->EditSettingsEx(0, "");
    EXPECT_FALSE(endedByReturn);
}

// The information tab is selected on opening, so the reset clears the module's note. The symbol
// set on the digital input belongs to another page and must survive, as must that channel's own
// note.
TEST_F(ModuleDialog, DefaultButtonResetsTheSelectedPageOnly) {
    ModuleUnderTest module("D-DI8");
    module->m_strNote = "keep me?";
    CPIOM_Variable* input = module->FindVariable(0);
    ASSERT_NE(input, nullptr);
    input->SetSymbol("Start");
    std::string noteAfterReset;
    // The command is sent straight to the dialog because Click has no effect on a hidden button.
    // The low word of wParam carries the button id, the high word the notification code.
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        // The Default button is hidden; its command still resets the page of the selected tab.
        SendMessage(d.Handle(), WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), static_cast<LPARAM>(d.Item(3)));
        noteAfterReset = module->m_strNote;
        d.PressEscape();
    });
    module->EditSettingsEx(0, "");
    EXPECT_EQ(noteAfterReset, "");
    // Still empty after Escape: cancelling does not bring back a note that the reset has cleared.
    EXPECT_EQ(module->m_strNote, "");
    EXPECT_EQ(input->GetSymbol(), "Start");
    EXPECT_EQ(input->GetNote(), "(IN) DI0");
}

TEST_F(ModuleDialog, HiddenButtonsDoNothingWhenClicked) {
    ModuleUnderTest module("D-DI8");
    module->m_strNote = "n";
    bool cancelVisible = true, defaultVisible = true, ended = true;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        cancelVisible = d.IsVisible(IDCANCEL);
        defaultVisible = d.IsVisible(3);
        d.Click(IDCANCEL);
        d.Click(3);
        // Must be read inside the driver, since the run ends anyway once the driver returns.
        ended = d.IsEnded();
    });
    module->EditSettingsEx(0, "");
    EXPECT_FALSE(cancelVisible);
    EXPECT_FALSE(defaultVisible);
    EXPECT_FALSE(ended);
    EXPECT_EQ(module->m_strNote, "n");
}

TEST_F(ModuleDialog, SelectingATabShowsItsPageAlone) {
    ModuleUnderTest module("D-DIO");
    std::vector<std::vector<bool>> shown; // per selected tab: which page windows are visible
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        const DialogItems tab = d.Within(1008);
        // Listed in tab order, so position n here is the page of tab n. For example, selecting tab
        // 3 must show only 1007, which gives the row false, false, false, true.
        const int pages[] = {1003, 1012, 1005, 1007};
        // Out of order on purpose of coverage: the jumps go forwards and backwards, so each step
        // must also hide a page that is not always the neighbour.
        for (int select : {0, 3, 1, 2}) {
            d.SelectTab(1008, select);
            std::vector<bool> visible;
            for (int page : pages)
                visible.push_back(tab.IsVisible(page));
            shown.push_back(visible);
        }
    });
    module->EditSettingsEx(0, "");
    EXPECT_EQ(shown, (std::vector<std::vector<bool>>{{true, false, false, false},
                                                     {false, false, false, true},
                                                     {false, true, false, false},
                                                     {false, false, true, false}}));
}

TEST_F(ModuleDialog, PagesFillTheTabsDisplayArea) {
    ModuleUnderTest module("D-DIO");
    std::vector<Rect> places;
    Rect area;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        const HWND tab = d.Item(1008);
        area = WindowManager::Instance().GetClientRect(tab);
        // With wParam 0 the message turns the tab control's own rectangle into its display area,
        // overwriting area in place. The result is in the tab's coordinates, as are the page
        // rectangles measured against their parent.
        SendMessage(tab, TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&area));
        for (int page : {1003, 1012, 1005, 1007})
            places.push_back(WindowManager::Instance().GetRectInParent(d.Within(1008).Item(page)));
    });
    module->EditSettingsEx(0, "");
    // Without this check an empty list would skip the loop below and the test would pass with
    // nothing compared.
    ASSERT_EQ(places.size(), 4u);
    for (const Rect& place : places)
        EXPECT_EQ(place, area);
}

// The module's picture is scaled into the control by the smaller ratio; the dialog frees it afterwards.
TEST_F(ModuleDialog, PictureIsScaledIntoItsControl) {
    // The file must exist before the dialog opens. Its name differs from the model D-AIO, so the
    // picture is not found by model name.
    WriteBmp(GetPacIoPluginFolder() + "PACIOBITMAP/D-WIDE.bmp", 40, 20);
    ModuleUnderTest module("D-AIO");
    // Counted before the dialog loads anything, so an equal count after the run shows that no
    // bitmap was left behind.
    const std::size_t bitmapsBefore = LiveBitmapCount();
    Size shown{};
    Rect box;
    COLORREF centre = 0;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        box = WindowManager::Instance().GetClientRect(d.Item(1006));
        const auto h = static_cast<HBITMAP>(SendMessage(d.Item(1006), STM_GETIMAGE, IMAGE_BITMAP, 0));
        // Size and colour are copied out here because the bitmap does not outlive the dialog. With
        // no bitmap, shown stays 0 x 0 and the checks below fail.
        if (const Bitmap* b = BitmapFromHandle(h)) {
            shown = {b->Width(), b->Height()};
            centre = b->GetPixel(b->Width() / 2, b->Height() / 2);
        }
    });
    module->EditSettingsEx(0, "");
    EXPECT_EQ(box.Width(), 111); // 74 dialog units
    // The width sets the scale: 111 / 40 = 2.775, and 20 x 2.775 = 55.5, which is cut to 55.
    EXPECT_EQ(shown, (Size{111, 55}));
    EXPECT_EQ(centre, RGB(200, 0, 0));
    EXPECT_EQ(LiveBitmapCount(), bitmapsBefore);
}

TEST_F(ModuleDialog, MissingPictureFileLeavesTheControlEmpty) {
    ModuleUnderTest module("D-ALL"); // names a picture file that is not there
    HBITMAP picture = 1;
    std::string path;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        picture = static_cast<HBITMAP>(SendMessage(d.Item(1006), STM_GETIMAGE, IMAGE_BITMAP, 0));
        // The reference cast throws std::bad_cast if the running dialog is of another class. The
        // path is expected in full even though no file is there to load.
        path = dynamic_cast<CDlgPacIoSlave&>(d.GetDialog()).GetPicturePath();
    });
    module->EditSettingsEx(0, "");
    EXPECT_EQ(picture, 0);
    EXPECT_EQ(path, GetPacIoPluginFolder() + "PACIOBITMAP/D-MISSING.bmp");
}

// Whatever closed the dialog, the module writes its settings back; other keys survive.
TEST_F(ModuleDialog, SettingsAreStoredAfterEveryRun) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        ModuleUnderTest module("D-DIO");
        module->m_jsonSettings["extra"] = 5;
        // When ok is false the driver does nothing and the run ends as cancelled, so both outcomes
        // go through the same checks.
        WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
            if (ok) d.Click(IDOK);
        });
        EXPECT_EQ(module->EditSettingsEx(0, ""), 1);
        // Compared as exact text, so key order and the absence of spaces count as well as the
        // values.
        EXPECT_EQ(module->m_strSetting, "{\"extra\":5,\"module_id\":102}");
    }
}

// No driver may be left over from an earlier test, because WindowManager is a single shared
// instance. The run must then end by itself instead of waiting for input.
TEST_F(ModuleDialog, WithoutADriverTheDialogEndsCancelled) {
    ModuleUnderTest module("D-DIO");
    EXPECT_EQ(module->EditSettingsEx(0, ""), 1);
    const std::vector<ModalRecord> runs = WindowManager::Instance().GetModalRecords();
    ASSERT_EQ(runs.size(), 1u);
    // A driver that closes nothing also yields IDCANCEL, so only this flag tells the two
    // situations apart.
    EXPECT_FALSE(runs[0].driven);
    EXPECT_EQ(runs[0].result, IDCANCEL);
    EXPECT_EQ(WindowManager::Instance().WindowCount(), 0u);
}

} // namespace
