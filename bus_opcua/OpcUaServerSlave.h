#pragma once
// Level 3, a folder: a named group of published variables.
#include <string>

#include "BusNode.h"

class COpcUaServerSlave : public CQ7BusNode {
  public:
    COpcUaServerSlave();

    // "Group: " and the group name.
    void GetLabel(std::string& label) override { label = "Group: " + m_strGroupName; }

    std::string m_strGroupName;
};
