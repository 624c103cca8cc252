/*
 * Implements a list of rows that works as a plain single-column list or, when Report() holds, as a
 * table with column headers. Changes made through the public methods go out as messages, and
 * WindowProc applies them to m_rows, while some getters read m_rows directly. Mouse clicks and the
 * simulated click messages share UserClick, which updates the selection and notifies the parent.
 * Besides the selected flag in each row, the list keeps m_mark, the current row, and m_anchor, the
 * fixed end of a Shift range; both are -1 when there is none. Painting and hit testing rely on the
 * same row and header heights.
 */
#include "Theme.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool ListBox::Create(UINT style, const Rect& rect, HWND parent, int id) {
    return CreateEx(0, "ListBox", "", style | WS_CHILD, rect, parent, id);
}

bool ListBox::Multiple() const {
    return (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int ListBox::InsertColumn(const std::string& title, int width) {
    return static_cast<int>(
        SendMessage(LB_Q7_INSERTCOLUMN, static_cast<WPARAM>(width), reinterpret_cast<LPARAM>(title.c_str())));
}

int ListBox::AddString(const std::string& text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int ListBox::InsertString(int index, const std::string& text) {
    return static_cast<int>(
        SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())));
}

bool ListBox::DeleteString(int index) {
    return SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index)) != LB_ERR;
}
void ListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}

bool ListBox::SetItemText(int row, int column, const std::string& text) {
    ListCell cell{column, text};
    return SendMessage(LB_Q7_SETCELL, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell)) != LB_ERR;
}

// A row may hold fewer cells than there are columns; a cell that was not set reads as empty, as
// does a row out of range.
std::string ListBox::GetItemText(int row, int column) const {
    if (row < 0 || row >= GetCount() || column < 0) return {};
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < r.cells.size() ? r.cells[static_cast<std::size_t>(column)]
                                                             : std::string();
}

bool ListBox::SetItemData(int row, LPARAM data) {
    return SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(row), data) != LB_ERR;
}

// An invalid row gives LB_ERR (-1), which can't be told from a stored value of -1.
LPARAM ListBox::GetItemData(int row) const {
    return row >= 0 && row < GetCount() ? m_rows[static_cast<std::size_t>(row)].data : LB_ERR;
}

bool ListBox::SetSel(int row, bool select) {
    return SendMessage(LB_SETSEL, select ? 1 : 0, static_cast<LPARAM>(row)) != LB_ERR;
}

bool ListBox::GetSel(int row) const {
    return row >= 0 && row < GetCount() && m_rows[static_cast<std::size_t>(row)].selected;
}

std::vector<int> ListBox::GetSelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < GetCount(); ++i)
        if (m_rows[static_cast<std::size_t>(i)].selected) rows.push_back(i);
    return rows;
}

// With multiple selection this is the marked row, which need not be selected: toggling a row off
// still leaves the mark on it.
int ListBox::GetCurSel() const {
    if (Multiple()) return m_mark;
    const std::vector<int> rows = GetSelectedRows();
    return rows.empty() ? LB_ERR : rows.front();
}

int ListBox::SetCurSel(int row) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(row)));
}

// RowAt and OnPaint both use this height, so a click lands on the row drawn there.
int ListBox::RowHeight() const {
    return std::max(16, WindowManager::Instance().GetDC(GetSafeHwnd()).GetTextMetrics().height + 4);
}
int ListBox::HeaderHeight() const {
    return Report() ? RowHeight() + 2 : 0;
}

int ListBox::RowAt(Point p) const {
    const int y = p.y - 1 - HeaderHeight();
    // Needed before the division: integer division rounds towards zero, so a point just above the
    // rows would otherwise count as row 0.
    if (y < 0) return -1;
    const int row = y / RowHeight();
    return row < GetCount() ? row : -1;
}

