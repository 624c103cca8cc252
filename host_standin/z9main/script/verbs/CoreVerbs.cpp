// Verbs of every script: the main window's size, its notifications, the clock, pictures and what a host
// reads of any window.
#include "../Script.h"
#include "platform/ui/WindowManager.h"

using namespace platform;

namespace z9script {
namespace {

// Serves the verbs that need no state of their own: they check their arguments, then call the
// script run or the window manager and answer at once. Limits are tested before anything changes,
// so a refused line has no effect. A window is described by WindowInfo, while ChildInfo walks
// everything below it and remembers each handle it gives.
Json RectJson(const Rect& r) {
    return Json::array({r.left, r.top, r.right, r.bottom});
}

Json MainSize(Script& s, const Args& a) {
    a.Expect(2);
    const int w = a.Int32(1), h = a.Int32(2);
    // When both are out of range the first is named: 0 and 20000 blames argument 1, 900 and 20000
    // blames argument 2.
    if (w <= 0 || h <= 0 || w > 10000 || h > 10000) a.Fail(w <= 0 || w > 10000 ? 1 : 2, "must be 1 to 10000");
    s.SetMainSize(w, h);
    return nullptr;
}

Json Notifications(Script& s, const Args& a) {
    a.Expect(0);
    return s.TakeNotifications();
}

Json Advance(Script&, const Args& a) {
    a.Expect(1);
    const std::int64_t ms = a.Int(1);
    // The clock cannot be turned back, and one line moves it by a day at most.
    if (ms < 0 || ms > 24LL * 3600 * 1000) a.Fail(1, "must be 0 to 86400000 milliseconds");
    WindowManager::Instance().AdvanceClock(ms);
    return nullptr;
}

Json Picture(Script&, const Args& a) {
    a.Expect(2);
    const HWND w = a.Window(1);
    const std::string path = a.Text(2);
    if (!WindowManager::Instance().SaveWindowPicture(w, path)) throw ScriptError("cannot write " + path);
    return nullptr;
}

Json ChildInfo(Script& s, HWND h) {
    WindowManager& wm = WindowManager::Instance();
    // Remembered, so that verbs which take a stale handle still accept it after the window is
    // destroyed.
    s.Remember(h);
    Json children = Json::array();
    for (HWND c : wm.GetChildren(h))
        children.push_back(ChildInfo(s, c));
    return {{"window", h},
            {"id", wm.GetDlgCtrlID(h)},
            {"class", wm.GetClassName(h)},
            {"text", wm.GetWindowText(h)},
            {"rect", RectJson(wm.GetRectInParent(h))},
            {"visible", wm.IsWindowVisible(h)},
            {"enabled", wm.IsWindowEnabled(h)},
            {"children", children}};
}

Json WindowInfo(Script& s, const Args& a) {
    a.Expect(1);
    const HWND w = a.Window(1);
    WindowManager& wm = WindowManager::Instance();
    Json children = Json::array();
    for (HWND c : wm.GetChildren(w))
        children.push_back(ChildInfo(s, c));
    // Unlike a child's entry, this one holds no handle, since the script passed it in.
    return {{"class", wm.GetClassName(w)},
            {"id", wm.GetDlgCtrlID(w)},
            {"text", wm.GetWindowText(w)},
            {"style", wm.GetStyle(w)},
            {"exStyle", wm.GetExStyle(w)},
            {"rect", RectJson(wm.GetWindowRect(w))},
            {"client", RectJson(wm.GetClientRect(w))},
            {"visible", wm.IsWindowVisible(w)},
            {"enabled", wm.IsWindowEnabled(w)},
            {"children", children}};
}

const VerbGroup kVerbs{{"main.size", MainSize},
                       {"notifications", Notifications},
                       {"advance", Advance},
                       {"picture", Picture},
                       {"window.info", WindowInfo}};

} // namespace
} // namespace z9script
