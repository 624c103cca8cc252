#pragma once
// A scratch folder per test under the build folder, filled through the platform layer and removed with
// everything in it (read-only files included) when the test ends.
#include <platform/Files.h>

#include <string>

namespace wizard_test {

class TestTree {
  public:
    // Root: <build>/wizard_scratch/<suite>.<test>, created empty.
    TestTree();
    ~TestTree();
    TestTree(const TestTree&) = delete;
    TestTree& operator=(const TestTree&) = delete;

    const std::string& Root() const { return m_root; }
    std::string Path(const std::string& relative) const { return m_root + "/" + relative; }
    // Creates the folder and every missing folder above it (below the root).
    void MakeFolder(const std::string& relative) const;
    // Writes a file, creating its folders.
    void WriteFile(const std::string& relative, const std::string& content) const;
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

    static void RemoveAll(const std::string& path);

  private:
    std::string m_root;
};

} // namespace wizard_test
