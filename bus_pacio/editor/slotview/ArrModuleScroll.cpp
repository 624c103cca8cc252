// The slot view's scrolling: the first visible slot, the scroll strip with its rectangles and clicks,
// the slot hit test and the drop mark.
#include "ArrModule.h"

#include <algorithm>

using namespace platform;

// Counts a slot only when it fits completely, unlike the painting, which also shows a cut one. The
// first visible slot is returned even if it does not fit. Six slots of 100 pixels in a client area
// of 600 all count, as the sixth ends exactly on the edge.
int CArrModule::GetLastVisibleSlot() const {
    const Rect client = GetClientRect();
    int x = client.left;
    int last = m_nFirstVisible;
    for (int i = std::max(m_nFirstVisible, 0); i < GetSlotCount(); ++i) {
        x += SlotWidth(i);
        if (x > client.right) break;
        last = i;
    }
    return last;
}

// Repaints only on a change, so code that steps m_nFirstVisible itself has to put the old value
// back before calling this.
void CArrModule::SetFirstVisible(int first) {
    if (first == m_nFirstVisible) return;
    m_nFirstVisible = first;
    Repaint();
}

// Scrolls no further than needed: a selection left of the view becomes the first slot, one to the
// right becomes the last that fits. With ten slots of 100 pixels in 600, selecting slot 9 moves
// the first visible slot from 0 to 4.
void CArrModule::EnsureSelectionVisible() {
    const int count = GetSlotCount();
    int first = m_nFirstVisible;
    if (m_nSelected < first) {
        first = m_nSelected;
    } else {
        // GetLastVisibleSlot reads m_nFirstVisible: step it in place and restore it for SetFirstVisible.
        const int before = m_nFirstVisible;
        while (GetLastVisibleSlot() < m_nSelected && m_nFirstVisible < count)
            ++m_nFirstVisible;
        first = m_nFirstVisible;
        m_nFirstVisible = before;
    }
    // With nothing selected, -1 lies before the first slot and would otherwise become the first
    // visible one.
    SetFirstVisible(std::max(first, 0));
}

// Returns 1 if the view moved and 0 if the last slot is already the first visible. The drop mark
// goes first, because its rectangle belongs to the old scroll position.
int CArrModule::ScrollRight() {
    if (m_nFirstVisible >= GetSlotCount() - 1) return 0;
    ClearDropMark();
    SetFirstVisible(m_nFirstVisible + 1);
    return 1;
}

// Only the height can miss in a filled list: above the client area or in its bottom 44 pixels the
// result is -1. Sideways the nearest end is taken, slot 0 in the left margin and the last slot,
// with "after" set, beyond the slots.
int CArrModule::HitTestSlot(Point p, bool* after) const {
    const Rect client = GetClientRect();
    if (p.y < client.top || p.y > client.bottom - 44) return -1;
    bool right = false;
    int slot = -1;
    if (p.x < client.left + 7) {
        slot = 0;
    } else {
        int x = client.left + 7;
        for (int i = std::max(m_nFirstVisible, 0); i < GetSlotCount() && x <= client.right; ++i) {
            const int w = SlotWidth(i);
            if (p.x >= x && p.x < x + w) {
                slot = i;
                right = p.x >= x + w / 2;
                break;
            }
            x += w;
        }
        if (slot == -1) {
            slot = GetSlotCount() - 1;
            right = true;
        }
    }
    if (after) *after = right;
    return slot;
}

// Called with each new position, it repaints only when the slot or the half of the slot changes.
int CArrModule::UpdateDropMark(Point p) {
    bool after = false;
    const int slot = HitTestSlot(p, &after);
    if (slot == 0) after = true; // nothing is ever dropped before the controller
    if (slot != m_nDropSlot || after != m_bDropAfter) {
        m_nDropSlot = slot;
        m_bDropAfter = after;
        Repaint();
    }
    return slot;
}

// The rectangle is forgotten without an XOR, since with no drop slot the repaint goes through
// OnPaint's slot branch.
void CArrModule::ClearDropMark() {
    const bool wasSet = m_nDropSlot != -1;
    m_nDropSlot = -1;
    m_bDropAfter = false;
    m_rcDropMark = Rect{};
    if (wasSet) Repaint();
}

// The strip is the bottom 15 pixels, with gaps of 2 between its parts. In an area 600 wide
// starting at 0: first 0 to 15, previous 17 to 32, track 34 to 566, next 568 to 583, last 585 to
// 600.
Rect CArrModule::GetFirstButtonRect() const {
    const Rect a = DrawingArea();
    return {a.left, a.bottom - 15, a.left + 15, a.bottom};
}

