#pragma once
// A host installation in a temporary folder: bin/ (the host program's folder, whose "Q7ROOT.INI" names
// data/ as the data folder), data/ and project/ (a folder for a project of the database stand-in). While
// the object lives, Q7_HOST_DIR names its bin/, so that the code under test finds its host libraries and
// INI files there; the earlier value comes back when it goes.
#include <filesystem>
#include <optional>
#include <string>

#include "testsupport/TempFolder.h"

namespace testsupport {

class HostFolder {
  public:
    explicit HostFolder(const std::string& tag = "q7host");
    ~HostFolder();
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    std::filesystem::path Root() const { return m_folder.Path(); }
    std::filesystem::path Bin() const { return Root() / "bin"; }
    std::filesystem::path Data() const { return Root() / "data"; }
    std::filesystem::path Project() const { return Root() / "project"; }

    // Copies a file or folder of the stage's bin/ (or any absolute path) into bin/ under name.
    void CopyIntoBin(const std::string& source, const std::string& name) const;
    // A controller configuration file "<folder>/<name>.cfg" below data/ (folder "CONFIG" for the editor,
    // "Halvren/CONFIG" for the configuration check) naming its PAC I/O platform.
    void WriteControllerConfig(const std::string& folder, const std::string& name,
                               const std::string& platform) const;

  private:
    TempFolder m_folder;
    std::optional<std::string> m_savedHostDir;
};

// A file or folder of the staged host program's folder.
std::string StagedBin(const std::string& name);

} // namespace testsupport
