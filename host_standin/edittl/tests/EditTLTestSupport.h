#pragma once
// A parent window that records the notifications of the controls in it, and controls of the stand-in
// made and driven the way the host's wrapper does (class name from the library, commands as texts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Z6EditTLStandin.h"
#include "platform/ui/Window.h"

namespace edittl_test {

constexpr const char* kTreeList = "8DE863BB-85E3-46d8-A6CC-71DB2E5EA2D4";
constexpr const char* kPropertyList = "64C49C4C-FA62-427e-8869-170BC45298C9";

struct Notification {
    unsigned id;
    unsigned code;
    platform::LPARAM control;
    friend bool operator==(const Notification&, const Notification&) = default;
};

class Parent : public platform::Window {
  public:
    std::vector<Notification> notifications;

  protected:
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override {
        notifications.push_back({platform::LOWORD(wParam), platform::HIWORD(wParam), lParam});
        return true;
    }
};

class EditTLTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::WindowManager::Instance().Reset();
        Z6EDITTLSTANDIN_Reset();
        ASSERT_TRUE(parent.CreateEx(0, "TestParent", "", platform::WS_VISIBLE, {0, 0, 640, 480}, 0));
    }
    void TearDown() override { platform::WindowManager::Instance().Reset(); }

    // A control of the kind at (0, 0) with the height given; 0 when the library refuses.
    platform::HWND Make(const char* kind, int height = 200, int id = 10002) {
        return platform::CreateWindowEx(0, Q7GetClassName(), kind, platform::WS_CHILD | platform::WS_VISIBLE,
                                        {0, 0, 300, height}, parent.GetSafeHwnd(), id);
    }
    static intptr_t Cmd(platform::HWND hwnd, const std::vector<std::string>& texts) {
        std::vector<const char*> argv;
        for (const std::string& t : texts)
            argv.push_back(t.c_str());
        return Q7ExecuteCommand(hwnd, static_cast<int>(argv.size()), argv.data());
    }
    // A text answer copied at once, as the callers do; "(0)" for an answer of 0.
    static std::string Text(platform::HWND hwnd, const std::vector<std::string>& texts) {
        const intptr_t answer = Cmd(hwnd, texts);
        return answer != 0 ? std::string(reinterpret_cast<const char*>(answer)) : std::string("(0)");
    }
    static std::string N(intptr_t n) { return std::to_string(n); }
    // The fault of the last logged command.
    static std::string LastFault() {
        const auto log = z6edittl_standin::GetLog();
        return log.empty() ? std::string("(no log)") : log.back().fault;
    }
    // A top-level line appended at the end, with its cell 0.
    static intptr_t Add(platform::HWND hwnd, const std::string& text, intptr_t parent = -65536) {
        return Cmd(hwnd, {"InsertItemEx", text, N(parent), "-65534"});
    }
    // Every line from "GetFirstItem" through "GetNextLineItem", as cell-0 texts.
    static std::vector<std::string> Walk(platform::HWND hwnd, const char* next = "GetNextLineItem") {
        std::vector<std::string> texts;
        for (intptr_t item = Cmd(hwnd, {"GetFirstItem"}); item != 0; item = Cmd(hwnd, {next, N(item)})) {
            texts.push_back(Text(hwnd, {"GetItemText", N(item), "0"}));
        }
        return texts;
    }

    Parent parent;
};

} // namespace edittl_test
