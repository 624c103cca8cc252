/*
 * Tests of modal and child dialogs and of the controls in them, with no person at the screen. A
 * test registers a driver under a template's id; DoModal creates the window, runs OnInitDialog and
 * then hands a RunningDialog to that driver, which types, clicks and presses keys. What the dialog
 * object kept is compared after DoModal has returned, because the windows are gone by then. Time
 * is moved by the driver as well, except in the last tests, which run on the real clock.
 */
#include "UiTestSupport.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/RunningDialog.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

constexpr int kEditName = 1011;
constexpr int kCheckWrite = 1010;

// A small dialog as the system's dialogs are written: template in code, OnInitDialog fills, OnOK reads.
class AccountDialog : public Dialog {
  public:
    explicit AccountDialog(HWND parent = 0) : Dialog(Template(), parent) {}
    // Static because it is called for the base class's argument, before this object's own members
    // exist. The order of the items is also the tab order: edit, check box, OK, Cancel.
    static DialogTemplate Template() {
        return {1013,
                "OPC UA User",
                0,
                0,
                243,
                100,
                DS_MODALFRAME | DS_CENTER | WS_CAPTION | WS_SYSMENU,
                {LText(-1, "Username", 7, 9, 50, 8), EditText(kEditName, 60, 7, 176, 14),
                 CheckBox(kCheckWrite, "This user can write to variables.", 7, 50, 200, 10),
                 DefPushButton(IDOK, "OK", 132, 79, 50, 14),
                 PushButton(IDCANCEL, "Cancel", 186, 79, 50, 14)}};
    }
    // Goes both ways: OnInitDialog shows it, and OnOK alone writes it back, so a cancelled run
    // leaves what the caller put in.
    std::string name = "user1";
    bool write = false;
    // The counters tell apart results that look alike: IDCANCEL can come from OnCancel or from a
    // run that simply stopped.
    int initCalls = 0;
    int okCalls = 0;
    int cancelCalls = 0;

  protected:
    bool OnInitDialog() override {
        ++initCalls;
        SendMessage(WM_NULL);
        SetDlgItemText(kEditName, name);
        Item<Edit>(kEditName)->SetLimitText(64);
        CheckDlgButton(kCheckWrite, write);
        return true;
    }
    // Reads the controls first and lets the base class end the dialog afterwards.
    void OnOK() override {
        ++okCalls;
        name = GetDlgItemText(kEditName);
        write = IsDlgButtonChecked(kCheckWrite);
        Dialog::OnOK();
    }
    void OnCancel() override {
        ++cancelCalls;
        Dialog::OnCancel();
    }
};

class DialogTest : public UiTest {};

// Covers a whole run: the driver first sees the values from OnInitDialog, then changes them and
// presses OK. The Cancel click that follows must not alter the result or reach OnCancel, hence the
// zero in cancelCalls.
TEST_F(DialogTest, TheDriverSeesWhatOnInitDialogSetAndItsClicksReachTheDialog) {
    AccountDialog dialog;
    dialog.name = "user2";
    bool sawInit = false;
    wm.SetDialogDriver(1013, [&](RunningDialog& d) {
        sawInit = d.Text(kEditName) == "user2" && !d.IsChecked(kCheckWrite) && d.Caption() == "OPC UA User";
        d.Type(kEditName, "bob");
        d.SetChecked(kCheckWrite, true);
        d.Click(IDOK);
        d.Click(IDCANCEL); // ended: does nothing any more
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(sawInit);
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_EQ(dialog.okCalls, 1);
    EXPECT_EQ(dialog.cancelCalls, 0);
    EXPECT_EQ(dialog.name, "bob");
    EXPECT_TRUE(dialog.write);
    EXPECT_FALSE(dialog.IsWindow()) << "a modal dialog's window goes when it ends";
    const std::vector<ModalRecord> records = wm.GetModalRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].templateId, 1013);
    EXPECT_EQ(records[0].result, IDOK);
    EXPECT_TRUE(records[0].driven);
}

