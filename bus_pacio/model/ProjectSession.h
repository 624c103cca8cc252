#pragma once
// One connection to the host's project database with a project open, closed again (project, then
// connection) when the object goes; and the controller platform of a project, which the configuration
// check and the editor read the same way from different folders.
#include <string>

#include "host_api/Q7DBSrv.h"

class CPacIoProjectSession {
  public:
    // Connects under the client name (no window, the given message) and opens the project folder; on
    // failure nothing stays open.
    CPacIoProjectSession(const std::string& projectPath, unsigned message, const char* client);
    ~CPacIoProjectSession();
    CPacIoProjectSession(const CPacIoProjectSession&) = delete;
    CPacIoProjectSession& operator=(const CPacIoProjectSession&) = delete;

    bool IsOpen() const { return m_hProject != 0; }
    Q7DB_HCONN Connection() const { return m_hConnection; }
    Q7DB_HPROJECT Project() const { return m_hProject; }
    // A copy of the project property ("" when it has none), taken before the database frees its text.
    std::string Property(int number) const;

  private:
    Q7DB_HCONN m_hConnection = 0;
    Q7DB_HPROJECT m_hProject = 0;
};

// The name becomes part of a path: it must stay one file name inside its folder.
bool IsPlainFileName(const std::string& name);

// The controller platform of the project: property 9 names the configuration, whose file
// "<data><configFolder><name>.cfg" gives PLATFORM_NAME of section "Vx_PACIO"; the data folder is DATA of
// section ROOT in the host folder's "Q7ROOT.INI". "" when anything is missing, and when the configuration
// name holds a path separator or "..".
std::string ReadControllerPlatform(const std::string& projectPath, const std::string& configFolder);
// The same from the configuration name already read from property 9.
std::string ReadConfigurationPlatform(const std::string& configuration, const std::string& configFolder);
