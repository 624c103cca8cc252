#pragma once
// One run of "Z9Main script": the host's main window, the plug-ins it loaded, the handles its answers
// gave, and the state that verb groups keep (Extension<T>). Answer() turns one input line into its
// answer line.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Verbs.h"
#include "platform/Module.h"

class MainWindow;

namespace z9script {

class Script {
  public:
    explicit Script(std::string hostFolder);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Creates and shows the main window; false when it cannot be made.
    bool Start();
    // The answer line (without its line end) to one input line; "" for a blank or "#" line.
    std::string Answer(const std::string& line);

    const std::string& HostFolder() const { return m_hostFolder; }
    platform::HWND Main() const;
    // The main window's client size, which editor windows take when they are made.
    int MainWidth() const { return m_mainWidth; }
    int MainHeight() const { return m_mainHeight; }
    void SetMainSize(int width, int height);

    // Handles that answers gave; verbs that pass a stale handle on accept these only.
    void Remember(platform::HWND hwnd);
    bool IsKnown(platform::HWND hwnd) const;

    // WM_COMMAND messages that reached the main window since the last call.
    Json TakeNotifications();

    // A plug-in or host library of the host program's folder by name ("Q7BusPacIo"), loaded on first
    // use; throws ScriptError when it cannot be loaded.
    platform::Library& Plugin(const std::string& name);
    platform::Library* LoadedPlugin(const std::string& name) const;
    // Throws when it is not loaded or still serves windows.
    void UnloadPlugin(const std::string& name);

    // The state a verb group keeps for the run, made on first use and dropped (first) when the run ends.
    template <typename T> T& Extension() {
        auto& slot = m_extensions[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(new T(*this), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

  private:
    std::string m_hostFolder;
    std::map<std::string, std::unique_ptr<platform::Library>> m_plugins;
    std::unique_ptr<MainWindow> m_main;
    int m_mainWidth = 900;
    int m_mainHeight = 700;
    std::set<platform::HWND> m_known;
    Json m_notifications = Json::array();
    std::map<std::type_index, std::shared_ptr<void>> m_extensions;
};

} // namespace z9script
