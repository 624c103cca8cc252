#pragma once
// Level 1, the server bus: one per configuration, no settings of its own. Its check is the project check
// of the published variables: unique folder and node names, variables that exist in the project, and the
// data types that a variable's characteristic needs.
#include <string>
#include <unordered_set>
#include <vector>

#include "BusNode.h"

class COpcUaDBVars;

class COpcUaServerBus : public CQ7BusNode {
  public:
    void GetLabel(std::string& label) override;
    int GetCapability3() override { return 0; }
    int EditPropertyInPlace(BusWindowHandle, int, const BusRect*) override { return 0; }
    int EditSettings(BusWindowHandle) override { return 0; }
    // Opens the project at the module-wide project path; 1 when it opened and no problem was found. Every
    // problem adds one line to messages (with this node's prefix); nothing is removed from it.
    int Check(std::string& messages) override;
    int GetNodeLimit() override { return 1; }
    int GetCapability5() override { return 0; }
    int GetCapability6() override { return 0; }

    // Walks the folders and variables below node, depth first; 1 when none of them had a problem.
    int CheckGroupsAndVariables(COpcUaDBVars& database, CQ7BusNode& node, std::string& messages);

    // The folder and node names accepted so far by the running check, compared byte for byte.
    std::vector<std::string> m_seenNames;

  private:
    bool Seen(const std::string& name) const { return m_seenIndex.count(name) != 0; }
    void Remember(const std::string& name);

    std::unordered_set<std::string> m_seenIndex; // the same names, for lookup in large configurations
};
