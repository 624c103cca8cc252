#pragma once
// A connection to the host's project database with one open project, used to find or create global
// variables. Only the plug-ins that import the database link this part of the framework.
#include <string>

#include "host_api/Q7DBSrv.h"

class CQ7DBVars {
  public:
    CQ7DBVars() = default;
    virtual ~CQ7DBVars();
    CQ7DBVars(const CQ7DBVars&) = delete;
    CQ7DBVars& operator=(const CQ7DBVars&) = delete;

    // Connects as "DDK" and opens the project folder; on failure both handles stay 0. True when open.
    bool OpenDatabase(const std::string& projectPath);
    void CloseDatabase();
    bool IsOpen() const { return m_hProject != 0; }

    // The id of the global variable of that name, found or created; 0 when nothing could be declared
    // (no project, no global group, a locked group, or a type the database does not know).
    Q7DB_HOBJECT DeclareGlobalVariable(const std::string& name, const std::string& typeName);

    Q7DB_HCONN m_hConnection = 0;
    Q7DB_HPROJECT m_hProject = 0;
};
