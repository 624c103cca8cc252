#pragma once
// The MTSH plug-in as the host loads it: the staged library, or a private copy of it in a temporary
// folder (with an override file beside it), which gets module-wide state of its own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Module.h"

class MTSHPlugin {
  public:
    using Command = std::intptr_t (*)(int, int*, const char*, int, char*);

    // overrideIni: content of "Q7BusMTSH.ini" beside the copy; none when empty.
    explicit MTSHPlugin(const std::string& overrideIni = "") {
        static int serial = 0;
        m_folder = std::filesystem::temp_directory_path() /
                   ("mtsh_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(m_folder);
        std::filesystem::copy_file(std::string(Q7_STAGE_BIN) + "/Q7BusMTSH.so", m_folder / "Q7BusMTSH.so");
        if (!overrideIni.empty()) WriteIni(overrideIni);
        m_library = platform::Library::Load((m_folder / "Q7BusMTSH.so").string());
        if (m_library) m_command = m_library->Get<Command>("Q7BUSDRIVER_Command");
    }
    ~MTSHPlugin() {
        m_library.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    bool Loaded() const { return m_command != nullptr; }
    void WriteIni(const std::string& content) const {
        FILE* f = std::fopen((m_folder / "Q7BusMTSH.ini").c_str(), "wb");
        std::fputs(content.c_str(), f);
        std::fclose(f);
    }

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

  private:
    std::filesystem::path m_folder;
    std::unique_ptr<platform::Library> m_library;
    Command m_command = nullptr;
};
