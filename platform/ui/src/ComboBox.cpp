/*
 * Keeps the items, selection and text of a combo box and draws its closed field with the arrow.
 * The calls that change the list send messages to the window, so they share one path through
 * WindowProc with messages sent from elsewhere. A drop-down list has no text of its own and
 * reports that of the selected item; the other styles leave their text to the default processing,
 * and a selection copies the item's text there. The selection is an index into the items or -1, so
 * insertions and deletions have to move it along.
 */
#include "Theme.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return !LessNoCase(a, b) && !LessNoCase(b, a);
}

} // namespace

bool ComboBox::Create(UINT style, const Rect& rect, HWND parent, int id) {
    return CreateEx(0, "ComboBox", "", style | WS_CHILD, rect, parent, id);
}

bool ComboBox::IsDropDownList() const {
    // The low two bits hold one number, and CBS_DROPDOWNLIST is 3, so testing for a single bit
    // would match other styles as well.
    return (GetStyle() & 0x3) == CBS_DROPDOWNLIST;
}

int ComboBox::AddString(const std::string& text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int ComboBox::InsertString(int index, const std::string& text) {
    return static_cast<int>(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())));
}

int ComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}

std::string ComboBox::GetLBText(int index) const {
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)].text : std::string();
}

int ComboBox::FindExact(int after, const std::string& text) const {
    const int n = GetCount();
    for (int k = 1; k <= n; ++k) {
        // Starts just after the given index, wraps and ends on that index itself: with 4 items and
        // after = 2 the order is 3, 0, 1, 2; with -1 it is 0 to 3. An empty list skips the loop,
        // and with it the division by n.
        const int i = (after + k) % n;
        if (EqualNoCase(m_items[static_cast<std::size_t>(i)].text, text)) return i;
    }
    return CB_ERR;
}

