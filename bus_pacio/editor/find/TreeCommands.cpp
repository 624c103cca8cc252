// Expanding and collapsing: the module catalogue tree offline, the online grid's module lines online.
#include "DlgConfig.h"
#include "PaneFocus.h"

namespace {

// all: every top-level line of the tree, or every line of the grid; else the selected (focused) line.
int ExpandOrCollapse(CQ7DlgConfig& dialog, bool expand, bool all) {
    if (IsFocusInside(dialog.m_tree)) {
        CZ6EditWrapApi& tree = dialog.m_tree;
        if (all) {
            for (std::intptr_t line = tree.SendCommand("GetFirstItem"); line;
                 line = tree.SendCommandLong("GetNextSiblingItem", line))
                tree.ExpandItem(line, expand);
        } else if (const std::intptr_t line = tree.SendCommand("GetSelectedItem")) {
            tree.ExpandItem(line, expand);
        }
        return all && !expand ? 1 : 0; // only COLLAPSEALL answers 1 in the tree
    }
    if (dialog.m_bOnline && dialog.IsFocusInGrid()) {
        dialog.m_grid.SendCommand(all ? (expand ? "ExpandAll" : "CollapseAll")
                                      : (expand ? "Expand" : "Collapse"));
        return 1;
    }
    return 0;
}

} // namespace

int CQ7DlgConfig::CanExpand() {
    return IsFocusInside(m_tree) || (m_bOnline && IsFocusInGrid()) ? 1 : 0;
}

int CQ7DlgConfig::ExpandSelection() {
    return ExpandOrCollapse(*this, true, false);
}

int CQ7DlgConfig::CollapseSelection() {
    return ExpandOrCollapse(*this, false, false);
}

int CQ7DlgConfig::ExpandAllItems() {
    return ExpandOrCollapse(*this, true, true);
}

int CQ7DlgConfig::CollapseAllItems() {
    return ExpandOrCollapse(*this, false, true);
}
