// The variable grid's edits: the Description cell, the symbol picker, stepping numbers, declaring the
// channels in the project database.
#include <cstdint>
#include <strings.h>

#include "DBVars.h"
#include "DlgConfig.h"
#include "PIOM_Module.h"
#include "PIOM_Variable.h"
#include "ProjectSession.h"
#include "VariableGrid.h"
#include "host_api/Q7DBSrv.h"

namespace {

constexpr const char* kUndefinedSymbol = "???";
constexpr int kPickSymbolOptions = 0x204A;

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// A whole number of decimal digits only; false for anything else (signs, blanks, an empty text) or one
// too large for an int.
bool ParseWholeNumber(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= INT32_MAX;
}

} // namespace

void CVariableGrid::OnCellChanged() {
    const std::string snapshot = m_dialog.TakeSnapshot();
    const int column = GetCurrentColumn();
    if (column == kDescriptionColumn) {
        for (const std::intptr_t line : GetSelectedLines()) {
            CQ7BusNode* variable = GetLineVariable(line);
            if (!variable) continue;
            const int index = FindGridColumnProperty(*variable, column);
            if (index < 0) continue;
            const std::string text = GetCellText(line, column);
            std::string message;
            if (variable->OnPropertyChanging(index, text, &message)) {
                if (std::string* member = variable->GetPropertyBoundValue(index))
                    *member = variable->PropertyTextToValue(index, text);
            } else {
                m_dialog.m_grid.SetItemText(
                    line, column, variable->PropertyValueToText(index, *variable->GetPropertyValue(index)));
            }
        }
    }
    // Also for another column or no line: the control may have changed a cell all the same.
    m_dialog.MarkModified();
    m_dialog.PushUndoSnapshot(snapshot);
}

void CVariableGrid::ChooseSymbol() {
    // Read-only: the control still reports double clicks, and the choice would change the variable.
    if (m_dialog.m_bReadOnly) return;
    if (GetCurrentColumn() != kSymbolColumn) return;
    CZ6EditWrapApi& grid = m_dialog.m_grid;
    const std::intptr_t line = GetFocusedLine();
    const std::string current = GetCellText(line, kSymbolColumn);
    const std::string type = GetCellText(line, kTypeColumn);
    const auto position = static_cast<std::uint32_t>(grid.SendCommand("GetSelPos"));
    int x = static_cast<std::int16_t>(position & 0xFFFF);
    if (x < 0) x = 0;
    const int y = static_cast<std::int16_t>((position >> 16) & 0xFFFF);

    // A connection of its own, closed again however the pick ends.
    const CPacIoProjectSession db(m_dialog.m_strProjectPath, 0, "DDK");
    if (!db.IsOpen()) return;
    Q7DB_SELECTVAR_REQUEST request{};
    request.group = Q7DB_FindGroup(db.Connection(), db.Project(), "hh");
    request.type = Q7DB_FindType(db.Connection(), db.Project(), type.c_str());
    request.hWndParent = grid.GetSafeHwnd();
    request.x = x;
    request.y = y;
    request.flags = kPickSymbolOptions;
    int result = 0;
    if (!Q7DB_SelectVar(db.Connection(), db.Project(), current.c_str(), &request, &result)) return;
    const char* buffer = Q7DB_GetSerBuffer(db.Connection());
    const std::string chosen = CleanOutsideSymbol(buffer ? buffer : "");
    Q7DB_RealeaseSerBuffer(db.Connection());
    if (chosen == current) return;
    grid.SetItemText(line, kSymbolColumn, chosen);
    if (CQ7BusNode* variable = GetLineVariable(line)) StoreGridColumnValue(*variable, kSymbolColumn, chosen);
    m_dialog.MarkModified();
}

int CVariableGrid::StepSelectedCells(int step) {
    if (m_dialog.m_bReadOnly || m_dialog.m_bOnline) return 0;
    const int column = GetCurrentColumn();
    // Only a column that the user edits in place as plain text qualifies.
    if (column != kDescriptionColumn) return 0;
    std::string snapshot;
    bool snapshotTaken = false;
    bool changed = false;
    for (const std::intptr_t line : GetSelectedLines()) {
        CQ7BusNode* variable = GetLineVariable(line);
        const std::string cell = GetCellText(line, column);
        long long value = 0;
        if (!variable || !ParseWholeNumber(cell, value)) continue;
        value += step;
        if (value < 0) value = 0;
        if (value > INT32_MAX) continue;
        const std::string text = std::to_string(value);
        if (text == cell) continue; // 0 stepped down stays as it is
        if (!snapshotTaken) {
            snapshot = m_dialog.TakeSnapshot();
            snapshotTaken = true;
        }
        if (!StoreGridColumnValue(*variable, column, text)) continue;
        m_dialog.m_grid.SetItemText(line, column, text);
        changed = true;
    }
    if (!changed) return 0;
    m_dialog.MarkModified();
    m_dialog.PushUndoSnapshot(snapshot);
    return 1;
}

int CVariableGrid::DeclareVariablesInDb() {
    CQ7DBVars database;
    database.OpenDatabase(m_dialog.m_strProjectPath);
    int result = 0;
    for (int slot = 0; slot < m_dialog.GetSlotCount(); ++slot) {
        if (!m_dialog.IsModuleSlot(slot)) continue;
        const CModule* item = m_dialog.m_slotView.GetSlotItem(slot);
        if (!item || !item->m_pModule) continue;
        for (const auto& child : item->m_pModule->Children()) {
            const std::string* value = child->m_nLevel == 4 ? child->GetPropertyValue(0) : nullptr;
            const std::string symbol = value ? *value : std::string();
            const std::string type = m_dialog.GetVariableDataType(child.get());
            // A blank symbol names no variable; the database would get an empty or blank name.
            if (IsBlank(symbol) || strcasecmp(symbol.c_str(), kUndefinedSymbol) == 0 || type.empty())
                continue;
            if (database.DeclareGlobalVariable(symbol, type)) result = 1;
        }
    }
    database.CloseDatabase();
    return result;
}
