/*
 * Draws and runs push buttons, check boxes, radio buttons and group boxes, which differ by the
 * type bits of the window style. A mouse click, the space key and BM_CLICK all lead to Click,
 * which changes the check state where the type asks for it and then tells the parent with
 * BN_CLICKED. The check and pressed states are plain members read by OnPaint, so a change to
 * either needs an Invalidate to show. BM_SETCHECK changes the state without telling the parent.
 */
#include "Theme.h"
#include "platform/ui/Controls.h"

namespace platform {

namespace {

UINT TypeOf(UINT style) {
    // The types are numbers, not flags, so the whole masked value must be compared:
    // BS_AUTORADIOBUTTON is 9, which also contains the bit of BS_DEFPUSHBUTTON, 1.
    return style & BS_TYPEMASK;
}

bool IsAutoRadio(HWND h) {
    return TypeOf(WindowManager::Instance().GetStyle(h)) == BS_AUTORADIOBUTTON;
}

} // namespace

bool Button::Create(const std::string& text, UINT style, const Rect& rect, HWND parent, int id) {
    return CreateEx(0, "Button", text, style | WS_CHILD, rect, parent, id);
}

void Button::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void Button::Click() {
    const UINT type = TypeOf(GetStyle());
    if (type == BS_GROUPBOX) return;
    if (type == BS_AUTOCHECKBOX) {
        // Any state other than checked becomes checked. BS_CHECKBOX and BS_RADIOBUTTON reach
        // neither branch: a click on them just notifies, and their state changes through
        // BM_SETCHECK.
        m_check = m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        Invalidate();
    } else if (type == BS_AUTORADIOBUTTON) {
        // The group: the siblings from the last WS_GROUP control at or before this one up to the next.
        WindowManager& wm = WindowManager::Instance();
        const std::vector<HWND> siblings = wm.GetChildren(GetParent());
        const auto self = std::find(siblings.begin(), siblings.end(), GetSafeHwnd());
        auto first = self;
        // With siblings A (WS_GROUP), B and C (WS_GROUP), a click on B steps back to A, and the
        // loop below stops at C.
        while (first != siblings.begin() && !(wm.GetStyle(*first) & WS_GROUP))
            --first;
        for (auto it = first; it != siblings.end(); ++it) {
            // The first control may carry WS_GROUP itself, so it is exempt from the test that ends
            // the group.
            if (it != first && (wm.GetStyle(*it) & WS_GROUP)) break;
            if (*it != GetSafeHwnd() && IsAutoRadio(*it)) wm.SendMessage(*it, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        m_check = BST_CHECKED;
        Invalidate();
    }
    // Comes after the state change, so that a parent that sends BM_GETCHECK from its handler gets
    // the new state.
    NotifyParent(GetSafeHwnd(), BN_CLICKED);
}

LRESULT Button::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case BM_GETCHECK:
        return m_check;
    case BM_SETCHECK:
        if (m_check != static_cast<int>(wParam)) {
            m_check = static_cast<int>(wParam);
            Invalidate();
        }
        return 0;
    case BM_CLICK:
        // As a click of the mouse: nothing on a disabled or hidden button.
        if (IsWindowEnabled() && IsWindowVisible() && TypeOf(GetStyle()) != BS_GROUPBOX) {
            // SetFocus can run handlers that destroy this window, so the handle is copied
            // beforehand and tested before Click uses the object.
            const HWND self = GetSafeHwnd();
            SetFocus();
            if (platform::IsWindow(self)) Click();
        }
        return 0;
    case WM_SETTEXT: {
        const LRESULT r = Default();
        Invalidate();
        return r;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        Invalidate();
        return Window::WindowProc(msg, wParam, lParam);
    default:
        return Window::WindowProc(msg, wParam, lParam);
    }
}

bool Button::OnEraseBkgnd(DeviceContext&) {
    // Reports the background as done: OnPaint fills what it needs, and a group box must leave its
    // inside untouched.
    return true;
}

void Button::OnPaint() {
    PaintInfo paint = WindowManager::Instance().BeginPaint(GetSafeHwnd());
    DeviceContext& dc = paint.dc;
    const Rect client = GetClientRect();
    const UINT style = GetStyle();
    const UINT type = TypeOf(style);
    const bool enabled = IsWindowEnabled();
    dc.SelectFont(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(enabled ? theme::kText : theme::kGrayText);
    const std::string text = GetWindowText();
    const int box = 13;
    if (type == BS_GROUPBOX) {
        // Only the caption line and the frame: the controls inside are its siblings, and those made
        // before it in the template would otherwise vanish under its face.
        const TextMetrics m = dc.GetTextMetrics();
        dc.FillSolidRect(Rect::FromSize(client.left, client.top, client.Width(), m.height), theme::kFace);
        dc.FrameRect({client.left, client.top + m.height / 2, client.right, client.bottom},
                     theme::kButtonFrame);
        const Size extent = dc.GetTextExtent(text);
        if (!text.empty()) {
            // Clears the frame behind the caption with 2 pixels to spare on each side: a text 50
            // wide covers 10 to 60, the strip 8 to 62.
            dc.FillSolidRect(Rect::FromSize(8, 0, extent.cx + 4, m.height), theme::kFace);
            dc.TextOut(10, 0, text);
        }
        return;
    }
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
        type == BS_AUTORADIOBUTTON) {
        dc.FillSolidRect(client, theme::kFace);
        const int top = (client.Height() - box) / 2;
        const Rect r = Rect::FromSize(0, top, box, box);
        dc.FillSolidRect(r, enabled ? theme::kWindow : theme::kFace);
        const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        if (radio) {
            dc.SelectPen(theme::kText);
            dc.SelectNullBrush();
            // An eight-cornered outline stands in for a circle. Right and bottom lie just outside
            // the box, hence the - 1; the null brush keeps the fill made above.
            dc.Polygon({{r.left + 4, r.top},
                        {r.left + 8, r.top},
                        {r.right - 1, r.top + 4},
                        {r.right - 1, r.top + 8},
                        {r.left + 8, r.bottom - 1},
                        {r.left + 4, r.bottom - 1},
                        {r.left, r.top + 8},
                        {r.left, r.top + 4}});
            if (m_check == BST_CHECKED) dc.FillSolidRect(r.Inflate(-4, -4), theme::kText);
        } else {
            dc.FrameRect(r, theme::kText);
            if (m_check == BST_CHECKED) {
                dc.SelectPen(theme::kText, 2);
                dc.MoveTo(r.left + 3, r.top + 6);
                dc.LineTo(r.left + 5, r.top + 9);
                dc.LineTo(r.left + 10, r.top + 3);
            }
        }
        Rect t{box + 4, 0, client.right, client.bottom};
        dc.DrawText(text, t, DT_SINGLELINE | DT_VCENTER);
        if (WindowManager::Instance().GetFocus() == GetSafeHwnd())
            dc.DrawHalftoneRect(
                {t.left - 1, t.bottom - 2, t.left + dc.GetTextExtent(text).cx + 1, t.bottom - 1});
        return;
    }
    const bool isDefault = type == BS_DEFPUSHBUTTON;
    dc.FillSolidRect(client, m_pressed ? theme::kButtonFrame : theme::kButton);
    dc.FrameRect(client, isDefault ? theme::kHighlight : theme::kButtonFrame);
    if (isDefault) dc.FrameRect(client.Inflate(-1, -1), theme::kHighlight);
    Rect t = client;
    dc.DrawText(text, t, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void Button::OnLButtonDown(UINT, Point) {
    if (TypeOf(GetStyle()) == BS_GROUPBOX) return;
    SetFocus();
    m_pressed = true;
    // With the capture, the release arrives here even when the mouse has left the button.
    SetCapture();
    Invalidate();
}

void Button::OnLButtonUp(UINT, Point p) {
    if (!m_pressed) return;
    m_pressed = false;
    WindowManager::Instance().ReleaseCapture();
    Invalidate();
    // A release outside the button cancels the click. The pressed state and the capture are
    // cleared before this, because the parent's handler may open a dialog or destroy the button.
    if (GetClientRect().Contains(p)) Click();
}

void Button::OnKeyDown(UINT vk, UINT, UINT) {
    if (vk == VK_SPACE) Click();
}

} // namespace platform
