#pragma once
// The window manager: the one object per process that keeps every window, window class, message queue,
// timer, the focus, the capture and the active window, as the operating system's window manager does
// for Windows programs. It lives in the window system library (Q7WindowSystem.so), so that the host, its
// libraries and every plug-in that links the window layer share it, however they were loaded.
//
// Windows are records behind handles: class name, window procedure (and, for windows made by the C++
// classes of the layer, the object behind the procedure), parent or owner, id, text, rectangle, styles,
// extra bytes, visibility and enabled state. A child's rectangle is in its parent's client coordinates, a
// top-level window's in screen coordinates; the client area is the whole window (no frame).
//
// Messages are sent (the procedure runs at once, on the window's thread: a send from another thread waits
// until that thread pumps) or posted to the one queue, which PumpMessages empties in order. Paint
// messages are made when the queue is empty, for visible windows that are invalid, parents first.
// Timers run on the manager's clock, which only AdvanceClock moves; a due timer posts WM_TIMER once (as
// Windows coalesces it) and is due again one period later.
//
// Every top-level window has a screen of its own (a Bitmap of its size) on which it and its children
// draw; what is drawn stays until drawn over, as on a real screen, so GetWindowPicture and
// SaveWindowPicture show what a person would see.
//
// Only the thread that made a window may create, destroy or pump; posting and sending work from any
// thread. Handles are never reused, so a stale handle is simply not a window.
#include "platform/ui/DeviceContext.h"
#include "platform/ui/Export.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WindowClass {
    std::string name; // compared without regard to case, as with Windows
    UINT style = 0;   // CS_ flags
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;                // bytes of GetWindowLongPtr(index >= 0) storage per window
    std::optional<COLORREF> background; // what WM_ERASEBKGND's default fills with; none: nothing
    int cursor = IDC_ARROW;
};

// lParam of WM_CREATE.
struct CreateStruct {
    void* createParams = nullptr;
    HWND parent = 0;
    int id = 0;
    Rect rect;
    UINT style = 0;
    UINT exStyle = 0;
    std::string name;
    std::string className;
};

// What BeginPaint answers: a context clipped to the part to paint, and that part.
struct PaintInfo {
    DeviceContext dc;
    Rect paintRect; // client coordinates
    bool erased = false;
};

class RunningDialog;
// A test's stand-in for the user of one modal dialog (see Dialog.h).
using DialogDriver = std::function<void(RunningDialog&)>;

// One modal run, recorded when it ended.
struct ModalRecord {
    int templateId = 0;
    std::string caption;
    int result = 0;
    bool driven = false; // a driver was installed for the template
    std::uint64_t order = 0; // the run's place among the runs in the order they started, from 1
};

// Decides before dispatch whether a message is consumed (true) or dispatched (false).
using MessageFilter = std::function<bool(MSG&)>;

class Q7_UI_EXPORT WindowManager {
  public:
    // The process's window manager, made on first use.
    static WindowManager& Instance();

    // Window classes.
    bool RegisterClass(const WindowClass& wc); // false when the name is empty or already registered
    // False when unknown or while windows of the class exist.
    bool UnregisterClass(const std::string& name);
    std::optional<WindowClass> GetClassInfo(const std::string& name) const;
    std::string GetClassName(HWND hwnd) const;

    // Windows. Creation sends WM_CREATE; an answer of -1 destroys the window again and gives 0. Fails
    // (0) for an unregistered class or a parent that is not a window.
    HWND CreateWindowEx(UINT exStyle, const std::string& className, const std::string& text, UINT style,
                        const Rect& rect, HWND parent, int id, void* createParams = nullptr);
    // The same for a window whose procedure serves an object (the layer's C++ classes); the class name is
    // only recorded. The object is set before WM_CREATE is sent.
    HWND CreateObjectWindow(void* object, WNDPROC proc, UINT exStyle, const std::string& className,
                            const std::string& text, UINT style, const Rect& rect, HWND parent, int id,
                            void* createParams = nullptr);
    // Sends WM_DESTROY to the window and then to its children and owned windows, then WM_NCDESTROY to the
    // children and to the window, and forgets them all.
    bool DestroyWindow(HWND hwnd);
    bool IsWindow(HWND hwnd) const;
    void* GetWindowObject(HWND hwnd) const;
    WNDPROC GetWindowProc(HWND hwnd) const;
    // Hands the window to another object and procedure (the old object gets WM_Q7_DETACH first).
    bool SetWindowObject(HWND hwnd, void* object, WNDPROC proc);
    LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    std::size_t WindowCount() const;

