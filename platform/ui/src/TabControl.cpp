/*
 * Implements a tab control as a list of captions and the index of the selected one, -1 for none.
 * The public methods send messages to the control itself, and WindowProc() does the work, so
 * callers holding only a handle get the same behaviour. User selection, by mouse or by message,
 * runs through UserSelect(), which notifies the parent, while TCM_SETCURSEL changes the tab
 * silently. Painting and hit testing share GetItemRect(). The pages themselves are the parent's
 * business; AdjustRect() tells it where they fit.
 */
#include "Theme.h"
#include "platform/ui/Controls.h"

namespace platform {

namespace {
constexpr int kStripHeight = 22; // tab strip at the top; the display area starts below it
} // namespace

bool TabControl::Create(UINT style, const Rect& rect, HWND parent, int id) {
    return CreateEx(0, "SysTabControl32", "", style | WS_CHILD, rect, parent, id);
}

int TabControl::InsertItem(int index, const std::string& text) {
    return static_cast<int>(
        SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())));
}

int TabControl::SetCurSel(int index) {
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index)));
}

// Adds up the captions to the left, each with 12 pixels of padding. With text widths 30 and 40 the
// first tab spans x = 2 to 44 and the second 44 to 96. The control's font has to be selected
// before measuring, or the tabs wouldn't match the painted text. An index out of range gives an
// empty rectangle.
Rect TabControl::GetItemRect(int index) const {
    if (index < 0 || index >= GetItemCount()) return {};
    DeviceContext dc = WindowManager::Instance().GetDC(GetSafeHwnd());
    dc.SelectFont(GetFont());
    int x = 2;
    for (int i = 0; i < index; ++i)
        x += dc.GetTextExtent(m_items[static_cast<std::size_t>(i)]).cx + 12;
    return {x, 2, x + dc.GetTextExtent(m_items[static_cast<std::size_t>(index)]).cx + 12, kStripHeight};
}

// Converts between the control's rectangle and its display area, and each direction undoes the
// other: {0, 0, 200, 100} becomes {4, 24, 196, 96}, and with larger set that turns back into {0,
// 0, 200, 100}.
void TabControl::AdjustRect(bool larger, Rect& r) const {
    if (larger)
        r = {r.left - 4, r.top - kStripHeight - 2, r.right + 4, r.bottom + 4};
    else
        r = {r.left + 4, r.top + kStripHeight + 2, r.right - 4, r.bottom - 4};
}

// The order matters to the parent: during TCN_SELCHANGING the control still reports the old tab,
// during TCN_SELCHANGE the new one. Choosing the tab that is already selected sends nothing.
void TabControl::UserSelect(int index) {
    if (index < 0 || index >= GetItemCount() || index == m_selected) return;
    NotifyParent(GetSafeHwnd(), TCN_SELCHANGING);
    m_selected = index;
    Invalidate();
    NotifyParent(GetSafeHwnd(), TCN_SELCHANGE);
}

LRESULT TabControl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Goes through a signed type so that an index of -1 arrives as -1 and is caught by the range
    // checks below.
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (msg) {
    case TCM_INSERTITEM: {
        // An index outside the list appends the tab at the end.
        const int at = index < 0 || index > GetItemCount() ? GetItemCount() : index;
        m_items.insert(m_items.begin() + at, lParam ? reinterpret_cast<const char*>(lParam) : "");
        // Keeps the same tab selected when one is inserted before or at its place: with tab 1
        // selected, an insertion at 0 moves the selection to 2.
        if (m_selected >= at)
            ++m_selected;
        else if (m_selected < 0)
            m_selected = 0; // the first tab is selected as soon as there is one, as with Windows
        Invalidate();
        return at;
    }
    case TCM_DELETEITEM:
        if (index < 0 || index >= GetItemCount()) return 0;
        m_items.erase(m_items.begin() + index);
        // With tab 2 selected, deleting tab 0 moves the selection to 1 and deleting tab 3 leaves
        // it. Deleting tab 2 itself leaves nothing selected; no neighbour takes over, and the
        // parent isn't notified.
        if (m_selected == index)
            m_selected = -1;
        else if (m_selected > index)
            --m_selected;
        Invalidate();
        return 1;
    case TCM_DELETEALLITEMS:
        m_items.clear();
        m_selected = -1;
        Invalidate();
        return 1;
    case TCM_GETITEMCOUNT:
        return GetItemCount();
    case TCM_GETCURSEL:
        return m_selected;
    case TCM_SETCURSEL: {
        const int old = m_selected;
        // The selection stays as it was for a bad index. The -1 returned here is also the answer
        // when the call succeeds but no tab was selected before.
        if (index < 0 || index >= GetItemCount()) return -1;
        m_selected = index;
        Invalidate();
        return old;
    }
    case TCM_GETITEMRECT:
        if (!lParam || index < 0 || index >= GetItemCount()) return 0;
        *reinterpret_cast<Rect*>(lParam) = GetItemRect(index);
        return 1;
    case TCM_ADJUSTRECT:
        if (lParam) AdjustRect(wParam != 0, *reinterpret_cast<Rect*>(lParam));
        return 0;
    // Here lParam points to a std::string, not to a character buffer, and it keeps its contents
    // when the index is out of range.
    case TCM_Q7_GETITEMTEXT:
        if (!lParam || index < 0 || index >= GetItemCount()) return 0;
        *reinterpret_cast<std::string*>(lParam) = m_items[static_cast<std::size_t>(index)];
        return 1;
    case TCM_Q7_USERSELECT:
        UserSelect(index);
        return m_selected;
    default:
        return Window::WindowProc(msg, wParam, lParam);
    }
}

void TabControl::OnLButtonDown(UINT, Point p) {
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemRect(i).Contains(p)) {
            UserSelect(i);
            return;
        }
}

bool TabControl::OnEraseBkgnd(DeviceContext&) {
    return true;
}

// Paints from back to front: the strip, the display area with its frame, then the tabs, which
// overlap the upper line of that frame.
void TabControl::OnPaint() {
    PaintInfo paint = WindowManager::Instance().BeginPaint(GetSafeHwnd());
    DeviceContext& dc = paint.dc;
    const Rect client = GetClientRect();
    dc.FillSolidRect(client, theme::kFace);
    dc.FillSolidRect({client.left, kStripHeight, client.right, client.bottom}, theme::kWindow);
    dc.FrameRect({client.left, kStripHeight, client.right, client.bottom}, theme::kButtonFrame);
    dc.SelectFont(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(theme::kText);
    for (int i = 0; i < GetItemCount(); ++i) {
        Rect r = GetItemRect(i);
        // The selected tab is drawn larger than its neighbours: {44, 2, 96, 22} becomes {42, 0,
        // 98, 23}. Hit testing still uses the smaller rectangle.
        if (i == m_selected) r = {r.left - 2, r.top - 2, r.right + 2, r.bottom + 1};
        dc.FillSolidRect(r, i == m_selected ? theme::kWindow : theme::kFace);
        dc.FrameRect({r.left, r.top, r.right, r.bottom + (i == m_selected ? 0 : 1)}, theme::kButtonFrame);
        // Paints over the border between the selected tab and the display area so that the two
        // look like one surface.
        if (i == m_selected)
            dc.FillSolidRect({r.left + 1, r.bottom - 1, r.right - 1, r.bottom + 1}, theme::kWindow);
        Rect t = r;
        dc.DrawText(m_items[static_cast<std::size_t>(i)], t, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

} // namespace platform
