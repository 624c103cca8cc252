/*
 * Fills the grid with module and variable lines and keeps their texts in step with the
 * middleware's values. Each variable line gets a numeric id, under which it is subscribed and by
 * which a value message names it; the maps tie that id to the node and the grid line. BuildGrid
 * makes lines and maps, then ends in UpdateSubscriptions, which matches the subscribed set to the
 * visible lines. Later changes arrive in OnOnlineValues and touch one line. The maps hold plain
 * node addresses, so they must be emptied before nodes are deleted.
 */
#include "OnlineView.h"

#include "DlgConfig.h"
#include "EditorIds.h"
#include "GDIWrapApi.h"
#include "GridColumns.h"
#include "OnlineText.h"
#include "PIOM_Module.h"
#include "host_api/Q7MW.h"

#include <vector>

namespace {

constexpr int kOnlineGridStyle = 0x60;

// Null becomes an empty text, because a std::string must not be constructed from a null pointer.
std::string ValueText(const char* value) {
    return value ? std::string(value) : std::string();
}

} // namespace

// A variable without a first property yields an empty symbol, which IsOnlineSymbol rejects, so it
// gets no line.
std::string OnlineSymbol(const CQ7BusNode& variable) {
    const CQ7BusProperty* property = variable.GetProperty(0);
    return property ? property->CurrentValue() : std::string();
}

void COnlineView::ClearMaps() {
    m_mapIdToVariable.clear();
    m_mapVariableToId.clear();
    m_lineOfId.clear();
}

void COnlineView::SetDebugMode(bool online) {
    CZ6EditWrapApi& grid = m_dialog.m_grid;
    m_dialog.m_bOnline = online ? 1 : 0;
    grid.SendCommandInt("SetDebug", m_dialog.m_bOnline);
    m_dialog.m_propertyList.SendCommandInt("SetDebug", m_dialog.m_bOnline);
    // Numbering can restart because the maps are emptied and the old connection is closed with it;
    // Rebuild keeps its connection and therefore keeps counting.
    m_nNextOnlineId = 1;
    ClearMaps();
    // Runs in both directions: switching on while already online ends the old session before its
    // handles are overwritten.
    m_dbg.Close();
    if (!online) {
        grid.SendCommandInt("SetStyle", kOnlineGridStyle);
        grid.SendCommandInt("SetCurrentCol", 0);
        m_dialog.FillVariableGrid();
        return;
    }
    const std::string plugin = m_dialog.GetPlugInPath();
    m_dbg.m_hConnection = Q7MW_Connect(m_dialog.GetSafeHwnd(), WM_ONLINE_VALUES, 0, 0, plugin.c_str());
    if (m_dbg.m_hConnection) {
        m_dbg.m_hProject =
            Q7MW_OpenProject(m_dbg.m_hConnection, m_dialog.m_strProjectPath.c_str(), "", "", 1, 0);
        // A connection without a project is given up at once; the grid is still built, and its
        // lines stay at "=?".
        if (!m_dbg.m_hProject) m_dbg.Close();
    }
    BuildGrid();
}

void COnlineView::Rebuild() {
    if (!m_dialog.m_bOnline) return;
    // The ids go on counting: a change posted for a line of the old view names no line of the new one.
    BuildGrid();
}

void COnlineView::ReleaseNodes() {
    // Unsubscribes id by id, since the connection and project stay open for the Rebuild that
    // follows.
    if (m_dbg.IsOpen())
        for (const std::intptr_t id : m_dbg.m_mapSubscribed)
            Q7MW_Unsubscribe(m_dbg.m_hConnection, m_dbg.m_hProject, id);
    m_dbg.m_mapSubscribed.clear();
    ClearMaps();
    // The item data of the lines holds module and node addresses too, so the lines must go before
    // those objects do.
    if (m_dialog.m_bOnline) m_dialog.m_grid.SendCommand("Empty");
}