// The dialog is still created and initialised, so initCalls is 1, but neither OnOK nor OnCancel
// runs. The record's driven flag is what distinguishes this from a dialog that a driver cancelled.
TEST_F(DialogTest, WithoutADriverTheDialogEndsAsCancelledWithoutItsHandlers) {
    AccountDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_EQ(dialog.okCalls + dialog.cancelCalls, 0);
    ASSERT_EQ(wm.GetModalRecords().size(), 1u);
    EXPECT_FALSE(wm.GetModalRecords()[0].driven);
}

// A host that runs for days keeps only the latest runs.
TEST_F(DialogTest, ModalRecordsKeepTheLatestRuns) {
    // Two more than the limit are recorded, with ids counting from 0. Ids 0 and 1 fall out, which
    // leaves 2 at the front and the limit plus 1 at the back.
    for (std::size_t i = 0; i < WindowManager::kMaxModalRecords + 2; ++i) {
        ModalRecord record;
        record.templateId = static_cast<int>(i);
        wm.RecordModal(record);
    }
    const std::vector<ModalRecord> records = wm.GetModalRecords();
    ASSERT_EQ(records.size(), WindowManager::kMaxModalRecords);
    EXPECT_EQ(records.front().templateId, 2);
    EXPECT_EQ(records.back().templateId, static_cast<int>(WindowManager::kMaxModalRecords + 1));
}

// The typed "x" stays in the control and is lost with it, since OnOK never copied it into name.
TEST_F(DialogTest, ADriverThatReturnsWithoutEndingLeavesTheDialogCancelled) {
    AccountDialog dialog;
    wm.SetDialogDriver(1013, [](RunningDialog& d) { d.Type(kEditName, "x"); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.name, "user1");
}

// One key and what it should lead to; ok and cancel are the expected numbers of calls to OnOK and
// OnCancel.
struct KeyCase {
    const char* name;
    unsigned vk;
    int expected;
    int ok, cancel;
};

class DialogKeyTest : public UiTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, EscapeCancelsAndReturnPressesTheDefaultButton) {
    const KeyCase& c = GetParam();
    AccountDialog dialog;
    wm.SetDialogDriver(1013, [&](RunningDialog& d) { d.PressKey(c.vk); });
    EXPECT_EQ(dialog.DoModal(), c.expected);
    EXPECT_EQ(dialog.okCalls, c.ok);
    EXPECT_EQ(dialog.cancelCalls, c.cancel);
}

