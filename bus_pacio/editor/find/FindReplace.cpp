// Finding in the pane with the focus, and replacing in the symbols of the variable grid.
#include "DlgConfig.h"
#include "PaneFocus.h"
#include "ReplaceText.h"

namespace {

// The line's node takes the line's symbol as the value of its first property.
void StoreSymbol(CZ6EditWrapApi& grid, std::intptr_t line) {
    // The item data is the address of the line's node; a line with 0 there has no node to store
    // into.
    auto* node = reinterpret_cast<CQ7BusNode*>(grid.SendCommandLong("GetItemData", line));
    if (!node) return;
    // Cell 0 is the source, so the new text must be in the grid before this is called.
    if (std::string* bound = node->GetPropertyBoundValue(0))
        *bound = node->PropertyTextToValue(0, grid.GetItemText(line, 0));
}

void ShowLine(CZ6EditWrapApi& grid, std::intptr_t line, int options) {
    grid.SelectTreeItem(line);
    grid.SendCommandLong("EnsureVisible", line);
    if (options & kFindFocusPane) grid.SendCommand("FocusTree");
}

} // namespace

// Finding takes precedence when its bit is set and answers what the pane answers. Replacing works
// on the grid alone and answers 1 or 0.
std::intptr_t CQ7DlgConfig::FindReplaceText(const std::string& find, const std::string& replacement,
                                            int action, int options, int extra) {
    if (action & kFindActionFind) {
        const platform::HWND focus = platform::WindowManager::Instance().GetFocus();
        if (focus && focus == m_slotView.GetSafeHwnd()) return 0;
        CZ6EditWrapApi* pane = nullptr;
        // Real focus in the tree or the property list wins over a remembered grid focus; the other
        // two flags are asked last.
        if (IsFocusInside(m_tree))
            pane = &m_tree;
        else if (IsFocusInside(m_propertyList))
            pane = &m_propertyList;
        else if (IsFocusInGrid() || m_bGridFocus)
            pane = &m_grid;
        else if (m_bPropertyFocus)
            pane = &m_propertyList;
        else if (m_bTreeFocus)
            pane = &m_tree;
        if (!pane) return 0;
        const int paneOptions = pane == &m_tree ? options | kFindInTree : options;
        const std::intptr_t answer = pane->FindReplace(find, replacement, action, paneOptions, extra);
        if (answer && (options & kFindFocusPane)) pane->SendCommand("FocusTree");
        return answer;
    }
    if (!(action & (kFindActionReplace | kFindActionReplaceAll))) return 0;
    // Online the grid shows values after the symbols and module lines: nothing there is a symbol to edit.
    if (m_bOnline || m_bReadOnly) return 0;
    if (!IsFocusInGrid() && !m_bGridFocus) return 0;
    // Taken before the first change, since StoreSymbol writes straight into the nodes. It is
    // pushed only after a hit, so a search without one adds no undo step.
    const std::string snapshot = TakeSnapshot();
    const CQ7FindRecord record{find, replacement, options};
    std::intptr_t shown = 0;
    if (action & kFindActionReplace) {
        shown = ReplaceNextInGrid(m_grid, record);
        if (shown) StoreSymbol(m_grid, shown);
    } else {
        // One pass from the first line to the last, without the wrap of the single replace; shown
        // ends as the last changed line, the one brought into view.
        for (std::intptr_t line = m_grid.SendCommand("GetFirstItem"); line;
             line = m_grid.SendCommandLong("GetNextLineItem", line)) {
            std::string text = m_grid.GetItemText(line, 0);
            if (!ReplaceInSymbol(record, text)) continue;
            m_grid.SetItemText(line, 0, text);
            StoreSymbol(m_grid, line);
            shown = line;
        }
    }
    if (!shown) return 0;
    ShowLine(m_grid, shown, options);
    MarkModified();
    PushUndoSnapshot(snapshot);
    return 1;
}
