/*
 * Implements a text field whose text changes only at its end or as a whole: there is no caret
 * position, just the flag m_allSelected, which makes the next input replace everything. Typed
 * characters, Return in multi-line fields and EM_REPLACESEL all run through Type, which applies
 * the read-only style, the character limit and the digits-only style. WM_SETTEXT skips those
 * checks. Text changes end with a repaint and EN_CHANGE to the parent.
 */
#include "Theme.h"
#include "platform/ui/Controls.h"

namespace platform {

namespace {

// Characters, not bytes: a UTF-8 sequence counts once.
std::size_t CharacterCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

bool Edit::Create(UINT style, const Rect& rect, HWND parent, int id) {
    return CreateEx(0, "Edit", "", style | WS_CHILD, rect, parent, id);
}

void Edit::SetLimitText(int limit) {
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit));
}

void Edit::ReplaceSel(const std::string& text) {
    SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Appends to the text, or replaces it when m_allSelected is set. With a limit of 5 and "abc"
// present, "defg" adds "de", sends EN_MAXTEXT once and leaves "abcde": what fitted before the
// limit is kept.
void Edit::Type(const std::string& text) {
    if (GetStyle() & ES_READONLY) return;
    std::string current = m_allSelected ? std::string() : GetWindowText();
    m_allSelected = false;
    std::string accepted;
    std::size_t count = CharacterCount(current);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        // Takes UTF-8 continuation bytes along with their lead byte, so a character is accepted or
        // refused whole.
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
            ++len;
        if (count >= static_cast<std::size_t>(m_limit)) {
            NotifyParent(GetSafeHwnd(), EN_MAXTEXT);
            break;
        }
        const std::string piece = text.substr(i, len);
        // Refused characters are skipped without counting towards the limit: "1a2" gives "12" in a
        // digits-only field.
        if ((GetStyle() & ES_NUMBER) && (piece.size() != 1 || piece[0] < '0' || piece[0] > '9')) {
            i += len;
            continue;
        }
        accepted += piece;
        ++count;
        i += len;
    }
    // Goes straight to DefWindowProc: sending WM_SETTEXT to the control would run the case in
    // WindowProc and notify EN_CHANGE a second time.
    WindowManager::Instance().DefWindowProc(GetSafeHwnd(), WM_SETTEXT, 0,
                                            reinterpret_cast<LPARAM>((current + accepted).c_str()));
    Invalidate();
    NotifyParent(GetSafeHwnd(), EN_CHANGE);
}

LRESULT Edit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETTEXT: {
        const LRESULT r = Default();
        m_allSelected = false;
        Invalidate();
        NotifyParent(GetSafeHwnd(), EN_CHANGE);
        return r;
    }
    case EM_LIMITTEXT:
        // Zero means no practical limit. Capping before the cast keeps a large wParam from
        // becoming a negative int.
        m_limit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
        return 0;
    case EM_GETLIMITTEXT:
        return m_limit;
    case EM_SETREADONLY:
        ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
        Invalidate();
        return 1;
    case EM_SETSEL:
        // Only "everything" (0, -1) and "nothing" are kept: typing replaces everything or appends.
        m_allSelected = wParam == 0 && static_cast<LPARAM>(lParam) == -1;
        return 0;
    case EM_REPLACESEL:
        Type(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return 0;
    case EM_Q7_SETUPDOWN:
        m_upDown = static_cast<HWND>(wParam);
        return 0;
    default:
        return Window::WindowProc(msg, wParam, lParam);
    }
}

bool Edit::OnEraseBkgnd(DeviceContext&) {
    return true;
}

void Edit::OnPaint() {
    PaintInfo paint = WindowManager::Instance().BeginPaint(GetSafeHwnd());
    DeviceContext& dc = paint.dc;
    const Rect client = GetClientRect();
    const UINT style = GetStyle();
    const bool enabled = IsWindowEnabled();
    dc.FillSolidRect(client, enabled && !(style & ES_READONLY) ? theme::kWindow : theme::kFace);
    dc.FrameRect(client, theme::kFrame);
    std::string text = GetWindowText();
    // One star per character, so a two-byte "é" shows a single star.
    if (style & ES_PASSWORD) text = std::string(CharacterCount(text), '*');
    dc.SelectFont(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(enabled ? theme::kText : theme::kGrayText);
    Rect r = client.Inflate(-3, -2);
    dc.DrawText(text, r, DT_NOPREFIX | ((style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));
    // The caret is a one-pixel bar after the text, held at the right edge when the text is wider
    // than the field.
    if (WindowManager::Instance().GetFocus() == GetSafeHwnd())
        dc.FillSolidRect({r.left + std::min(dc.GetTextExtent(text).cx, r.Width()), r.top + 1,
                          r.left + std::min(dc.GetTextExtent(text).cx, r.Width()) + 1, r.bottom - 1},
                         theme::kText);
}

void Edit::OnSetFocus(HWND) {
    // In a single-line field the first character typed after gaining focus replaces the old text;
    // a multi-line field appends.
    if (!(GetStyle() & ES_MULTILINE)) m_allSelected = true;
    Invalidate();
    NotifyParent(GetSafeHwnd(), EN_SETFOCUS);
}

void Edit::OnKillFocus(HWND) {
    m_allSelected = false;
    Invalidate();
    NotifyParent(GetSafeHwnd(), EN_KILLFOCUS);
}

void Edit::OnChar(UINT ch, UINT, UINT) {
    if (GetStyle() & ES_READONLY) return;
    if (ch == '\b') {
        std::string text = m_allSelected ? std::string() : GetWindowText();
        m_allSelected = false;
        // Backspace removes one whole character: continuation bytes first, then the lead byte. On
        // empty text nothing is removed, but EN_CHANGE is still sent.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty()) text.pop_back();
        WindowManager::Instance().DefWindowProc(GetSafeHwnd(), WM_SETTEXT, 0,
                                                reinterpret_cast<LPARAM>(text.c_str()));
        Invalidate();
        NotifyParent(GetSafeHwnd(), EN_CHANGE);
        return;
    }
    if (ch < 0x20) return; // Return is a key (OnKeyDown); other control characters type nothing
    // Encodes the character as UTF-8, the form Type expects: 0xE9 becomes 0xC3 0xA9, and 0x20AC
    // becomes 0xE2 0x82 0xAC.
    std::string utf8;
    if (ch < 0x80) {
        utf8.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        utf8.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        utf8.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        utf8.push_back(static_cast<char>(0xE0 | ((ch >> 12) & 0x0F)));
        utf8.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
    Type(utf8);
}

void Edit::OnKeyDown(UINT vk, UINT, UINT) {
    const UINT style = GetStyle();
    // Up and Down are passed to the attached up-down control as steps of +1 and -1, but only while
    // its window still exists and has UDS_ARROWKEYS.
    if (vk == VK_RETURN && (style & ES_MULTILINE) && (style & ES_WANTRETURN))
        Type("\r\n");
    else if ((vk == VK_UP || vk == VK_DOWN) && m_upDown && platform::IsWindow(m_upDown) &&
             (WindowManager::Instance().GetStyle(m_upDown) & UDS_ARROWKEYS))
        WindowManager::Instance().SendMessage(m_upDown, UDM_Q7_STEP,
                                              vk == VK_UP ? 1 : static_cast<WPARAM>(-1), 0);
}

void Edit::OnLButtonDown(UINT, Point) {
    SetFocus();
}

} // namespace platform
