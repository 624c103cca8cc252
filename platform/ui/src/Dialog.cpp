/*
 * Builds dialogs from templates, runs them and gives them their keyboard handling. Small functions
 * fill the control records of a template, and CreateFromTemplate turns them into windows, sends
 * WM_INITDIALOG and sets the first focus. Create stops there, while DoModal also disables the
 * owner, pumps messages, lets a registered driver work the dialog and tears everything down again.
 * EndDialog just records the result and hides a modal dialog, so handlers can call it while the
 * window is still in use. Enter and Escape become WM_COMMAND messages, which OnCommand passes on
 * to OnOK and OnCancel.
 */
#include "platform/ui/Dialog.h"
#include "platform/ui/RunningDialog.h"

#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

WindowManager& WM() {
    return WindowManager::Instance();
}

// Where pop-up dialogs are centred when they have no owner.
constexpr Rect kScreen{0, 0, 1920, 1080};

// Rounds to the nearest whole number, halves away from zero: 5 * 6 / 4 = 7.5 gives 8, and -5 gives
// -8. The product is formed in 64 bits so that it cannot overflow; den must be positive.
int RoundMul(int v, int num, int den) {
    const long long p = static_cast<long long>(v) * num;
    return static_cast<int>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}

DialogControl Make(ControlKind kind, int id, const std::string& text, int x, int y, int cx, int cy,
                   UINT style) {
    DialogControl c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = style | WS_VISIBLE;
    return c;
}

// For a custom control the pointer leads into the record's own string, so it is valid only as long
// as the record is.
const char* ClassOf(const DialogControl& c) {
    switch (c.kind) {
    case ControlKind::Static:
        return "Static";
    case ControlKind::Edit:
        return "Edit";
    case ControlKind::Button:
        return "Button";
    case ControlKind::ComboBox:
        return "ComboBox";
    case ControlKind::ListBox:
        return "ListBox";
    case ControlKind::TabControl:
        return "SysTabControl32";
    case ControlKind::IpAddress:
        return "SysIPAddress32";
    case ControlKind::UpDown:
        return "msctls_updown32";
    case ControlKind::Custom:
        break;
    }
    return c.className.c_str();
}

bool IsClass(HWND h, const char* name) {
    const std::string c = WM().GetClassName(h);
    if (c.size() != std::char_traits<char>::length(name)) return false;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(c[i])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool IsPushButton(HWND h) {
    // The class has to be checked too, because other classes use the same low style bits for
    // meanings of their own.
    const UINT type = WM().GetStyle(h) & BS_TYPEMASK;
    return IsClass(h, "Button") && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

} // namespace

// Positions and sizes here and in the functions below are dialog units; CreateFromTemplate
// converts them to pixels.
DialogControl LText(int id, const std::string& text, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::Static, id, text, x, y, cx, cy, style | SS_LEFT);
}
DialogControl CText(int id, const std::string& text, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::Static, id, text, x, y, cx, cy, style | SS_CENTER);
}
DialogControl RText(int id, const std::string& text, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::Static, id, text, x, y, cx, cy, style | SS_RIGHT);
}
DialogControl Picture(int id, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::Static, id, "", x, y, cx, cy, style | SS_BITMAP);
}
DialogControl EditText(int id, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::Edit, id, "", x, y, cx, cy, style);
}
DialogControl PushButton(int id, const std::string& text, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::Button, id, text, x, y, cx, cy, style | BS_PUSHBUTTON);
}
DialogControl DefPushButton(int id, const std::string& text, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::Button, id, text, x, y, cx, cy, style | BS_DEFPUSHBUTTON);
}
DialogControl CheckBox(int id, const std::string& text, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::Button, id, text, x, y, cx, cy, style | BS_AUTOCHECKBOX);
}
// The auto style makes a click clear the other radio buttons of the group. The caller marks where
// a group starts by passing WS_GROUP in the style.
DialogControl RadioButton(int id, const std::string& text, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::Button, id, text, x, y, cx, cy, style | BS_AUTORADIOBUTTON);
}
DialogControl GroupBox(int id, const std::string& text, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::Button, id, text, x, y, cx, cy, style | BS_GROUPBOX);
}
DialogControl ComboBoxControl(int id, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::ComboBox, id, "", x, y, cx, cy, style);
}
DialogControl ListBoxControl(int id, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::ListBox, id, "", x, y, cx, cy, style);
}
DialogControl TabControlControl(int id, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::TabControl, id, "", x, y, cx, cy, style);
}
DialogControl IpAddressControl(int id, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::IpAddress, id, "", x, y, cx, cy, style);
}
DialogControl UpDownControl(int id, int x, int y, int cx, int cy, UINT style) {
    return Make(ControlKind::UpDown, id, "", x, y, cx, cy, style);
}
DialogControl CustomControl(const std::string& className, int id, const std::string& text, int x, int y,
                            int cx, int cy, UINT style) {
    DialogControl c = Make(ControlKind::Custom, id, text, x, y, cx, cy, style);
    c.className = className;
    return c;
}

