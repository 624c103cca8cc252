// The slot view's mouse and keys: selection by click, the drag start of a module slot, the thumb drag of
// the scroll strip, double click, context menu and the navigation keys.
#include "ArrModule.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace {

// A left-button press moves this far (in either direction) before it becomes a drag.
constexpr int kDragThreshold = 5;

bool IsSet(Point p) {
    return p.x != -1 || p.y != -1;
}

} // namespace

void CArrModule::SelectSlotAt(Point p) {
    const int count = GetSlotCount();
    const int hit = HitTestSlot(p);
    // Only a click that changes the selection repaints selection-only: a flag left set by a click that
    // changed nothing would make the next full paint skip the background and the pictures.
    const int target = count == 0 ? -1 : std::clamp(hit, 0, count - 1);
    if (m_bPainted && target != m_nSelected) m_bSelectionOnly = true;
    SelectSlot(hit);
}

void CArrModule::OnLButtonDown(UINT flags, Point p) {
    if (!HasFocus()) {
        SetFocus();
        Notify(SVN_SETFOCUS);
    }
    const int strip = HitTestScrollStrip(p);
    if (strip == SVHT_THUMB) {
        m_nThumbOffset = 0;
        m_ptThumbStart = p;
        SetCapture();
    }
    if (strip != SVHT_NOWHERE) return;
    SelectSlotAt(p);
    if (m_nSelected > 0) {
        m_ptDragStart = p;
        SetCapture();
    }
    Window::OnLButtonDown(flags, p);
}

void CArrModule::OnMouseMove(UINT flags, Point p) {
    if (IsThumbDragging()) {
        m_nThumbOffset = p.x - m_ptThumbStart.x;
        InvalidateRect(GetScrollTrackRect(), false);
    } else if (IsSet(m_ptDragStart) && (std::abs(p.x - m_ptDragStart.x) > kDragThreshold ||
                                        std::abs(p.y - m_ptDragStart.y) > kDragThreshold)) {
        m_ptDragStart = {-1, -1};
        WindowManager::Instance().ReleaseCapture();
        Notify(SVN_BEGINDRAG);
    }
    Window::OnMouseMove(flags, p);
}

void CArrModule::OnLButtonUp(UINT flags, Point p) {
    if (IsThumbDragging()) {
        // The dragged thumb's edge is read before the drag offset is cleared: cleared first, the thumb
        // would be back at rest and the view would not move.
        const Rect thumb = GetScrollThumbRect();
        const Rect track = GetScrollTrackRect();
        m_nThumbOffset = 0;
        const int count = GetSlotCount();
        if (!thumb.IsEmpty() && track.Width() > 0) {
            const float slotsPerPixel = static_cast<float>(count) / static_cast<float>(track.Width());
            const int first = static_cast<int>(slotsPerPixel * static_cast<float>(thumb.left - track.left));
            SetFirstVisible(std::clamp(first, 0, count - 1));
        }
        Repaint();
        m_ptThumbStart = {-1, -1};
        WindowManager::Instance().ReleaseCapture();
    } else if (IsSet(m_ptDragStart)) {
        m_ptDragStart = {-1, -1};
        WindowManager::Instance().ReleaseCapture();
    }
    Window::OnLButtonUp(flags, p);
}

void CArrModule::OnLButtonDblClk(UINT flags, Point p) {
    if (HitTestScrollStrip(p) != SVHT_NOWHERE) return;
    if (HitTestSlot(p) != -1) Notify(SVN_DBLCLK);
    Window::OnLButtonDblClk(flags, p);
}

void CArrModule::OnContextMenu(HWND, Point screen) {
    SetFocus();
    Notify(SVN_SETFOCUS);
    SelectSlotAt(ScreenToClient(screen));
    Notify(SVN_CONTEXTMENU);
}

void CArrModule::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
    const int count = GetSlotCount();
    switch (vk) {
    case VK_HOME:
    case VK_PRIOR:
        SelectSlot(0);
        Repaint();
        EnsureSelectionVisible();
        return;
    case VK_END:
    case VK_NEXT:
        if (SelectSlot(count - 1)) EnsureSelectionVisible();
        return;
    case VK_LEFT:
        if (SelectSlot(m_nSelected - 1)) EnsureSelectionVisible();
        return;
    case VK_RIGHT:
        if (SelectSlot(m_nSelected + 1)) EnsureSelectionVisible();
        return;
    default:
        Window::OnKeyDown(vk, repeat, flags);
    }
}