// The letter key also expects IDCANCEL, but with both counts at 0: the driver returned without
// ending the dialog, so no handler ran. The names become part of the test names and therefore hold
// only letters and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTest,
                         ::testing::Values(KeyCase{"escape", VK_ESCAPE, IDCANCEL, 0, 1},
                                           KeyCase{"enter", VK_RETURN, IDOK, 1, 0},
                                           KeyCase{"other_key_does_nothing", 'A', IDCANCEL, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The focus is noted before each Tab, which gives edit, check box, OK and Cancel. The fourth Tab
// wraps round to the edit, and Shift+Tab from there goes back to Cancel, the fifth entry. The
// label takes no part.
TEST_F(DialogTest, TabMovesTheFocusAlongTheTabStops) {
    AccountDialog dialog;
    std::vector<int> focused;
    wm.SetDialogDriver(1013, [&](RunningDialog& d) {
        for (int i = 0; i < 4; ++i) {
            focused.push_back(wm.GetDlgCtrlID(wm.GetFocus()));
            d.PressKey(VK_TAB);
        }
        d.PressKey(VK_TAB, MK_SHIFT);
        focused.push_back(wm.GetDlgCtrlID(wm.GetFocus()));
    });
    dialog.DoModal();
    EXPECT_THAT(focused, ElementsAre(kEditName, kCheckWrite, IDOK, IDCANCEL, IDCANCEL));
}

// The count of 1 shows that the close box goes through OnCancel, unlike a driver that merely
// returns.
TEST_F(DialogTest, TheCloseBoxCancels) {
    AccountDialog dialog;
    wm.SetDialogDriver(1013, [](RunningDialog& d) { d.Close(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.cancelCalls, 1);
}

// An outer dialog whose button opens the account dialog and a message box.
class OuterDialog : public Dialog {
  public:
    explicit OuterDialog(HWND parent = 0)
        : Dialog({1006, "Accounts", 0, 0, 200, 100, WS_CAPTION, {PushButton(1021, "Add", 7, 7, 50, 14)}},
                 parent) {}
    int innerResult = 0;
    int boxResult = 0;
    std::string innerName;
    bool ownerDisabledDuringInner = false;

  protected:
    // The inner dialog runs to its end inside this handler, and the message box follows, all
    // before the click returns to the outer driver. Other commands must go on to the base class,
    // which handles the standard buttons.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == 1021 && HIWORD(wParam) == BN_CLICKED) {
            AccountDialog inner(GetSafeHwnd());
            innerResult = inner.DoModal();
            innerName = inner.name;
            boxResult =
                MessageBox(GetSafeHwnd(), "The username 'bob' already exists.", "Error", MB_ICONERROR);
            return true;
        }
        return Dialog::OnCommand(wParam, lParam);
    }
};

// The drivers nest as the dialogs do: the outer driver's click does not return until the inner
// dialog and the message box are done. Records are written when a run ends, so the inner dialog
// comes first, and the message box is not among them.
TEST_F(DialogTest, NestedModalDialogsAndMessageBoxesGoToTheirOwnDrivers) {
    OuterDialog outer;
    HWND outerHandle = 0;
    wm.SetDialogDriver(1006, [&](RunningDialog& d) {
        // Kept so that the inner driver can ask about the outer window while that one is waiting.
        outerHandle = d.Handle();
        d.Click(1021);
        d.End(IDOK);
    });
    bool outerDisabled = false;
    wm.SetDialogDriver(1013, [&](RunningDialog& d) {
        outerDisabled = !wm.IsWindowEnabled(outerHandle);
        d.Type(kEditName, "bob");
        d.PressEnter();
    });
    std::vector<std::string> boxes;
    SetMessageBoxResponder([&](const MessageBoxRecord& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_TRUE(outerDisabled) << "a modal dialog disables its owner";
    EXPECT_EQ(outer.innerResult, IDOK);
    EXPECT_EQ(outer.innerName, "bob");
    EXPECT_EQ(outer.boxResult, IDOK);
    EXPECT_THAT(boxes, ElementsAre("The username 'bob' already exists."));
    const std::vector<ModalRecord> records = wm.GetModalRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].templateId, 1013) << "the inner one ends first";
    EXPECT_EQ(records[1].templateId, 1006);
}

// Disabling the owner has to be undone when the run ends, and the owner becomes the active window
// again; otherwise the frame would stay deaf to input.
TEST_F(DialogTest, TheOwnerIsEnabledAgainAfterTheModalRun) {
    std::vector<Received> log;
    Recorder frame(log);
    ASSERT_TRUE(frame.Make({0, 0, 800, 600}));
    AccountDialog dialog(frame.GetSafeHwnd());
    bool disabled = false;
    wm.SetDialogDriver(1013, [&](RunningDialog&) { disabled = !frame.IsWindowEnabled(); });
    dialog.DoModal();
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(frame.IsWindowEnabled());
    EXPECT_EQ(wm.GetActiveWindow(), frame.GetSafeHwnd());
}

// With a period of 200, moving the clock by 400 gives two ticks and the direct FireTimer a third.
// The next 1000 would have room for five more, but the fourth tick ends the dialog and the rest do
// not arrive.
TEST_F(DialogTest, TimersOfADialogFireWhenTheDriverMovesTheClock) {
    class Splash : public Dialog {
      public:
        Splash() : Dialog({102, "", 0, 0, 100, 40, WS_POPUP, {LText(1002, "Loading", 4, 4, 90, 10)}}) {}
        int ticks = 0;

      protected:
        bool OnInitDialog() override {
            SetTimer(1, 200);
            return true;
        }
        void OnTimer(std::uintptr_t id) override {
            if (id != 1) return;
            SetDlgItemText(1002, "Loading " + std::to_string(++ticks));
            if (ticks == 4) EndDialog(IDOK);
        }
    };
    Splash splash;
    std::string shownAfterTwo;
    wm.SetDialogDriver(102, [&](RunningDialog& d) {
        d.AdvanceClock(400);
        shownAfterTwo = d.Text(1002);
        d.FireTimer(1);
        d.AdvanceClock(1000);
    });
    EXPECT_EQ(splash.DoModal(), IDOK);
    EXPECT_EQ(shownAfterTwo, "Loading 2");
    EXPECT_EQ(splash.ticks, 4) << "the fired tick counts, and the clock stops mattering once it ended";
}

// Horizontal units are scaled by 6/4 and vertical ones by 13/8, rounded to the nearest pixel with
// halves going up: 7 across is 10.5 and becomes 11, 81 is 121.5 and becomes 122, 264 down is
// exactly 429. The size in a template is that of the client area, so the caption does not eat into
// it.
TEST_F(DialogTest, DialogUnitsMapToPixelsInOneFixedWay) {
    EXPECT_EQ(MapDialogRect({0, 0, 4, 8}), (Rect{0, 0, 6, 13}));
    EXPECT_EQ(MapDialogRect({7, 7, 81, 264}), (Rect{11, 11, 122, 429}));
    AccountDialog dialog;
    Rect client;
    wm.SetDialogDriver(1013, [&](RunningDialog& d) { client = wm.GetClientRect(d.Handle()); });
    dialog.DoModal();
    EXPECT_EQ(client, MapDialogRect({0, 0, 243, 100}));
}

// Controls, driven the way the dialogs of the system drive them.
class ControlsDialog : public Dialog {
  public:
    // The order of the items carries meaning. UDS_AUTOBUDDY ties the up-down to the control before
    // it, so edit 10 must stay directly in front of 12. WS_GROUP starts a radio group: 20 and 21
    // form one, and 22 starts the next.
    ControlsDialog()
        : Dialog({500,
                  "Controls",
                  0,
                  0,
                  300,
                  200,
                  WS_CAPTION,
                  {EditText(10, 5, 5, 80, 12),
                   UpDownControl(12, 0, 0, 10, 12,
                                 UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS |
                                     UDS_NOTHOUSANDS),
                   EditText(11, 5, 20, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP | ES_PASSWORD),
                   RadioButton(20, "A", 5, 40, 40, 10, WS_GROUP | WS_TABSTOP),
                   RadioButton(21, "B", 5, 52, 40, 10), RadioButton(22, "C", 5, 64, 40, 10, WS_GROUP),
                   ComboBoxControl(30, 100, 5, 80, 60),
                   ListBoxControl(40, 100, 30, 150, 60, LBS_EXTENDEDSEL | WS_TABSTOP),
                   TabControlControl(50, 5, 100, 200, 80), IpAddressControl(60, 210, 5, 80, 12)}}) {}
    std::vector<std::pair<int, unsigned>> notifications; // id, code

  protected:
    bool OnInitDialog() override {
        // SetPos clamps to the range, so the range is set first. UDS_SETBUDDYINT then writes
        // "4840" into edit 10, the text the tests start from.
        Item<UpDown>(12)->SetRange(1025, 65535);
        Item<UpDown>(12)->SetPos(4840);
        auto* combo = Item<ComboBox>(30);
        combo->AddString("2's Complement");
        combo->AddString("Engineering");
        auto* list = Item<ListBox>(40);
        list->InsertColumn("Username", 100);
        list->InsertColumn("Writable", 100);
        for (const char* user : {"user1", "user2", "user3"}) {
            const int row = list->AddString(user);
            list->SetItemText(row, 1, "false");
        }
        auto* tab = Item<TabControl>(50);
        tab->InsertItem(0, "Server");
        tab->InsertItem(1, "Account");
        return true;
    }
    // Notes commands that come from a control, which pass its handle in lParam, with ids from 10
    // up; OK and Cancel have lower ids and stay out of the list.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (reinterpret_cast<HWND>(lParam) && LOWORD(wParam) >= 10)
            notifications.push_back({static_cast<int>(LOWORD(wParam)), HIWORD(wParam)});
        return Dialog::OnCommand(wParam, lParam);
    }
};

class ControlsTest : public UiTest {
  protected:
    // Runs the dialog with the driver; the notifications are those after OnInitDialog.
    void Run(std::function<void(RunningDialog&)> driver) {
        wm.SetDialogDriver(500, [&](RunningDialog& d) {
            dialog.notifications.clear();
            driver(d);
        });
        // The controls live only while DoModal runs, so a driver copies what its test wants to
        // compare afterwards.
        dialog.DoModal();
    }
    ControlsDialog dialog;
};

// The limit of 4 cuts the typed text to "abcd", while text set by code keeps its eight letters.
// Type and SetText each give one EN_CHANGE here, not one per letter, which makes 2.
TEST_F(ControlsTest, EditTextLimitBindsTypingNotCodeAndEveryChangeIsNotified) {
    std::string typed, set;
    Run([&](RunningDialog& d) {
        wm.SendMessage(d.Item(10), EM_LIMITTEXT, 4, 0);
        d.Type(10, "abcdefgh");
        typed = d.Text(10);
        d.SetText(10, "abcdefgh");
        set = d.Text(10);
    });
    EXPECT_EQ(typed, "abcd");
    EXPECT_EQ(set, "abcdefgh");
    std::vector<std::pair<int, unsigned>> changes;
    for (auto n : dialog.notifications)
        if (n.second == EN_CHANGE) changes.push_back(n);
    EXPECT_EQ(changes.size(), 2u);
}

// The edit starts with "4840"; the text goes to "ab", then "abc", and the backspace takes it back
// to "ab".
TEST_F(ControlsTest, TypedCharactersGoIntoTheFocusedEditAndBackspaceRemovesOne) {
    std::string text;
    Run([&](RunningDialog& d) {
        d.Focus(10);
        d.TypeChars("ab");  // the focus selected everything: the first character replaces it
        d.TypeChars("c\b"); // backspace
        text = d.Text(10);
    });
    EXPECT_EQ(text, "ab");
}

// Text that is no number or lies outside 1025 to 65535 stays in the edit but does not move the
// position. After "80" and "12ab" the position is therefore still 5000; a step of 2 counts from
// there and replaces the bad text with "5002". The down arrow pressed in the edit then gives 5001,
// through UDS_ARROWKEYS.
TEST_F(ControlsTest, UpDownReadsItsBuddyAndKeepsTheLastValidPosition) {
    std::vector<std::pair<std::string, int>> seen;
    Run([&](RunningDialog& d) {
        seen.push_back({d.Text(10), d.UpDownPosition(12)});
        d.Type(10, "5000");
        seen.push_back({d.Text(10), d.UpDownPosition(12)});
        d.Type(10, "80"); // below the range
        seen.push_back({d.Text(10), d.UpDownPosition(12)});
        d.Type(10, "12ab");
        seen.push_back({d.Text(10), d.UpDownPosition(12)});
        d.StepUpDown(12, 2);
        seen.push_back({d.Text(10), d.UpDownPosition(12)});
        d.Focus(10);
        d.PressKey(VK_DOWN);
        seen.push_back({d.Text(10), d.UpDownPosition(12)});
    });
    EXPECT_THAT(
        seen,
        ElementsAre(std::pair<std::string, int>{"4840", 4840}, std::pair<std::string, int>{"5000", 5000},
                    std::pair<std::string, int>{"80", 5000}, std::pair<std::string, int>{"12ab", 5000},
                    std::pair<std::string, int>{"5002", 5002}, std::pair<std::string, int>{"5001", 5001}));
}

// The edit is created just before the up-down, so UDS_AUTOBUDDY picks it. 150000 is cut to the
// upper bound 99999, and without UDS_NOTHOUSANDS the buddy shows it as "99,999".
TEST_F(ControlsTest, UpDownClampsToItsRangeAndSeparatesThousandsUnlessTold) {
    Window parent;
    ASSERT_TRUE(parent.CreateEx(0, "Frame", "", WS_VISIBLE, {0, 0, 200, 100}, 0));
    Edit edit;
    UpDown upDown;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, {0, 0, 60, 20}, parent.GetSafeHwnd(), 1));
    ASSERT_TRUE(upDown.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_AUTOBUDDY, {60, 0, 75, 20},
                              parent.GetSafeHwnd(), 2));
    EXPECT_EQ(upDown.GetBuddy(), edit.GetSafeHwnd());
    upDown.SetRange(1, 99999);
    upDown.SetPos(150000);
    EXPECT_EQ(upDown.GetPos(), 99999);
    EXPECT_EQ(edit.GetWindowText(), "99,999");
}