// Applies a click to the selection. A negative row means a click beside the rows; other values
// must be valid indexes, as they are used unchecked.
void ListBox::UserClick(int row, UINT keys) {
    // Kept to find out at the end whether the click really changed the selection.
    const std::vector<int> before = GetSelectedRows();
    const bool extended = (GetStyle() & LBS_EXTENDEDSEL) != 0 || (Report() && Multiple());
    if (row < 0) {
        // A click on no row: a report list drops its selection (its mark stays), a plain list keeps it.
        if (Report())
            for (Row& r : m_rows)
                r.selected = false;
    } else if (!Multiple()) {
        for (Row& r : m_rows)
            r.selected = false;
        m_rows[static_cast<std::size_t>(row)].selected = true;
        m_mark = m_anchor = row;
    } else if (extended && (keys & MK_SHIFT) && m_anchor >= 0) {
        // Selects exactly the range between anchor and click. The anchor stays put: with anchor 4,
        // Shift on 2 selects 2 to 4, and Shift on 6 then selects 4 to 6.
        for (int i = 0; i < GetCount(); ++i)
            m_rows[static_cast<std::size_t>(i)].selected =
                i >= std::min(m_anchor, row) && i <= std::max(m_anchor, row);
        m_mark = row;
    } else if (!extended || (keys & MK_CONTROL)) {
        // A list that is not extended toggles on a plain click; an extended one needs Ctrl. Other
        // rows keep their state.
        m_rows[static_cast<std::size_t>(row)].selected = !m_rows[static_cast<std::size_t>(row)].selected;
        m_mark = m_anchor = row;
    } else {
        for (Row& r : m_rows)
            r.selected = false;
        m_rows[static_cast<std::size_t>(row)].selected = true;
        m_mark = m_anchor = row;
    }
    Invalidate();
    const bool notify = (GetStyle() & LBS_NOTIFY) || Report();
    // LBN_SELCHANGE comes first and only on a real change, so clicking the selected row again
    // sends just LBN_CLICK.
    if (notify && GetSelectedRows() != before) NotifyParent(GetSafeHwnd(), LBN_SELCHANGE);
    if (notify) NotifyParent(GetSafeHwnd(), LBN_CLICK);
}

