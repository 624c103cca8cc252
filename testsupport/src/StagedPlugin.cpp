/*
 * Loads a plug-in library from the stage or from a private copy and routes bus commands to its
 * export. The factories return an object even when loading fails, so callers check Loaded before
 * relying on it. Load, Unload and Call share the library handle and the command pointer taken from
 * it.
 */
#include "testsupport/StagedPlugin.h"

#include <filesystem>

#include "testsupport/HostFolder.h"
#include "testsupport/TempFolder.h"

namespace testsupport {

std::unique_ptr<StagedPlugin> StagedPlugin::Staged(const std::string& fileName) {
    std::unique_ptr<StagedPlugin> plugin(new StagedPlugin(StagedBin(fileName)));
    plugin->Load();
    return plugin;
}

std::unique_ptr<StagedPlugin> StagedPlugin::Copy(const std::string& folder, const std::string& fileName,
                                                 const std::function<void(std::string&)>& patch) {
    std::unique_ptr<StagedPlugin> plugin(new StagedPlugin(folder + "/" + fileName));
    plugin->CopyFromStage(fileName, patch);
    return plugin;
}

bool StagedPlugin::CopyFromStage(const std::string& fileName, const std::function<void(std::string&)>& patch) {
    std::string bytes = ReadFile(StagedBin(fileName));
    if (patch) patch(bytes);
    if (!WriteFile(m_path, bytes)) return false;
    // The host libraries that plug-ins import at load time, found beside the copy (RUNPATH $ORIGIN).
    const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
    for (const char* library : {"Q7DBSrv.so", "Q7MW.so", "Q7WindowSystem.so"}) {
        std::error_code error;
        if (!std::filesystem::exists(folder / library, error) &&
            std::filesystem::exists(StagedBin(library), error))
            std::filesystem::create_symlink(StagedBin(library), folder / library, error);
    }
    return Load();
}

// FolderHolder is the first base, so the folder exists before its path goes to StagedPlugin. The
// tag ends at the first dot: "Q7BusMTSH.so" gives "Q7BusMTSH".
PluginCopy::PluginCopy(const std::string& fileName, const std::map<std::string, std::string>& beside,
                       const std::function<void(std::string&)>& patch)
    : FolderHolder(fileName.substr(0, fileName.find('.'))), StagedPlugin(m_folder / fileName) {
    for (const auto& [name, content] : beside)
        if (!content.empty()) m_folder.Write(name, content);
    CopyFromStage(fileName, patch);
}

StagedPlugin::~StagedPlugin() { Unload(); }

void StagedPlugin::Unload() {
    // The pointer leads into the library, so it is cleared before the library is released.
    m_command = nullptr;
    m_library.reset();
}

bool StagedPlugin::Load() {
    Unload();
    m_library = platform::Library::Load(m_path);
    // A library without this export still counts as loaded; Call then answers -7 and a result of
    // 0.
    if (m_library) m_command = m_library->Get<BusCommand>("Q7BUSDRIVER_Command");
    return Loaded();
}

StagedPlugin::Answer StagedPlugin::Call(int code, const std::string& descriptor, int index,
                                        const char* text) const {
    int handled = -7;
    // The plug-in gets a writable copy. A null text reaches it as a null pointer, an empty one as
    // a pointer to an empty string.
    std::string buffer = text ? text : "";
    if (!m_command) return {handled, 0};
    const std::intptr_t r = m_command(code, &handled, descriptor.c_str(), index, text ? buffer.data() : nullptr);
    return {handled, r};
}

} // namespace testsupport
