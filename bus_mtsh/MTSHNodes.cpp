/*
 * Binds a variable node's name and output properties to its two strings and builds the node's
 * label from them.
 */
#include "MTSHNodes.h"

#include "MTSHProperties.h"
#include "NodeDescriptor.h"

CQ7MTSHVar::CQ7MTSHVar() {
    ReserveProperties(3); // NAME, OUTPUT and "#F"
    AddNamePropertyById(*this, kStringVariableSymbol, &m_strName);
    AddProperty(OutputPropertyShape(), &m_strOutput);
}

void CQ7MTSHVar::GetLabel(std::string& label) {
    label = (BusParseInt(m_strOutput.c_str()) != 0 ? "Out: " : "In: ") + m_strName;
}
