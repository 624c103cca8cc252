#pragma once
// The host's main window: a top-level window of the class "Z6MAIN" (or another name a test asks for) that
// embeds editor windows as children and hears their WM_COMMAND notifications. Closing it ends the message
// loop.
#include <functional>
#include <string>

#include "platform/ui/Types.h"

inline constexpr const char* kMainWindowClass = "Z6MAIN";

class MainWindow {
  public:
    // WM_COMMAND that reached the window: wParam and lParam as sent.
    using CommandSink = std::function<void(platform::WPARAM, platform::LPARAM)>;

    // Registers the class when it is missing and creates the window, hidden, with a client area of
    // width x height; IsValid() tells whether that worked.
    MainWindow(const std::string& className, int width, int height, CommandSink sink = {});
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    bool IsValid() const;
    platform::HWND Handle() const { return m_hwnd; }
    void Show();

  private:
    static platform::LRESULT Proc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
    platform::HWND m_hwnd = 0;
    CommandSink m_sink;
};
