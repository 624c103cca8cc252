/*
 * Keeps a project of the host's database open while a session object lives, and uses that to find
 * a controller platform. The platform takes three reads in a row: the configuration name from the
 * project, the data folder from the host's INI file, the platform from the configuration's file. A
 * read that yields nothing ends the chain with an empty string.
 */
#include "ProjectSession.h"

#include "platform/Module.h"
#include "platform/ProfileString.h"

CPacIoProjectSession::CPacIoProjectSession(const std::string& projectPath, unsigned message, const char* client) {
    m_hConnection = Q7DB_Connect(0, message, 0, 0, client);
    if (!m_hConnection) return;
    m_hProject = Q7DB_OpenProject(m_hConnection, projectPath.c_str());
    if (!m_hProject) {
        // Clearing the handle below keeps the destructor from disconnecting a second time.
        Q7DB_Disconnect(m_hConnection);
        m_hConnection = 0;
    }
}

CPacIoProjectSession::~CPacIoProjectSession() {
    // The project goes first, since closing it needs the connection.
    if (m_hProject) Q7DB_CloseProject(m_hConnection, m_hProject);
    if (m_hConnection) Q7DB_Disconnect(m_hConnection);
}

std::string CPacIoProjectSession::Property(int number) const {
    if (!m_hProject) return std::string();
    const char* text = Q7DB_GetProperty(m_hConnection, m_hProject, m_hProject, number);
    return text ? std::string(text) : std::string();
}

// Two dots are refused anywhere in the name, so "a..b" fails as well as "../a". An empty name
// passes; ReadConfigurationPlatform tests for that itself.
bool IsPlainFileName(const std::string& name) {
    return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

std::string ReadControllerPlatform(const std::string& projectPath, const std::string& configFolder) {
    std::string configuration;
    {
        CPacIoProjectSession session(projectPath, 0, "DDK");
        if (!session.IsOpen()) return std::string();
        configuration = session.Property(9);
    }
    return ReadConfigurationPlatform(configuration, configFolder);
}

std::string ReadConfigurationPlatform(const std::string& configuration, const std::string& configFolder) {
    if (configuration.empty() || !IsPlainFileName(configuration)) return std::string();
    const std::string data = platform::GetPrivateProfileString("ROOT", "DATA", "",
                                                               platform::GetHostProgramFolder() + "Q7ROOT.INI", 260);
    if (data.empty()) return std::string();
    return platform::GetPrivateProfileString("Vx_PACIO", "PLATFORM_NAME", "",
                                             data + configFolder + configuration + ".cfg", 260);
}
