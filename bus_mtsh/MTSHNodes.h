#pragma once
// The MTSH nodes: a bus, masters and slaves without properties of their own, and variables with a symbol
// and an output flag.
#include "BusNode.h"

class CQ7MTSHBus : public CQ7BusNode {
  public:
    void GetLabel(std::string& label) override { label.clear(); }
};

class CQ7MTSHMaster : public CQ7BusNode {
  public:
    void GetLabel(std::string& label) override { label = "MTSH master"; }
};

class CQ7MTSHSlave : public CQ7BusNode {
  public:
    void GetLabel(std::string& label) override { label = "MTSH slave"; }
};

class CQ7MTSHVar : public CQ7BusNode {
  public:
    CQ7MTSHVar();
    // "Out: " or "In: " and the symbol; the flag is read as a decimal number.
    void GetLabel(std::string& label) override;

    std::string m_strName;
    std::string m_strOutput;
};
