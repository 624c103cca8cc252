/*
 * Stores groups of name and value rows and draws them all at each paint. AddGroup and AddProperty
 * change only the stored list and invalidate the window; OnPaint then lays the rows out from the
 * top, keeping no positions between paints. Groups are only appended, so an index from AddGroup
 * stays valid.
 */
#include "PropertyGrid.h"

#include <algorithm>

using namespace platform;

namespace {
constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kGroupBackground = RGB(229, 229, 229);
constexpr COLORREF kLine = RGB(173, 173, 173);
constexpr COLORREF kText = RGB(0, 0, 0);
} // namespace

bool CPropertyGrid::Create(const Rect& rect, HWND parent, int id) {
    // Not a registered class: this object serves the window from the start.
    return CreateEx(0, "MFCPropertyGrid", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect, parent,
                    id);
}

int CPropertyGrid::AddGroup(const std::string& name) {
    m_groups.push_back({name, {}});
    Invalidate();
    return static_cast<int>(m_groups.size()) - 1;
}

void CPropertyGrid::AddProperty(int group, const std::string& name, const std::string& value) {
    if (group < 0 || group >= static_cast<int>(m_groups.size())) return;
    m_groups[static_cast<std::size_t>(group)].properties.push_back({name, value});
    Invalidate();
}

bool CPropertyGrid::OnEraseBkgnd(DeviceContext&) {
    return true; // OnPaint fills everything
}

void CPropertyGrid::OnPaint() {
    PaintInfo paint = WindowManager::Instance().BeginPaint(GetSafeHwnd());
    DeviceContext& dc = paint.dc;
    const Rect client = GetClientRect();
    dc.FillSolidRect(client, kBackground);
    // Selected before the metrics are read, because the row height comes from this font.
    dc.SelectFont(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kText);
    // A font height of 13 gives rows of 17; a height of 10 would give 14 and is raised to 16.
    const int rowHeight = std::max(16, dc.GetTextMetrics().height + 4);
    const int split = client.Width() / 2;
    int top = 1;
    const auto text = [&dc](const std::string& s, Rect r) {
        dc.DrawText(s, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    };
    for (const Group& group : m_groups) {
        dc.FillSolidRect({1, top, client.right - 1, top + rowHeight}, kGroupBackground);
        text(group.name, {6, top, client.right - 4, top + rowHeight});
        top += rowHeight;
        for (const Property& property : group.properties) {
            text(property.name, {18, top, split - 4, top + rowHeight});
            // At a client width of 200 the divider is at 100, the name ends at 96 and the value
            // starts at 104.
            text(property.value, {split + 4, top, client.right - 4, top + rowHeight});
            dc.FillSolidRect({1, top + rowHeight - 1, client.right - 1, top + rowHeight}, kLine);
            dc.FillSolidRect({split, top, split + 1, top + rowHeight}, kLine);
            top += rowHeight;
        }
    }
    // Drawn last, since a row that reaches the bottom edge would otherwise paint over the frame.
    dc.FrameRect(client, kLine);
}
