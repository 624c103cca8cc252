#pragma once
// A temporary folder of the test, removed with everything in it when the object goes.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

class TempFolder {
  public:
    explicit TempFolder(const std::string& tag = "pacio") {
        static int serial = 0;
        m_path = std::filesystem::temp_directory_path() /
                 (tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with a trailing '/'.
    std::string Path() const { return m_path.string() + "/"; }
    // Writes a file below the folder, creating the folders on the way; answers its path.
    std::string Write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        FILE* f = std::fopen(file.c_str(), "wb");
        if (f) {
            std::fwrite(content.data(), 1, content.size(), f);
            std::fclose(f);
        }
        return file.string();
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(m_path / relative); }

  private:
    std::filesystem::path m_path;
};
