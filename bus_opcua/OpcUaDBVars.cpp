/*
 * Finds the data type name of a project variable in steps: the symbol is cut to the variable's own
 * name, then the variable, its group, its type number and the type's name are fetched in turn. The
 * first step that fails ends the search with false.
 */
#include "OpcUaDBVars.h"

bool COpcUaDBVars::GetVariableTypeName(const std::string& symbol, std::string& typeName) {
    if (!m_hProject) return false;
    // Without a '.' or '[' find gives npos and substr keeps the whole text. "Tank[2].Level"
    // becomes "Tank[2]" and then "Tank".
    std::string name = symbol.substr(0, symbol.find('.'));
    name = name.substr(0, name.find('['));

    Q7DB_HOBJECT variable = 0;
    const std::size_t slash = name.find('/');
    if (slash != std::string::npos) {
        const Q7DB_HOBJECT group = Q7DB_FindGroup(m_hConnection, m_hProject, name.substr(0, slash).c_str());
        if (!group) return false;
        variable = Q7DB_FindVarInGroup(m_hConnection, m_hProject, group, name.substr(slash + 1).c_str());
    } else {
        // The order decides when both groups hold the name: the "(Global)" one wins. A group that
        // isn't found is passed over.
        for (const char* groupName : {"(Global)", "(Retain)"}) {
            const Q7DB_HOBJECT group = Q7DB_FindGroup(m_hConnection, m_hProject, groupName);
            if (group) variable = Q7DB_FindVarInGroup(m_hConnection, m_hProject, group, name.c_str());
            if (variable) break;
        }
    }
    if (!variable) return false;

    typeName.clear();
    const Q7DB_HOBJECT group = Q7DB_GetVarGroup(m_hConnection, m_hProject, variable);
    if (!group) return false;
    int type = 0;
    if (!Q7DB_GetVarDesc(m_hConnection, m_hProject, group, variable, &type, nullptr, nullptr, nullptr))
        return false;
    // The name belongs to the library until its next call; it is copied at once.
    const char* typeText = Q7DB_GetTypeDesc(m_hConnection, m_hProject, static_cast<Q7DB_HOBJECT>(type), 0);
    if (!typeText) return false;
    typeName = typeText;
    return true;
}
