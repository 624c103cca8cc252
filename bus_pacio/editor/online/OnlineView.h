#pragma once
// The online view of the editor dialog: while the host debugs ("SETDEBUG" on) the variable grid shows
// every slot's module as a line with its named channel variables beneath, each with its live value from
// the host's middleware; the visible lines are subscribed, boolean values coloured, and a double click
// toggles a boolean or lets the user change another value.
//
// The view refers to variable nodes by address (the id maps, the grid's item data). Before an operation
// deletes nodes the dialog calls ReleaseNodes, and Rebuild once the new nodes are in place, so nothing
// here ever outlives the nodes it names.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "Q7Dbg.h"

class CQ7BusNode;
class CQ7DlgConfig;

class COnlineView {
  public:
    explicit COnlineView(CQ7DlgConfig& dialog) : m_dialog(dialog) {}
    COnlineView(const COnlineView&) = delete;
    COnlineView& operator=(const COnlineView&) = delete;

    // On: connects again (a failed connect or open is silent: the lines show no values), builds the grid
    // and subscribes the visible lines. Off: closes the connection and fills the grid offline.
    void SetDebugMode(bool online);
    // The visible variable lines subscribed, the others unsubscribed (online only).
    void UpdateSubscriptions();
    // WM_ONLINE_VALUES: wParam 1 and a known id show that variable's new value; anything else is ignored.
    void OnOnlineValues(std::intptr_t wParam, std::intptr_t lParam);
    // Online double click: a boolean value is toggled, another changed through the middleware.
    void OnDoubleClick();
    // Before nodes are deleted: every subscription dropped, the maps and the grid emptied.
    void ReleaseNodes();
    // After the configuration's nodes were replaced: the grid built again on the same connection.
    void Rebuild();

    CQ7Dbg m_dbg;
    std::unordered_map<std::intptr_t, CQ7BusNode*> m_mapIdToVariable;
    std::unordered_map<const CQ7BusNode*, std::intptr_t> m_mapVariableToId;
    std::intptr_t m_nNextOnlineId = 1;

  private:
    void BuildGrid();
    // The line that shows the variable: the one it was made as when still there, else found by a walk
    // of every line; 0 when none.
    std::intptr_t FindVariableLine(std::intptr_t id, const CQ7BusNode* variable);
    void ClearMaps();

    CQ7DlgConfig& m_dialog;
    std::unordered_map<std::intptr_t, std::intptr_t> m_lineOfId;
};

// The value of a variable's first property: its symbol.
std::string OnlineSymbol(const CQ7BusNode& variable);
