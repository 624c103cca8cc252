// The variable grid: columns, lines, reading cells and selections.
#include "VariableGrid.h"

#include "DlgConfig.h"
#include "PIOM_Module.h"
#include "PIOM_Variable.h"

CPIOM_Module* CVariableGrid::GetSelectedModule() const {
    const CModule* item = m_dialog.m_slotView.GetSlotItem(m_dialog.GetSelectedSlot());
    return item ? item->m_pModule.get() : nullptr;
}

void CVariableGrid::SetupColumns() {
    CZ6EditWrapApi& grid = m_dialog.m_grid;
    // At most as many removals as the control first counted: one whose count does not shrink cannot
    // hold the dialog in this loop.
    std::intptr_t count = grid.SendCommand("GetNbCol");
    for (std::intptr_t left = count; count != 0 && left > 0; --left) {
        // Column 0 is removed each time, so no index has to follow the shrinking count.
        grid.SendCommandInt("RemoveCol", 0);
        count = grid.SendCommand("GetNbCol");
    }
    // The pointer stays null for an empty slot, and the titles then come from the column table.
    IModuleVarListView* view = GetSelectedModule();
    grid.SendCommand("Empty");
    for (int column = 0; column < kGridColumnCount; ++column) {
        const GridColumnSpec& spec = *GetGridColumnSpec(column);
        grid.InsertColumn(column, view ? view->GetColumnName(column) : spec.title, 0, 0);
        grid.SendCommandTwoLongs("SetPropType", column, spec.type);
        grid.SetPropReadOnly(column, spec.readOnly);
        grid.SendCommandTwoLongs("SetColWidth", column, spec.width);
    }
}

void CVariableGrid::Fill() {
    if (m_dialog.m_bOnline) return;
    CZ6EditWrapApi& grid = m_dialog.m_grid;
    // Drawing stays off until the last line of this method, so a return added in between would
    // leave the control not repainting.
    grid.SendCommandInt("SetRedraw", 0);
    grid.SendCommand("Empty");
    if (CPIOM_Module* module = GetSelectedModule()) {
        const auto& children = module->Children();
        // Each new line goes before the first, so the lines end up in the children's order.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            CQ7BusNode* variable = child->get();
            const std::intptr_t line =
                grid.InsertItemEx("", CZ6EditWrapApi::kTopLevelParent, CZ6EditWrapApi::kInsertFirst);
            // A variable whose line could not be inserted is left out of the grid, and the
            // remaining ones are still tried.
            if (!line) continue;
            for (int column = 0; column < kGridColumnCount; ++column)
                grid.SetItemText(line, column, module->GetCellText(variable, column));
            // The line refers to the node without owning it. GetLineVariable casts the number
            // back, so the lines must be refilled whenever nodes are deleted.
            grid.SetItemData(line, reinterpret_cast<std::intptr_t>(variable));
        }
    }
    // An empty grid answers 0 here, and nothing is then selected or scrolled.
    if (const std::intptr_t first = grid.SendCommand("GetFirstItem")) {
        grid.SelectItem(grid.SendCommandLong("GetItemData", first));
        grid.SendCommandLong("EnsureVisible", first);
    }
    grid.SendCommandInt("SetRedraw", 1);
}

std::string CVariableGrid::GetCellText(std::intptr_t line, int column) const {
    return line ? m_dialog.m_grid.GetItemText(line, column) : std::string();
}

CQ7BusNode* CVariableGrid::GetLineVariable(std::intptr_t line) const {
    if (!line) return nullptr;
    return reinterpret_cast<CQ7BusNode*>(m_dialog.m_grid.SendCommandLong("GetItemData", line));
}

namespace {

// The lines from the answer of first, each next one the answer of next with the line before.
std::vector<std::intptr_t> WalkLines(CZ6EditWrapApi& grid, const char* first, const char* next) {
    // The handles are gathered completely before a caller uses them, so a caller's changes to the
    // selection do not disturb the walk. It ends at the first 0, which also makes the result empty
    // when the control is missing.
    std::vector<std::intptr_t> lines;
    for (std::intptr_t line = grid.SendCommand(first); line; line = grid.SendCommandLong(next, line))
        lines.push_back(line);
    return lines;
}

} // namespace

std::vector<std::intptr_t> CVariableGrid::GetLines() const {
    return WalkLines(m_dialog.m_grid, "GetFirstItem", "GetNextSiblingItem");
}

std::vector<std::intptr_t> CVariableGrid::GetSelectedLines() const {
    return WalkLines(m_dialog.m_grid, "GetFirstSel", "GetNextSel");
}

std::vector<CQ7BusNode*> CVariableGrid::GetSelectedVariables() const {
    std::vector<CQ7BusNode*> variables;
    // The result can be shorter than the list of selected lines, so the positions in the two must
    // not be paired.
    for (const std::intptr_t line : GetSelectedLines())
        if (CQ7BusNode* variable = GetLineVariable(line)) variables.push_back(variable);
    return variables;
}

std::intptr_t CVariableGrid::GetFocusedLine() const {
    return m_dialog.m_grid.SendCommand("GetSelectedItem");
}

std::intptr_t CVariableGrid::FindLine(const CQ7BusNode* variable) const {
    // Without this check a null variable would match the first line that has no item data.
    if (!variable) return 0;
    // Each search asks the control for all its lines and then for their data one by one, so its
    // cost grows with the grid.
    for (const std::intptr_t line : GetLines())
        if (GetLineVariable(line) == variable) return line;
    return 0;
}

int CVariableGrid::GetCurrentColumn() const {
    return static_cast<int>(m_dialog.m_grid.SendCommand("GetCurrentCol"));
}

int CVariableGrid::GetColumnCount() const {
    return static_cast<int>(m_dialog.m_grid.SendCommand("GetNbCol"));
}

// The new variable is handed over unattached: it is not yet a child of the module and gets no line
// here. A dialog without slots is turned away before the selected slot is looked up.
std::unique_ptr<CPIOM_Variable> CVariableGrid::CreateVariableForSelection() {
    if (m_dialog.GetSlotCount() == 0) return nullptr;
    CPIOM_Module* module = GetSelectedModule();
    return module ? module->CreateVariable() : nullptr;
}
