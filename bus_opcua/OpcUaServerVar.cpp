#include "OpcUaServerVar.h"

#include <iterator>

namespace {

// A list of choices (edit type 1, value type 1, four bytes) shown whatever the override file says.
BusPropertyFields ChoiceFields(const char* key, const char* label, const char* defaultValue,
                               std::initializer_list<std::pair<const char*, const char*>> choices) {
    BusPropertyFields fields;
    fields.m_strKey = key;
    fields.m_strLabel = label;
    fields.m_strDefault = defaultValue;
    fields.m_nEditType = 1;
    fields.m_nValueType = 1;
    fields.m_nValueSize = 4;
    fields.m_bVisible = 1;
    for (const auto& [value, text] : choices)
        fields.AddListItem(value, text);
    return fields;
}

} // namespace

COpcUaServerVar::COpcUaServerVar() {
    // Declared once for every variable of the process; each keeps only its values. Visibility is the
    // class's, whatever the override file said: only the defaults can be replaced.
    static const CQ7BusPropertyShape shapes[] = {
        CQ7BusPropertyShape(BusPropertyDecl{"NAME", "Symbol", "???", 3, 1, 0, 1}),
        CQ7BusPropertyShape(BusPropertyDecl{"NodeName", "Node Name", "", 0, 3, 100, 1}),
        CQ7BusPropertyShape(
            ChoiceFields(
                "AccessMode", "Access Mode", "2",
                {{"0", "Read Only"}, {"1", "Write Only"}, {"2", "Read / Write"}, {"3", "No Access"}}),
            CQ7BusPropertyShape::kKeepVisible),
        CQ7BusPropertyShape(
            ChoiceFields("Characteristic", "Characteristic", "0",
                         {{"0", "PLC Variable"}, {"1", "Server Status"}, {"2", "Used Sessions"}}),
            CQ7BusPropertyShape::kKeepVisible),
        CQ7BusPropertyShape(BusPropertyDecl{"@SYBDEF@", "@SYBDEF@", "", 0, 3, 255, 0}),
    };
    std::string* const members[] = {&m_strSymbol, &m_strNodeName, &m_strAccessMode, &m_strCharacteristic,
                                    &m_strSymbolDef};
    ReserveProperties(std::size(members) + 1); // and "#F"
    for (std::size_t i = 0; i < std::size(members); ++i)
        AddProperty(shapes[i], members[i]);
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
