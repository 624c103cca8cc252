/*
 * Operates a live dialog from code much as a user would, by sending messages to its controls
 * through the WindowManager. Reads go straight to the control and give an empty, zero or error
 * value where the code checks for a missing one. Item actions first ask Acting(), then send their
 * message, then pump, so that whatever the action posted is handled before the call returns.
 * RunningDialog adds what concerns the dialog as a whole: keys, characters, closing, timers and
 * the passage of time. Time is the WindowManager's own clock, which AdvanceClock() moves by hand
 * and RunRealTime() keeps in step with the real one.
 */
#include "platform/ui/RunningDialog.h"

#include "platform/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

#include <algorithm>

namespace platform {

namespace {
WindowManager& WM() {
    return WindowManager::Instance();
}
} // namespace

HWND DialogItems::Item(int id) const {
    return WM().GetDlgItem(m_parent, id);
}

// Passes TranslateDialogInput along with the pump; AdvanceClock() and RunRealTime() use the same
// function, so messages get the same dialog treatment whichever way they are delivered.
void DialogItems::Pump() const {
    WM().PumpMessages(&TranslateDialogInput);
}

std::string DialogItems::Text(int id) const {
    return WM().GetWindowText(Item(id));
}

// Replaces the text without moving the focus and without asking whether the control is enabled;
// Type() is the variant that does both.
void DialogItems::SetText(int id, const std::string& text) {
    if (!Acting() || !Item(id)) return;
    WM().SetWindowText(Item(id), text);
    Pump();
}

// Replaces the whole contents in one edit, not character by character, so the control gets no
// WM_CHAR from here. A missing or disabled control is left alone.
void DialogItems::Type(int id, const std::string& text) {
    const HWND h = Item(id);
    if (!Acting() || !h || !WM().IsWindowEnabled(h)) return;
    WM().SetFocus(h);
    // The range 0 to -1 selects everything; without it the next message would insert at the caret
    // instead of overwriting.
    WM().SendMessage(h, EM_SETSEL, 0, -1);
    WM().SendMessage(h, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(text.c_str()));
    Pump();
}

void DialogItems::Click(int id) {
    if (!Acting() || !Item(id)) return;
    WM().SendMessage(Item(id), BM_CLICK, 0, 0);
    Pump();
}

bool DialogItems::IsChecked(int id) const {
    return WM().SendMessage(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Goes through Click() so that the dialog sees a real button click. A state other than BST_CHECKED
// counts as unchecked, and a box already in the wanted state gets no click at all.
void DialogItems::SetChecked(int id, bool checked) {
    if (IsChecked(id) != checked) Click(id);
}

bool DialogItems::IsEnabled(int id) const {
    return Item(id) && WM().IsWindowEnabled(Item(id));
}
bool DialogItems::IsVisible(int id) const {
    return Item(id) && WM().IsWindowVisible(Item(id));
}

void DialogItems::Focus(int id) {
    if (!Acting() || !Item(id)) return;
    WM().SetFocus(Item(id));
    Pump();
}

int DialogItems::ComboCount(int id) const {
    return Item(id) ? static_cast<int>(WM().SendMessage(Item(id), CB_GETCOUNT, 0, 0)) : 0;
}
int DialogItems::ComboSelection(int id) const {
    return Item(id) ? static_cast<int>(WM().SendMessage(Item(id), CB_GETCURSEL, 0, 0)) : CB_ERR;
}

// Asks for the length first and then fetches the text into a buffer of that size. A bad index
// answers with a negative length, which gives an empty string.
std::string DialogItems::ComboItem(int id, int index) const {
    const LRESULT length = WM().SendMessage(Item(id), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0 || !Item(id)) return {};
    // The length leaves out the terminating NUL that CB_GETLBTEXT also writes: for "Auto" it is 4,
    // the buffer takes 5 bytes, and the resize below drops the last one again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    WM().SendMessage(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void DialogItems::SelectCombo(int id, int index) {
    if (!Acting() || !Item(id) || !WM().IsWindowEnabled(Item(id))) return;
    WM().SetFocus(Item(id));
    WM().SendMessage(Item(id), CB_Q7_USERSELECT, static_cast<WPARAM>(index), 0);
    Pump();
}

// Takes the first entry that equals the text exactly, case included, so later duplicates are out
// of reach. True means that the entry was found; SelectCombo() still applies its own checks before
// it acts.
bool DialogItems::SelectComboText(int id, const std::string& text) {
    for (int i = 0; i < ComboCount(id); ++i)
        if (ComboItem(id, i) == text) {
            SelectCombo(id, i);
            return true;
        }
    return false;
}

int DialogItems::ListCount(int id) const {
    return Item(id) ? static_cast<int>(WM().SendMessage(Item(id), LB_GETCOUNT, 0, 0)) : 0;
}

// The request and the answer share one ListCell: the column goes in, and the control fills in the
// text. LB_ERR or a missing control gives an empty string.
std::string DialogItems::ListText(int id, int row, int column) const {
    ListCell cell{column, {}};
    if (!Item(id) || WM().SendMessage(Item(id), LB_Q7_GETCELL, static_cast<WPARAM>(row),
                                      reinterpret_cast<LPARAM>(&cell)) == LB_ERR)
        return {};
    return cell.text;
}

// Collects the rows in ascending order. The test is "greater than 0" because LB_GETSEL reports an
// error as -1, which a plain non-zero test would take for a selected row.
std::vector<int> DialogItems::ListSelection(int id) const {
    std::vector<int> rows;
    for (int i = 0; i < ListCount(id); ++i)
        if (WM().SendMessage(Item(id), LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) rows.push_back(i);
    return rows;
}

int DialogItems::ListSelectionMark(int id) const {
    return Item(id) ? static_cast<int>(WM().SendMessage(Item(id), LB_Q7_GETSELMARK, 0, 0)) : -1;
}

void DialogItems::ClickListRow(int id, int row, unsigned keys) {
    if (!Acting() || !Item(id) || !WM().IsWindowEnabled(Item(id))) return;
    WM().SendMessage(Item(id), LB_Q7_USERCLICK, static_cast<WPARAM>(row), static_cast<LPARAM>(keys));
    Pump();
}

void DialogItems::DoubleClickListRow(int id, int row) {
    if (!Acting() || !Item(id) || !WM().IsWindowEnabled(Item(id))) return;
    WM().SendMessage(Item(id), LB_Q7_USERDBLCLK, static_cast<WPARAM>(row), 0);
    Pump();
}

void DialogItems::DoubleClickListHeader(int id, int column) {
    if (!Acting() || !Item(id) || !WM().IsWindowEnabled(Item(id))) return;
    WM().SendMessage(Item(id), LB_Q7_USERHEADERDBLCLK, static_cast<WPARAM>(column), 0);
    Pump();
}

int DialogItems::TabCount(int id) const {
    return Item(id) ? static_cast<int>(WM().SendMessage(Item(id), TCM_GETITEMCOUNT, 0, 0)) : 0;
}
int DialogItems::TabSelection(int id) const {
    return Item(id) ? static_cast<int>(WM().SendMessage(Item(id), TCM_GETCURSEL, 0, 0)) : -1;
}

// The control writes directly into the std::string. TabControl leaves it untouched for an index
// out of range, so such a call returns the empty string it started with.
std::string DialogItems::TabText(int id, int index) const {
    std::string text;
    if (Item(id))
        WM().SendMessage(Item(id), TCM_Q7_GETITEMTEXT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&text));
    return text;
}

// Uses the user-selection message, which in TabControl notifies the parent before and after the
// change; TCM_SETCURSEL would switch the tab silently.
void DialogItems::SelectTab(int id, int index) {
    if (!Acting() || !Item(id) || !WM().IsWindowEnabled(Item(id))) return;
    WM().SendMessage(Item(id), TCM_Q7_USERSELECT, static_cast<WPARAM>(index), 0);
    Pump();
}

// The control writes the address through the pointer. A missing control gives 0, which can't be
// told apart from the address 0.0.0.0.
std::uint32_t DialogItems::IpAddress(int id) const {
    std::uint32_t address = 0;
    if (Item(id)) WM().SendMessage(Item(id), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    return address;
}

void DialogItems::SetIpAddress(int id, std::uint32_t address) {
    if (!Acting() || !Item(id)) return;
    WM().SendMessage(Item(id), IPM_SETADDRESS, 0, static_cast<LPARAM>(address));
    Pump();
}

int DialogItems::UpDownPosition(int id) const {
    return Item(id) ? static_cast<int>(WM().SendMessage(Item(id), UDM_GETPOS32, 0, 0)) : 0;
}

// Sends one message for each step, so UpDown reads its buddy, clamps and rewrites the text every
// time: steps = -3 sends -1 three times. At the end of the range further steps change nothing.
void DialogItems::StepUpDown(int id, int steps) {
    if (!Acting() || !Item(id) || !WM().IsWindowEnabled(Item(id))) return;
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
        WM().SendMessage(Item(id), UDM_Q7_STEP, steps < 0 ? static_cast<WPARAM>(-1) : 1, 0);
    Pump();
}

Bitmap DialogItems::Picture() const {
    return WM().GetWindowPicture(m_parent);
}
bool DialogItems::SavePicture(const std::string& pngPath) const {
    return WM().SaveWindowPicture(m_parent, pngPath);
}

// The window handle is read here, so the dialog's window has to exist before this object is made.
RunningDialog::RunningDialog(Dialog& dialog) : DialogItems(dialog.GetSafeHwnd()), m_dialog(dialog) {}

HWND RunningDialog::Handle() const {
    return Parent();
}
int RunningDialog::TemplateId() const {
    return m_dialog.TemplateId();
}
std::string RunningDialog::Caption() const {
    return WM().GetWindowText(Parent());
}
bool RunningDialog::IsEnded() const {
    return m_dialog.IsEnded();
}
int RunningDialog::Result() const {
    return m_dialog.GetResult();
}

// Plays a full key stroke: modifiers down, key down, pump, key up, pump, modifiers up. The
// messages are posted, not sent, so that they pass through the pump and its dialog translation, as
// typed keys do.
void RunningDialog::PressKey(unsigned vk, unsigned modifiers) {
    if (!Acting()) return;
    WindowManager& wm = WM();
    // Keys belong to the focused window. If the focus is nowhere or outside this dialog, the
    // dialog is activated first.
    if (!wm.GetFocus() || !(wm.GetFocus() == Handle() || wm.IsChild(Handle(), wm.GetFocus())))
        wm.SetActiveWindow(Handle());
    if (modifiers & MK_SHIFT) wm.SetKeyState(VK_SHIFT, true);
    if (modifiers & MK_CONTROL) wm.SetKeyState(VK_CONTROL, true);
    // The focus is read again because the activation may have moved it. If it is still not inside
    // the dialog, the dialog window itself gets the key.
    const HWND target = wm.GetFocus() && (wm.GetFocus() == Handle() || wm.IsChild(Handle(), wm.GetFocus()))
                            ? wm.GetFocus()
                            : Handle();
    wm.PostMessage(target, WM_KEYDOWN, vk, 1);
    // Set before the pump, so that handlers asking for the key state while WM_KEYDOWN is processed
    // find the key down.
    wm.SetKeyState(vk, true);
    Pump();
    wm.SetKeyState(vk, false);
    // Handling the key down may have destroyed the target, for example when the key ended the
    // dialog, hence the check. The lParam is a repeat count of 1 with the two top bits that mark a
    // release of a key that was down.
    if (wm.IsWindow(target)) wm.PostMessage(target, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    Pump();
    // Both modifiers are released whether or not this call pressed them, so a Shift or Ctrl state
    // set beforehand doesn't outlast the call.
    wm.SetKeyState(VK_SHIFT, false);
    wm.SetKeyState(VK_CONTROL, false);
}

// Posts one WM_CHAR for each byte, without key down or key up. The loop variable is unsigned so
// that bytes above 127 don't turn negative. The focus is looked up anew each time, since a
// character may move it, and typing stops as soon as no window has it.
void RunningDialog::TypeChars(const std::string& text) {
    if (!Acting()) return;
    for (unsigned char c : text) {
        const HWND focus = WM().GetFocus();
        if (!focus) break;
        WM().PostMessage(focus, WM_CHAR, c, 1);
        Pump();
    }
}

void RunningDialog::Close() {
    if (!Acting()) return;
    WM().SendMessage(Handle(), WM_CLOSE, 0, 0);
    Pump();
}

// Delivers the timer message at once without moving the clock. With hwnd 0 it goes to the dialog
// itself.
void RunningDialog::FireTimer(std::uintptr_t id, HWND hwnd) {
    if (!Acting()) return;
    WM().SendMessage(hwnd ? hwnd : Handle(), WM_TIMER, id, 0);
    Pump();
}

// A negative ms counts as 0. Example: at time 1000 with ms = 500 and a timer due every 200, the
// clock stops at 1200 and 1400, and the last call moves it on to 1500.
void RunningDialog::AdvanceClock(std::int64_t ms) {
    // Step from due timer to due timer: once the dialog has ended its modal loop is over, and nothing more
    // reaches it.
    WindowManager& wm = WM();
    const std::int64_t target = wm.Now() + std::max<std::int64_t>(0, ms);
    while (!IsEnded()) {
        const std::optional<std::int64_t> due = wm.NextTimerDue();
        if (!due || *due > target) break;
        // A timer that is already overdue gives a negative distance; it is raised to 0 so that the
        // clock doesn't run backwards.
        wm.AdvanceClock(std::max<std::int64_t>(0, *due - wm.Now()), &TranslateDialogInput);
    }
    // Covers the stretch after the last due timer, and the whole stretch when no timer falls
    // inside it.
    if (!IsEnded()) wm.AdvanceClock(target - wm.Now(), &TranslateDialogInput);
}

void RunningDialog::End(int result) {
    if (Acting()) m_dialog.EndDialog(result);
}

// Lets the dialog run at real speed until it ends, a quit message is posted or maxMs real
// milliseconds have passed. On the time limit the dialog is left open; with maxMs of 0 or less
// there is no limit.
void RunningDialog::RunRealTime(std::int64_t maxMs) {
    WindowManager& wm = WM();
    const std::int64_t realStart = MonotonicMilliseconds();
    const std::int64_t clockStart = wm.Now();
    Pump();
    while (!IsEnded()) {
        if (wm.IsQuitPosted()) {
            // A posted quit ends the dialog with -1, so that the loop doesn't go on for an
            // application that is shutting down.
            m_dialog.EndDialog(-1);
            break;
        }
        const std::int64_t elapsed = MonotonicMilliseconds() - realStart;
        if (maxMs > 0 && elapsed >= maxMs) break;
        // Compares real time with clock time since the start: 130 ms real against 100 ms on the
        // clock means 30 ms to catch up. If a handler has moved the clock ahead, the value is
        // negative and the clock rests until real time has caught up.
        const std::int64_t behind = elapsed - (wm.Now() - clockStart);
        if (behind > 0) AdvanceClock(behind);
        if (IsEnded()) break;
        const std::optional<std::int64_t> due = wm.NextTimerDue();
        // Sleeps until the next timer, but at least 1 ms so that an overdue timer doesn't make the
        // loop spin, and at most 50 ms so that the limit and the quit flag are checked regularly.
        // Due in 12 ms waits 12, due in 400 ms waits 50.
        const std::int64_t wait = due ? std::clamp<std::int64_t>(*due - wm.Now(), 1, 50) : 50;
        wm.WaitForMessage(static_cast<int>(wait));
        Pump();
    }
}

} // namespace platform
