// INCREASE: one column of the selected grid lines filled with the host's value series; SORT: the
// module's variables ordered by symbol.
#include <algorithm>
#include <vector>

#include "DlgConfig.h"
#include "GridColumns.h"
#include "PIOM_Module.h"
#include "PIOM_Variable.h"
#include "Z6ResApi.h"

int CQ7DlgConfig::CanIncrease() {
    if (!m_bIncreaseAllowed || m_bReadOnly || m_bOnline) return 0;
    const std::intptr_t first = m_grid.SendCommand("GetFirstSel");
    if (!first || !m_grid.SendCommandLong("GetNextSel", first)) return 0;
    const int column = static_cast<int>(m_grid.SendCommand("GetCurrentCol"));
    // A column the user cannot edit takes no series either: its property is the module's to keep.
    const GridColumnSpec* spec = GetGridColumnSpec(column);
    if (!spec || spec->readOnly) return 0;
    const std::intptr_t type = m_grid.SendCommandInt("GetExColType", column) & 0xFFFF;
    return (type == 1 || type == 5 || type == 9 || type == 12) ? 1 : 0;
}

int CQ7DlgConfig::IncreaseValues() {
    if (!CanIncrease()) return 0;
    const std::string snapshot = TakeSnapshot();
    const int column = static_cast<int>(m_grid.SendCommand("GetCurrentCol"));
    std::vector<std::pair<std::intptr_t, CQ7BusNode*>> lines;
    for (std::intptr_t line = m_grid.SendCommand("GetFirstSel"); line;
         line = m_grid.SendCommandLong("GetNextSel", line))
        lines.emplace_back(line, reinterpret_cast<CQ7BusNode*>(m_grid.SendCommandLong("GetItemData", line)));
    std::string answer;
    {
        const CZ6ResApi library; // freed when the series is read
        answer = library.EditIterate(GetSafeHwnd(), static_cast<int>(lines.size()));
    }
    if (answer.empty()) return 0;
    const std::vector<std::string> values = SplitValueSeries(answer);
    for (std::size_t i = 0; i < lines.size() && i < values.size(); ++i) {
        // A line without the column's property uses its value up all the same.
        if (CQ7BusNode* node = lines[i].second)
            StoreGridColumnValue(*node, column,
                                 column == kSymbolColumn ? CleanOutsideSymbol(values[i]) : values[i]);
    }
    CPIOM_Module* module = nullptr;
    if (const int selected = GetSelectedSlot(); selected >= 0 && selected < GetSlotCount())
        module = m_slotView.GetSlotItem(selected)->m_pModule.get();
    for (const auto& [line, node] : lines)
        if (node && module) m_grid.SetItemText(line, column, module->GetCellText(node, column));
    m_grid.SendCommand("FocusTree");
    MarkModified();
    PushUndoSnapshot(snapshot);
    return 1;
}

int CQ7DlgConfig::CanSort() {
    if (!m_bSortAllowed || m_bReadOnly || m_bOnline) return 0;
    return m_grid.SendCommand("GetNbItem") > 0 ? 1 : 0;
}

int CQ7DlgConfig::SortVariables() {
    if (m_bReadOnly || m_bOnline) return 0;
    const int selected = GetSelectedSlot();
    if (!IsModuleSlot(selected) || selected >= GetSlotCount()) return 0;
    CPIOM_Module* module = m_slotView.GetSlotItem(selected)->m_pModule.get();
    if (!module) return 0;
    const std::string snapshot = TakeSnapshot();
    // A strict order kept stable: symbols byte by byte with case, equal ones in their order, and nodes
    // that are no channel variables after the variables. Each node's class is asked once, not at every
    // comparison.
    auto& children = const_cast<CQ7BusNode::ChildList&>(module->Children());
    struct Entry {
        CPIOM_Variable* variable;
        std::size_t place;
    };
    std::vector<Entry> entries;
    entries.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        entries.push_back({dynamic_cast<CPIOM_Variable*>(children[i].get()), i});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (!a.variable || !b.variable) return a.variable != nullptr && b.variable == nullptr;
        return a.variable->CompareSymbol(b.variable) < 0;
    });
    CQ7BusNode::ChildList sorted;
    sorted.reserve(children.size());
    for (const Entry& entry : entries)
        sorted.push_back(std::move(children[entry.place]));
    children = std::move(sorted);
    FillVariableGrid();
    m_grid.SendCommand("FocusTree");
    MarkModified();
    PushUndoSnapshot(snapshot);
    return 1;
}
