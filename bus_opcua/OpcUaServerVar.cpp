#include "OpcUaServerVar.h"

#include "OpcUaProperties.h"

COpcUaServerVar::COpcUaServerVar() {
    CQ7BusProperty* symbol = AddNameProperty(&m_strSymbol);
    CQ7BusProperty* nodeName = CreateProperty(*this, "NodeName", "Node Name", "", &m_strNodeName);
    CQ7BusProperty* accessMode =
        CreateListProperty(*this, "AccessMode", "Access Mode", "2", &m_strAccessMode);
    CQ7BusProperty* characteristic =
        CreateListProperty(*this, "Characteristic", "Characteristic", "0", &m_strCharacteristic);
    CQ7BusProperty* symbolDef = CreateProperty(*this, "@SYBDEF@", "@SYBDEF@", "", &m_strSymbolDef);

    // Visibility is the class's, whatever the override file said: only the defaults can be replaced.
    symbol->m_nValueType = 1;
    symbol->m_nValueSize = 0;
    symbol->m_bVisible = 1;
    nodeName->m_nValueType = 3;
    nodeName->m_nValueSize = 100;
    nodeName->m_bVisible = 1;
    accessMode->m_nValueType = 1;
    accessMode->m_nValueSize = 4;
    accessMode->m_bVisible = 1;
    accessMode->AddListItem("0", "Read Only");
    accessMode->AddListItem("1", "Write Only");
    accessMode->AddListItem("2", "Read / Write");
    accessMode->AddListItem("3", "No Access");
    characteristic->m_nValueType = 1;
    characteristic->m_nValueSize = 4;
    characteristic->m_bVisible = 1;
    characteristic->AddListItem("0", "PLC Variable");
    characteristic->AddListItem("1", "Server Status");
    characteristic->AddListItem("2", "Used Sessions");
    symbolDef->m_nValueType = 3;
    symbolDef->m_nValueSize = 255;
    symbolDef->m_bVisible = 0;
}

void COpcUaServerVar::GetLabel(std::string& label) {
    label = (m_strNodeName.empty() ? m_strSymbol : m_strNodeName) + " (" + m_strSymbol + ")";
}

int COpcUaServerVar::OnPropertyChanging(int index, const std::string&, std::string* messages) {
    if (index >= 0 && index <= 4) return 1;
    if (messages) *messages = "Property not supported.";
    return 0;
}

int COpcUaServerVar::GetIcon() {
    if (m_strAccessMode == "2") return 3;
    if (m_strAccessMode == "1") return 4;
    if (m_strAccessMode == "0") return 5;
    if (m_strAccessMode == "3") return 6;
    return -1;
}
