#pragma once
// The PAC I/O plug-in as the host loads it, in a host folder of its own: a private copy of the staged
// library (so that the catalogue, read once per process, and the module-wide state are this fixture's), the
// test catalogue and module libraries beside it, an override file when asked for, and a project of the
// database stand-in.
#include <memory>
#include <string>

#include "Q7DBStandin.h"
#include "testsupport/HostFolder.h"
#include "testsupport/StagedPlugin.h"

class PacIoPlugin : public testsupport::HostFolder {
  public:
    using Answer = testsupport::StagedPlugin::Answer;

    explicit PacIoPlugin(const std::string& overrideIni = "") : HostFolder("pacio") {
        CopyIntoBin(PACIO_FIXTURE_PROFILES, "PacIoProfile");
        CopyIntoBin(PACIO_STUB_LIBRARY, "Tz3Stub.so");
        CopyIntoBin(PACIO_NOENTRY_LIBRARY, "Tz3NoEntry.so");
        if (!overrideIni.empty()) Write(Bin() / "Q7BusPacIo.ini", overrideIni);
        Q7DBSTANDIN_CreateProject(Project().c_str());
        m_plugin = testsupport::StagedPlugin::Copy(Bin().string(), "Q7BusPacIo.so");
    }
    ~PacIoPlugin() {
        m_plugin.reset();
        Q7DBSTANDIN_Reset();
    }

    bool Loaded() const { return m_plugin->Loaded(); }
    static void Write(const std::filesystem::path& file, const std::string& content) {
        testsupport::WriteFile(file.string(), content);
    }
    // A controller configuration file of the data folder's "Halvren/CONFIG" with its platform name.
    void WriteControllerConfig(const std::string& name, const std::string& platform) const {
        HostFolder::WriteControllerConfig("Halvren/CONFIG", name, platform);
    }
    void SetProjectProperty(int number, const char* text) const {
        Q7DBSTANDIN_SetProjectProperty(Project().c_str(), number, text);
    }

    Answer Call(int code, const std::string& descriptor = "", int index = 0,
                const std::string* text = nullptr) const {
        return m_plugin->Call(code, descriptor, index, text ? text->c_str() : nullptr);
    }
    Answer Call(int code, const std::string& descriptor, int index, const char* text) const {
        return m_plugin->Call(code, descriptor, index, text);
    }
    // The export with the text passed as it is (a record to fill, for instance).
    Answer Raw(int code, const std::string& descriptor, int index, char* text) const {
        int handled = -7;
        const auto command = m_plugin->Get<testsupport::StagedPlugin::BusCommand>("Q7BUSDRIVER_Command");
        const std::intptr_t r = command(code, &handled, descriptor.c_str(), index, text);
        return {handled, r};
    }
    // Sets the module-wide project path to the fixture's project.
    void OpenProject() const { Call(3, "", 0, Project().string().c_str()); }

  private:
    std::unique_ptr<testsupport::StagedPlugin> m_plugin;
};