// Clicking 21 clears 20, its partner in the group, while 22 keeps the mark it got first. Buttons
// cleared that way send no click of their own, so three clicks give three notifications.
TEST_F(ControlsTest, CheckBoxesToggleRadioButtonsExcludeTheirGroupAndClicksAreNotified) {
    std::vector<bool> radios;
    Run([&](RunningDialog& d) {
        d.Click(22);
        d.Click(20);
        d.Click(21);
        radios = {d.IsChecked(20), d.IsChecked(21), d.IsChecked(22)};
    });
    EXPECT_THAT(radios, ElementsAre(false, true, true)) << "C is in a group of its own";
    std::vector<std::pair<int, unsigned>> clicks;
    for (auto n : dialog.notifications)
        if (n.second == BN_CLICKED) clicks.push_back(n);
    EXPECT_THAT(clicks, ElementsAre(std::pair<int, unsigned>{22, BN_CLICKED},
                                    std::pair<int, unsigned>{20, BN_CLICKED},
                                    std::pair<int, unsigned>{21, BN_CLICKED}));
}

TEST_F(ControlsTest, ADisabledButtonIgnoresClicks) {
    bool checked = true;
    Run([&](RunningDialog& d) {
        wm.EnableWindow(d.Item(20), false);
        d.Click(20);
        checked = d.IsChecked(20);
    });
    EXPECT_FALSE(checked);
    EXPECT_TRUE(dialog.notifications.empty());
}