    // The tree. GetParent answers the parent of a child window and the owner of a top-level one.
    HWND GetParent(HWND hwnd) const;
    HWND GetRoot(HWND hwnd) const; // the top-level window that holds hwnd (hwnd itself when top-level)
    std::vector<HWND> GetChildren(HWND hwnd) const; // in creation order
    std::vector<HWND> GetTopLevelWindows() const;   // in creation order
    HWND GetDlgItem(HWND parent, int id) const;     // the first direct child with that id, or 0
    int GetDlgCtrlID(HWND hwnd) const;
    bool IsChild(HWND parent, HWND hwnd) const; // hwnd lies (at any depth) inside parent
    HWND FindWindow(const std::string& className, const std::string* text = nullptr) const;

    // Text and styles. Text goes through WM_SETTEXT / WM_GETTEXT so that controls see it.
    bool SetWindowText(HWND hwnd, const std::string& text);
    std::string GetWindowText(HWND hwnd);
    UINT GetStyle(HWND hwnd) const;
    UINT GetExStyle(HWND hwnd) const;
    // GWL_ID, GWL_STYLE, GWL_EXSTYLE, GWLP_USERDATA, or a byte offset into the extra bytes (0 when the
    // value does not fit in them; nothing is stored then).
    std::intptr_t GetWindowLongPtr(HWND hwnd, int index) const;
    std::intptr_t SetWindowLongPtr(HWND hwnd, int index, std::intptr_t value); // answers the old value
    const Font* GetStoredFont(HWND hwnd) const;

    // Geometry.
    Rect GetWindowRect(HWND hwnd) const; // screen coordinates
    Rect GetClientRect(HWND hwnd) const; // (0, 0, width, height)
    Rect GetRectInParent(HWND hwnd) const;
    // Sends WM_MOVE and WM_SIZE when they changed; repaints the old and new places when asked.
    bool MoveWindow(HWND hwnd, const Rect& rectInParent, bool repaint = true);
    Point ClientToScreen(HWND hwnd, Point p) const;
    Point ScreenToClient(HWND hwnd, Point p) const;
    Rect ClientToScreenRect(HWND hwnd, const Rect& r) const;
    Rect ScreenToClientRect(HWND hwnd, const Rect& r) const;
    HWND WindowFromPoint(Point screen) const; // the deepest visible, enabled window there, or 0

    // Visibility and enabled state.
    bool ShowWindow(HWND hwnd, int cmd);       // answers whether it was visible before
    bool IsWindowVisible(HWND hwnd) const;     // the window and all its ancestors
    bool EnableWindow(HWND hwnd, bool enable); // answers whether it was disabled before; sends WM_ENABLE
    bool IsWindowEnabled(HWND hwnd) const;

    // Focus, capture, activation, cursor. SetFocus sends WM_KILLFOCUS (wParam the new focus) to the old
    // focus and WM_SETFOCUS (wParam the old focus) to the new one, and answers the old focus.
    HWND SetFocus(HWND hwnd);
    HWND GetFocus() const;
    HWND SetCapture(HWND hwnd); // the old capture gets WM_CAPTURECHANGED
    bool ReleaseCapture();
    HWND GetCapture() const;
    HWND SetActiveWindow(HWND hwnd);
    HWND GetActiveWindow() const;
    int SetCursor(int cursorId); // answers the previous one
    int GetCursor() const;
    Point GetCursorPos() const;
    // Where the pointer is, in screen coordinates, without a mouse message (as a drag moves it).
    void SetCursorPos(Point screen);

    // Messages.
    LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // False when hwnd is not 0 and not a window. hwnd 0 queues a thread message, which is not dispatched.
    bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT DispatchMessage(const MSG& msg);
    // Runs waiting sends from other threads, dispatches the queue in order (the filter, when given, may
    // consume a message first), then paints what is invalid; repeats until nothing is left. Answers the
    // number of messages handled. Stops after 100000 messages, so a window that keeps posting to itself
    // cannot hang a test.
    std::size_t PumpMessages(const MessageFilter& filter = {});
    std::vector<MSG> QueuedMessages() const; // a copy of the queue, oldest first
    // Waits (real time) until a message is queued or sent from another thread; false on time-out.
    bool WaitForMessage(int timeoutMs);
    void PostQuitMessage(int exitCode);
    bool IsQuitPosted() const;
    int QuitCode() const;

