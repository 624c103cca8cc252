/*
 * Locates the plug-in by the address of one of its own functions, then cuts the file name off.
 */
#include "PluginFolder.h"

#include "platform/Module.h"
#include "platform/Path.h"

std::string GetPacIoPluginPath() {
    return platform::GetModulePathOf(reinterpret_cast<const void*>(&GetPacIoPluginPath));
}

std::string GetPacIoPluginFolder() {
    const platform::SplitPathResult parts = platform::SplitPath(GetPacIoPluginPath());
    return parts.drive + parts.dir;
}