LRESULT ListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Many messages carry a row in wParam. The casts bring back negative values such as -1, which
    // LB_INSERTSTRING and LB_FINDSTRINGEXACT accept.
    const int row = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const bool valid = row >= 0 && row < GetCount();
    switch (msg) {
    case LB_Q7_INSERTCOLUMN:
        m_columns.push_back({lParam ? reinterpret_cast<const char*>(lParam) : "", static_cast<int>(wParam)});
        Invalidate();
        return static_cast<LRESULT>(m_columns.size() - 1);
    case LB_Q7_GETCOLUMNCOUNT:
        return GetColumnCount();
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // The default is to append; this also serves LB_INSERTSTRING with a negative index.
        std::size_t at = m_rows.size();
        if (msg == LB_ADDSTRING && (GetStyle() & LBS_SORT)) {
            auto lower = [](std::string s) {
                for (char& c : s)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return s;
            };
            at = 0;
            // Compares without regard to case and passes equal entries, so duplicates stay in the
            // order they were added. The scan relies on the list being in order already.
            while (at < m_rows.size() && lower(m_rows[at].cells[0]) <= lower(text))
                ++at;
        } else if (msg == LB_INSERTSTRING && row >= 0) {
            // An index equal to the count is allowed and appends.
            if (row > GetCount()) return LB_ERR;
            at = static_cast<std::size_t>(row);
        }
        // A new row starts with one cell. Cells are never removed from a row, so cells[0] can be
        // read without a check elsewhere.
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), Row{{text}, 0, false});
        // Keeps the mark on the same row when one is inserted at or before it: mark 3 becomes 4
        // after an insert at 1. A mark of -1 is left alone.
        if (m_mark >= static_cast<int>(at)) ++m_mark;
        Invalidate();
        return static_cast<LRESULT>(at);
    }
    case LB_DELETESTRING:
        if (!valid) return LB_ERR;
        m_rows.erase(m_rows.begin() + row);
        // The mark is lost with its own row and moves up when an earlier row goes: mark 5 becomes
        // 4 after deleting row 2.
        if (m_mark == row)
            m_mark = -1;
        else if (m_mark > row)
            --m_mark;
        // Without an anchor, the next Shift click acts like a click without Shift and sets a new
        // one.
        m_anchor = -1;
        Invalidate();
        return GetCount();
    case LB_RESETCONTENT:
        m_rows.clear();
        m_mark = m_anchor = -1;
        Invalidate();
        return 0;
    case LB_GETCOUNT:
        return GetCount();
    case LB_SETSEL: {
        const int target = static_cast<int>(lParam);
        // A target of -1 applies to all rows. A target out of range matches no row and is reported
        // as an error below.
        for (int i = 0; i < GetCount(); ++i)
            if (target == -1 || i == target) m_rows[static_cast<std::size_t>(i)].selected = wParam != 0;
        if (target >= GetCount() || target < -1) return LB_ERR;
        // Only selecting a single row moves the mark; deselecting, or addressing all rows, leaves
        // it where it was.
        if (target >= 0 && wParam) m_mark = target;
        Invalidate();
        return 0;
    }
    case LB_GETSEL:
        return valid ? (m_rows[static_cast<std::size_t>(row)].selected ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
        return static_cast<LRESULT>(GetSelectedRows().size());
    case LB_SETCURSEL:
        // An invalid row such as -1 clears the selection and still returns LB_ERR, so that result
        // doesn't mean nothing happened. The mark is kept in that case.
        for (Row& r : m_rows)
            r.selected = false;
        if (valid) {
            m_rows[static_cast<std::size_t>(row)].selected = true;
            m_mark = row;
        }
        Invalidate();
        return valid ? row : LB_ERR;
    case LB_GETCURSEL:
        return GetCurSel();
    case LB_GETTEXT:
        if (!valid || !lParam) return LB_ERR;
        // The message carries no buffer size: the caller's buffer must hold the length from
        // LB_GETTEXTLEN plus the terminating zero.
        return CopyTextToBuffer(GetItemText(row), GetItemText(row).size() + 1, lParam);
    case LB_GETTEXTLEN:
        return valid ? static_cast<LRESULT>(GetItemText(row).size()) : LB_ERR;
    case LB_GETITEMDATA:
        return valid ? m_rows[static_cast<std::size_t>(row)].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid) return LB_ERR;
        m_rows[static_cast<std::size_t>(row)].data = lParam;
        return 0;
    case LB_FINDSTRINGEXACT: {
        const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        auto same = [&text](const std::string& s) {
            // The sizes must be compared first, because std::equal reads as many characters from
            // text as s has.
            return s.size() == text.size() &&
                   std::equal(s.begin(), s.end(), text.begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) ==
                              std::tolower(static_cast<unsigned char>(b));
                   });
        };
        const int n = GetCount();
        for (int k = 1; k <= n; ++k) {
            // The search starts after the given row and wraps round to end with that row itself.
            // With 3 rows and row 1 it tries 2, 0, 1; with row -1 it tries 0, 1, 2. An empty list
            // never gets here, so n is not zero.
            const int i = ((row < 0 ? -1 : row) + k) % n;
            if (same(m_rows[static_cast<std::size_t>(i)].cells[0])) return i;
        }
        return LB_ERR;
    }
    case LB_Q7_GETCELL:
        if (!valid || !lParam) return LB_ERR;
        reinterpret_cast<ListCell*>(lParam)->text =
            GetItemText(row, reinterpret_cast<ListCell*>(lParam)->column);
        return 0;
    case LB_Q7_SETCELL: {
        const ListCell* cell = reinterpret_cast<const ListCell*>(lParam);
        if (!valid || !cell || cell->column < 0) return LB_ERR;
        Row& r = m_rows[static_cast<std::size_t>(row)];
        // Grows the row up to the wanted column, with empty cells in between: setting column 3 in
        // a row of one cell leaves 1 and 2 empty.
        if (r.cells.size() <= static_cast<std::size_t>(cell->column))
            r.cells.resize(static_cast<std::size_t>(cell->column) + 1);
        r.cells[static_cast<std::size_t>(cell->column)] = cell->text;
        Invalidate();
        return 0;
    }
    case LB_Q7_GETSELMARK:
        return m_mark;
    case LB_Q7_SETSELMARK: {
        const int old = m_mark;
        // Moves the mark without touching the selection; a row out of range clears it. The
        // previous mark is returned.
        m_mark = row >= -1 && row < GetCount() ? row : -1;
        return old;
    }
    case LB_Q7_USERCLICK:
        SetFocus();
        UserClick(valid ? row : -1, static_cast<UINT>(lParam));
        return 0;
    case LB_Q7_USERDBLCLK:
        SetFocus();
        // A simulated double click does the selecting as well, with no modifier keys, before it
        // notifies LBN_DBLCLK.
        UserClick(valid ? row : -1, 0);
        if (valid && ((GetStyle() & LBS_NOTIFY) || Report())) NotifyParent(GetSafeHwnd(), LBN_DBLCLK);
        return 0;
    case LB_Q7_USERHEADERDBLCLK:
        // Here wParam is a column, so it is checked against the column count and not with valid.
        if (Report() && row >= 0 && row < GetColumnCount()) NotifyParent(GetSafeHwnd(), LBN_HEADERDBLCLK);
        return 0;
    default:
        return Window::WindowProc(msg, wParam, lParam);
    }
}

