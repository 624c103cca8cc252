/*
 * Checks loading a library under its Windows name, finding the file that contains a code address,
 * choosing the host program's folder and reading a version record out of a binary. The probe
 * library, whose path the build supplies as PLATFORM_PROBE, is both the library to load and the
 * file with a known version. The test program is the opposite case, a binary without a record, and
 * /proc/self/exe gives its path independently of the code under test.
 */
#include "platform/Module.h"
#include "platform/FileVersion.h"

#include "testsupport/TempFolder.h"
#include "platform/Files.h"
#include "platform/Path.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using testsupport::TempFolder;

using namespace platform;

namespace {

// Only its address matters: it lies in the test program's own code.
int LocalFunction() {
    return 1;
}

std::string RunningProgram() {
    char buffer[4096];
    // readlink does not add a terminating zero, so the string is built from the returned length. A
    // failure returns -1 and gives an empty string.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// The probe under its Windows name, as plug-in code would write it.
std::string ProbeWindowsName() {
    std::string path = PLATFORM_PROBE;
    // Cuts exactly three characters, so the probe's path must end in ".so".
    return path.substr(0, path.size() - 3) + ".dll";
}

} // namespace

TEST(Library, LoadsByFullPathAndResolvesExports) {
    // The pointer fetched below leads into the library, so lib has to stay alive while it is used.
    const std::unique_ptr<Library> lib = Library::Load(ProbeWindowsName());
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib->Path(), PLATFORM_PROBE);
    const auto answer = lib->Get<int (*)()>("PlatformProbeAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(lib->Resolve("NoSuchExport"), nullptr);
    // The module path of an address inside the library is the library's file.
    EXPECT_EQ(GetModulePathOf(reinterpret_cast<const void*>(answer)), PLATFORM_PROBE);
}

TEST(Library, MissingOrBareNamesDoNotLoad) {
    EXPECT_EQ(Library::Load("/nonexistent/Lib.dll"), nullptr);
    EXPECT_EQ(Library::Load(""), nullptr);
    // A bare name is never searched for on the library path.
    EXPECT_EQ(Library::Load("libc.so.6"), nullptr);
}

TEST(Module, PathOfTheProgramsOwnCode) {
    EXPECT_EQ(GetModulePathOf(reinterpret_cast<const void*>(&LocalFunction)), RunningProgram());
    EXPECT_EQ(GetModulePathOf(nullptr), "");
    // Also after the current folder changed (the loader's own name for the program may be relative).
    char cwd[4096];
    // The current folder belongs to the whole process. It is restored at the end, before dir is
    // destroyed and before other tests run.
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    TempFolder dir;
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    EXPECT_EQ(GetModulePathOf(reinterpret_cast<const void*>(&LocalFunction)), RunningProgram());
    ASSERT_EQ(::chdir(cwd), 0);
}

TEST(Module, HostProgramFolderFollowsQ7HostDir) {
    const char* old = std::getenv("Q7_HOST_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old != nullptr ? old : "";
    ::setenv("Q7_HOST_DIR", "/opt/host", 1);
    // The closing slash is added to the variable's value. An empty variable counts the same as an
    // unset one and falls back to the program's own folder.
    EXPECT_EQ(GetHostProgramFolder(), "/opt/host/");
    ::setenv("Q7_HOST_DIR", "", 1);
    EXPECT_EQ(GetHostProgramFolder(), FolderOf(RunningProgram()));
    ::unsetenv("Q7_HOST_DIR");
    EXPECT_EQ(GetHostProgramFolder(), FolderOf(RunningProgram()));
    if (old != nullptr) ::setenv("Q7_HOST_DIR", saved.c_str(), 1);
}

TEST(FileVersion, ReadsTheBuiltRecord) {
    const std::optional<FileVersion> v = GetFileVersion(PLATFORM_PROBE);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->major, 1);
    EXPECT_EQ(v->minor, 2);
    EXPECT_EQ(v->build, 3);
    EXPECT_EQ(v->revision, 4);
    EXPECT_TRUE(GetFileVersion(ProbeWindowsName()).has_value());
}

TEST(FileVersion, TheReaderCarriesNoRecordOfItsOwn) {
    // This program links the reader but has no record: it must not find a copy of its own marker.
    EXPECT_FALSE(GetFileVersion(RunningProgram()).has_value());
}

TEST(FileVersion, BadRecordsAndMissingFilesGiveNothing) {
    TempFolder dir;
    // Joined at run time so that this program's binary does not hold the marker in one piece,
    // which the test above depends on.
    const std::string marker = std::string("Q7FILE") + "VERSION=";
    struct Case {
        const char* what;
        std::string content;
        bool found;
    };
    // A record needs four parts and a closing semicolon. 70000 is more than the 65535 that fits in
    // 16 bits. The last row shows that a bad record does not end the search.
    const Case cases[] = {
        {"no record", "nothing here", false},
        {"unterminated", marker + "1.2.3.4", false},
        {"too few parts", marker + "1.2.3;", false},
        {"part too large", marker + "1.2.3.70000;", false},
        {"bad record then a good one", marker + "x;" + marker + "5.6.7.8;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(WriteTextFile(dir / "f.bin", c.content), FileError::None);
        EXPECT_EQ(GetFileVersion(dir / "f.bin").has_value(), c.found);
    }
    EXPECT_EQ(GetFileVersion(dir / "f.bin")->revision, 8);
    EXPECT_FALSE(GetFileVersion(dir / "missing.so").has_value());
}
