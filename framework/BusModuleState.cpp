#include "BusModuleState.h"

#include <unordered_map>

#include "BusProperty.h"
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

namespace {
std::string g_strDriverIniPath;
int g_nOverrideScopeDepth = 0;
std::unordered_map<std::string, std::string> g_mapOverridesRead; // "level\nUPPER KEY" -> value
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
    const std::string memoKey = std::to_string(level) + '\n' + BusUpper(key);
    auto it = g_mapOverridesRead.find(memoKey);
    if (it == g_mapOverridesRead.end())
        it = g_mapOverridesRead
                 .emplace(memoKey,
                          platform::GetPrivateProfileString(section, key, "", GetDriverIniPath(), 2048))
                 .first;
    return it->second;
}

BusOverrideScope::BusOverrideScope() {
    if (g_nOverrideScopeDepth++ == 0) g_mapOverridesRead.clear();
}

BusOverrideScope::~BusOverrideScope() {
    if (--g_nOverrideScopeDepth == 0) g_mapOverridesRead.clear();
}
