#include "BusModuleState.h"

#include <memory>

#include "platform/Module.h"
#include "platform/Path.h"
#include "platform/ProfileString.h"

int g_nLanguage = 0;
std::string g_strLanguage = "USA";
std::string g_strProjectPath;
std::string g_strResult;
std::string g_strMessages;
int g_bAltToolMode = 0;
CQ7BusTrans g_busTrans;
unsigned g_nBusOverrideScopeSerial = 0; // of the open outermost override scope; 0 outside of one

namespace {
std::string g_strDriverIniPath;
int g_nOverrideScopeDepth = 0;
unsigned g_nLastOverrideScopeSerial = 0;
// The override file as the current command found it.
std::unique_ptr<platform::ProfileSnapshot> g_pOverrides;
} // namespace

const std::string& GetDriverIniPath() {
    if (g_strDriverIniPath.empty()) {
        const platform::SplitPathResult parts =
            platform::SplitPath(platform::GetModulePathOf(reinterpret_cast<const void*>(&GetDriverIniPath)));
        g_strDriverIniPath = parts.drive + parts.dir + parts.fname + ".ini";
    }
    return g_strDriverIniPath;
}

std::string ReadPropertyOverride(int level, const std::string& key) {
    const std::string section = "LVL" + std::to_string(static_cast<unsigned>(level));
    if (g_nOverrideScopeDepth == 0)
        return platform::GetPrivateProfileString(section, key, "", GetDriverIniPath(), 2048);
    if (!g_pOverrides) g_pOverrides = std::make_unique<platform::ProfileSnapshot>(GetDriverIniPath());
    return g_pOverrides->GetString(section, key, "", 2048);
}

BusOverrideScope::BusOverrideScope() {
    if (g_nOverrideScopeDepth++ == 0) {
        if (++g_nLastOverrideScopeSerial == 0) ++g_nLastOverrideScopeSerial; // 0 stays "no scope"
        g_nBusOverrideScopeSerial = g_nLastOverrideScopeSerial;
    }
}

// The snapshot ends with the outermost scope, so the next command looks at the file again.
BusOverrideScope::~BusOverrideScope() {
    if (--g_nOverrideScopeDepth == 0) {
        g_pOverrides.reset();
        g_nBusOverrideScopeSerial = 0;
    }
}
