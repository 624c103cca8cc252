#pragma once
// Finding windows inside a window, as a host does through the window tree.
#include <functional>

#include "platform/ui/WindowManager.h"

namespace z9script {

// The first window with that control id below root (depth first, in creation order), or 0.
inline platform::HWND FindDescendant(platform::HWND root, int id) {
    auto& wm = platform::WindowManager::Instance();
    for (platform::HWND c : wm.GetChildren(root)) {
        if (wm.GetDlgCtrlID(c) == id) return c;
        if (platform::HWND d = FindDescendant(c, id)) return d;
    }
    return 0;
}

// The first window below root (depth first) for which test answers true, or 0.
inline platform::HWND FindDescendantIf(platform::HWND root, const std::function<bool(platform::HWND)>& test) {
    auto& wm = platform::WindowManager::Instance();
    for (platform::HWND c : wm.GetChildren(root)) {
        if (test(c)) return c;
        if (platform::HWND d = FindDescendantIf(c, test)) return d;
    }
    return 0;
}

} // namespace z9script