// Four units across make 6 pixels and eight down make 13. Each edge is rounded by itself, so
// controls that share an edge still do, but equal widths can differ by a pixel: units 0 to 1
// become 0 to 2, units 1 to 2 become 2 to 3.
Rect MapDialogRect(const Rect& du) {
    return {RoundMul(du.left, 6, 4), RoundMul(du.top, 13, 8), RoundMul(du.right, 6, 4),
            RoundMul(du.bottom, 13, 8)};
}

bool TranslateDialogInput(MSG& msg) {
    const bool input = (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
                       (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST);
    return input && PreTranslateWalk(msg);
}

Dialog::Dialog(DialogTemplate dialogTemplate, HWND parent)
    : m_template(std::move(dialogTemplate)), m_parent(parent) {}

bool Dialog::CreateFromTemplate(HWND parent) {
    // A template with WS_CHILD still becomes a pop-up when it is run by DoModal.
    const bool child = (m_template.style & WS_CHILD) && !m_modal;
    Rect rect = MapDialogRect(Rect::FromSize(m_template.x, m_template.y, m_template.cx, m_template.cy));
    // The window stays hidden until its controls exist and WM_INITDIALOG has been handled;
    // ShowWindow below makes up for the removed bit.
    UINT style = m_template.style & ~WS_VISIBLE;
    if (!child) {
        style &= ~WS_CHILD;
        style |= WS_POPUP;
        const Rect base = parent ? WM().GetWindowRect(parent) : kScreen;
        // Without a parent, a dialog of 400 by 200 pixels lands at (1920 - 400) / 2 = 760 and
        // (1080 - 200) / 2 = 440. With a parent and no DS_CENTER, the template's position counts
        // from the parent's top left corner.
        if ((m_template.style & DS_CENTER) || !parent)
            rect =
                Rect::FromSize(base.left + (base.Width() - rect.Width()) / 2,
                               base.top + (base.Height() - rect.Height()) / 2, rect.Width(), rect.Height());
        else
            rect = rect.Offset(base.left, base.top);
    }
    if (!CreateEx(0, "#32770", m_template.caption, style, rect, parent, 0)) return false;
    // Converts points to pixels at 96 per inch, so 8 points give 11. The minus sign asks for the
    // height of the characters rather than of the whole line.
    const Font font{m_template.fontName, -RoundMul(m_template.pointSize, 96, 72)};
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(&font), 0);
    for (const DialogControl& c : m_template.controls) {
        Rect r = MapDialogRect(Rect::FromSize(c.x, c.y, c.cx, c.cy));
        if (c.kind == ControlKind::ComboBox)
            r.bottom = std::min(r.bottom, r.top + 21); // a template's height includes the drop-down list
        const HWND h = platform::CreateWindowEx(c.exStyle, ClassOf(c), c.text, c.style | WS_CHILD, r,
                                                GetSafeHwnd(), c.id);
        if (!h) {
            DestroyWindow();
            return false;
        }
        WM().SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(&font), 0);
    }
    const std::vector<HWND> stops = TabStops();
    const HWND self = GetSafeHwnd();
    const LRESULT focusFirst =
        SendMessage(WM_INITDIALOG, stops.empty() ? 0 : static_cast<WPARAM>(stops.front()), 0);
    // The handler of WM_INITDIALOG may have destroyed the dialog, so this is tested through the
    // copied handle.
    if (!platform::IsWindow(self)) return false;
    if (focusFirst) {
        // Collected afresh, because the handler may have hidden, disabled or added controls since
        // the first list was made.
        const std::vector<HWND> now = TabStops();
        if (!now.empty()) WM().SetFocus(now.front());
    }
    if (m_modal || (m_template.style & WS_VISIBLE)) ShowWindow(SW_SHOW);
    return true;
}

bool Dialog::Create(HWND parent) {
    if (parent) m_parent = parent;
    // Must be set before CreateFromTemplate, which reads it to choose between child and pop-up and
    // to decide on showing the window.
    m_modal = false;
    m_ended = false;
    return CreateFromTemplate(m_parent);
}

