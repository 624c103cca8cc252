#include "PacIoMaster.h"

#include "BusModuleState.h"
#include "NodeDescriptor.h"
#include "PIOM_Module.h"
#include "PacIoListTerminal.h"
#include "host_api/Q7DBSrv.h"
#include "platform/Module.h"
#include "platform/ProfileString.h"

namespace {

void AddMasterProperty(CQ7BusNode& node, const char* key, const char* label, const char* value,
                       std::string* member, int editType, int valueType, int valueSize) {
    auto property = std::make_unique<CQ7BusProperty>();
    property->m_strKey = key;
    property->m_strLabel = label;
    property->m_strDefault = value;
    property->m_pBoundValue = member;
    property->m_nEditType = editType;
    CQ7BusProperty* added = node.AddProperty(std::move(property));
    if (std::string(key) == "NoInitCommand") {
        added->AddListItem("0", "Disable");
        added->AddListItem("1", "Enable");
    }
    added->m_nValueType = valueType;
    added->m_nValueSize = valueSize;
    *member = added->m_strDefault;
}

// One connection with the project at the module-wide path open; closed again when it goes.
class ProjectSession {
  public:
    ProjectSession(unsigned message, const char* client) {
        m_hConnection = Q7DB_Connect(0, message, 0, 0, client);
        if (m_hConnection) m_hProject = Q7DB_OpenProject(m_hConnection, g_strProjectPath.c_str());
    }
    ~ProjectSession() {
        if (m_hProject) Q7DB_CloseProject(m_hConnection, m_hProject);
        if (m_hConnection) Q7DB_Disconnect(m_hConnection);
    }
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    bool IsOpen() const { return m_hProject != 0; }
    // "" for a property the project does not have.
    std::string Property(int number) const {
        const char* text = Q7DB_GetProperty(m_hConnection, m_hProject, m_hProject, number);
        return text ? std::string(text) : std::string();
    }

  private:
    Q7DB_HCONN m_hConnection = 0;
    Q7DB_HPROJECT m_hProject = 0;
};

// The name becomes part of a path: it must stay one file name inside the CONFIG folder.
bool IsPlainFileName(const std::string& name) {
    return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

} // namespace

CPacIoMaster::CPacIoMaster() {
    AddMasterProperty(*this, "COMPort", "COM Port", "OnBoard", &m_strCOMPort, 1, 3, 8);
    AddMasterProperty(*this, "BaudRate", "Baud Rate", "9600", &m_strBaudRate, 1, 3, 8);
    AddMasterProperty(*this, "Parity", "Parity", "N,8,1", &m_strParity, 1, 3, 8);
    AddMasterProperty(*this, "Checksum", "Checksum", "0", &m_strChecksum, 1, 1, 4);
    AddMasterProperty(*this, "WatchdogPeriod", "Watchdog Signal", "0", &m_strWatchdogPeriod, 0, 1, 4);
    AddMasterProperty(*this, "NoInitCommand", "No Initial Commands", "0", &m_strNoInitCommand, 1, 1, 4);
}

std::string GetPlatformName() {
    const std::string hostFolder = platform::GetHostProgramFolder();
    std::string configuration;
    {
        ProjectSession session(0, "DDK");
        if (!session.IsOpen()) return std::string();
        configuration = session.Property(9);
    }
    if (configuration.empty() || !IsPlainFileName(configuration)) return std::string();
    const std::string data =
        platform::GetPrivateProfileString("ROOT", "DATA", "", hostFolder + "Q7ROOT.INI", 260);
    if (data.empty()) return std::string();
    return platform::GetPrivateProfileString("Vx_PACIO", "PLATFORM_NAME", "",
                                             data + "/Halvren/CONFIG/" + configuration + ".cfg", 260);
}

int CPacIoMaster::Check(std::string& messages) {
    if (m_children.empty()) return 1;
    const std::string platformName = GetPlatformName();
    if (platformName.empty()) return 1;
    const CQ7Terminal* controller = FindProfile(platformName);
    if (!controller) {
        AddMessage(messages, "***ERROR*** There is no controller.");
        return 0;
    }
    {
        ProjectSession session(2024, "PACIO");
        if (session.IsOpen()) {
            const std::string task = session.Property(23);
            const std::string other = session.Property(24);
            const int number = BusParseInt(task.c_str());
            if (!task.empty() && !other.empty() && number > 1) {
                AddMessage(messages,
                           "***ERROR*** PAC I/O cannot be used in Task" + std::to_string(number) + ".");
                return 0;
            }
        }
    }
    int result = 1;
    for (const auto& child : m_children) {
        auto* module = dynamic_cast<CPIOM_Module*>(child.get());
        const std::string model = module ? module->GetModelName() : std::string();
        const int slot = module ? module->GetSlot() : -1;
        const CQ7Terminal* profile = FindProfile(model);
        if (!profile) {
            AddMessage(messages,
                       "***ERROR*** Slot " + std::to_string(slot) + " '" + model + "' Invalid module.");
            result = 0;
        } else if (profile->m_strPlatform != controller->m_strPlatform && profile->m_strPlatform != "*") {
            AddMessage(messages, "***ERROR*** Slot " + std::to_string(slot) + " '" + model +
                                     "' is not compatible with " + platformName + " controller!");
            result = 0;
        }
        if (module && module->IsUndefined()) continue;
        std::string childMessages;
        result = (child->Check(childMessages) && result) ? 1 : 0;
        if (childMessages.empty()) continue;
        if (!messages.empty() && messages.back() != '\n') messages += "\r\n";
        messages += childMessages;
    }
    return result;
}
