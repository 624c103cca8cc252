#include "MTSHNodes.h"

#include "MTSHProperties.h"
#include "NodeDescriptor.h"

CQ7MTSHVar::CQ7MTSHVar() {
    AddNamePropertyById(*this, kStringVariableSymbol, &m_strName);
    CQ7BusProperty* output = CreateListProperty(*this, "OUTPUT", "Output", "0", &m_strOutput);
    MakeBooleanProperty(*output, 0);
    output->m_nValueType = 1;
    output->m_nValueSize = 1;
}

void CQ7MTSHVar::GetLabel(std::string& label) {
    label = (BusParseInt(m_strOutput.c_str()) != 0 ? "Out: " : "In: ") + m_strName;
}
