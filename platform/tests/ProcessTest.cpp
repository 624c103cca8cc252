/*
 * Checks starting, waiting for and killing child processes, mostly with a small helper program
 * whose first argument selects what it does: exit with a code, record its folder and arguments, or
 * sleep. A test starts a process, waits with a time limit and only then reads the exit code, which
 * has no value while the child runs.
 */
#include "platform/Process.h"

#include "testsupport/TempFolder.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using testsupport::TempFolder;

using namespace platform;

namespace {

const std::string kChild = PLATFORM_TEST_CHILD;

} // namespace

TEST(Process, ReportsTheExitCode) {
    // 255 is the largest exit code that the usual POSIX wait status can carry.
    for (int code : {0, 3, 255}) {
        SCOPED_TRACE(code);
        const std::unique_ptr<Process> p = Process::Start(kChild, {"exit", std::to_string(code)}, "");
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->Wait(10000));
        EXPECT_FALSE(p->IsRunning());
        EXPECT_EQ(p->ExitCode(), code);
    }
}

TEST(Process, PassesArgumentsUnchangedAndRunsInTheWorkingFolder) {
    TempFolder dir;
    const std::string record = dir / "record.txt";
    // Arguments that a shell would split, unquote, expand or drop. The empty one at the end has to
    // arrive as well.
    const std::vector<std::string> args = {"record", record, "two words", "\"quoted\"", "$HOME", "a;b", ""};
    // The Windows program name maps to the Linux file.
    const std::unique_ptr<Process> p = Process::Start(kChild + ".exe", args, dir.Path());
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->Wait(10000));
    ASSERT_EQ(p->ExitCode(), 0);
    std::string content;
    ASSERT_EQ(ReadTextFile(record, content), FileError::None);
    // The child writes its working folder first and then the arguments after the record path, one
    // per line; the empty argument gives the final blank line.
    EXPECT_EQ(content, dir.Path() + "\ntwo words\n\"quoted\"\n$HOME\na;b\n\n");
}

TEST(Process, WaitTimesOutAndKillEnds) {
    const std::unique_ptr<Process> p = Process::Start(kChild, {"sleep", "60000"}, "");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Wait(50));
    EXPECT_TRUE(p->IsRunning());
    EXPECT_FALSE(p->ExitCode().has_value());
    // A second thread waiting for the end, as the launcher's wait thread does.
    bool ended = false;
    // Wait blocks in this thread while the main thread calls Kill, so the two must be able to run
    // at once on one Process.
    std::thread waiter([&] { ended = p->Wait(); });
    EXPECT_TRUE(p->Kill());
    // ended is a plain bool, so it may be read only after the join.
    waiter.join();
    EXPECT_TRUE(ended);
    // A child ended by a signal reports 128 plus the signal number, as shells do: SIGKILL is 9,
    // giving 137.
    EXPECT_EQ(p->ExitCode(), 128 + 9);
    EXPECT_FALSE(p->Kill());
}

// Start returns null and gives the reason through the error argument. A bad working folder has an
// error of its own, so it is not mistaken for a missing program.
TEST(Process, StartFailuresAreReported) {
    TempFolder dir;
    ASSERT_EQ(WriteTextFile(dir / "notexec", "data"), FileError::None);
    struct Case {
        const char* what;
        std::string program;
        std::string folder;
        FileError expected;
    };
    const Case cases[] = {
        {"missing program", dir / "none", "", FileError::FileNotFound},
        {"program in missing folder", dir / "nodir/none", "", FileError::PathNotFound},
        {"not executable", dir / "notexec", "", FileError::AccessDenied},
        {"missing working folder", kChild, dir / "nodir", FileError::DirectoryInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileError error = FileError::None;
        EXPECT_EQ(Process::Start(c.program, {}, c.folder, &error), nullptr);
        EXPECT_EQ(error, c.expected);
    }
}

TEST(Process, AddedEnvironmentEntriesReachTheChildOnly) {
    ::setenv("Q7_PROCESS_TEST_KEPT", "kept", 1);
    ::setenv("Q7_PROCESS_TEST_REPLACED", "old", 1);
    // The shell exits with 0 only if all three comparisons hold, so one exit code proves that an
    // entry was added, one replaced and one inherited. The checks after it show that this
    // process's own environment did not change.
    auto p = Process::Start(
        "/bin/sh",
        {"-c", "[ \"$Q7_PROCESS_TEST_ADDED\" = new ] && [ \"$Q7_PROCESS_TEST_REPLACED\" = new2 ] "
               "&& [ \"$Q7_PROCESS_TEST_KEPT\" = kept ]"},
        "", nullptr, {"Q7_PROCESS_TEST_ADDED=new", "Q7_PROCESS_TEST_REPLACED=new2"});
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->Wait(10000));
    EXPECT_EQ(p->ExitCode(), 0);
    EXPECT_EQ(std::getenv("Q7_PROCESS_TEST_ADDED"), nullptr);
    EXPECT_STREQ(std::getenv("Q7_PROCESS_TEST_REPLACED"), "old");
    ::unsetenv("Q7_PROCESS_TEST_KEPT");
    ::unsetenv("Q7_PROCESS_TEST_REPLACED");
}
