// The user's mouse on an editor's slot view (pane 10000): a click, a double click and a drag with the
// left button, each as the window layer delivers the messages of that gesture.
#include <cstdlib>

#include "../Script.h"
#include "../WindowFind.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

using namespace platform;

namespace z9script {
namespace {

constexpr int kSlotViewId = 10000;
// A drag moves the pointer in steps of at most this many pixels, so the view sees it pass its drag
// threshold and every place on the way.
constexpr int kDragStep = 4;

HWND SlotView(const Args& a) {
    const HWND view = FindDescendant(a.Window(1), kSlotViewId);
    if (!view) a.Fail(1, "has no slot view");
    return view;
}

// Argument i and i + 1: a point inside the slot view's client area.
Point ClientPoint(const Args& a, HWND view, std::size_t i) {
    const Point p{a.Int32(i), a.Int32(i + 1)};
    if (!WindowManager::Instance().GetClientRect(view).Contains(p))
        a.Fail(i, "and the next argument must be a point inside the slot view's client area");
    return p;
}

void Post(const Args& a, HWND view, UINT msg, Point client, UINT keys) {
    WindowManager& wm = WindowManager::Instance();
    if (!wm.PostMouseMessage(msg, wm.ClientToScreen(view, client), keys))
        throw ScriptError("no window takes the mouse there (\"" + a.Verb() + "\")");
    wm.PumpMessages();
}

// The button pressed (msg: down or double click) and released at one point.
void Press(const Args& a, HWND view, UINT msg, Point p) {
    Post(a, view, msg, p, MK_LBUTTON);
    Post(a, view, WM_LBUTTONUP, p, 0);
}

Json Click(Script&, const Args& a) {
    a.Expect(3);
    const HWND view = SlotView(a);
    Press(a, view, WM_LBUTTONDOWN, ClientPoint(a, view, 2));
    return nullptr;
}

Json DoubleClick(Script&, const Args& a) {
    a.Expect(3);
    const HWND view = SlotView(a);
    const Point p = ClientPoint(a, view, 2);
    Press(a, view, WM_LBUTTONDOWN, p);
    Press(a, view, WM_LBUTTONDBLCLK, p);
    return nullptr;
}

Json Drag(Script&, const Args& a) {
    a.Expect(5);
    const HWND view = SlotView(a);
    const Point from = ClientPoint(a, view, 2);
    const Point to = ClientPoint(a, view, 4);
    Post(a, view, WM_LBUTTONDOWN, from, MK_LBUTTON);
    const int distance = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    const int steps = std::max(1, (distance + kDragStep - 1) / kDragStep);
    for (int i = 1; i <= steps; ++i)
        Post(a, view, WM_MOUSEMOVE,
             {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, MK_LBUTTON);
    Post(a, view, WM_LBUTTONUP, to, 0);
    return {{"moves", steps}};
}

const VerbGroup kVerbs{{"slot.click", Click}, {"slot.double", DoubleClick}, {"slot.drag", Drag}};

} // namespace
} // namespace z9script