    // Timers and clock. SetTimer answers the id (a new one when id is 0 or hwnd is 0), 0 on failure;
    // setting an existing timer again restarts it with the new period.
    std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs);
    bool KillTimer(HWND hwnd, std::uintptr_t id);
    bool HasTimer(HWND hwnd, std::uintptr_t id) const;
    std::int64_t Now() const; // milliseconds since the manager started or was reset
    // Moves the clock forward, stopping at every due timer in time order, posting its WM_TIMER and
    // pumping; then pumps once more at the end.
    void AdvanceClock(std::int64_t ms, const MessageFilter& filter = {});
    std::optional<std::int64_t> NextTimerDue() const;
    // The calling thread sleeps ms milliseconds of the clock (0 or less: none): the clock moves on and
    // timers that fall due are queued, but nothing is dispatched until the thread pumps again.
    void Sleep(std::int64_t ms);

    // Input. Key messages go to the focus window, else the active window; the key state follows them.
    bool PostKeyMessage(UINT msg, UINT vk);
    bool PostCharMessage(unsigned ch);
    void SetKeyState(UINT vk, bool down);
    bool IsKeyDown(UINT vk) const;
    // Windows' GetKeyState / GetAsyncKeyState: the high bit (0x8000) set while the key is down.
    short GetKeyState(UINT vk) const;
    // Mouse messages go to the capture window, else to the window under the point (client coordinates
    // in lParam; WM_MOUSEWHEEL goes to the focus window with screen coordinates). A double click on a
    // window whose class lacks CS_DBLCLKS arrives as a button down. Answers false when no window takes it.
    bool PostMouseMessage(UINT msg, Point screen, UINT keys = 0, int wheelDelta = 0);

    // Painting.
    bool InvalidateRect(HWND hwnd, const Rect* rect, bool erase); // null rect: the whole client area
    bool ValidateRect(HWND hwnd);
    bool IsInvalid(HWND hwnd) const;
    bool SetRedraw(HWND hwnd, bool redraw);
    // Paints the window (WM_PAINT) when it is invalid, then its invalid descendants.
    bool UpdateWindow(HWND hwnd);
    // For WM_PAINT: clipped to the invalid part, which becomes valid; sends WM_ERASEBKGND when asked.
    PaintInfo BeginPaint(HWND hwnd);
    // A context on the window's visible part of its screen (nothing shows for a hidden window).
    DeviceContext GetDC(HWND hwnd);
    void PaintInvalidWindows();
    // The window's part of its screen after painting what is invalid; empty for a non-window.
    Bitmap GetWindowPicture(HWND hwnd);
    bool SaveWindowPicture(HWND hwnd, const std::string& pngPath);

    // Modal dialogs: the drivers that tests install per template id, and what ran.
    void SetDialogDriver(int templateId, DialogDriver driver); // an empty function removes it
    DialogDriver FindDialogDriver(int templateId) const;
    void ClearDialogDrivers();
    // The latest kMaxModalRecords runs are kept, so that a host that runs for days does not keep them all.
    static constexpr std::size_t kMaxModalRecords = 1000;
    void RecordModal(const ModalRecord& record);
    // Numbers a modal run as it starts (1, 2, ...), so records that are made as runs end can be put in
    // the order the runs started.
    std::uint64_t BeginModalRun();
    std::vector<ModalRecord> GetModalRecords() const;
    void ClearModalRecords();

    // A clean start for a test: destroys every window, forgets classes, timers, queue, focus, capture,
    // keys, drivers and records, and sets the clock to 0. Bitmaps and the clipboard are not touched.
    void Reset();

    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    struct State; // the manager's own records, opaque outside it

  private:
    WindowManager();
    std::unique_ptr<State> m_state;
};

// Short forms for the calls that code written against Windows makes everywhere.
inline LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return WindowManager::Instance().SendMessage(hwnd, msg, wParam, lParam);
}
inline bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return WindowManager::Instance().PostMessage(hwnd, msg, wParam, lParam);
}
inline bool IsWindow(HWND hwnd) {
    return WindowManager::Instance().IsWindow(hwnd);
}
inline LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WindowManager::Instance().DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace platform