LRESULT ComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // wParam is unsigned; the casts bring a -1 back as -1, which then counts as no valid item.
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const bool valid = index >= 0 && index < GetCount();
    switch (msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        std::size_t at = m_items.size();
        if (msg == CB_ADDSTRING && (GetStyle() & CBS_SORT)) {
            // upper_bound puts a new item behind those that equal it apart from case, so "BETA"
            // goes after "beta".
            at = static_cast<std::size_t>(std::upper_bound(m_items.begin(), m_items.end(), text,
                                                           [](const std::string& t, const ListItem& i) {
                                                               return LessNoCase(t, i.text);
                                                           }) -
                                          m_items.begin());
        } else if (msg == CB_INSERTSTRING && index >= 0) {
            // An index equal to the count appends; a negative one skips this branch and appends
            // too.
            if (index > GetCount()) return CB_ERR;
            at = static_cast<std::size_t>(index);
        }
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), ListItem{text, 0});
        // Keeps the selection on the same item: with 2 selected, an insertion at 1 makes it 3. No
        // selection, -1, lies below every position and stays.
        if (m_selected >= static_cast<int>(at)) ++m_selected;
        Invalidate();
        return static_cast<LRESULT>(at);
    }
    case CB_DELETESTRING:
        if (!valid) return CB_ERR;
        m_items.erase(m_items.begin() + index);
        if (m_selected == index)
            m_selected = -1;
        else if (m_selected > index)
            --m_selected;
        Invalidate();
        return GetCount();
    case CB_RESETCONTENT:
        m_items.clear();
        m_selected = -1;
        if (!IsDropDownList()) Default();
        Invalidate();
        return 0;
    case CB_GETCOUNT:
        return GetCount();
    case CB_GETCURSEL:
        return m_selected;
    case CB_SETCURSEL:
    case CB_Q7_USERSELECT:
        m_selected = valid ? index : -1;
        // The other styles show the window's own text, so the item's text is copied there; an
        // index out of range makes it empty.
        if (!IsDropDownList())
            WindowManager::Instance().DefWindowProc(GetSafeHwnd(), WM_SETTEXT, 0,
                                                    reinterpret_cast<LPARAM>(GetLBText(m_selected).c_str()));
        Invalidate();
        // The one difference between the two messages: CB_SETCURSEL leaves the parent untold.
        if (msg == CB_Q7_USERSELECT) NotifyParent(GetSafeHwnd(), CBN_SELCHANGE);
        return valid ? index : CB_ERR;
    case CB_GETLBTEXT:
        if (!valid || !lParam) return CB_ERR;
        return CopyTextToBuffer(GetLBText(index), GetLBText(index).size() + 1, lParam);
    case CB_GETLBTEXTLEN:
        return valid ? static_cast<LRESULT>(GetLBText(index).size()) : CB_ERR;
    case CB_GETITEMDATA:
        return valid ? m_items[static_cast<std::size_t>(index)].data : CB_ERR;
    case CB_SETITEMDATA:
        if (!valid) return CB_ERR;
        m_items[static_cast<std::size_t>(index)].data = lParam;
        return 0;
    case CB_FINDSTRINGEXACT:
        return GetCount()
                   ? FindExact(index < 0 ? -1 : index, lParam ? reinterpret_cast<const char*>(lParam) : "")
                   : CB_ERR;
    case CB_SELECTSTRING: {
        const std::string prefix = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // The first item that begins with the given text wins, whatever the case of its letters;
        // an empty text takes item 0.
        for (int i = 0; i < GetCount(); ++i)
            if (m_items[static_cast<std::size_t>(i)].text.size() >= prefix.size() &&
                EqualNoCase(m_items[static_cast<std::size_t>(i)].text.substr(0, prefix.size()), prefix))
                return SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
        return CB_ERR;
    }
    case WM_GETTEXT:
        if (IsDropDownList()) return CopyTextToBuffer(GetLBText(m_selected), wParam, lParam);
        return Default();
    case WM_GETTEXTLENGTH:
        if (IsDropDownList()) return static_cast<LRESULT>(GetLBText(m_selected).size());
        return Default();
    case WM_SETTEXT: {
        if (IsDropDownList()) {
            // Setting the text of a drop-down list selects the item with that text; if there is
            // none, the selection stays as it was.
            const int found =
                GetCount() ? FindExact(-1, lParam ? reinterpret_cast<const char*>(lParam) : "") : CB_ERR;
            if (found == CB_ERR) return CB_ERR;
            m_selected = found;
            Invalidate();
            return 1;
        }
        const LRESULT r = Default();
        Invalidate();
        return r;
    }
    default:
        return Window::WindowProc(msg, wParam, lParam);
    }
}

void ComboBox::OnChar(UINT ch, UINT, UINT) {
    if (IsDropDownList() || ch < 0x20) return;
    const std::string text = GetWindowText() + static_cast<char>(ch);
    WindowManager::Instance().DefWindowProc(GetSafeHwnd(), WM_SETTEXT, 0,
                                            reinterpret_cast<LPARAM>(text.c_str()));
    // Typed text no longer stands for an item of the list.
    m_selected = -1;
    Invalidate();
    NotifyParent(GetSafeHwnd(), CBN_EDITCHANGE);
}

void ComboBox::OnLButtonDown(UINT, Point) {
    SetFocus();
}

bool ComboBox::OnEraseBkgnd(DeviceContext&) {
    return true;
}

void ComboBox::OnPaint() {
    PaintInfo paint = WindowManager::Instance().BeginPaint(GetSafeHwnd());
    DeviceContext& dc = paint.dc;
    const Rect client = GetClientRect();
    const bool enabled = IsWindowEnabled();
    theme::PaintField(dc, client, enabled, GetFont());
    Rect t{client.left + 3, client.top, client.right - 18, client.bottom};
    dc.DrawText(GetWindowText(), t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Centres the arrow in the 18 pixels that the text rectangle leaves free on the right. In a
    // field 21 high, its flat edge lies at 9 and its tip at 12.
    const int cx = client.right - 9, cy = client.Height() / 2;
    dc.SelectPen(theme::kText);
    dc.SelectBrush(theme::kText);
    dc.Polygon({{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}});
}

} // namespace platform
