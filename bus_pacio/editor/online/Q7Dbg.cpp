/*
 * Closes the project before its connection, then zeroes both handles so Close can run again.
 */
#include "Q7Dbg.h"

#include "host_api/Q7MW.h"

CQ7Dbg::~CQ7Dbg() {
    Close();
}

void CQ7Dbg::Close() {
    m_mapSubscribed.clear();
    if (m_hConnection && m_hProject) Q7MW_CloseProject(m_hConnection, m_hProject);
    m_hProject = 0;
    if (m_hConnection) Q7MW_Disconnect(m_hConnection);
    m_hConnection = 0;
}
