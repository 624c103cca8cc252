/*
 * Keeps an IPv4 address as four fields, each -1 when blank or 0 to 255, which can be set as a
 * 32-bit number, as dotted text or by typing. The address methods send messages to the control
 * itself, and WindowProc does the work on m_fields. m_current is the field that typing goes to and
 * stays within 0 to 3. Changes to the fields end in Changed, which repaints and sends EN_CHANGE.
 */
#include "Theme.h"
#include "platform/ui/Controls.h"

#include <string>

namespace platform {

bool IpAddress::Create(UINT style, const Rect& rect, HWND parent, int id) {
    return CreateEx(0, "SysIPAddress32", "", style | WS_CHILD, rect, parent, id);
}

void IpAddress::SetAddress(std::uint32_t address) {
    SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(address));
}
// Returns the number of filled fields, so only a result of 4 means that the address is complete.
int IpAddress::GetAddress(std::uint32_t& address) const {
    return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
}
void IpAddress::ClearAddress() {
    SendMessage(IPM_CLEARADDRESS);
}
bool IpAddress::IsBlank() const {
    return SendMessage(IPM_ISBLANK) != 0;
}

// Blank fields keep their dots: 10, blank, 0, 1 gives "10..0.1", and a blank control gives "...".
std::string IpAddress::GetText() const {
    std::string text;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i) text += '.';
        if (m_fields[i] >= 0) text += std::to_string(m_fields[i]);
    }
    return text;
}

void IpAddress::Changed() {
    Invalidate();
    NotifyParent(GetSafeHwnd(), EN_CHANGE);
}

LRESULT IpAddress::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case IPM_SETADDRESS: {
        const auto a = static_cast<std::uint32_t>(lParam);
        // The first field is the top byte: 0xC0A8010A gives 192, 168, 1, 10.
        for (int i = 0; i < 4; ++i)
            m_fields[static_cast<std::size_t>(i)] = static_cast<int>((a >> (24 - 8 * i)) & 0xFF);
        Changed();
        return 1;
    }
    case IPM_GETADDRESS: {
        std::uint32_t a = 0;
        int filled = 0;
        for (int i = 0; i < 4; ++i) {
            const int f = m_fields[static_cast<std::size_t>(i)];
            if (f >= 0) {
                a |= static_cast<std::uint32_t>(f) << (24 - 8 * i);
                ++filled;
            }
        }
        if (lParam) *reinterpret_cast<std::uint32_t*>(lParam) = a;
        return filled;
    }
    case IPM_CLEARADDRESS:
        m_fields = {-1, -1, -1, -1};
        Changed();
        return 0;
    case IPM_ISBLANK:
        return m_fields == std::array<int, 4>{-1, -1, -1, -1} ? 1 : 0;
    case WM_SETTEXT: {
        // "a.b.c.d": each field blank or 0 to 255 (above 255 counts as 255); anything else leaves it blank.
        const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        std::array<int, 4> fields{-1, -1, -1, -1};
        std::size_t field = 0;
        std::string digits;
        // Stores the digits gathered so far in the current field. The limit of three digits also
        // keeps std::stoi within range, and fields past the fourth are dropped. "10..300.7" gives
        // 10, blank, 255, 7.
        auto take = [&]() {
            if (field < 4 && !digits.empty() && digits.size() <= 3)
                fields[field] = std::min(255, std::stoi(digits));
            digits.clear();
        };
        for (char c : text) {
            if (c == '.') {
                take();
                ++field;
            } else if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        // The last field has no dot after it, so it is stored here.
        take();
        m_fields = fields;
        Changed();
        return 1;
    }
    case WM_GETTEXT:
        return CopyTextToBuffer(GetText(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(GetText().size());
    default:
        return Window::WindowProc(msg, wParam, lParam);
    }
}

void IpAddress::OnChar(UINT ch, UINT, UINT) {
    // The reference stays on the field that was current at the start, even after m_current moves
    // on below.
    int& field = m_fields[static_cast<std::size_t>(m_current)];
    if (ch >= '0' && ch <= '9') {
        const int digit = static_cast<int>(ch - '0');
        if (field >= 0 && field * 10 + digit > 255) {
            // A fourth digit (or a value above 255) goes on in the next field, as typing does.
            if (m_current < 3) {
                ++m_current;
                m_fields[static_cast<std::size_t>(m_current)] = digit;
            } else {
                field = 255;
            }
        } else {
            field = field < 0 ? digit : field * 10 + digit;
            // From 26 up no further digit can fit (260 is above 255), so typing moves on by
            // itself. 25 waits, since 250 to 255 are still possible.
            if (field >= 26 && m_current < 3) ++m_current;
        }
        Changed();
    } else if (ch == '.' && m_current < 3) {
        ++m_current;
    } else if (ch == '\b') {
        // Backspace takes 192 to 19, to 1, to blank; one more press only moves to the previous
        // field and deletes nothing there.
        if (field >= 10)
            field /= 10;
        else if (field >= 0)
            field = -1;
        else if (m_current > 0)
            --m_current;
        Changed();
    }
}

void IpAddress::OnSetFocus(HWND) {
    m_current = 0;
    Invalidate();
}

void IpAddress::OnLButtonDown(UINT, Point p) {
    // The divisor is at least 1, so an empty client area can't cause a division by zero, and the
    // clamp keeps points outside the control in range.
    m_current = std::clamp(p.x * 4 / std::max(1, GetClientRect().Width()), 0, 3);
    SetFocus();
}

bool IpAddress::OnEraseBkgnd(DeviceContext&) {
    return true;
}

void IpAddress::OnPaint() {
    PaintInfo paint = WindowManager::Instance().BeginPaint(GetSafeHwnd());
    DeviceContext& dc = paint.dc;
    const Rect client = GetClientRect();
    const bool enabled = IsWindowEnabled();
    theme::PaintField(dc, client, enabled, GetFont());
    const int w = client.Width() / 4;
    for (int i = 0; i < 4; ++i) {
        Rect r{i * w, 0, (i + 1) * w, client.bottom};
        const int f = m_fields[static_cast<std::size_t>(i)];
        dc.DrawText(f >= 0 ? std::to_string(f) : std::string(), r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        if (i < 3) {
            // Each dot is centred in a six-pixel box across the border between two fields.
            Rect dot{(i + 1) * w - 3, 0, (i + 1) * w + 3, client.bottom};
            dc.DrawText(".", dot, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
    }
}

} // namespace platform
