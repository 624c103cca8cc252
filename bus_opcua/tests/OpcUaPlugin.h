#pragma once
// The OPC UA plug-in as the host loads it: the staged library, or a private copy of it (with an override
// file beside it), which gets module-wide state of its own.
#include <memory>
#include <string>

#include "testsupport/StagedPlugin.h"

using OpcUaPlugin = testsupport::StagedPlugin;

inline std::unique_ptr<OpcUaPlugin> StagedOpcUa() { return OpcUaPlugin::Staged("Q7BusOpcUaServ2.so"); }

// overrideIni: content of "Q7BusOpcUaServ2.ini" beside the copy, none when empty. patch, when given, may
// change the copy's bytes before it is loaded.
inline std::unique_ptr<testsupport::PluginCopy> OpcUaCopy(const std::string& overrideIni = "",
                                                         void (*patch)(std::string& bytes) = nullptr) {
    return std::make_unique<testsupport::PluginCopy>(
        "Q7BusOpcUaServ2.so", std::map<std::string, std::string>{{"Q7BusOpcUaServ2.ini", overrideIni}},
        patch ? std::function<void(std::string&)>(patch) : nullptr);
}
