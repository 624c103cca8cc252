/*
 * Runs the project check over the tree of folders and variables. Check opens the project database,
 * clears the names of the last run and starts a recursive walk, which tests each folder's name and
 * each variable's symbol, data type and node name. All levels share one set of accepted names. A
 * problem adds a message and turns the result to 0, but the walk goes on, so one run reports as
 * much as it can.
 */
#include "OpcUaServerBus.h"

#include <strings.h>

#include "BusModuleState.h"
#include "BusTrans.h"
#include "NodeDescriptor.h"
#include "OpcUaDBVars.h"
#include "OpcUaResources.h"
#include "OpcUaServerSlave.h"
#include "OpcUaServerVar.h"

void COpcUaServerBus::GetLabel(std::string& label) {
    label = LoadPluginString(LookupTranslation(kStringBusLabel, g_nLanguage));
}

int COpcUaServerBus::Check(std::string& messages) {
    COpcUaDBVars database;
    if (!database.OpenDatabase(g_strProjectPath)) {
        AddMessage(messages, "Open DBVars Failed!");
        return 0;
    }
    // Without this, a second check of the same tree would report the names from the first run as
    // duplicates.
    m_seenNames.clear();
    m_seenIndex.clear();
    const int result = CheckGroupsAndVariables(database, *this, messages);
    database.CloseDatabase();
    return result;
}

// The vector and the set must hold the same names, so additions go through here.
void COpcUaServerBus::Remember(const std::string& name) {
    m_seenNames.push_back(name);
    m_seenIndex.insert(name);
}

int COpcUaServerBus::CheckGroupsAndVariables(COpcUaDBVars& database, CQ7BusNode& node,
                                             std::string& messages) {
    int result = 1;
    // The names seen are not kept per level: a folder "Pump" and a variable with the node name
    // "Pump" clash even at different depths.
    for (const auto& child : node.Children()) {
        if (auto* folder = dynamic_cast<COpcUaServerSlave*>(child.get())) {
            const std::string& name = folder->m_strGroupName;
            if (name.empty()) {
                AddMessage(messages, "***ERROR*** Group name cannot be empty.");
                result = 0;
            } else if (Seen(name)) {
                AddMessage(messages, "***ERROR*** '" + name + "' group name is duplicate.");
                result = 0;
            } else {
                Remember(name);
            }
        } else if (auto* variable = dynamic_cast<COpcUaServerVar*>(child.get())) {
            const std::string& symbol = variable->m_strSymbol;
            if (symbol.empty() || symbol == "???") {
                AddMessage(messages, "***ERROR*** '" + symbol + "' The associated variable is not set.");
                result = 0;
                // Skips the name test too, so the node name of a variable that is unset or doesn't
                // exist is not remembered and can't make a later one a duplicate.
                continue;
            }
            std::string typeName;
            if (!database.GetVariableTypeName(symbol, typeName)) {
                AddMessage(messages, "***ERROR*** '" + symbol + "' The variable does not exist!");
                result = 0;
                continue;
            }
            const int characteristic = BusParseInt(variable->m_strCharacteristic.c_str());
            // Only characteristics 1 and 2 restrict the data type. Case is ignored, so "usint"
            // passes as well.
            if (characteristic == 1 && strcasecmp(typeName.c_str(), "USINT") != 0) {
                AddMessage(messages, "***ERROR*** '" + symbol +
                                         "' data type is not USINT. The 'Server Status' characteristic can "
                                         "only accept USINT variables.");
                result = 0;
            } else if (characteristic == 2 && strcasecmp(typeName.c_str(), "UDINT") != 0) {
                AddMessage(messages, "***ERROR*** '" + symbol +
                                         "' data type is not UDINT. The 'Used Sessions' characteristic can "
                                         "only accept UDINT variables.");
                result = 0;
            }
            // An empty node name falls back to the symbol, so publishing one symbol twice without
            // node names counts as a duplicate.
            const std::string& nodeName =
                variable->m_strNodeName.empty() ? variable->m_strSymbol : variable->m_strNodeName;
            if (Seen(nodeName)) {
                AddMessage(messages, "***ERROR*** '" + nodeName +
                                         "' node name is duplicate. This name must be unique.");
                result = 0;
            } else {
                Remember(nodeName);
            }
        }
        // The call stands on its own side of &=, so it runs even when result is already 0; a
        // short-circuiting && would hide the problems further down.
        result &= CheckGroupsAndVariables(database, *child, messages);
    }
    return result;
}
