#pragma once
// Shared pieces of the window layer's tests: a clean window manager per test and a window that records
// the messages it gets.
#include "platform/MessageBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace platform::test {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        WindowManager::Instance().Reset();
        Clipboard::Instance().Reset();
        ResetDragDrop();
        ResetMessageBoxes();
    }
    WindowManager& wm = WindowManager::Instance();
};

struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Records every message (of the kinds asked for; all when none) into a log it shares with others.
class Recorder : public Window {
  public:
    Recorder(std::vector<Received>& log, std::vector<UINT> kinds = {})
        : m_log(log), m_kinds(std::move(kinds)) {}
    bool Make(const Rect& r, HWND parent = 0, int id = 0, UINT style = WS_VISIBLE) {
        return CreateEx(0, "Recorder", "", style | (parent ? WS_CHILD : 0), r, parent, id);
    }
    LRESULT answer = 0; // what WM_USER messages answer

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (m_kinds.empty() || std::find(m_kinds.begin(), m_kinds.end(), msg) != m_kinds.end())
            m_log.push_back({GetSafeHwnd(), msg, wParam, lParam});
        if (msg >= WM_USER && msg < WM_APP) return answer;
        return Window::WindowProc(msg, wParam, lParam);
    }

  private:
    std::vector<Received>& m_log;
    std::vector<UINT> m_kinds;
};

inline std::vector<UINT> Messages(const std::vector<Received>& log) {
    std::vector<UINT> m;
    for (const Received& r : log)
        m.push_back(r.msg);
    return m;
}

} // namespace platform::test
