#pragma once
// Level 4, a published variable: a variable of the host project, the name under which the server
// publishes it, its access mode and its characteristic.
#include <string>

#include "BusNode.h"

class COpcUaServerVar : public CQ7BusNode {
  public:
    COpcUaServerVar();

    // The node name (the symbol when it is empty), then the symbol in parentheses.
    void GetLabel(std::string& label) override;
    // Only the five properties of the variable itself may change; any other index, "#F" among them, is
    // refused with "Property not supported." in messages (which may be null).
    int OnPropertyChanging(int index, const std::string& value, std::string* messages) override;
    // The picture of the access mode in the driver bitmap; -1 for a mode that is none of the four.
    int GetIcon() override;

    std::string m_strSymbol;
    std::string m_strNodeName;
    std::string m_strAccessMode;
    std::string m_strCharacteristic;
    std::string m_strSymbolDef; // kept for the host, never read
};