// Selecting row 1 with CB_SETCURSEL is silent; choosing row 0 as a user would is announced, so one
// CBN_SELCHANGE is left to count.
TEST_F(ControlsTest, ComboChoicesNotifyButSelectionsByCodeDoNot) {
    std::string text;
    Run([&](RunningDialog& d) {
        wm.SendMessage(d.Item(30), CB_SETCURSEL, 1, 0);
        d.SelectCombo(30, 0);
        text = d.Text(30);
    });
    EXPECT_EQ(text, "2's Complement");
    std::vector<std::pair<int, unsigned>> selections;
    for (auto n : dialog.notifications)
        if (n.first == 30 && n.second == CBN_SELCHANGE) selections.push_back(n);
    EXPECT_EQ(selections.size(), 1u);
}

// A click selects row 1 and a Ctrl+click adds row 2, which also moves the mark to 2. The click on
// row -1, beside the rows, empties the selection but leaves the mark, so code that needs a
// selected row cannot rely on the mark alone. It still counts as a click, hence 3.
TEST_F(ControlsTest, AListKeepsItsSelectionMarkWhenAClickLeavesNoRowSelected) {
    std::vector<int> afterClicks, afterEmpty;
    int markAfterEmpty = 0;
    std::string cell;
    Run([&](RunningDialog& d) {
        d.ClickListRow(40, 1);
        d.ClickListRow(40, 2, MK_CONTROL);
        afterClicks = d.ListSelection(40);
        cell = d.ListText(40, 2, 1);
        d.ClickListRow(40, -1);
        afterEmpty = d.ListSelection(40);
        markAfterEmpty = d.ListSelectionMark(40);
    });
    EXPECT_THAT(afterClicks, ElementsAre(1, 2));
    EXPECT_EQ(cell, "false");
    EXPECT_TRUE(afterEmpty.empty());
    EXPECT_EQ(markAfterEmpty, 2);
    int clicks = 0;
    for (auto n : dialog.notifications)
        clicks += n.first == 40 && n.second == LBN_CLICK;
    EXPECT_EQ(clicks, 3);
}

