/*
 * Keeps one connection and one open project of the host's database, and finds or creates variables
 * in that project's "(Global)" group. A declaration gives 0 unless OpenDatabase has succeeded, and
 * the destructor closes whatever is still open.
 */
#include "DBVars.h"

#include <strings.h>

CQ7DBVars::~CQ7DBVars() {
    CloseDatabase();
}

bool CQ7DBVars::OpenDatabase(const std::string& projectPath) {
    CloseDatabase();
    m_hConnection = Q7DB_Connect(0, 0, 0, 0, "DDK");
    if (!m_hConnection) return false;
    m_hProject = Q7DB_OpenProject(m_hConnection, projectPath.c_str());
    if (!m_hProject) {
        Q7DB_Disconnect(m_hConnection);
        m_hConnection = 0;
    }
    return m_hProject != 0;
}

void CQ7DBVars::CloseDatabase() {
    // The project is closed through the connection, so it has to go before the disconnect.
    if (m_hProject) Q7DB_CloseProject(m_hConnection, m_hProject);
    if (m_hConnection) Q7DB_Disconnect(m_hConnection);
    m_hProject = 0;
    m_hConnection = 0;
}

Q7DB_HOBJECT CQ7DBVars::DeclareGlobalVariable(const std::string& name, const std::string& typeName) {
    if (!m_hProject) return 0;
    const Q7DB_HOBJECT group = Q7DB_FindGroup(m_hConnection, m_hProject, "(Global)");
    if (!group) return 0;
    // Tested before the lookup, so a locked group gives 0 even for a variable that exists.
    if (Q7DB_GetSCState(m_hConnection, m_hProject, group) == 1) return 0;
    if (const Q7DB_HOBJECT existing = Q7DB_FindVarInGroup(m_hConnection, m_hProject, group, name.c_str()))
        return existing;
    const Q7DB_HOBJECT type = Q7DB_FindType(m_hConnection, m_hProject, typeName.c_str());
    // An unknown type would create a variable of no type at all.
    if (!type) return 0;
    const int length = strcasecmp(typeName.c_str(), "STRING") == 0 ? 255 : 0;
    return Q7DB_CreateVar(m_hConnection, m_hProject, group, -1, type, 0, length, 0, name.c_str());
}
