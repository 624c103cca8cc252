/*
 * Builds the serial master's properties and checks the module configuration below it. The
 * constructor ties each property to a string member and starts that member with the property's
 * default. Check first settles what concerns the whole tree (the platform, its controller profile
 * and the project's task) and returns at the first of these that decides the result. After that it
 * goes through the children, gathers their findings in one message text and carries on after a
 * failure.
 */
#include "PacIoMaster.h"

#include "BusModuleState.h"
#include "NodeDescriptor.h"
#include "PIOM_Module.h"
#include "PacIoListTerminal.h"
#include "ProjectSession.h"

namespace {

void AddMasterProperty(CQ7BusNode& node, const char* key, const char* label, const char* value,
                       std::string* member, int editType, int valueType, int valueSize) {
    auto property = std::make_unique<CQ7BusProperty>();
    property->m_strKey = key;
    property->m_strLabel = label;
    property->m_strDefault = value;
    property->m_pBoundValue = member;
    property->m_nEditType = editType;
    // The node takes ownership here and property is empty afterwards, so the remaining steps go
    // through the returned pointer.
    CQ7BusProperty* added = node.AddProperty(std::move(property));
    if (std::string(key) == "NoInitCommand") {
        added->AddListItem("0", "Disable");
        added->AddListItem("1", "Enable");
    }
    added->m_nValueType = valueType;
    added->m_nValueSize = valueSize;
    *member = added->m_strDefault;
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

std::string GetPlatformName() { return ReadControllerPlatform(g_strProjectPath, "/Halvren/CONFIG/"); }

int CPacIoMaster::Check(std::string& messages) {
    if (m_children.empty()) return 1;
    const std::string platformName = GetPlatformName();
    // A project whose platform cannot be read passes without a message; a platform name that the
    // catalogue lacks is an error.
    if (platformName.empty()) return 1;
    const CQ7Terminal* controller = FindProfile(platformName);
    if (!controller) {
        AddMessage(messages, "***ERROR*** There is no controller.");
        return 0;
    }
    {
        // Properties 23 and 24 must both be filled for the task rule to apply: with "3" in the
        // first the check fails naming Task3, while "1" passes. The block closes the session
        // before the children are checked.
        CPacIoProjectSession session(g_strProjectPath, 2024, "PACIO");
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
        // The child's check stands first in the condition, so it runs and reports even when result
        // is already 0.
        result = (child->Check(childMessages) && result) ? 1 : 0;
        if (childMessages.empty()) continue;
        if (!messages.empty() && messages.back() != '\n') messages += "\r\n";
        messages += childMessages;
    }
    return result;
}
