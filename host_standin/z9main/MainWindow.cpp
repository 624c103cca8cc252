/*
 * Wraps one top-level window and passes the WM_COMMAND messages it gets to a callback. The static
 * window procedure receives only a handle, so a map shared by all instances leads from the handle
 * to the callback; the constructor fills it and the destructor clears it. Destroying the window,
 * by closing it or through the destructor, posts the quit message that ends the message loop.
 */
#include "MainWindow.h"

#include <map>

#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

using namespace platform;

namespace {

// The object behind each main window, found from the procedure (the class has no extra bytes to spare).
std::map<HWND, MainWindow::CommandSink>& Sinks() {
    static std::map<HWND, MainWindow::CommandSink> sinks;
    return sinks;
}

} // namespace

MainWindow::MainWindow(const std::string& className, int width, int height, CommandSink sink)
    : m_sink(std::move(sink)) {
    WindowManager& wm = WindowManager::Instance();
    if (!wm.GetClassInfo(className)) {
        WindowClass wc;
        wc.name = className;
        wc.style = CS_DBLCLKS;
        wc.proc = &MainWindow::Proc;
        wc.background = RGB(240, 240, 240);
        wm.RegisterClass(wc);
    }
    m_hwnd = wm.CreateWindowEx(0, className, "Z9Main", WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                               Rect::FromSize(0, 0, width, height), 0, 0);
    // Entered once the handle is known, so a WM_COMMAND sent during creation finds no sink and is
    // dropped.
    if (m_hwnd) Sinks()[m_hwnd] = m_sink;
}

MainWindow::~MainWindow() {
    WindowManager& wm = WindowManager::Instance();
    // WM_CLOSE may have destroyed the window already, hence the IsWindow test.
    if (m_hwnd && wm.IsWindow(m_hwnd)) wm.DestroyWindow(m_hwnd);
    Sinks().erase(m_hwnd);
}

bool MainWindow::IsValid() const {
    return m_hwnd && WindowManager::Instance().IsWindow(m_hwnd);
}

void MainWindow::Show() {
    if (IsValid()) WindowManager::Instance().ShowWindow(m_hwnd, SW_SHOW);
}

LRESULT MainWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowManager& wm = WindowManager::Instance();
    switch (msg) {
    case WM_COMMAND: {
        auto it = Sinks().find(hwnd);
        // Calling an empty std::function would throw, and the sink is optional.
        if (it != Sinks().end() && it->second) it->second(wParam, lParam);
        return 0;
    }
    case WM_CLOSE:
        wm.DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        wm.PostQuitMessage(0);
        return 0;
    default:
        return wm.DefWindowProc(hwnd, msg, wParam, lParam);
    }
}
