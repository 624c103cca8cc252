// What the host or the user does to a window: plain child windows, messages, size, focus, keys and the
// mouse.
#include <algorithm>
#include <set>

#include "../Script.h"
#include "../WindowFind.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

using namespace platform;

namespace z9script {
namespace {

constexpr const char* kPlainClass = "Z9MainPlainChild";

// Makes a child of the main window, at its full size and with the script's number as control id.
// The window class is registered on first use, and later calls find it through GetClassInfo and
// skip that step.
Json WindowPlain(Script& s, const Args& a) {
    a.Expect(1);
    const int id = a.Int32(1);
    WindowManager& wm = WindowManager::Instance();
    if (!wm.GetClassInfo(kPlainClass)) {
        WindowClass wc;
        wc.name = kPlainClass;
        wc.proc = [](HWND h, UINT m, WPARAM w, LPARAM l) {
            return WindowManager::Instance().DefWindowProc(h, m, w, l);
        };
        wc.background = RGB(255, 255, 255);
        wm.RegisterClass(wc);
    }
    const HWND w = wm.CreateWindowEx(0, kPlainClass, "", WS_CHILD | WS_VISIBLE,
                                     Rect::FromSize(0, 0, s.MainWidth(), s.MainHeight()), s.Main(), id);
    if (!w) throw ScriptError("the window cannot be made");
    s.Remember(w);
    return {{"window", w}};
}

// Messages whose parameters the window layer and its controls read as addresses: a number from the
// script there would make the window read or write wherever it points.
bool CarriesAddress(std::int64_t msg) {
    static const std::set<unsigned> kAddress = {
        WM_CREATE,          WM_SETTEXT,         WM_GETTEXT,      WM_ERASEBKGND,      WM_DRAWITEM,
        WM_SETFONT,         WM_NOTIFY,          WM_DROPFILES,    WM_Q7_PRETRANSLATE, WM_Q7_DETACH,
        EM_REPLACESEL,      CB_ADDSTRING,       CB_GETLBTEXT,    CB_INSERTSTRING,    CB_SELECTSTRING,
        CB_FINDSTRINGEXACT, LB_ADDSTRING,       LB_INSERTSTRING, LB_GETTEXT,         LB_FINDSTRINGEXACT,
        TCM_GETITEMRECT,    TCM_ADJUSTRECT,     TCM_INSERTITEM,  IPM_GETADDRESS,     UDM_GETRANGE32,
        UDM_GETPOS32,       LB_Q7_INSERTCOLUMN, LB_Q7_GETCELL,   LB_Q7_SETCELL,      TCM_Q7_GETITEMTEXT};
    // Send has already limited the number to 32 bits, so the cast drops nothing. The reflected
    // WM_DRAWITEM is a sum of two constants and is compared separately from the set.
    return kAddress.count(static_cast<unsigned>(msg)) > 0 || msg == WM_Q7_REFLECT + WM_DRAWITEM;
}

Json Send(Script&, const Args& a) {
    a.Expect(4);
    const HWND w = a.AnyHandle(1);
    const std::int64_t msg = a.Int(2);
    // The range check comes first because the number is narrowed to UINT below. Without it,
    // 0x100000010 would be sent as message 0x10.
    if (msg < 0 || msg > 0xFFFFFFFFLL) a.Fail(2, "is no message number");
    if (CarriesAddress(msg)) a.Fail(2, "is a message whose parameters are addresses");
    const LRESULT r = WindowManager::Instance().SendMessage(
        w, static_cast<UINT>(msg), static_cast<WPARAM>(a.Int(3)), static_cast<LPARAM>(a.Int(4)));
    return {{"value", r}};
}

Json Size(Script&, const Args& a) {
    a.Expect(3);
    const HWND w = a.Window(1);
    const int cx = a.Int32(2), cy = a.Int32(3);
    if (cx < 0 || cx > 10000) a.Fail(2, "must be 0 to 10000");
    if (cy < 0 || cy > 10000) a.Fail(3, "must be 0 to 10000");
    WindowManager& wm = WindowManager::Instance();
    // The position in the parent is read back so that only the size changes: a window at (5, 7)
    // given 100 by 50 becomes the rectangle at (5, 7) with that size.
    const Rect r = wm.GetRectInParent(w);
    wm.MoveWindow(w, Rect::FromSize(r.left, r.top, cx, cy));
    return nullptr;
}

Json Focus(Script&, const Args& a) {
    a.Expect(1);
    WindowManager::Instance().SetFocus(a.Window(1));
    return nullptr;
}

// Looks up the control id in argument i among the descendants of w, and reports a miss against
// that same argument, so callers can use the result without a null check.
HWND Pane(const Args& a, HWND w, std::size_t i) {
    const HWND pane = FindDescendant(w, a.Int32(i));
    if (!pane) a.Fail(i, "names no pane of the window");
    return pane;
}

Json FocusPane(Script&, const Args& a) {
    a.Expect(2);
    WindowManager::Instance().SetFocus(Pane(a, a.Window(1), 2));
    return nullptr;
}

// The pane (10000 to 10003) that holds the focus, else the control id of the focused window; null when
// the focus is outside the window.
Json FocusWhich(Script&, const Args& a) {
    a.Expect(1);
    const HWND w = a.Window(1);
    WindowManager& wm = WindowManager::Instance();
    const HWND focus = wm.GetFocus();
    if (!focus || (focus != w && !wm.IsChild(w, focus))) return nullptr;
    // Climbs from the focused window towards w, since the focus may sit on a control inside a
    // pane: an edit field within pane 10003 answers 10003. w itself is not tested, so a focused w
    // falls through to the last line and answers its own control id.
    for (HWND h = focus; h && h != w; h = wm.GetParent(h)) {
        const int id = wm.GetDlgCtrlID(h);
        if (id >= 10000 && id <= 10003) return id;
    }
    return wm.GetDlgCtrlID(focus);
}

struct Modifiers {
    bool ctrl = false, shift = false, alt = false;
};

Modifiers ReadModifiers(const Args& a, std::size_t i) {
    Modifiers m;
    if (a.IsNull(i)) return m;
    for (const Json& item : a.Array(i)) {
        // An item that is not a string becomes empty text, which matches no modifier and so ends
        // in the same failure as an unknown name. A repeated name just sets its flag again.
        const std::string name = item.is_string() ? item.get<std::string>() : "";
        if (name == "ctrl")
            m.ctrl = true;
        else if (name == "shift")
            m.shift = true;
        else if (name == "alt")
            m.alt = true;
        else
            a.Fail(i, "holds a modifier other than \"ctrl\", \"shift\" and \"alt\"");
    }
    return m;
}

// Touches the named keys only; the others keep their state. Key and Mouse call it in pairs, down
// before the message is delivered and up after the queue is pumped, so handlers that read the key
// state see the modifiers held.
void HoldModifiers(const Modifiers& m, bool down) {
    WindowManager& wm = WindowManager::Instance();
    if (m.ctrl) wm.SetKeyState(VK_CONTROL, down);
    if (m.shift) wm.SetKeyState(VK_SHIFT, down);
    if (m.alt) wm.SetKeyState(VK_MENU, down);
}

Json Key(Script& s, const Args& a) {
    a.Expect(3, 4);
    const HWND w = a.Window(1);
    const int vk = a.Int32(2);
    if (vk < 0 || vk > 0xFFFF) a.Fail(2, "is no key code");
    const std::string kind = a.Text(3);
    const Modifiers mods = ReadModifiers(a, 4);
    UINT message = 0;
    // The low bits of a key message's lParam are the repeat count, here one press. A release also
    // sets bits 30 and 31 (key was down, key is going up), giving 0xC0000001.
    LPARAM lParam = 1;
    if (kind == "down") {
        message = mods.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    } else if (kind == "up") {
        message = mods.alt ? WM_SYSKEYUP : WM_KEYUP;
        lParam |= static_cast<LPARAM>(0xC0000000u);
    } else if (kind == "char") {
        message = WM_CHAR;
    } else {
        a.Fail(3, "must be \"down\", \"up\" or \"char\"");
    }
    WindowManager& wm = WindowManager::Instance();
    // The key goes to whichever window has the focus, as keyboard input does; the window named by
    // the script takes it only when none has the focus.
    HWND target = wm.GetFocus();
    if (!target) target = w;
    MSG msg;
    msg.hwnd = target;
    msg.message = message;
    msg.wParam = static_cast<WPARAM>(vk);
    msg.lParam = lParam;
    msg.time = wm.Now();
    HoldModifiers(mods, true);
    // The key's own state changes before delivery, so a handler that asks for it already sees the
    // new state. A "char" leaves it alone.
    if (kind == "down") wm.SetKeyState(static_cast<UINT>(vk), true);
    if (kind == "up") wm.SetKeyState(static_cast<UINT>(vk), false);
    // First the editor's own pre-translation, as the host's message loop offers every message.
    int handled = 0;
    if (auto* editor = s.LoadedPlugin("Q7BusPacIo")) {
        using Execute = std::intptr_t (*)(std::intptr_t, int, const char**);
        if (auto execute = editor->Get<Execute>("Q7ExecuteCommand")) {
            // The command takes text arguments, so the address of msg travels as a decimal number:
            // 0x1000 would be "4096". msg is a local that outlives this direct call.
            const std::string address = std::to_string(reinterpret_cast<std::intptr_t>(&msg));
            const char* argv[] = {"PRETRANSLATEMESSAGE", address.c_str()};
            handled = execute(w, 2, argv) ? 1 : 0;
        }
    }
    // A message the editor has handled must not be dispatched a second time. The pre-translation
    // may also have destroyed the target, hence the IsWindow test.
    if (!handled && wm.IsWindow(msg.hwnd)) wm.DispatchMessage(msg);
    wm.PumpMessages();
    HoldModifiers(mods, false);
    return {{"handled", handled}};
}

Json Mouse(Script&, const Args& a) {
    a.Expect(6, 7);
    const HWND pane = Pane(a, a.Window(1), 2);
    const Point client{a.Int32(3), a.Int32(4)};
    const std::string button = a.Text(5), action = a.Text(6);
    const Modifiers mods = ReadModifiers(a, 7);
    UINT base = 0, held = 0;
    if (button == "left") {
        // The up and double click messages follow the down message of the same button, so base + 1
        // and base + 2 below reach them: for the left button 0x201 gives 0x202 and 0x203.
        base = WM_LBUTTONDOWN;
        held = MK_LBUTTON;
    } else if (button == "right") {
        base = WM_RBUTTONDOWN;
        held = MK_RBUTTON;
    } else if (button != "none") {
        a.Fail(5, "must be \"left\", \"right\" or \"none\"");
    }
    UINT message = 0, keys = 0;
    if (action == "move") {
        message = WM_MOUSEMOVE;
    } else if (!base) {
        // "none" goes with "move" alone. This test precedes the other actions because they are
        // computed from base, which is still 0 here.
        a.Fail(5, "must name a button for \"" + action + "\"");
    } else if (action == "down") {
        message = base;
        // The flags name the buttons down once the event has happened, so a press and a double
        // click carry the button and a release does not.
        keys = held;
    } else if (action == "up") {
        message = base + 1;
    } else if (action == "double") {
        message = base + 2;
        keys = held;
    } else {
        a.Fail(6, "must be \"down\", \"up\", \"double\" or \"move\"");
    }
    // Mouse messages have flags for control and shift but none for alt, which a handler can learn
    // only from the key state set by HoldModifiers.
    if (mods.ctrl) keys |= MK_CONTROL;
    if (mods.shift) keys |= MK_SHIFT;
    WindowManager& wm = WindowManager::Instance();
    HoldModifiers(mods, true);
    const bool taken = wm.PostMouseMessage(message, wm.ClientToScreen(pane, client), keys);
    wm.PumpMessages();
    HoldModifiers(mods, false);
    // Thrown only after the modifiers are released, so a click that no window takes does not leave
    // them held for later verbs.
    if (!taken) throw ScriptError("no window takes the mouse there");
    return nullptr;
}

const VerbGroup kVerbs{{"window.plain", WindowPlain},
                       {"send", Send},
                       {"size", Size},
                       {"focus", Focus},
                       {"focus.pane", FocusPane},
                       {"focus.which", FocusWhich},
                       {"key", Key},
                       {"mouse", Mouse}};

} // namespace
} // namespace z9script
