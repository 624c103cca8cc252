#pragma once
// The OPC UA plug-in as the host loads it: the staged library, or a private copy of it in a temporary
// folder (with an override file beside it), which gets module-wide state of its own.
//
// The copy imports the project database stand-in by its name "Q7DBSrv.so". This test binary links the
// staged stand-in, so the loader hands the copy that same library (matched by its soname): the database
// state that a test sets up and inspects is the one the copy works on, wherever the copy lies.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/Module.h"

class OpcUaPlugin {
  public:
    using Command = std::intptr_t (*)(int, int*, const char*, int, char*);

    // The staged library.
    OpcUaPlugin() { Load(std::string(Q7_STAGE_BIN) + "/Q7BusOpcUaServ2.so"); }

    // A private copy; overrideIni: content of "Q7BusOpcUaServ2.ini" beside it, none when empty. patch, when
    // given, may change the copy's bytes before it is loaded.
    static std::unique_ptr<OpcUaPlugin> Copy(const std::string& overrideIni = "",
                                             void (*patch)(std::string& bytes) = nullptr) {
        static int serial = 0;
        std::unique_ptr<OpcUaPlugin> plugin(new OpcUaPlugin(0));
        plugin->m_folder = std::filesystem::temp_directory_path() /
                           ("opcua_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(plugin->m_folder);
        const auto target = plugin->m_folder / "Q7BusOpcUaServ2.so";
        std::string bytes = ReadFile(std::string(Q7_STAGE_BIN) + "/Q7BusOpcUaServ2.so");
        if (patch) patch(bytes);
        WriteFile(target.string(), bytes);
        if (!overrideIni.empty()) WriteFile((plugin->m_folder / "Q7BusOpcUaServ2.ini").string(), overrideIni);
        plugin->Load(target.string());
        return plugin;
    }

    ~OpcUaPlugin() {
        m_library.reset();
        if (!m_folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }
    }

    bool Loaded() const { return m_command != nullptr; }

    struct Answer {
        int handled;
        std::intptr_t result;
        std::string Text() const { return result ? reinterpret_cast<const char*>(result) : "<null>"; }
    };
    Answer Call(int code, const std::string& descriptor = "", int index = 0,
                const char* text = nullptr) const {
        int handled = -7;
        std::string buffer = text ? text : "";
        const std::intptr_t r =
            m_command(code, &handled, descriptor.c_str(), index, text ? buffer.data() : nullptr);
        return {handled, r};
    }
    std::string Text(int code, const std::string& descriptor = "", int index = 0,
                     const char* text = nullptr) const {
        return Call(code, descriptor, index, text).Text();
    }

    static std::string ReadFile(const std::string& path) {
        std::string bytes;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buffer[65536];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                bytes.append(buffer, n);
            std::fclose(f);
        }
        return bytes;
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

  private:
    explicit OpcUaPlugin(int) {}
    void Load(const std::string& path) {
        m_library = platform::Library::Load(path);
        if (m_library) m_command = m_library->Get<Command>("Q7BUSDRIVER_Command");
    }

    std::filesystem::path m_folder;
    std::unique_ptr<platform::Library> m_library;
    Command m_command = nullptr;
};
