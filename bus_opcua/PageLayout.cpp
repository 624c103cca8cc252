/*
 * Records a page's client size and its controls' rectangles, then sizes the controls from those
 * records; Start must come first, and controls are added while the page still has that size.
 */
#include "PageLayout.h"

#include <algorithm>
#include <strings.h>

#include "platform/ui/WindowManager.h"

using platform::WindowManager;

void PageLayout::Start(platform::HWND page) {
    const platform::Rect client = WindowManager::Instance().GetClientRect(page);
    m_page = page;
    m_width = client.Width();
    m_height = client.Height();
}

void PageLayout::Add(platform::HWND control, Grow grow) {
    WindowManager& wm = WindowManager::Instance();
    if (!wm.IsWindow(control)) return;
    m_items.push_back({control, wm.GetRectInParent(control), grow});
}

void PageLayout::AddGroupBoxes(Grow grow) {
    WindowManager& wm = WindowManager::Instance();
    for (platform::HWND child : wm.GetChildren(m_page))
        if (strcasecmp(wm.GetClassName(child).c_str(), "Button") == 0 &&
            (wm.GetStyle(child) & platform::BS_TYPEMASK) == platform::BS_GROUPBOX)
            Add(child, grow);
}

void PageLayout::Apply(int cx, int cy) const {
    if (!m_page) return;
    WindowManager& wm = WindowManager::Instance();
    const int dx = cx - m_width;
    const int dy = cy - m_height;
    for (const Item& item : m_items) {
        platform::Rect r = item.rect;
        // Measured from the recorded rectangle, not the current one, so repeated sizing adds up no
        // error. A control from 10 to 110 on a page widened from 200 to 250 ends at 160; at page
        // width 80 it would end at -10 and stops at 10.
        r.right = std::max(r.left, r.right + dx);
        if (item.grow == Grow::WidthAndHeight) r.bottom = std::max(r.top, r.bottom + dy);
        if (wm.IsWindow(item.control)) wm.MoveWindow(item.control, r);
    }
}
