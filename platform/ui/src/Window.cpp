/*
 * Ties C++ objects to window handles. ObjectProc() finds the object for a message, records the
 * message in m_current and calls the virtual WindowProc(), which unpacks the parameters for a
 * handler such as OnSize(). Base handlers mostly call Default(), which passes the recorded message
 * on to the window class's own procedure or to DefWindowProc. Many of the other methods just
 * forward to the WindowManager with m_hwnd. The two free functions at the end carry messages up
 * the window tree: input on offer before it is dispatched, and control notifications.
 */
#include "platform/ui/Window.h"

#include "platform/MessageBox.h"

namespace platform {

namespace {

WindowManager& WM() {
    return WindowManager::Instance();
}

} // namespace

Window::~Window() {
    // The comparison makes sure that the window is still served by this object; one that has since
    // passed to another object is left alone.
    if (m_hwnd && WM().GetWindowObject(m_hwnd) == this) {
        // The derived parts are gone already: the window is destroyed with this object's base handling
        // only, and the object is not deleted a second time.
        m_autoDelete = false;
        WM().DestroyWindow(m_hwnd);
    }
}

Window* Window::FromHandle(HWND hwnd) {
    return static_cast<Window*>(WM().GetWindowObject(hwnd));
}

// There are two ways to create. For a registered class the window is made with the class's own
// procedure and then subclassed, so this object misses the messages of the creation. For other
// names the object serves the window from the start and gets WM_CREATE itself. An object that
// already has a live window refuses.
bool Window::CreateEx(UINT exStyle, const std::string& className, const std::string& text, UINT style,
                      const Rect& rect, HWND parent, int id, void* createParams) {
    if (m_hwnd && platform::IsWindow(m_hwnd)) return false;
    // Message boxes are recorded with their real owners from the moment this library has windows. As
    // with Windows, the top-level window of the window passed owns the box.
    SetMessageBoxOwnersFromWindows();
    if (WM().GetClassInfo(className)) {
        const HWND h = WM().CreateWindowEx(exStyle, className, text, style, rect, parent, id, createParams);
        // A handle left over from a dead window has to be cleared, because Subclass() refuses an
        // object that has one.
        m_hwnd = 0;
        return h && Subclass(h);
    }
    const HWND h = WM().CreateObjectWindow(this, &Window::ObjectProc, exStyle, className, text, style, rect,
                                           parent, id, createParams);
    if (!h) {
        // ObjectProc() may have stored the handle during the failed creation.
        m_hwnd = 0;
        return false;
    }
    m_hwnd = h;
    return true;
}

bool Window::DestroyWindow() {
    return m_hwnd && WM().DestroyWindow(m_hwnd);
}

// Attaches this object to an existing window. It fails if the window doesn't exist or the object
// already has one.
bool Window::Subclass(HWND hwnd) {
    if (!platform::IsWindow(hwnd) || m_hwnd) return false;
    // A window that no object served runs on its class's procedure: that stays behind Default().
    const WNDPROC classProc = WM().GetWindowObject(hwnd) ? nullptr : WM().GetWindowProc(hwnd);
    if (!WM().SetWindowObject(hwnd, this, &Window::ObjectProc)) return false;
    m_classProc = classProc;
    m_hwnd = hwnd;
    // Called last, when the handle and the class procedure are in place, so an override can
    // already use the window.
    PreSubclassWindow();
    return true;
}

bool Window::SubclassDlgItem(int id, HWND parent) {
    return Subclass(WM().GetDlgItem(parent, id));
}

// The entry point for messages to windows served by an object; a window without one falls back to
// DefWindowProc.
LRESULT Window::ObjectProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* self = static_cast<Window*>(WM().GetWindowObject(hwnd));
    if (!self) return WM().DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_Q7_DETACH) {
        // Cleared before the delete, so that the destructor finds no handle and leaves the window
        // standing: here the object goes, not the window.
        self->m_hwnd = 0;
        self->m_classProc = nullptr;
        if (self->m_autoDelete) delete self;
        return 0;
    }
    if (!self->m_hwnd)
        self->m_hwnd = hwnd; // messages of the creation arrive before CreateObjectWindow returns
    // Handlers can cause further messages to the same window. If OnSize() sets the window text,
    // WM_SETTEXT overwrites m_current in between; restoring it lets a later Default() in OnSize()
    // still pass on WM_SIZE.
    const MSG saved = self->m_current;
    self->m_current = MSG{hwnd, msg, wParam, lParam, 0, {}};
    const LRESULT result = self->WindowProc(msg, wParam, lParam);
    // The last message of a window. The object may be gone after PostNcDestroy(), so this path
    // returns without restoring m_current or touching any other member.
    if (msg == WM_NCDESTROY) {
        self->m_hwnd = 0;
        self->m_classProc = nullptr;
        self->PostNcDestroy(); // may delete self
        return result;
    }
    self->m_current = saved;
    return result;
}

