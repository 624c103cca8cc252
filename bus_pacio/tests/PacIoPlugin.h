#pragma once
// The PAC I/O plug-in as the host loads it, in a folder of its own: a private copy of the staged library
// (so that the catalogue, read once per process, and the module-wide state are this fixture's), the test
// catalogue and module libraries beside it, an override file when asked for, "Q7ROOT.INI" naming a data
// folder of its own, and a project of the database stand-in. The host folder (Q7_HOST_DIR) is set to the
// copy's folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Q7DBStandin.h"
#include "platform/Module.h"

class PacIoPlugin {
  public:
    using Command = std::intptr_t (*)(int, int*, const char*, int, char*);

    explicit PacIoPlugin(const std::string& overrideIni = "") {
        static int serial = 0;
        namespace fs = std::filesystem;
        m_root = fs::temp_directory_path() /
                 ("pacio_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::create_directories(Bin());
        fs::create_directories(Data() / "Halvren" / "CONFIG");
        fs::create_directories(Project());
        fs::copy_file(std::string(Q7_STAGE_BIN) + "/Q7BusPacIo.so", Bin() / "Q7BusPacIo.so");
        fs::copy(PACIO_FIXTURE_PROFILES, Bin() / "PacIoProfile", fs::copy_options::recursive);
        fs::copy_file(PACIO_STUB_LIBRARY, Bin() / "Tz3Stub.so");
        fs::copy_file(PACIO_NOENTRY_LIBRARY, Bin() / "Tz3NoEntry.so");
        Write(Bin() / "Q7ROOT.INI", "[ROOT]\r\nDATA=" + Data().string() + "\r\n");
        if (!overrideIni.empty()) Write(Bin() / "Q7BusPacIo.ini", overrideIni);
        ::setenv("Q7_HOST_DIR", Bin().c_str(), 1);
        Q7DBSTANDIN_CreateProject(Project().c_str());
        m_library = platform::Library::Load((Bin() / "Q7BusPacIo.so").string());
        if (m_library) m_command = m_library->Get<Command>("Q7BUSDRIVER_Command");
    }
    ~PacIoPlugin() {
        m_library.reset();
        Q7DBSTANDIN_Reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    PacIoPlugin(const PacIoPlugin&) = delete;
    PacIoPlugin& operator=(const PacIoPlugin&) = delete;

    bool Loaded() const { return m_command != nullptr; }
    std::filesystem::path Bin() const { return m_root / "bin"; }
    std::filesystem::path Data() const { return m_root / "data"; }
    std::filesystem::path Project() const { return m_root / "project"; }

    static void Write(const std::filesystem::path& file, const std::string& content) {
        std::filesystem::create_directories(file.parent_path());
        FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) return;
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    // A controller configuration file of the data folder with its platform name.
    void WriteControllerConfig(const std::string& name, const std::string& platform) const {
        Write(Data() / "Halvren" / "CONFIG" / (name + ".cfg"),
              "[Vx_PACIO]\r\nPLATFORM_NAME=" + platform + "\r\n");
    }
    void SetProjectProperty(int number, const char* text) const {
        Q7DBSTANDIN_SetProjectProperty(Project().c_str(), number, text);
    }

    struct Answer {
        int handled;
        std::intptr_t result;
        std::string Text() const { return result ? reinterpret_cast<const char*>(result) : "<null>"; }
    };
    Answer Call(int code, const std::string& descriptor = "", int index = 0,
                const std::string* text = nullptr) const {
        int handled = -7;
        std::string buffer = text ? *text : std::string();
        const std::intptr_t r =
            m_command(code, &handled, descriptor.c_str(), index, text ? buffer.data() : nullptr);
        return {handled, r};
    }
    Answer Call(int code, const std::string& descriptor, int index, const char* text) const {
        const std::string copy = text;
        return Call(code, descriptor, index, &copy);
    }
    // Sets the module-wide project path to the fixture's project.
    void OpenProject() const { Call(3, "", 0, Project().string().c_str()); }

  private:
    std::filesystem::path m_root;
    std::unique_ptr<platform::Library> m_library;
    Command m_command = nullptr;
};
