#pragma once
// A fresh folder in the temporary directory, removed with everything in it (read-only entries too) when
// the object goes.
#include <string>

namespace testsupport {

class TempFolder {
  public:
    // tag starts the folder's name, so that a left-over folder tells which test made it.
    explicit TempFolder(const std::string& tag = "q7test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing '/'.
    const std::string& Path() const { return m_path; }
    // A path below the folder.
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }
    // Writes a file below the folder, creating the folders on the way; answers its path.
    std::string Write(const std::string& relative, const std::string& content) const;
    void Remove(const std::string& relative) const;

  private:
    std::string m_path;
};

// The whole file; "" when it cannot be read.
std::string ReadFile(const std::string& path);
// Creates or replaces the file (and its folders); false when it cannot be written.
bool WriteFile(const std::string& path, const std::string& bytes);

} // namespace testsupport