// Repeats the message as it came in, from m_current. Changes a handler makes to its own parameters
// don't get here, and a call makes sense only while a message is being handled.
LRESULT Window::Default() {
    if (m_classProc)
        return m_classProc(m_current.hwnd, m_current.message, m_current.wParam, m_current.lParam);
    return WM().DefWindowProc(m_current.hwnd, m_current.message, m_current.wParam, m_current.lParam);
}

// An object with m_autoDelete set must have been made with new, since this deletes it once its
// window is gone. Callers may not use it afterwards.
void Window::PostNcDestroy() {
    if (m_autoDelete) delete this;
}

// Returning true means that the message has been dealt with, which ends PreTranslateWalk().
bool Window::PreTranslateMessage(MSG&) {
    return false;
}

LRESULT Window::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The coordinates are signed words, so points left of or above the origin stay negative: an
    // lParam of 0x0005FFFF is x = -1, y = 5.
    const Point p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const UINT flags = static_cast<UINT>(wParam);
    switch (msg) {
    case WM_CREATE:
        return OnCreate(*reinterpret_cast<const CreateStruct*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // wParam carries the address of a DeviceContext object, not a handle; without one the
        // erase counts as not done.
        return wParam ? (OnEraseBkgnd(*reinterpret_cast<DeviceContext*>(wParam)) ? 1 : 0) : 0;
    case WM_SIZE:
        OnSize(flags, static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam))),
               static_cast<int>(HIWORD(static_cast<std::uintptr_t>(lParam))));
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(static_cast<HWND>(wParam));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(static_cast<HWND>(wParam));
        return 0;
    case WM_KEYDOWN:
        // The low word of lParam is the repeat count, the high word holds the key flags.
        OnKeyDown(flags, static_cast<UINT>(lParam & 0xFFFF), static_cast<UINT>((lParam >> 16) & 0xFFFF));
        return 0;
    case WM_KEYUP:
        OnKeyUp(flags, static_cast<UINT>(lParam & 0xFFFF), static_cast<UINT>((lParam >> 16) & 0xFFFF));
        return 0;
    case WM_CHAR:
        OnChar(flags, static_cast<UINT>(lParam & 0xFFFF), static_cast<UINT>((lParam >> 16) & 0xFFFF));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, p);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, p);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, p);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, p);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, p);
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, p);
        return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), p) ? 1 : 0;
    case WM_CONTEXTMENU:
        OnContextMenu(static_cast<HWND>(wParam), p);
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(static_cast<HWND>(lParam));
        return 0;
    case WM_DROPFILES:
        // wParam points to a list of paths that belongs to the sender, so a handler that needs
        // them later has to copy them.
        if (wParam) OnDropFiles(*reinterpret_cast<const std::vector<std::string>*>(wParam));
        return 0;
    case WM_COMMAND:
        // The values are turned round: a handled command answers 0, an unhandled one 1.
        return OnCommand(wParam, lParam) ? 0 : 1;
    case WM_DRAWITEM:
        if (lParam) OnDrawItem(static_cast<int>(wParam), *reinterpret_cast<DrawItemStruct*>(lParam));
        return 1;
    // The draw request as the parent sends it back to the control; see OnDrawItem().
    case WM_Q7_REFLECT + WM_DRAWITEM:
        if (lParam) DrawItem(*reinterpret_cast<DrawItemStruct*>(lParam));
        return 1;
    // Sent by PreTranslateWalk() with the address of the message on offer, which may be changed in
    // place.
    case WM_Q7_PRETRANSLATE:
        return lParam && PreTranslateMessage(*reinterpret_cast<MSG*>(lParam)) ? 1 : 0;
    default:
        return Default();
    }
}