void ListBox::OnLButtonDown(UINT flags, Point p) {
    SetFocus();
    // A press on the header must stop here: RowAt would give -1, and UserClick would then drop the
    // selection of a report list.
    if (Report() && p.y < HeaderHeight()) return;
    UserClick(RowAt(p), flags);
}

void ListBox::OnLButtonDblClk(UINT, Point p) {
    if (Report() && p.y < HeaderHeight()) {
        int x = 0;
        // Adds up the widths to find whether a column lies under the point. With widths 50 and 80,
        // x = 60 falls in the second, while x = 140 is past the last and sends nothing.
        for (int c = 0; c < GetColumnCount(); ++c) {
            x += m_columns[static_cast<std::size_t>(c)].width;
            if (p.x < x) {
                NotifyParent(GetSafeHwnd(), LBN_HEADERDBLCLK);
                return;
            }
        }
        return;
    }
    // The selection is left alone here, since the first press of a double click has already gone
    // through OnLButtonDown.
    const int row = RowAt(p);
    if (row >= 0 && ((GetStyle() & LBS_NOTIFY) || Report())) NotifyParent(GetSafeHwnd(), LBN_DBLCLK);
}

void ListBox::OnSetFocus(HWND) {
    // The colour of selected rows depends on focus, so they must be redrawn.
    Invalidate();
    if (GetStyle() & LBS_NOTIFY) NotifyParent(GetSafeHwnd(), LBN_SETFOCUS);
}

void ListBox::OnKillFocus(HWND) {
    Invalidate();
    if (GetStyle() & LBS_NOTIFY) NotifyParent(GetSafeHwnd(), LBN_KILLFOCUS);
}

bool ListBox::OnEraseBkgnd(DeviceContext&) {
    // OnPaint fills the whole client area, so erasing it first would only add flicker.
    return true;
}

void ListBox::OnPaint() {
    PaintInfo paint = WindowManager::Instance().BeginPaint(GetSafeHwnd());
    DeviceContext& dc = paint.dc;
    const Rect client = GetClientRect();
    dc.FillSolidRect(client, theme::kWindow);
    dc.SelectFont(GetFont());
    dc.SetBkMode(TRANSPARENT);
    const bool focused = WindowManager::Instance().GetFocus() == GetSafeHwnd();
    const int rowHeight = RowHeight();
    const int header = HeaderHeight();
    std::vector<std::pair<int, int>> columns; // left, width
    if (Report()) {
        int x = 1;
        for (const Column& c : m_columns) {
            columns.push_back({x, c.width});
            dc.FillSolidRect(Rect::FromSize(x, 1, c.width, header - 1), theme::kHeader);
            dc.FillSolidRect(Rect::FromSize(x + c.width - 1, 1, 1, header - 1), theme::kButtonFrame);
            dc.SetTextColor(theme::kText);
            Rect t = Rect::FromSize(x + 4, 1, c.width - 8, header - 1);
            dc.DrawText(c.title, t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            x += c.width;
        }
    } else {
        // A plain list is drawn as one column that fills the width inside the one-pixel frame, so
        // further cells of a row don't show.
        columns.push_back({1, client.Width() - 2});
    }
    for (int i = 0; i < GetCount(); ++i) {
        const Row& row = m_rows[static_cast<std::size_t>(i)];
        // Must match the sum in RowAt: one pixel of frame, then the header, then whole rows.
        const int top = 1 + header + i * rowHeight;
        if (top >= client.bottom) break;
        if (row.selected)
            dc.FillSolidRect({1, top, client.right - 1, top + rowHeight},
                             focused ? theme::kHighlight : theme::kInactiveSelection);
        dc.SetTextColor(row.selected && focused ? theme::kHighlightText : theme::kText);
        // Stops at the shorter of the two, as a row can have fewer or more cells than there are
        // columns.
        for (std::size_t c = 0; c < columns.size() && c < row.cells.size(); ++c) {
            Rect t = Rect::FromSize(columns[c].first + 4, top, columns[c].second - 8, rowHeight);
            dc.DrawText(row.cells[c], t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    // Drawn last, so that a row cut off at the bottom can't cover the frame.
    dc.FrameRect(client, theme::kFrame);
}

} // namespace platform
