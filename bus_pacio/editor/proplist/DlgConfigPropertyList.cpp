// The editor dialog's property list, the module settings of the selected slot and the settings of the
// selected grid line. Compiled into the editor's library: these are operations of the editor dialog.
#include <cstdint>
#include <strings.h>

#include "DlgConfig.h"
#include "PIOM_Module.h"
#include "PropertyRows.h"
#include "SymbolDeclaration.h"

namespace {

// The variable grid's cells that a variable's line shows.
constexpr int kGridCells = 5;

} // namespace

CPIOM_Module* CQ7DlgConfig::GetSelectedModule() const {
    const CModule* item = m_slotView.GetSlotItem(m_slotView.m_nSelected);
    return item ? item->m_pModule.get() : nullptr;
}

void CQ7DlgConfig::FillPropertyList() {
    FillPropertyRows(m_propertyList, GetSelectedModule(),
                     [this](const std::string& key) { return IsPropertyListed(key) != 0; });
}

void CQ7DlgConfig::ApplyPropertyListValues() {
    if (m_slotView.m_nSelected == -1) return;
    const std::string snapshot = TakeSnapshot();
    if (CPIOM_Module* module = GetSelectedModule()) ApplyPropertyRows(m_propertyList, *module);
    MarkModified();
    PushUndoSnapshot(snapshot);
}

void CQ7DlgConfig::OnPropertyListDoubleClick() {
    CPIOM_Module* module = GetSelectedModule();
    if (m_bOnline || m_bReadOnly || !module) return;
    const std::string snapshot = TakeSnapshot();
    const int index = GetSelectedPropertyIndex(m_propertyList);
    const int answer =
        module->EditPropertyInPlace(static_cast<BusWindowHandle>(GetSafeHwnd()), index, nullptr);
    FinishModuleEdit(answer, snapshot, false);
}

void CQ7DlgConfig::EditSelectedModule() {
    CPIOM_Module* module = GetSelectedModule();
    if (m_bOnline || m_bReadOnly || !module) return;
    const std::string snapshot = TakeSnapshot();
    const int answer = module->EditSettingsEx(static_cast<BusWindowHandle>(GetSafeHwnd()), m_strProjectPath);
    FinishModuleEdit(answer, snapshot, true);
}

void CQ7DlgConfig::FinishModuleEdit(int answer, const std::string& snapshot, bool refillGrid) {
    if (answer == 1) {
        if (refillGrid) FillVariableGrid();
        FillPropertyList();
        // Stores the state after the change; the snapshot from before then goes to the head.
        ApplyPropertyListValues();
        MarkModified();
        PushUndoSnapshot(snapshot);
    } else if (answer == -1) {
        m_propertyList.SendCommand("FocusTree");
    }
}

int CQ7DlgConfig::CanEditProperties() {
    if (!m_bPropertyEditAllowed || !m_bGridFocus || m_bOnline || m_bReadOnly) return 0;
    const std::intptr_t first = m_grid.SendCommand("GetFirstSel");
    return first && !m_grid.SendCommandLong("GetNextSel", first) ? 1 : 0;
}

void CQ7DlgConfig::EditProperties() {
    if (!CanEditProperties()) return;
    // The line's data is read back from the control: only a variable of a module in a slot is taken, so
    // a line without one (or with an address the configuration no longer holds) is never used as a node.
    const std::intptr_t line = m_grid.SendCommand("GetSelectedItem");
    const std::intptr_t data = line ? m_grid.SendCommandLong("GetItemData", line) : 0;
    CQ7BusNode* variable = nullptr;
    CPIOM_Module* owner = nullptr;
    for (int slot = 0; slot < GetSlotCount() && !variable && data; ++slot) {
        CPIOM_Module* module = m_slotView.GetSlotItem(slot)->m_pModule.get();
        if (!module) continue;
        for (const auto& child : module->Children())
            if (reinterpret_cast<std::intptr_t>(child.get()) == data) {
                variable = child.get();
                owner = module;
                break;
            }
    }
    if (!variable) {
        m_grid.SendCommand("FocusTree");
        return;
    }
    const std::string snapshot = TakeSnapshot();
    const std::string before = m_grid.GetItemText(line, 0);
    if (variable->EditSettings(static_cast<BusWindowHandle>(m_grid.GetSafeHwnd())) != 1) {
        m_grid.SendCommand("FocusTree");
        return;
    }
    for (int column = 0; column < kGridCells; ++column)
        m_grid.SetItemText(line, column, owner->GetCellText(variable, column));
    const std::string after = m_grid.GetItemText(line, 0);
    if (strcasecmp(before.c_str(), after.c_str()) != 0 && m_bAutoDeclare)
        DeclareChangedSymbol(m_dbVars.m_hConnection, m_dbVars.m_hProject, after,
                             static_cast<std::intptr_t>(m_grid.GetSafeHwnd()));
    MarkModified();
    PushUndoSnapshot(snapshot);
    m_grid.SendCommand("FocusTree");
}