// This and the following base handlers ignore their parameters because Default() takes the message
// from m_current. An override that calls its base version therefore passes on the original
// message.
int Window::OnCreate(const CreateStruct&) {
    return static_cast<int>(Default());
}
void Window::OnDestroy() {
    Default();
}
void Window::OnPaint() {
    Default();
}
bool Window::OnEraseBkgnd(DeviceContext&) {
    return Default() != 0;
}
void Window::OnSize(UINT, int, int) {
    Default();
}
void Window::OnTimer(std::uintptr_t) {
    Default();
}
void Window::OnSetFocus(HWND) {
    Default();
}
void Window::OnKillFocus(HWND) {
    Default();
}
void Window::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void Window::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void Window::OnChar(UINT, UINT, UINT) {
    Default();
}
void Window::OnMouseMove(UINT, Point) {
    Default();
}
void Window::OnLButtonDown(UINT, Point) {
    Default();
}
void Window::OnLButtonUp(UINT, Point) {
    Default();
}
void Window::OnLButtonDblClk(UINT, Point) {
    Default();
}
void Window::OnRButtonDown(UINT, Point) {
    Default();
}
void Window::OnRButtonUp(UINT, Point) {
    Default();
}
bool Window::OnMouseWheel(UINT, int, Point) {
    return Default() != 0;
}
void Window::OnContextMenu(HWND, Point) {
    Default();
}
void Window::OnCaptureChanged(HWND) {
    Default();
}
void Window::OnDropFiles(const std::vector<std::string>&) {
    Default();
}
// Lets the default handling run but reports the command as unhandled; an override returns true for
// those it takes.
bool Window::OnCommand(WPARAM, LPARAM) {
    Default();
    return false;
}
// Sends the request back to the control, so that a control class can draw itself by overriding
// DrawItem(). For an owner-drawn Static the path is OnPaint(), WM_DRAWITEM to the parent, this
// method, then DrawItem() of the control.
void Window::OnDrawItem(int, DrawItemStruct& item) {
    if (item.hwndItem)
        WM().SendMessage(item.hwndItem, WM_Q7_REFLECT + WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
}
// An owner-drawn control stays blank unless its parent or its own class overrides the drawing.
void Window::DrawItem(DrawItemStruct&) {}

LRESULT Window::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return WM().SendMessage(m_hwnd, msg, wParam, lParam);
}
// With handle 0 a message would be addressed to no window at all, so it is refused here.
bool Window::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return m_hwnd && WM().PostMessage(m_hwnd, msg, wParam, lParam);
}
void Window::SetWindowText(const std::string& text) {
    WM().SetWindowText(m_hwnd, text);
}
std::string Window::GetWindowText() const {
    return WM().GetWindowText(m_hwnd);
}
Rect Window::GetClientRect() const {
    return WM().GetClientRect(m_hwnd);
}
Rect Window::GetWindowRect() const {
    return WM().GetWindowRect(m_hwnd);
}
Rect Window::GetRectInParent() const {
    return WM().GetRectInParent(m_hwnd);
}
bool Window::MoveWindow(const Rect& rectInParent, bool repaint) {
    return WM().MoveWindow(m_hwnd, rectInParent, repaint);
}
bool Window::ShowWindow(int cmd) {
    return WM().ShowWindow(m_hwnd, cmd);
}
bool Window::IsWindowVisible() const {
    return WM().IsWindowVisible(m_hwnd);
}
bool Window::EnableWindow(bool enable) {
    return WM().EnableWindow(m_hwnd, enable);
}
bool Window::IsWindowEnabled() const {
    return WM().IsWindowEnabled(m_hwnd);
}
HWND Window::SetFocus() {
    return WM().SetFocus(m_hwnd);
}
HWND Window::GetDlgItem(int id) const {
    return WM().GetDlgItem(m_hwnd, id);
}
int Window::GetDlgCtrlID() const {
    return WM().GetDlgCtrlID(m_hwnd);
}
HWND Window::GetParent() const {
    return WM().GetParent(m_hwnd);
}
std::uintptr_t Window::SetTimer(std::uintptr_t id, UINT elapseMs) {
    return m_hwnd ? WM().SetTimer(m_hwnd, id, elapseMs) : 0;
}
bool Window::KillTimer(std::uintptr_t id) {
    return m_hwnd && WM().KillTimer(m_hwnd, id);
}
void Window::Invalidate(bool erase) {
    WM().InvalidateRect(m_hwnd, nullptr, erase);
}
void Window::InvalidateRect(const Rect& rect, bool erase) {
    WM().InvalidateRect(m_hwnd, &rect, erase);
}
void Window::UpdateWindow() {
    WM().UpdateWindow(m_hwnd);
}
DeviceContext Window::GetDC() const {
    return WM().GetDC(m_hwnd);
}
HWND Window::SetCapture() {
    return WM().SetCapture(m_hwnd);
}
Point Window::ClientToScreen(Point p) const {
    return WM().ClientToScreen(m_hwnd, p);
}
Point Window::ScreenToClient(Point p) const {
    return WM().ScreenToClient(m_hwnd, p);
}
Rect Window::ClientToScreen(const Rect& r) const {
    return WM().ClientToScreenRect(m_hwnd, r);
}
Rect Window::ScreenToClient(const Rect& r) const {
    return WM().ScreenToClientRect(m_hwnd, r);
}
UINT Window::GetStyle() const {
    return WM().GetStyle(m_hwnd);
}
UINT Window::GetExStyle() const {
    return WM().GetExStyle(m_hwnd);
}
// Bits are removed first and added second, so a bit named in both ends up set. This is how a field
// is replaced: its mask goes in remove, the new value in add.
void Window::ModifyStyle(UINT remove, UINT add) {
    WM().SetWindowLongPtr(m_hwnd, GWL_STYLE, static_cast<std::intptr_t>((GetStyle() & ~remove) | add));
}
void Window::ModifyStyleEx(UINT remove, UINT add) {
    WM().SetWindowLongPtr(m_hwnd, GWL_EXSTYLE, static_cast<std::intptr_t>((GetExStyle() & ~remove) | add));
}
// The message carries the address of the caller's Font object rather than a font handle.
void Window::SetFont(const Font& font, bool redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(&font), redraw ? 1 : 0);
}
// Returns a copy, and the default GUI font when the window reports none.
Font Window::GetFont() const {
    const Font* f = reinterpret_cast<const Font*>(SendMessage(WM_GETFONT));
    return f ? *f : DefaultGuiFont();
}

