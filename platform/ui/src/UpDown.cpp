/*
 * Implements an up-down control: a position within a range, optionally tied to a buddy window that
 * shows it as text. With UDS_SETBUDDYINT the buddy's text is the leading value: reading the
 * position parses it first, and setting the position writes it back. A step from the mouse or from
 * another caller arrives as UDM_Q7_STEP and is a read, an addition and a write. The range may run
 * downwards, which reverses the direction of the steps.
 */
#include "Theme.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace platform {

bool UpDown::Create(UINT style, const Rect& rect, HWND parent, int id) {
    return CreateEx(0, "msctls_updown32", "", style | WS_CHILD, rect, parent, id);
}

void UpDown::SetRange(int low, int high) {
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
}
int UpDown::SetPos(int pos) {
    return static_cast<int>(SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(pos)));
}
// Without a valid number in the buddy this returns the last good position and sets *error; error
// may be null.
int UpDown::GetPos(bool* error) {
    int failed = 0;
    const int pos = static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
    if (error) *error = failed != 0;
    return pos;
}
HWND UpDown::SetBuddy(HWND buddy) {
    return static_cast<HWND>(SendMessage(UDM_SETBUDDY, static_cast<WPARAM>(buddy)));
}

// Does nothing unless there is a buddy and UDS_SETBUDDYINT is set.
void UpDown::WriteBuddy() {
    if (!m_buddy || !(GetStyle() & UDS_SETBUDDYINT)) return;
    // Widened before abs() because the lowest int has no positive counterpart in int.
    const std::string digits = std::to_string(std::abs(static_cast<long long>(m_pos)));
    const bool separators = !(GetStyle() & UDS_NOTHOUSANDS);
    std::string text = m_pos < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: -1234567 gets one
        // before the 2 (six left) and one before the 5 (three left), giving "-1,234,567".
        if (separators && i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    WindowManager::Instance().SetWindowText(m_buddy, text);
}

// With UDS_AUTOBUDDY the window listed just before this one among the parent's children becomes
// the buddy, so the order in which the parent holds its controls matters. The first child gets
// none.
int UpDown::OnCreate(const CreateStruct& cs) {
    if (cs.style & UDS_AUTOBUDDY) {
        const std::vector<HWND> siblings = WindowManager::Instance().GetChildren(cs.parent);
        const auto self = std::find(siblings.begin(), siblings.end(), GetSafeHwnd());
        if (self != siblings.end() && self != siblings.begin()) SetBuddy(*(self - 1));
    }
    return 0;
}

LRESULT UpDown::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case UDM_SETRANGE32:
        // The bounds are stored as given, low above high included. The position isn't adjusted
        // until it is next set.
        m_low = static_cast<int>(static_cast<std::intptr_t>(wParam));
        m_high = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (wParam) *reinterpret_cast<int*>(wParam) = m_low;
        if (lParam) *reinterpret_cast<int*>(lParam) = m_high;
        return 0;
    case UDM_SETPOS32: {
        const int old = m_pos;
        // std::clamp needs its bounds in ascending order, hence min and max: with a range from 100
        // down to 0, a position of 130 becomes 100.
        m_pos = std::clamp(static_cast<int>(lParam), std::min(m_low, m_high), std::max(m_low, m_high));
        WriteBuddy();
        return old;
    }
    case UDM_GETPOS32: {
        int failed = 0;
        // The user may have typed into the buddy since the last write, so its text is parsed anew.
        // With a range of 0 to 2000, "1,500" gives 1500, while an empty text, "12x" or 2500 sets
        // the failure flag and keeps the old position.
        if (m_buddy && (GetStyle() & UDS_SETBUDDYINT)) {
            std::string text = WindowManager::Instance().GetWindowText(m_buddy);
            std::erase(text, ',');
            // strtol reports overflow through errno but doesn't clear it on success, so an earlier
            // error would otherwise count against this number.
            errno = 0;
            char* end = nullptr;
            const long value = std::strtol(text.c_str(), &end, 10);
            const bool whole = !text.empty() && end && *end == '\0' && errno == 0;
            if (whole && value >= std::min(m_low, m_high) && value <= std::max(m_low, m_high))
                m_pos = static_cast<int>(value);
            else
                failed = 1;
        }
        if (lParam) *reinterpret_cast<int*>(lParam) = failed;
        return m_pos;
    }
    case UDM_SETBUDDY: {
        const HWND old = m_buddy;
        m_buddy = static_cast<HWND>(wParam);
        if (m_buddy) {
            // Tells the buddy which up-down control belongs to it.
            WindowManager::Instance().SendMessage(m_buddy, EM_Q7_SETUPDOWN,
                                                  static_cast<WPARAM>(GetSafeHwnd()), 0);
            if (GetStyle() & UDS_ALIGNRIGHT) {
                // Sits on the right edge of its buddy, which gives up that room.
                WindowManager& wm = WindowManager::Instance();
                const Rect b = wm.GetRectInParent(m_buddy);
                const int w = std::max(1, GetRectInParent().Width());
                // A buddy from x = 10 to 110 and a control 16 wide end up side by side, the buddy
                // at 10 to 94 and this control at 94 to 110.
                wm.MoveWindow(m_buddy, {b.left, b.top, b.right - w, b.bottom});
                MoveWindow({b.right - w, b.top, b.right, b.bottom});
            }
        }
        return static_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
        return static_cast<LRESULT>(m_buddy);
    case UDM_Q7_STEP: {
        const int step = static_cast<int>(static_cast<std::intptr_t>(wParam));
        // Reads through GetPos() so that a number just typed is the starting point. From 4, a step
        // of 1 goes to 5 in a range of 0 to 10, but to 3 in a range of 10 to 0. SetPos() clamps
        // the result, so stepping stops at the ends without wrapping round.
        const int pos = GetPos();
        const int next = m_low <= m_high ? pos + step : pos - step;
        SetPos(next);
        return m_pos;
    }
    default:
        return Window::WindowProc(msg, wParam, lParam);
    }
}

// The upper half steps by 1, the lower by -1, through the same message that
// DialogItems::StepUpDown() sends.
void UpDown::OnLButtonDown(UINT, Point p) {
    WindowManager::Instance().SendMessage(
        GetSafeHwnd(), UDM_Q7_STEP, p.y < GetClientRect().Height() / 2 ? 1 : static_cast<WPARAM>(-1), 0);
}

bool UpDown::OnEraseBkgnd(DeviceContext&) {
    return true;
}

void UpDown::OnPaint() {
    PaintInfo paint = WindowManager::Instance().BeginPaint(GetSafeHwnd());
    DeviceContext& dc = paint.dc;
    const Rect c = GetClientRect();
    const int mid = c.Height() / 2;
    dc.FillSolidRect(c, theme::kButton);
    dc.FrameRect({c.left, c.top, c.right, mid}, theme::kButtonFrame);
    dc.FrameRect({c.left, mid, c.right, c.bottom}, theme::kButtonFrame);
    const int cx = c.Width() / 2;
    dc.SelectPen(theme::kText);
    dc.SelectBrush(theme::kText);
    // Smaller y is higher up, so the tip at mid / 2 - 1 points upwards. With a height of 20 the
    // upper arrow has its base at y = 7 and its tip at 4, the lower one its base at 14 and its tip
    // at 17.
    dc.Polygon({{cx - 3, mid / 2 + 2}, {cx + 3, mid / 2 + 2}, {cx, mid / 2 - 1}});
    dc.Polygon({{cx - 3, mid + mid / 2 - 1}, {cx + 3, mid + mid / 2 - 1}, {cx, mid + mid / 2 + 2}});
}

} // namespace platform
