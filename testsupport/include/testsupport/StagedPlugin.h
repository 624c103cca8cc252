#pragma once
// A plug-in as the host loads it: the staged library itself, or a private copy of it in a folder of the
// caller's, which gets module-wide state of its own (a catalogue read once per process, a language, an
// override file beside it).
//
// A copy imports the host libraries (the database stand-in, the window system) by their names. A test
// binary that links the staged stand-ins hands the copy those same libraries (matched by soname), so the
// state a test sets up and inspects is the one the copy works on, wherever the copy lies. For a test that
// does not link one of them, the copy's folder gets a link to the stage's file (when it has none of that
// name), as a host's folder would serve it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Module.h"
#include "testsupport/TempFolder.h"

namespace testsupport {

class StagedPlugin {
  public:
    using BusCommand = std::intptr_t (*)(int, int*, const char*, int, char*);

    // The staged library fileName (for example "Q7BusMTSH.so") of the stage's bin/.
    static std::unique_ptr<StagedPlugin> Staged(const std::string& fileName);
    // A copy of it in folder (created when missing), loaded from there; patch may change the copy's bytes
    // before it is written.
    static std::unique_ptr<StagedPlugin> Copy(const std::string& folder, const std::string& fileName,
                                              const std::function<void(std::string&)>& patch = {});
    ~StagedPlugin();
    StagedPlugin(const StagedPlugin&) = delete;
    StagedPlugin& operator=(const StagedPlugin&) = delete;

    bool Loaded() const { return m_library != nullptr; }
    const std::string& Path() const { return m_path; }
    // An export of the library; null when it has none or is not loaded.
    template <typename Fn> Fn Get(const char* name) const {
        return m_library ? m_library->Get<Fn>(name) : nullptr;
    }
    // Frees the library and loads it again from the same file, as the host does after closing its windows.
    void Unload();
    bool Load();

    // The bus-driver export Q7BUSDRIVER_Command as the host calls it, the handled flag preset to -7 so
    // that a plug-in that leaves it alone is seen. text, when given, is passed as a buffer of its own.
    struct Answer {
        int handled;
        std::intptr_t result;
        // The text at the result's address; "<null>" for 0.
        std::string Text() const { return result ? reinterpret_cast<const char*>(result) : "<null>"; }
    };
    Answer Call(int code, const std::string& descriptor = "", int index = 0, const char* text = nullptr) const;
    Answer Call(int code, const std::string& descriptor, int index, const std::string& text) const {
        return Call(code, descriptor, index, text.c_str());
    }
    std::string Text(int code, const std::string& descriptor = "", int index = 0,
                     const char* text = nullptr) const {
        return Call(code, descriptor, index, text).Text();
    }

  protected:
    // Not loaded yet: Copy or Load do that.
    explicit StagedPlugin(std::string path) : m_path(std::move(path)) {}
    // Writes the staged file, patched, to Path() and loads it.
    bool CopyFromStage(const std::string& fileName, const std::function<void(std::string&)>& patch);

  private:
    std::string m_path;
    std::unique_ptr<platform::Library> m_library;
    BusCommand m_command = nullptr;
};

namespace detail {
struct FolderHolder {
    explicit FolderHolder(const std::string& tag) : m_folder(tag) {}
    TempFolder m_folder;
};
} // namespace detail

// A private copy in a temporary folder of its own, removed with it after the library is freed. beside:
// files (name, content) written next to the copy before it is loaded; an empty content writes nothing.
class PluginCopy : private detail::FolderHolder, public StagedPlugin {
  public:
    explicit PluginCopy(const std::string& fileName, const std::map<std::string, std::string>& beside = {},
                        const std::function<void(std::string&)>& patch = {});
    ~PluginCopy() { Unload(); }

    const TempFolder& Folder() const { return m_folder; }
};

} // namespace testsupport
