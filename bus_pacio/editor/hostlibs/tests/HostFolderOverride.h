#pragma once
// Points the host program's folder (Q7_HOST_DIR) at a fresh folder for one test, holding copies of the
// files given, and puts the stage back afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class HostFolderOverride {
  public:
    explicit HostFolderOverride(const std::vector<std::string>& files = {}) {
        std::string templ = (std::filesystem::temp_directory_path() / "hostlibs_test_XXXXXX").string();
        if (::mkdtemp(templ.data()) != nullptr) m_path = templ;
        for (const std::string& file : files)
            std::filesystem::copy_file(file, m_path / std::filesystem::path(file).filename());
        ::setenv("Q7_HOST_DIR", m_path.c_str(), 1);
    }
    ~HostFolderOverride() {
        ::setenv("Q7_HOST_DIR", Q7_STAGE_BIN, 1);
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    HostFolderOverride(const HostFolderOverride&) = delete;
    HostFolderOverride& operator=(const HostFolderOverride&) = delete;

  private:
    std::filesystem::path m_path;
};