// The list has two columns, so header 1 exists and header 5 does not; two codes arrive for three
// double clicks.
TEST_F(ControlsTest, ListDoubleClicksOnRowsAndHeadersAreNotified) {
    Run([&](RunningDialog& d) {
        d.DoubleClickListRow(40, 0);
        d.DoubleClickListHeader(40, 1);
        d.DoubleClickListHeader(40, 5); // beside the headers: nothing
    });
    std::vector<unsigned> codes;
    for (auto n : dialog.notifications)
        if (n.first == 40 && (n.second == LBN_DBLCLK || n.second == LBN_HEADERDBLCLK))
            codes.push_back(n.second);
    EXPECT_THAT(codes, ElementsAre(LBN_DBLCLK, LBN_HEADERDBLCLK));
}

TEST_F(ControlsTest, ATabClickNotifiesTheChangeAndTheDisplayAreaLiesInsideTheControl) {
    int selected = -1;
    Rect display, window;
    Run([&](RunningDialog& d) {
        d.SelectTab(50, 1);
        selected = d.TabSelection(50);
        window = wm.GetClientRect(d.Item(50));
        // The message changes the rectangle in place: with 0 as its first parameter it shrinks a
        // window rectangle to the display area. It therefore has to start as the whole client
        // area.
        display = window;
        wm.SendMessage(d.Item(50), TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&display));
    });
    EXPECT_EQ(selected, 1);
    EXPECT_THAT(dialog.notifications, ElementsAre(std::pair<int, unsigned>{50, TCN_SELCHANGING},
                                                  std::pair<int, unsigned>{50, TCN_SELCHANGE}));
    EXPECT_GT(display.top, window.top);
    EXPECT_LT(display.bottom, window.bottom);
    EXPECT_FALSE(display.IsEmpty());
}

