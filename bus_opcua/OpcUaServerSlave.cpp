#include "OpcUaServerSlave.h"

#include "OpcUaProperties.h"

COpcUaServerSlave::COpcUaServerSlave() {
    CQ7BusProperty* name = CreateProperty(*this, "GRP_NAME", "Folder Name", "Folder Name", &m_strGroupName);
    name->m_nValueType = 3;
    name->m_nValueSize = 100;
    name->m_bVisible = 1;
}