void COnlineView::BuildGrid() {
    CZ6EditWrapApi& grid = m_dialog.m_grid;
    // Redrawing stays off until the last statement; an early return added in between would have to
    // turn it on again.
    grid.SendCommandInt("SetRedraw", 0);
    grid.SendCommand("Empty");
    // The lines are gone: whatever was subscribed for them goes too.
    if (m_dbg.IsOpen())
        for (const std::intptr_t id : m_dbg.m_mapSubscribed)
            Q7MW_Unsubscribe(m_dbg.m_hConnection, m_dbg.m_hProject, id);
    m_dbg.m_mapSubscribed.clear();
    ClearMaps();
    grid.SendCommandInt("RemoveStyle", kOnlineGridStyle);
    grid.SendCommandInt("SetCurrentCol", -1);
    for (int slot = 0; slot < m_dialog.GetSlotCount(); ++slot) {
        CPIOM_Module* module = m_dialog.m_slotView.GetSlotItem(slot)->m_pModule.get();
        if (!module) continue;
        std::string label;
        module->GetLabel(label);
        const std::intptr_t moduleLine = grid.SendCommand("InsertItem", {"1", label});
        if (!moduleLine) continue;
        grid.SetItemData(moduleLine, reinterpret_cast<std::intptr_t>(module));
        bool expanded = false;
        const auto& children = module->Children();
        // Each new line goes first under the module, so the lines end up in child order.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            CQ7BusNode* variable = child->get();
            const std::string symbol = OnlineSymbol(*variable);
            if (!IsOnlineSymbol(symbol)) continue;
            const std::intptr_t line = grid.InsertItemEx("", moduleLine, CZ6EditWrapApi::kInsertFirst);
            if (!line) continue;
            for (int column = 0; column < kGridColumnCount; ++column)
                grid.SetItemText(line, column, module->GetCellText(variable, column));
            if (!expanded) {
                grid.ExpandItem(moduleLine, true);
                expanded = true;
            }
            // Ids follow the order of creation, which runs backwards through the children: with
            // four named channels in the first module, the last one shown gets 1 and the first
            // gets 4.
            const std::intptr_t id = m_nNextOnlineId++;
            m_mapIdToVariable[id] = variable;
            m_mapVariableToId[variable] = id;
            m_lineOfId[id] = line;
            grid.SetItemText(line, 0, symbol + "=?");
            grid.SetItemData(line, reinterpret_cast<std::intptr_t>(variable));
        }
    }
    if (const std::intptr_t first = grid.SendCommand("GetFirstItem")) {
        grid.SelectItem(grid.SendCommandLong("GetItemData", first));
        grid.SendCommandLong("EnsureVisible", first);
    }
    // Needs the finished maps, because it recognises a variable line by looking up its item data
    // there.
    UpdateSubscriptions();
    grid.SendCommandInt("SetRedraw", 1);
}

void COnlineView::UpdateSubscriptions() {
    if (!m_dialog.m_bOnline) return;
    CZ6EditWrapApi& grid = m_dialog.m_grid;
    struct Visible {
        std::intptr_t id;
        CQ7BusNode* variable;
        std::intptr_t line;
    };
    std::vector<Visible> visible;
    std::unordered_set<std::intptr_t> visibleIds;
    for (std::intptr_t line = grid.SendCommand("GetFirstVisibleItem"); line;
         line = grid.SendCommandLong("GetNextVisibleItem", line)) {
        const std::intptr_t data = grid.SendCommandLong("GetItemData", line);
        // A line without a parent is a module line; its item data is a module address and must not
        // be taken for a variable.
        if (!data || !grid.SendCommandLong("GetParentItem", line)) continue;
        const auto known = m_mapVariableToId.find(reinterpret_cast<const CQ7BusNode*>(data));
        // A line whose item data names no variable of this view is not ours to subscribe.
        if (known == m_mapVariableToId.end()) continue;
        visible.push_back({known->second, m_mapIdToVariable[known->second], line});
        visibleIds.insert(known->second);
    }
    // Without a connection and a project the lines stay without values: the middleware is never asked
    // with a handle of 0.
    if (!m_dbg.IsOpen()) return;
    // Only the difference is sent: with 1, 2 and 3 subscribed and 2, 3 and 4 visible, 1 is dropped
    // here, 4 is added below, and 2 and 3 are left alone.
    for (auto it = m_dbg.m_mapSubscribed.begin(); it != m_dbg.m_mapSubscribed.end();) {
        if (visibleIds.count(*it)) {
            ++it;
            continue;
        }
        Q7MW_Unsubscribe(m_dbg.m_hConnection, m_dbg.m_hProject, *it);
        it = m_dbg.m_mapSubscribed.erase(it);
    }
    for (const Visible& v : visible) {
        if (m_dbg.m_mapSubscribed.count(v.id)) continue;
        const std::string symbol = OnlineSymbol(*v.variable);
        if (!IsOnlineSymbol(symbol)) continue;
        Q7MW_Subscribe(m_dbg.m_hConnection, m_dbg.m_hProject, v.id, symbol.c_str(), 0);
        m_dbg.m_mapSubscribed.insert(v.id);
        // Fetched at once so that the line need not wait for a change; the text keeps the case in
        // which it was received.
        const std::string value =
            ValueText(Q7MW_GetIDStringValue(m_dbg.m_hConnection, m_dbg.m_hProject, v.id));
        grid.SetItemText(v.line, 0, symbol + "=" + value);
    }
}

