#include "BusModuleState.h"

#include "platform/Module.h"
#include "platform/Path.h"

int g_nLanguage = 0;
std::string g_strLanguage = "USA";
std::string g_strProjectPath;
std::string g_strResult;
std::string g_strMessages;
int g_bAltToolMode = 0;
CQ7BusTrans g_busTrans;

namespace {
std::string g_strDriverIniPath;
}

const std::string& GetDriverIniPath() {
    if (g_strDriverIniPath.empty()) {
        const platform::SplitPathResult parts =
            platform::SplitPath(platform::GetModulePathOf(reinterpret_cast<const void*>(&GetDriverIniPath)));
        g_strDriverIniPath = parts.drive + parts.dir + parts.fname + ".ini";
    }
    return g_strDriverIniPath;
}
