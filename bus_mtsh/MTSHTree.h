#pragma once
// The MTSH bus driver's tree: its names and its node factory; everything else is the framework's default.
#include "BusTree.h"

class CQ7MTSHTree : public CQ7BusTree {
  public:
    CQ7BusNode* CreateNode(int level) override;
    std::string GetDriverName() override { return "MTSH"; }
    std::string GetRuntimeDriverName() override { return "Q9BusMTSH"; }
};