// An address holds one field per byte, highest first, so 0x0A010105 reads 10.1.1.5. In
// "192.168..300" the empty field stays empty and 300 is cut to 255. IPM_GETADDRESS returns the
// number of filled fields, 3, and counts the blank one as 0, which gives 0xC0A800FF.
TEST_F(ControlsTest, IpAddressFieldsTextAndBlanks) {
    std::string text, partial;
    std::uint32_t address = 0;
    int filled = 0;
    Run([&](RunningDialog& d) {
        d.SetIpAddress(60, 0x0A010105);
        text = d.Text(60);
        d.SetText(60, "192.168..300");
        partial = d.Text(60);
        filled = static_cast<int>(
            wm.SendMessage(d.Item(60), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
    });
    EXPECT_EQ(text, "10.1.1.5");
    EXPECT_EQ(partial, "192.168..255");
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(address, 0xC0A800FFu);
}

TEST_F(ControlsTest, APasswordEditKeepsItsTextButShowsNoLetters) {
    Bitmap secret, other, plain;
    std::string text;
    auto pixels = [](const Bitmap& b) {
        std::vector<COLORREF> p;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                p.push_back(b.GetPixel(x, y));
        return p;
    };
    Run([&](RunningDialog& d) {
        d.Type(11, "secret");
        text = d.Text(11);
        secret = wm.GetWindowPicture(d.Item(11));
        // "qwerty" is as long as "secret", so the two pictures may differ only if the letters
        // themselves show.
        d.Type(11, "qwerty");
        other = wm.GetWindowPicture(d.Item(11));
        // The counter-check: without ES_PASSWORD the same text must look different, or the equal
        // pictures above would prove nothing. The edit is invalidated so that its next picture is
        // drawn in the new style.
        wm.SetWindowLongPtr(d.Item(11), GWL_STYLE,
                            static_cast<std::intptr_t>(wm.GetStyle(d.Item(11)) & ~ES_PASSWORD));
        wm.InvalidateRect(d.Item(11), nullptr, true);
        plain = wm.GetWindowPicture(d.Item(11));
    });
    EXPECT_EQ(text, "secret");
    ASSERT_FALSE(secret.IsEmpty());
    EXPECT_EQ(pixels(secret), pixels(other)) << "the letters make no difference to what shows";
    EXPECT_NE(pixels(other), pixels(plain));
}

// A page is made with Create, which returns while the page lives on, and no driver is involved.
// Its button sends WM_COMMAND to the page, its direct parent, so the frame's log stays empty, and
// the click does not end the page.
TEST_F(DialogTest, AChildDialogIsAModelessPageInsideItsParent) {
    std::vector<Received> log;
    Recorder frame(log, {WM_COMMAND});
    ASSERT_TRUE(frame.Make({0, 0, 600, 400}));
    Dialog page({1004, "", 0, 0, 100, 50, WS_CHILD | WS_VISIBLE, {PushButton(1021, "Add", 5, 5, 40, 14)}},
                frame.GetSafeHwnd());
    ASSERT_TRUE(page.Create());
    EXPECT_EQ(wm.GetParent(page.GetSafeHwnd()), frame.GetSafeHwnd());
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_FALSE(page.IsEnded());
    DialogItems items(page.GetSafeHwnd());
    items.Click(1021);
    EXPECT_TRUE(log.empty()) << "a button talks to its own dialog, not to the frame";
    EXPECT_TRUE(page.IsWindow());
}

} // namespace
} // namespace platform::test

