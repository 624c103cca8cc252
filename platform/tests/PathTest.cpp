/*
 * Checks the path functions as plain text operations, on names that need not exist. ToNativePath
 * and FolderOf turn backslashes into slashes, while SplitPath and JoinPath keep the separators
 * they are given.
 */
#include "platform/Path.h"

#include <gtest/gtest.h>

using namespace platform;

// Only the last extension counts, in any case: .dll becomes .so and .exe is dropped, so
// "a.dll.txt" stays as it is.
TEST(Path, ToNativePathMapsWindowsNames) {
    const std::pair<const char*, const char*> cases[] = {
        {".\\Q7About.dll", "./Q7About.so"}, {".\\Z9Main.exe", "./Z9Main"},
        {"C:\\x\\LIB.DLL", "C:/x/LIB.so"},  {"a/b.Exe", "a/b"},
        {"Q7BusMTSH.ini", "Q7BusMTSH.ini"}, {"a.dll.txt", "a.dll.txt"},
        {"/abs/path.so", "/abs/path.so"},   {"", ""},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(ToNativePath(in), out);
    }
}

TEST(Path, SplitPathLikeSplitpath) {
    struct Case {
        const char* path;
        const char* dir;
        const char* fname;
        const char* ext;
    };
    // The extension starts at the last dot after the last separator, so "dir.x/name" has none and
    // ".hidden" is nothing but extension.
    const Case cases[] = {
        {"/opt/q7/bin/Q7BusMTSH.so", "/opt/q7/bin/", "Q7BusMTSH", ".so"},
        {"C:\\Q7\\bin\\Q7BusMTSH.dll", "C:\\Q7\\bin\\", "Q7BusMTSH", ".dll"},
        {"dir.x/name", "dir.x/", "name", ""},
        {"a.tar.gz", "", "a.tar", ".gz"},
        {".hidden", "", "", ".hidden"},
        {"trailing/", "trailing/", "", ""},
        {"name.", "", "name", "."},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const SplitPathResult r = SplitPath(c.path);
        // Even "C:" is left in the directory part.
        EXPECT_EQ(r.drive, "");
        EXPECT_EQ(r.dir, c.dir);
        EXPECT_EQ(r.fname, c.fname);
        EXPECT_EQ(r.ext, c.ext);
        EXPECT_EQ(r.dir + r.fname + r.ext, c.path);
    }
}

TEST(Path, FolderOfAndJoinPath) {
    EXPECT_EQ(FolderOf("a\\b\\c.ini"), "a/b/");
    EXPECT_EQ(FolderOf("c.ini"), "");
    EXPECT_EQ(JoinPath("a", "b"), "a/b");
    EXPECT_EQ(JoinPath("a/", "b"), "a/b");
    EXPECT_EQ(JoinPath("a\\", "b"), "a\\b");
    // With an empty folder no slash is added; "/b" would be a path from the root.
    EXPECT_EQ(JoinPath("", "b"), "b");
}