std::intptr_t COnlineView::FindVariableLine(std::intptr_t id, const CQ7BusNode* variable) {
    CZ6EditWrapApi& grid = m_dialog.m_grid;
    const std::intptr_t data = reinterpret_cast<std::intptr_t>(variable);
    // The remembered line counts only while it still carries this node's address; otherwise the
    // walk below finds the line and remembers it for next time.
    if (const auto made = m_lineOfId.find(id); made != m_lineOfId.end())
        if (grid.SendCommandLong("GetItemData", made->second) == data) return made->second;
    for (std::intptr_t line = grid.SendCommand("GetFirstItem"); line;
         line = grid.SendCommandLong("GetNextLineItem", line))
        if (grid.SendCommandLong("GetItemData", line) == data) {
            m_lineOfId[id] = line;
            return line;
        }
    return 0;
}

void COnlineView::OnOnlineValues(std::intptr_t wParam, std::intptr_t lParam) {
    if (wParam != 1 || !m_dbg.IsOpen()) return;
    const auto known = m_mapIdToVariable.find(lParam);
    if (known == m_mapIdToVariable.end()) return;
    const std::intptr_t line = FindVariableLine(lParam, known->second);
    if (!line) return;
    // The message carries only the id, so the value shown is the one current when the message is
    // handled.
    const std::string value =
        UpperValue(ValueText(Q7MW_GetIDStringValue(m_dbg.m_hConnection, m_dbg.m_hProject, lParam)));
    platform::COLORREF colour = 0;
    if (const int index = OnlineValueColourIndex(value))
        if (Q7GDI_GetColor_t getColor = GetGDIWrapApi().GetColorFunction()) colour = getColor(index);
    CZ6EditWrapApi& grid = m_dialog.m_grid;
    grid.SetItemColor(line, colour);
    grid.SetItemText(line, 0, OnlineSymbol(*known->second) + "=" + value);
}

void COnlineView::OnDoubleClick() {
    CZ6EditWrapApi& grid = m_dialog.m_grid;
    const std::intptr_t line = grid.SendCommand("GetSelectedItem");
    if (!line || !grid.SendCommandLong("GetParentItem", line)) return;
    const auto position = static_cast<std::uint32_t>(grid.SendCommand("GetSelPos"));
    // Both halves are signed 16-bit numbers: 0x0028FFF9 gives x = -7, raised to 0, and y = 40.
    int x = static_cast<std::int16_t>(position & 0xFFFF);
    if (x < 0) x = 0;
    const int y = static_cast<std::int16_t>((position >> 16) & 0xFFFF);
    const auto data = reinterpret_cast<const CQ7BusNode*>(grid.SendCommandLong("GetItemData", line));
    const auto known = m_mapVariableToId.find(data);
    if (known == m_mapVariableToId.end() || !m_dbg.IsOpen()) return;
    const std::string symbol = OnlineSymbol(*m_mapIdToVariable[known->second]);
    const std::string value =
        UpperValue(ValueText(Q7MW_GetStringValue(m_dbg.m_hConnection, m_dbg.m_hProject, symbol.c_str(), 0)));
    // A boolean ends here even when its symbol is no plain identifier: "gate.open" is neither
    // toggled nor passed on to Q7MW_Control.
    if (value.find("TRUE") != std::string::npos || value.find("FALSE") != std::string::npos) {
        if (IsPlainIdentifier(symbol))
            Q7MW_Execute(m_dbg.m_hConnection, m_dbg.m_hProject, ("Toggle:" + symbol).c_str());
        return;
    }
    Q7MW_Control(m_dbg.m_hConnection, m_dbg.m_hProject, grid.GetSafeHwnd(), x, y, symbol.c_str(), 0, 0);
}
