/*
 * Serves the plug-in's texts from a table that is built on the first request and then kept.
 */
#include "OpcUaResources.h"

#include "platform/StringTable.h"

namespace {
const platform::StringTable& PluginStrings() {
    static const platform::StringTable table = [] {
        platform::StringTable t;
        t.Add(kStringBusLabel, "OPC UA Server 2.0 (Halvren)");
        return t;
    }();
    return table;
}
} // namespace

std::string LoadPluginString(int id) {
    return PluginStrings().Load(id);
}
