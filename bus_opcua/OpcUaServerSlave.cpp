#include "OpcUaServerSlave.h"
COpcUaServerSlave::COpcUaServerSlave() {
    // Shown whatever the override file says; declared once for every folder of the process.
    static const CQ7BusPropertyShape name(
        BusPropertyDecl{"GRP_NAME", "Folder Name", "Folder Name", 0, 3, 100, 1});
    AddProperty(name, &m_strGroupName);
}
