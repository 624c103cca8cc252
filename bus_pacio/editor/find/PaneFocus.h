#pragma once
// Where the keyboard focus is, as the editor's commands ask it: inside a pane means the focus window is
// the pane's window or lies within it.
#include "platform/ui/Window.h"

inline bool IsFocusInside(const platform::Window& pane) {
    const platform::HWND window = pane.GetSafeHwnd();
    const platform::HWND focus = platform::WindowManager::Instance().GetFocus();
    return window && focus && (focus == window || platform::WindowManager::Instance().IsChild(window, focus));
}