int Dialog::DoModal() {
    WindowManager& wm = WM();
    // The top-level window is taken, not the parent itself, so that everything around the parent
    // is blocked as well.
    const HWND owner = m_parent ? wm.GetRoot(m_parent) : wm.GetActiveWindow();
    const HWND previousFocus = wm.GetFocus();
    const DialogDriver driver = wm.FindDialogDriver(m_template.id);
    m_modal = true;
    m_ended = false;
    m_result = IDCANCEL;
    m_modalOrder = wm.BeginModalRun();
    if (!CreateFromTemplate(owner)) {
        // The owner has not been disabled yet, so there is nothing to enable again on this path.
        m_modal = false;
        wm.RecordModal({m_template.id, m_template.caption, -1, static_cast<bool>(driver), m_modalOrder});
        return -1;
    }
    // An owner that is already disabled, perhaps by an outer modal dialog, must stay so when this
    // one closes.
    const bool ownerWasEnabled = owner && wm.IsWindowEnabled(owner);
    if (ownerWasEnabled) wm.EnableWindow(owner, false);
    wm.SetActiveWindow(GetSafeHwnd());
    // OnInitDialog may already have called EndDialog; then both the messages and the driver are
    // skipped.
    if (!m_ended) wm.PumpMessages(&TranslateDialogInput);
    if (driver && !m_ended) {
        RunningDialog run(*this);
        driver(run);
    }
    // If neither the messages nor the driver ended the dialog, it counts as cancelled, so the call
    // does not wait any longer.
    if (!m_ended) {
        m_ended = true;
        m_result = IDCANCEL;
    }
    wm.RecordModal({m_template.id, m_template.caption, m_result, static_cast<bool>(driver), m_modalOrder});
    // The owner is enabled before the dialog goes, since a disabled window cannot take over the
    // activation.
    if (ownerWasEnabled && wm.IsWindow(owner)) wm.EnableWindow(owner, true);
    DestroyWindow();
    if (owner && wm.IsWindow(owner)) wm.SetActiveWindow(owner);
    // Comes after the activation of the owner, which may itself move the focus.
    if (previousFocus && wm.IsWindow(previousFocus)) wm.SetFocus(previousFocus);
    m_modal = false;
    return m_result;
}

void Dialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    // The window is only hidden here and destroyed later by DoModal. A modeless dialog keeps its
    // window as it is.
    if (m_modal && IsWindow()) ShowWindow(SW_HIDE);
}

std::string Dialog::GetDlgItemText(int id) const {
    return WM().GetWindowText(GetDlgItem(id));
}
void Dialog::SetDlgItemText(int id, const std::string& text) {
    WM().SetWindowText(GetDlgItem(id), text);
}

int Dialog::GetDlgItemInt(int id, bool* ok) const {
    const std::string text = GetDlgItemText(id);
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The number must reach to the end of the text: "12" gives 12, while "12a" and an empty text
    // give 0 with ok set to false. A caller that must tell a real 0 from a failure has to pass ok.
    const bool valid = !text.empty() && end && *end == '\0';
    if (ok) *ok = valid;
    return valid ? static_cast<int>(v) : 0;
}

