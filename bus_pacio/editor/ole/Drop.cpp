/*
 * Runs one drag from start to end: the text goes into the manager's data source, DoDragDrop keeps
 * control until the drag is over, and then the data, the flags and the hidden window are cleared
 * away.
 */
#include "Drop.h"

#include "platform/ui/WindowManager.h"

bool CQ7Drop::Create(platform::HWND owner) {
    m_pOwner = owner;
    return m_wndDrag.Create("", platform::WS_CHILD, {0, 0, 0, 0}, owner, kDragWindowId);
}

int CQ7Drop::StartDrag(platform::UINT format, const std::string& text, std::intptr_t value) {
    CQ7RTLDragDropMgr& m = m_manager;
    if (auto block = CQ7RTLOle::AllocGlobalText(text.c_str()))
        m.m_dataSource.SetData(format, std::move(*block));
    // Both are set before DoDragDrop so that code running inside the drag can read them.
    m_nDragValue = value;
    m_bDragging = true;
    if (m.m_dragSource.m_pImageList) m.m_dragSource.m_bImageShown = true;
    platform::DoDragDrop(m.m_dataSource, platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE,
                         &m.m_dragSource); // what the drop did is the target's business
    m.m_dataSource.Empty();
    if (m.m_dragSource.m_pImageList) m.m_dragSource.m_bImageShown = false;
    m_bDragging = false;
    if (m_wndDrag.IsWindow()) m_wndDrag.ShowWindow(platform::SW_HIDE);
    return 1;
}