// Offers the message to its target and then to each parent in turn until one takes it. A window
// without WS_CHILD ends the walk, so the owner of a popup isn't asked. stopAt is itself still
// asked, because the check comes after the send.
bool PreTranslateWalk(MSG& msg, HWND stopAt) {
    WindowManager& wm = WM();
    for (HWND h = msg.hwnd; h; h = (wm.GetStyle(h) & WS_CHILD) ? wm.GetParent(h) : 0) {
        if (wm.SendMessage(h, WM_Q7_PRETRANSLATE, 0, reinterpret_cast<LPARAM>(&msg)) != 0) return true;
        if (h == stopAt) break;
    }
    return false;
}

// Reports an event of a control as WM_COMMAND, with the id in the low word and the code in the
// high word: id 5 with code 1 gives 0x00010005. A window without WS_CHILD reports nothing. When
// sent, the parent's handler has finished by the time this returns, so the caller must expect
// changes made by it; when posted, the handler runs later from the queue.
void NotifyParent(HWND control, UINT code, bool post) {
    WindowManager& wm = WM();
    if (!(wm.GetStyle(control) & WS_CHILD)) return;
    const HWND parent = wm.GetParent(control);
    if (!parent) return;
    const WPARAM w = MAKEWPARAM(static_cast<unsigned>(wm.GetDlgCtrlID(control)), code);
    if (post)
        wm.PostMessage(parent, WM_COMMAND, w, static_cast<LPARAM>(control));
    else
        wm.SendMessage(parent, WM_COMMAND, w, static_cast<LPARAM>(control));
}

} // namespace platform