void Dialog::SetDlgItemInt(int id, int value) {
    SetDlgItemText(id, std::to_string(value));
}
bool Dialog::IsDlgButtonChecked(int id) const {
    return WM().SendMessage(GetDlgItem(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
// Affects this one button: other radio buttons of its group keep their state, and a Button sends
// its parent no notification.
void Dialog::CheckDlgButton(int id, bool checked) {
    WM().SendMessage(GetDlgItem(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::vector<HWND> Dialog::TabStops() const {
    std::vector<HWND> stops;
    // The controls' own states count, not the dialog's: it is still hidden when it first sets the focus.
    auto walk = [&stops](auto&& self, HWND parent) -> void {
        for (HWND c : WM().GetChildren(parent)) {
            // Skipping a hidden or disabled control also skips everything inside it, such as the
            // fields of a tab page that is not showing.
            if (!(WM().GetStyle(c) & WS_VISIBLE) || !WM().IsWindowEnabled(c)) continue;
            if (WM().GetStyle(c) & WS_TABSTOP) stops.push_back(c);
            self(self, c);
        }
    };
    walk(walk, GetSafeHwnd());
    return stops;
}

void Dialog::NextDlgCtrl(bool previous) {
    const std::vector<HWND> stops = TabStops();
    if (stops.empty()) return;
    const HWND focus = WM().GetFocus();
    std::ptrdiff_t at = -1;
    // There is no break, so the last match wins. A container comes before its contents in the
    // list, so the innermost stop around the focus is found, and Tab does not fall back to the
    // container.
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == focus || WM().IsChild(stops[i], focus)) at = static_cast<std::ptrdiff_t>(i);
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    // Wraps at both ends: with 3 stops, forward from 2 gives 0 and back from 0 gives 2. If no stop
    // has the focus, the first or the last is taken.
    const std::ptrdiff_t next =
        at < 0 ? (previous ? n - 1 : 0) : (previous ? (at + n - 1) % n : (at + 1) % n);
    WM().SetFocus(stops[static_cast<std::size_t>(next)]);
}

// Looks at direct children only, and falls back to IDOK even when the dialog has no such button.
int Dialog::GetDefaultButtonId() const {
    for (HWND c : WM().GetChildren(GetSafeHwnd()))
        if (IsClass(c, "Button") && (WM().GetStyle(c) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return WM().GetDlgCtrlID(c);
    return IDOK;
}

bool Dialog::IsDialogMessage(MSG& msg) {
    const HWND self = GetSafeHwnd();
    if (msg.hwnd != self && !WM().IsChild(self, msg.hwnd)) return false;
    // The characters that belong to Escape, Tab and Enter are consumed, so that no control takes
    // them as text. Enter passes if the focus is in a multi-line edit with ES_WANTRETURN.
    if (msg.message == WM_CHAR)
        return msg.wParam == '\x1b' || msg.wParam == '\t' ||
               (msg.wParam == '\r' && !(IsClass(WM().GetFocus(), "Edit") &&
                                        (WM().GetStyle(WM().GetFocus()) & (ES_MULTILINE | ES_WANTRETURN)) ==
                                            (ES_MULTILINE | ES_WANTRETURN)));
    if (msg.message != WM_KEYDOWN) return false;
    switch (msg.wParam) {
    case VK_ESCAPE:
        // Sent whether or not the dialog has a Cancel button, so Escape works without one.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(GetDlgItem(IDCANCEL)));
        return true;
    case VK_RETURN: {
        const HWND focus = WM().GetFocus();
        if (IsClass(focus, "Edit") &&
            (WM().GetStyle(focus) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
            return false;
        // A push button with the focus takes precedence over the default button.
        const int id = IsPushButton(focus) ? WM().GetDlgCtrlID(focus) : GetDefaultButtonId();
        const HWND button = GetDlgItem(id);
        // A disabled button uses up the key without a command. A missing one does not stop it, so
        // Enter can reach OnOK in a dialog without an OK button.
        if (button && !WM().IsWindowEnabled(button)) return true;
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                    static_cast<LPARAM>(button));
        return true;
    }
    case VK_TAB:
        // Ctrl+Tab is left unhandled here; Shift+Tab goes backwards.
        if (WM().IsKeyDown(VK_CONTROL)) return false;
        NextDlgCtrl(WM().IsKeyDown(VK_SHIFT));
        return true;
    default:
        return false;
    }
}

bool Dialog::PreTranslateMessage(MSG& msg) {
    if (GetStyle() & WS_CHILD) return false; // pages and panes leave the keys to the dialog that holds them
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) return IsDialogMessage(msg);
    return false;
}

// True lets CreateFromTemplate focus the first tab stop; false keeps the focus where the handler
// put it.
bool Dialog::OnInitDialog() {
    return true;
}
void Dialog::OnOK() {
    EndDialog(IDOK);
}
void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool Dialog::OnCommand(WPARAM wParam, LPARAM) {
    const unsigned id = LOWORD(wParam);
    const unsigned code = HIWORD(wParam);
    // Other notifications, such as a changed selection, must not close the dialog even if their
    // control has the ID IDOK or IDCANCEL.
    if (code != BN_CLICKED) return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

LRESULT Dialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return OnInitDialog() ? 1 : 0;
    case WM_CLOSE:
        // Closing counts as cancelling. Default processing, which would destroy the window, is not
        // reached, so DoModal can finish in its own order.
        OnCancel();
        return 0;
    case DM_GETDEFID:
        return static_cast<LRESULT>(MAKEWPARAM(static_cast<unsigned>(GetDefaultButtonId()), DC_HASDEFID));
    default:
        return Window::WindowProc(msg, wParam, lParam);
    }
}

bool Dialog::OnEraseBkgnd(DeviceContext& dc) {
    // This is also what shows inside a group box, which paints just its frame and caption.
    dc.FillSolidRect(GetClientRect(), RGB(240, 240, 240));
    return true;
}

} // namespace platform
