/*
 * Gives a test its own folder on disk and clears it away again. The constructor names the folder
 * after the running test and empties it, the helpers work on paths relative to it, and the
 * destructor deletes it through the same recursive RemoveAll. An object has to be built while a
 * test is running, because current_test_info() is null at other times.
 */
#include "TestTree.h"

#include <gtest/gtest.h>

namespace wizard_test {

TestTree::TestTree() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests carry '/' in their names, which would turn one folder into nested ones:
    // "Inst/Suite.Case/0" becomes "Inst_Suite.Case_0".
    for (char& c : name)
        if (c == '/') c = '_';
    const std::string base = std::string(WIZARD_SCRATCH_DIR);
    platform::CreateFolder(base);
    m_root = base + "/" + name;
    // A run that was cut short leaves its folder behind, so old content goes first.
    RemoveAll(m_root);
    platform::CreateFolder(m_root);
}

TestTree::~TestTree() {
    RemoveAll(m_root);
}

// Extends the path by one segment per pass: "data/Halvren" creates data, then data/Halvren.
void TestTree::MakeFolder(const std::string& relative) const {
    std::string path = m_root;
    std::size_t at = 0;
    while (at <= relative.size()) {
        const std::size_t end = relative.find('/', at);
        path += "/" + relative.substr(at, end == std::string::npos ? std::string::npos : end - at);
        platform::CreateFolder(path);
        if (end == std::string::npos) break;
        at = end + 1;
    }
}

void TestTree::WriteFile(const std::string& relative, const std::string& content) const {
    if (const std::size_t slash = relative.rfind('/'); slash != std::string::npos)
        MakeFolder(relative.substr(0, slash));
    ASSERT_EQ(platform::WriteTextFile(Path(relative), content), platform::FileError::None) << relative;
}

std::string TestTree::ReadFile(const std::string& relative) const {
    std::string content;
    platform::ReadTextFile(Path(relative), content);
    return content;
}

bool TestTree::Exists(const std::string& relative) const {
    return platform::GetFileAttributes(Path(relative)) != platform::kInvalidFileAttributes;
}

void TestTree::RemoveAll(const std::string& path) {
    const std::uint32_t attributes = platform::GetFileAttributes(path);
    if (attributes == platform::kInvalidFileAttributes) return;
    // A link goes itself; what it leads to may lie outside the tree.
    if (attributes & platform::kFileAttributeReparsePoint) {
        platform::DeleteFile(path);
        return;
    }
    platform::SetReadOnly(path, false);
    if (!(attributes & platform::kFileAttributeDirectory)) {
        platform::DeleteFile(path);
        return;
    }
    for (const platform::FolderEntry& entry : platform::ListFolder(path, "*")) {
        // Following these entries would recurse into the same folder or climb out of it.
        if (entry.name == "." || entry.name == "..") continue;
        RemoveAll(path + "/" + entry.name);
    }
    platform::RemoveFolder(path);
}

} // namespace wizard_test
