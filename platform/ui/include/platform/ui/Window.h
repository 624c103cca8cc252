#pragma once
// The C++ face of a window: an object whose virtual WindowProc serves one window of the window manager.
// WindowProc hands the common messages to the On... handlers; a handler that is not replaced gets the
// default processing (DefWindowProc) through Default(). This is the message map: replace a handler to
// handle its message, or WindowProc itself for anything else; call the base class's handler to keep a
// control's own behaviour.
//
// Ownership: an object normally belongs to whoever made it (a member, a local). Destroying the object
// destroys its window; destroying the window leaves the object, which then has no handle. Objects made
// by the layer itself (controls of a dialog template, windows made by class name) delete themselves
// when their window goes (m_autoDelete).
#include "platform/ui/Font.h"
#include "platform/ui/WindowManager.h"

#include <string>
#include <vector>

namespace platform {

// lParam of WM_DRAWITEM for owner-drawn controls.
struct DrawItemStruct {
    int controlId = 0;
    HWND hwndItem = 0;
    DeviceContext* dc = nullptr;
    Rect rcItem;
};

class Window {
  public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND GetSafeHwnd() const { return m_hwnd; }
    // The object behind a window made by this layer's classes, null for any other window or handle.
    static Window* FromHandle(HWND hwnd);

    // Makes the window; false when it fails. For a class registered with the window manager the window
    // is made by that class (its procedure gets WM_CREATE) and the object then takes its messages first,
    // Default() passing them on to the class's procedure; for any other name the name is only recorded
    // and the object serves the window from the start.
    bool CreateEx(UINT exStyle, const std::string& className, const std::string& text, UINT style,
                  const Rect& rect, HWND parent, int id = 0, void* createParams = nullptr);
    virtual bool DestroyWindow();
    // This object takes over an existing window (a control of a dialog, say); the object that served it
    // before lets go (and deletes itself when it was the layer's own), and a window of a registered class
    // keeps its class's procedure behind Default(). Calls PreSubclassWindow.
    bool Subclass(HWND hwnd);
    bool SubclassDlgItem(int id, HWND parent);
    bool IsWindow() const { return platform::IsWindow(m_hwnd); }
    // The object deletes itself when its window goes: only for objects made with new.
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    Rect GetClientRect() const;
    Rect GetWindowRect() const; // screen coordinates
    Rect GetRectInParent() const;
    bool MoveWindow(const Rect& rectInParent, bool repaint = true);
    bool ShowWindow(int cmd);
    bool IsWindowVisible() const;
    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    HWND SetFocus();
    HWND GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    HWND GetParent() const;
    std::uintptr_t SetTimer(std::uintptr_t id, UINT elapseMs);
    bool KillTimer(std::uintptr_t id);
    void Invalidate(bool erase = true);
    void InvalidateRect(const Rect& rect, bool erase = true);
    void UpdateWindow();
    DeviceContext GetDC() const;
    HWND SetCapture();
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    Rect ClientToScreen(const Rect& r) const;
    Rect ScreenToClient(const Rect& r) const;
    UINT GetStyle() const;
    UINT GetExStyle() const;
    void ModifyStyle(UINT remove, UINT add);
    void ModifyStyleEx(UINT remove, UINT add);
    void SetFont(const Font& font, bool redraw = true);
    // The font set with WM_SETFONT, else the default GUI font.
    Font GetFont() const;

    // Called by the dispatch loop before a message is dispatched (see PreTranslateWalk).
    virtual bool PreTranslateMessage(MSG& msg);

  protected:
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled: the procedure of the window's registered class
    // when the object took over such a window, else DefWindowProc.
    LRESULT Default();
    virtual void PreSubclassWindow() {}
    // After the window is gone (WM_NCDESTROY); deletes the object when m_autoDelete is set.
    virtual void PostNcDestroy();

    virtual int OnCreate(const CreateStruct& cs);
    virtual void OnDestroy();
    virtual void OnPaint();
    virtual bool OnEraseBkgnd(DeviceContext& dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnTimer(std::uintptr_t id);
    virtual void OnSetFocus(HWND oldFocus);
    virtual void OnKillFocus(HWND newFocus);
    virtual void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT vk, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnMouseMove(UINT flags, Point p);
    virtual void OnLButtonDown(UINT flags, Point p);
    virtual void OnLButtonUp(UINT flags, Point p);
    virtual void OnLButtonDblClk(UINT flags, Point p);
    virtual void OnRButtonDown(UINT flags, Point p);
    virtual void OnRButtonUp(UINT flags, Point p);
    virtual bool OnMouseWheel(UINT flags, int delta, Point screen);
    virtual void OnContextMenu(HWND hwnd, Point screen);
    virtual void OnCaptureChanged(HWND newCapture);
    virtual void OnDropFiles(const std::vector<std::string>& paths);
    // WM_COMMAND: answer true when handled (the default answers false after default processing).
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_DRAWITEM from an owner-drawn control: the default reflects it to the control (DrawItem).
    virtual void OnDrawItem(int controlId, DrawItemStruct& item);
    // The reflected WM_DRAWITEM, for owner-drawn controls.
    virtual void DrawItem(DrawItemStruct& item);

    bool m_autoDelete = false;

  private:
    static LRESULT ObjectProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = 0;
    WNDPROC m_classProc = nullptr;
    MSG m_current{};
};

// Creates a window of a registered class, or of one of the built-in control classes ("Static",
// "Edit", "Button", "ComboBox", "ListBox", "SysTabControl32", "SysIPAddress32", "msctls_updown32"),
// whose objects belong to the window. 0 on failure.
HWND CreateWindowEx(UINT exStyle, const std::string& className, const std::string& text, UINT style,
                    const Rect& rect, HWND parent, int id, void* createParams = nullptr);

// The pre-translation walk: offers msg to the window it is for and then to each of its parents, up to
// and including stopAt (0: up to the top-level window), until one consumes it (WM_Q7_PRETRANSLATE).
bool PreTranslateWalk(MSG& msg, HWND stopAt = 0);

// Sends WM_COMMAND with MAKEWPARAM(id, code) and the control's handle to the control's parent (posts it
// when post is set); nothing when it has no parent.
void NotifyParent(HWND control, UINT code, bool post = false);

} // namespace platform
