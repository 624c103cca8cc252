/*
 * Implements the static control, which shows text, a bitmap or whatever its parent draws. Messages
 * change the stored bitmap or text and invalidate the window; OnPaint() then chooses the way of
 * drawing from the style bits. With SS_NOTIFY, mouse clicks are reported to the parent. The buffer
 * copy at the end is a helper for handing text out through a message.
 */
#include "Theme.h"
#include "platform/ui/Controls.h"

namespace platform {

bool Static::Create(const std::string& text, UINT style, const Rect& rect, HWND parent, int id) {
    return CreateEx(0, "Static", text, style | WS_CHILD, rect, parent, id);
}

// Returns the handle shown before. The control neither copies nor frees bitmaps, so both the old
// and the new one remain the caller's to manage.
HBITMAP Static::SetBitmap(HBITMAP bitmap) {
    return static_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(bitmap)));
}

LRESULT Static::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case STM_SETIMAGE: {
        const HBITMAP old = m_bitmap;
        m_bitmap = static_cast<HBITMAP>(lParam);
        Invalidate();
        return static_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
        return static_cast<LRESULT>(m_bitmap);
    case WM_SETTEXT: {
        // The default handling stores the new text, so it has to run before the repaint is
        // requested.
        const LRESULT r = Default();
        Invalidate();
        return r;
    }
    default:
        return Window::WindowProc(msg, wParam, lParam);
    }
}

// Reports the background as done because OnPaint() fills it, or leaves it as it is for
// WS_EX_TRANSPARENT.
bool Static::OnEraseBkgnd(DeviceContext&) {
    return true;
}

void Static::OnPaint() {
    PaintInfo paint = WindowManager::Instance().BeginPaint(GetSafeHwnd());
    DeviceContext& dc = paint.dc;
    const Rect client = GetClientRect();
    const UINT style = GetStyle();
    const UINT type = style & SS_TYPEMASK;
    // The parent draws everything, background and frame included. The item lives on this stack
    // frame and holds a pointer to the paint context, so it is sent, not posted, and is valid only
    // during the call.
    if (type == SS_OWNERDRAW) {
        DrawItemStruct item{GetDlgCtrlID(), GetSafeHwnd(), &dc, client};
        const HWND parent = GetParent();
        if (parent)
            WindowManager::Instance().SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(item.controlId),
                                                  reinterpret_cast<LPARAM>(&item));
        return;
    }
    const bool transparent = (GetExStyle() & WS_EX_TRANSPARENT) != 0;
    if (!transparent) dc.FillSolidRect(client, theme::kFace);
    if (type == SS_BITMAP) {
        if (const Bitmap* b = BitmapFromHandle(m_bitmap)) {
            int x = 0, y = 0;
            // A client width of 100 and a bitmap width of 40 give x = 30. A bitmap 140 wide gives
            // -20, so it is cut equally on both sides.
            if (style & SS_CENTERIMAGE) {
                x = (client.Width() - b->Width()) / 2;
                y = (client.Height() - b->Height()) / 2;
            }
            dc.DrawBitmap(*b, x, y);
        }
    } else {
        unsigned format = DT_WORDBREAK;
        if (type == SS_CENTER)
            format |= DT_CENTER;
        else if (type == SS_RIGHT)
            format |= DT_RIGHT;
        if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
        // DT_VCENTER works on single lines only, so word wrapping has to go when the text is
        // centred vertically.
        if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        // The ellipsis styles are values of one bit field, not separate flags: SS_WORDELLIPSIS
        // contains the bits of both others. So the masked value is compared as a whole.
        if ((style & SS_ELLIPSISMASK) == SS_ENDELLIPSIS)
            format |= DT_END_ELLIPSIS;
        else if ((style & SS_ELLIPSISMASK) == SS_PATHELLIPSIS)
            format |= DT_PATH_ELLIPSIS;
        else if ((style & SS_ELLIPSISMASK) == SS_WORDELLIPSIS)
            format |= DT_WORD_ELLIPSIS;
        dc.SelectFont(GetFont());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(IsWindowEnabled() ? theme::kText : theme::kGrayText);
        Rect r = client;
        dc.DrawText(GetWindowText(), r, format);
    }
    if (style & SS_SUNKEN) dc.FrameRect(client, theme::kFrame);
}

void Static::OnLButtonDown(UINT, Point) {
    if (GetStyle() & SS_NOTIFY) NotifyParent(GetSafeHwnd(), STN_CLICKED);
}

void Static::OnLButtonDblClk(UINT, Point) {
    if (GetStyle() & SS_NOTIFY) NotifyParent(GetSafeHwnd(), STN_DBLCLK);
}

// The size counts the terminating NUL, the result doesn't: "Hello" into a buffer of 4 writes "Hel"
// plus NUL and returns 3. With a null buffer or size 0 nothing is written.
LRESULT CopyTextToBuffer(const std::string& text, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    text.copy(out, n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

} // namespace platform