namespace platform::test {
namespace {

class RealTimeTest : public UiTest {};

// Ends itself on the third tick of a 20 ms timer, or through a private message that posts the quit
// message.
class Ticker : public Dialog {
  public:
    Ticker() : Dialog({900, "", 0, 0, 50, 20, WS_POPUP, {}}) {}
    int ticks = 0;

  protected:
    bool OnInitDialog() override {
        SetTimer(1, 20);
        return true;
    }
    void OnTimer(std::uintptr_t) override {
        if (++ticks == 3) EndDialog(IDOK);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_APP + 1) {
            WindowManager::Instance().PostQuitMessage(0);
            return 0;
        }
        return Dialog::WindowProc(msg, wParam, lParam);
    }
};

// No step here moves the clock; RunRealTime lets it pass. Three ticks of 20 ms need at least 60,
// and that lower bound is all that is checked, since a busy machine may take longer.
TEST_F(RealTimeTest, AProgramsDriverRunsTheDialogsTimersOnTheRealClock) {
    wm.SetDialogDriver(900, [](RunningDialog& d) { d.RunRealTime(5000); });
    Ticker ticker;
    EXPECT_EQ(ticker.DoModal(), IDOK);
    EXPECT_EQ(ticker.ticks, 3);
    EXPECT_GE(wm.Now(), 60);
}

TEST_F(RealTimeTest, AQuitMessageFromAnotherThreadsSendEndsTheRun) {
    std::thread other;
    wm.SetDialogDriver(900, [&](RunningDialog& d) {
        // Without its timer the dialog cannot end itself with IDOK, so the quit message must be
        // what stops the run. DoModal reports that as -1, which no button gives.
        wm.KillTimer(d.Handle(), 1);
        const HWND h = d.Handle();
        // The thread gets a copy of the handle and does not touch the RunningDialog, which belongs
        // to the driver's call.
        other = std::thread([h] { WindowManager::Instance().SendMessage(h, WM_APP + 1, 0, 0); });
        d.RunRealTime(5000);
    });
    Ticker ticker;
    EXPECT_EQ(ticker.DoModal(), -1);
    // A std::thread has to be joined before it is destroyed, or the program terminates.
    other.join();
    EXPECT_TRUE(wm.IsQuitPosted());
    EXPECT_EQ(ticker.ticks, 0);
}

} // namespace
} // namespace platform::test