Rect CArrModule::GetPreviousButtonRect() const {
    const Rect a = DrawingArea();
    return {a.left + 17, a.bottom - 15, a.left + 32, a.bottom};
}

Rect CArrModule::GetNextButtonRect() const {
    const Rect a = DrawingArea();
    return {a.right - 32, a.bottom - 15, a.right - 17, a.bottom};
}

Rect CArrModule::GetLastButtonRect() const {
    const Rect a = DrawingArea();
    return {a.right - 15, a.bottom - 15, a.right, a.bottom};
}

Rect CArrModule::GetScrollTrackRect() const {
    const Rect a = DrawingArea();
    return {a.left + 34, a.bottom - 15, a.right - 34, a.bottom};
}

// The thumb at rest, without the drag offset; empty when there is nothing to scroll. On a track of
// 532 pixels with ten slots, 4 to 9 visible, it starts 212 pixels in and is 319 wide.
Rect CArrModule::GetScrollThumbBaseRect() const {
    const int count = GetSlotCount();
    if (count == 0) return {};
    const int last = GetLastVisibleSlot();
    if (m_nFirstVisible == 0 && last >= count - 1) return {};
    const Rect track = GetScrollTrackRect();
    const int w = track.Width();
    const int offset = m_nFirstVisible * w / count;
    const int left = track.left + std::max(offset, 0);
    const int width = w * (last - m_nFirstVisible + 1) / count;
    return {left, track.top, left + width, track.bottom};
}

// Adds the drag offset and keeps the thumb inside the track by shifting it, so its width never
// changes during a drag.
Rect CArrModule::GetScrollThumbRect() const {
    const int count = GetSlotCount();
    if (count == 0) return {};
    const int last = GetLastVisibleSlot();
    if (m_nFirstVisible == 0 && last >= count - 1) return {};
    const Rect track = GetScrollTrackRect();
    const int w = track.Width();
    const int offset = m_nFirstVisible * w / count + m_nThumbOffset;
    const int width = w * (last - m_nFirstVisible + 1) / count;
    Rect thumb{track.left + std::max(offset, 0), track.top, 0, track.bottom};
    thumb.right = thumb.left + width;
    if (thumb.right > track.right) thumb = thumb.Offset(track.right - thumb.right, 0);
    return thumb;
}

// Not only a test: a hit on a button or beside the thumb scrolls at once, so call it once per
// click.
int CArrModule::HitTestScrollStrip(Point p) {
    const int count = GetSlotCount();
    if (GetFirstButtonRect().Contains(p)) {
        SetFirstVisible(0);
        return SVHT_FIRST;
    }
    if (GetPreviousButtonRect().Contains(p)) {
        if (m_nFirstVisible > 0) {
            ClearDropMark();
            SetFirstVisible(m_nFirstVisible - 1);
        }
        return SVHT_PREVIOUS;
    }
    if (GetNextButtonRect().Contains(p)) {
        ScrollRight();
        return SVHT_NEXT;
    }
    if (GetLastButtonRect().Contains(p)) {
        const int before = m_nFirstVisible;
        // The second condition ends the loop for an empty list, where the last visible slot never
        // equals -1.
        while (GetLastVisibleSlot() != count - 1 && m_nFirstVisible < count)
            ++m_nFirstVisible;
        if (m_nFirstVisible != before && m_nFirstVisible < count - 1) ++m_nFirstVisible;
        const int after = m_nFirstVisible;
        m_nFirstVisible = before;
        SetFirstVisible(after);
        return SVHT_NEXT;
    }
    const Rect thumb = GetScrollThumbBaseRect();
    if (thumb.Contains(p)) return SVHT_THUMB;
    const Rect track = GetScrollTrackRect();
    if (!track.Contains(p)) return SVHT_NOWHERE;
    if (thumb.IsEmpty()) return SVHT_TRACK;
    if (p.x >= thumb.right) {
        SetFirstVisible(std::min(GetLastVisibleSlot() + 1, count - 1));
        return SVHT_PAGERIGHT;
    }
    if (p.x < thumb.left) {
        // Steps back until the slot that was first is the last one that fits: from 6, with six
        // slots to a page, to 1.
        const int target = m_nFirstVisible == count - 1 ? m_nFirstVisible - 1 : m_nFirstVisible;
        const int before = m_nFirstVisible;
        while (GetLastVisibleSlot() > target && m_nFirstVisible > 0)
            --m_nFirstVisible;
        const int after = m_nFirstVisible;
        m_nFirstVisible = before;
        SetFirstVisible(after);
        return SVHT_PAGELEFT;
    }
    return SVHT_TRACK;
}
