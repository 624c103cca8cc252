/*
 * Lays out a temporary host installation with bin, data and project folders, and points
 * Q7_HOST_DIR at its bin while the object lives. The variable belongs to the whole process, so
 * objects whose lifetimes overlap must go in reverse order of creation.
 */
#include "testsupport/HostFolder.h"

#include <cstdlib>

namespace testsupport {

namespace fs = std::filesystem;

std::string StagedBin(const std::string& name) { return std::string(Q7_STAGE_BIN) + "/" + name; }

HostFolder::HostFolder(const std::string& tag) : m_folder(tag) {
    fs::create_directories(Bin());
    fs::create_directories(Data());
    fs::create_directories(Project());
    WriteFile((Bin() / "Q7ROOT.INI").string(), "[ROOT]\r\nDATA=" + Data().string() + "\r\n");
    // Stays unset when the variable did not exist, so that the destructor removes it instead of
    // restoring an empty value.
    if (const char* saved = std::getenv("Q7_HOST_DIR")) m_savedHostDir = saved;
    ::setenv("Q7_HOST_DIR", Bin().c_str(), 1);
}

HostFolder::~HostFolder() {
    if (m_savedHostDir)
        ::setenv("Q7_HOST_DIR", m_savedHostDir->c_str(), 1);
    else
        ::unsetenv("Q7_HOST_DIR");
}

void HostFolder::CopyIntoBin(const std::string& source, const std::string& name) const {
    // A relative source is looked up in the stage's bin.
    const fs::path from = fs::path(source).is_absolute() ? fs::path(source) : fs::path(StagedBin(source));
    fs::copy(from, Bin() / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void HostFolder::WriteControllerConfig(const std::string& folder, const std::string& name,
                                       const std::string& platform) const {
    WriteFile((Data() / folder / (name + ".cfg")).string(), "[Vx_PACIO]\r\nPLATFORM_NAME=" + platform + "\r\n");
}

} // namespace testsupport
