/*
 * These tests run the launcher's application object inside the test process against a scripted
 * host in a process of its own. Run() hands the splash to a driver, which advances the dialog's
 * clock by hand and pumps messages while real time passes. Files in the launcher's folder keep the
 * two in step: the host waits for a file the driver creates, or the reverse. Most drivers end by
 * releasing the host and pumping until the quit message is posted, and the exit code is checked
 * after Run() returns. The version file reader is tested by itself first.
 */
#include "LauncherFixture.h"

#include "VersionFile.h"

#include <platform/Process.h>
#include <platform/Utf16.h>

#include <csignal>
#include <sys/wait.h>

using namespace platform;

namespace launcher::test {
namespace {

// Missing parts are filled in one by one: with Major=3 and Minor2=7 only the middle part falls
// back, giving 3.x.7. A missing file and a missing section give the same result.
TEST(VersionFileTest, GivesMajorMinor1Minor2WithTheDefaultsForWhatIsMissing) {
    const fs::path dir = fs::temp_directory_path() / ("launcher_version_" + std::to_string(::getpid()));
    struct Case {
        const char* file; // null: no file
        std::u16string version;
    };
    const Case cases[] = {
        {"[Version]\nMajor=12\nMinor1=0\nMinor2=1\nDate=2026-01-01\n", u"12.0.1"},
        {nullptr, u"xx.x.xx"},
        {"[Version]\nMajor=3\nMinor2=7\n", u"3.x.7"},
        {"[Other]\nMajor=3\n", u"xx.x.xx"},
        {"[Version]\nMajor=\u00e9t\u00e9\nMinor1=1\nMinor2=2\n", u"\u00e9t\u00e9.1.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        // Starting from an empty folder keeps the file of the previous case from answering for the
        // case that has none.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.file) std::ofstream(dir / "VxVer.ini") << c.file;
        EXPECT_EQ(ReadVersionFile(dir.string() + "/").VersionText(), c.version);
    }
    fs::create_directories(dir);
    // A value of 300 characters comes back cut to 255.
    std::ofstream(dir / "VxVer.ini") << "[Version]\nMajor=" << std::string(300, '9') << "\n";
    EXPECT_EQ(ReadVersionFile(dir.string() + "/").major.size(), 255u);
    fs::remove_all(dir);
}

// The host waits throughout, reporting neither a window nor idleness, so the splash stays up and
// only the timer changes it.
TEST_F(LauncherTest, ShowsTheVersionAndCyclesTheLoadingTextsOnTheTimer) {
    Install("wait end\n");
    std::vector<std::string> seen;
    std::string version;
    Rect picture, versionLine, loadingLine, splash;
    const int code = Run([&](RunningDialog& d, CVextralWorkbenchDlg& dlg) {
        version = d.Text(IDC_VERSION);
        picture = WindowManager::Instance().GetRectInParent(d.Item(IDC_PICTURE));
        versionLine = WindowManager::Instance().GetRectInParent(d.Item(IDC_VERSION));
        loadingLine = WindowManager::Instance().GetRectInParent(d.Item(IDC_LOADING));
        splash = WindowManager::Instance().GetWindowRect(d.Handle());
        seen.push_back(d.Text(IDC_LOADING));
        for (int tick = 0; tick < 6; ++tick) {
            // The two steps add up to one timer period of 200 ms. Time here is simulated, so the
            // six rounds do not depend on the machine's speed.
            d.AdvanceClock(199);
            d.AdvanceClock(1);
            seen.push_back(d.Text(IDC_LOADING));
        }
        EXPECT_TRUE(Visible(d));
        EXPECT_NE(dlg.GetHost(), nullptr);
        Touch("end");
        EXPECT_TRUE(PumpUntilQuit(d));
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(version, "12.0.1");
    // The first entry is the text before any tick. The first tick shows the text without dots
    // again, and from there the cycle has four steps: the fifth tick is back at no dots.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Loading Workbench ", "Loading Workbench ", "Loading Workbench .",
                                        "Loading Workbench ..", "Loading Workbench ...", "Loading Workbench ",
                                        "Loading Workbench ."}));
    // The splash is the picture's size; both lines sit centred at its bottom, the version above.
    EXPECT_EQ(picture, (Rect{0, 0, 644, 491}));
    EXPECT_EQ(splash.Width(), 644);
    EXPECT_EQ(splash.Height(), 491);
    EXPECT_EQ(loadingLine.bottom, 491);
    EXPECT_EQ(loadingLine.left, 322 - loadingLine.Width() / 2);
    EXPECT_EQ(versionLine.bottom, loadingLine.top);
    EXPECT_EQ(versionLine.left, 322 - versionLine.Width() / 2);
}

// The host's two signs of readiness, in either order: the splash hides on the first tick after the one
// that found the host idle, and only once the main window was shown.
class ReadinessOrder : public LauncherTest, public ::testing::WithParamInterface<bool> {};

// The host gives one sign, waits for the file "go", then gives the other. The driver checks that
// three ticks with the first sign alone leave the splash up, and that it takes one more tick after
// both are known to hide it.
TEST_P(ReadinessOrder, SplashHidesOnlyAfterIdleAndTheMainWindow) {
    const bool windowFirst = GetParam();
    // The window is created visible in one order and shown afterwards in the other: both are reported.
    Install(windowFirst ? "create Z6MAIN\nwait go\nidle\nwait end\n"
                        : "idle\nwait go\nshow Z6MAIN\nwait end\n");
    const int code = Run([&](RunningDialog& d, CVextralWorkbenchDlg& dlg) {
        ASSERT_NE(dlg.GetReports(), nullptr);
        if (windowFirst) {
            // Window reports arrive through the message loop, so this wait has to pump. The wait
            // for idleness in the other branch asks the report channel directly.
            ASSERT_TRUE(PumpUntil(d, [] { return CVextralWorkbenchDlg::IsHostWindowShown(); }));
        } else {
            ASSERT_EQ(dlg.GetReports()->WaitForInputIdle(30000), InputIdleResult::Idle);
        }
        for (int tick = 0; tick < 3; ++tick) {
            d.AdvanceClock(200);
            EXPECT_TRUE(Visible(d)) << "tick " << tick;
        }
        // When idleness came first, the ticks above have already noticed it. In the other order
        // the host is still waiting for "go" and cannot be idle.
        EXPECT_EQ(dlg.IsInputIdle(), !windowFirst);
        Touch("go");
        if (windowFirst) {
            // The channel knows of the idleness from here on, but the dialog learns it only on its
            // next tick. That tick records it and leaves the splash visible.
            ASSERT_EQ(dlg.GetReports()->WaitForInputIdle(30000), InputIdleResult::Idle);
            d.AdvanceClock(200); // this tick finds the host idle
            EXPECT_TRUE(dlg.IsInputIdle());
            EXPECT_TRUE(Visible(d));
        } else {
            ASSERT_TRUE(PumpUntil(d, [] { return CVextralWorkbenchDlg::IsHostWindowShown(); }));
            // The window's arrival does not hide the splash by itself; the tick below does.
            EXPECT_TRUE(Visible(d));
        }
        d.AdvanceClock(200);
        EXPECT_FALSE(Visible(d));
        // The timer must be gone too, while the window has to live on because the launcher still
        // waits for the host.
        EXPECT_FALSE(WindowManager::Instance().HasTimer(d.Handle(), kLoadingTimer));
        EXPECT_TRUE(IsWindow(d.Handle())); // hidden, not destroyed
        Touch("end");
        EXPECT_TRUE(PumpUntilQuit(d));
    });
    EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(WindowFirstOrIdleFirst, ReadinessOrder, ::testing::Bool());

// The four names differ from Z6MAIN in case, by one character too many or by one too few, so a
// comparison that ignores case or looks only at a prefix would fail here.
TEST_F(LauncherTest, OnlyTheExactClassNameCountsAsTheMainWindow) {
    Install("show z6main\nshow Z6Main\nshow Z6MAIN2\nshow Z6MAI\nidle\nwait end\n");
    const int code = Run([&](RunningDialog& d, CVextralWorkbenchDlg& dlg) {
        // The shown windows come before the idle report on the one connection: once idle is known, they
        // are waiting for the message loop.
        ASSERT_EQ(dlg.GetReports()->WaitForInputIdle(30000), InputIdleResult::Idle);
        // Delivers the waiting window reports before the ticks. Without it the splash could stay
        // up merely because the reports had not been read.
        d.Pump();
        for (int tick = 0; tick < 4; ++tick)
            d.AdvanceClock(200);
        EXPECT_TRUE(dlg.IsInputIdle());
        EXPECT_FALSE(CVextralWorkbenchDlg::IsHostWindowShown());
        EXPECT_TRUE(Visible(d));
        Touch("end");
        EXPECT_TRUE(PumpUntilQuit(d));
    });
    EXPECT_EQ(code, 0);
}

// A second copy of the test host gets the channel's address through its environment and reports
// both signs, while the launcher's own host reports only idleness. The splash must count windows
// of its own host alone.
TEST_F(LauncherTest, AnotherProcessOnTheChannelCannotHideTheSplash) {
    Install("wait go\nidle\nwait end\n");
    const fs::path other = root / "other";
    fs::create_directories(other);
    std::ofstream(other / "host-script.txt") << "show Z6MAIN\nidle\n";
    const int code = Run([&](RunningDialog& d, CVextralWorkbenchDlg& dlg) {
        ASSERT_NE(dlg.GetReports(), nullptr);
        // A process that learnt the channel's path (one the host started, say) reports a "Z6MAIN" window.
        auto intruder = Process::Start(LAUNCHER_HOST_CHILD, {}, other.string(), nullptr,
                                       {dlg.GetReports()->ChildEnvironment()});
        ASSERT_NE(intruder, nullptr);
        ASSERT_TRUE(intruder->Wait(30000));
        // There is no event to wait for when nothing should happen, so the driver pumps for 300 ms
        // to give a stray report time to arrive. The result is ignored because that is far below
        // the 30 s limit.
        const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        PumpUntil(d, [&] { return std::chrono::steady_clock::now() > settle; });
        // The real host becomes idle only now, so the missing window is the one thing left that
        // keeps the splash up.
        Touch("go");
        ASSERT_EQ(dlg.GetReports()->WaitForInputIdle(30000), InputIdleResult::Idle);
        for (int tick = 0; tick < 3; ++tick)
            d.AdvanceClock(200);
        EXPECT_FALSE(CVextralWorkbenchDlg::IsHostWindowShown());
        EXPECT_TRUE(Visible(d));
        Touch("end");
        EXPECT_TRUE(PumpUntilQuit(d));
    });
    EXPECT_EQ(code, 0);
}

// Each case breaks one condition for starting and expects one message box, its exit code and no
// trace of the host having run.
TEST_F(LauncherTest, StartErrorsShowTheirMessageAndEndWithANonZeroCode) {
    struct Case {
        const char* name;
        bool about, host, executable;
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"About library missing", false, true, true, kFilesMissingText, kExitFilesMissing},
        {"host missing", true, false, true, kStartFailedText, kExitStartFailed},
        {"host not executable", true, false, false, kStartFailedText, kExitStartFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new folder and clears the message boxes recorded by the one before.
        TearDown();
        SetUp();
        Install("touch host-ran\n", c.about, c.host);
        // Install() made no link in this case, so this creates a plain file without execute
        // permission. With the link in place it would write into the test host program itself.
        if (!c.executable) std::ofstream(folder / "Z9Main") << "not a program\n";
        // Starts as true so that the check below also fails if the driver is never called.
        bool started = true;
        const int code =
            Run([&](RunningDialog&, CVextralWorkbenchDlg& dlg) { started = dlg.GetHost() != nullptr; });
        EXPECT_EQ(code, c.code);
        EXPECT_FALSE(started);
        const std::vector<MessageBoxRecord> boxes = GetMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, kStartErrorCaption);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].type, MB_OK | MB_USERICON);
        EXPECT_EQ(boxes[0].owner, 0);
        EXPECT_FALSE(Exists("host-ran"));
    }
}

TEST_F(LauncherTest, ProgramsInTheCurrentFolderAreNeverStarted) {
    // The current folder holds an About library and a host of its own; the launcher's folder is what counts.
    const fs::path planted = root / "planted";
    fs::create_directories(planted);
    std::ofstream(planted / "Q7About.so") << "about";
    // The marker's path is absolute, so it would be found whatever folder the script ran in.
    std::ofstream(planted / "Z9Main") << "#!/bin/sh\ntouch \"" << (root / "planted-ran").string() << "\"\n";
    fs::permissions(planted / "Z9Main", fs::perms::owner_all);
    const fs::path was = fs::current_path();
    fs::current_path(planted);

    // The About library exists only in the current folder at this point, which must not satisfy
    // the launcher.
    Install("touch host-ran\n", /*about=*/false);
    EXPECT_EQ(Run([](RunningDialog&, CVextralWorkbenchDlg&) {}), kExitFilesMissing);

    // Clears the window state and the message box of the first run before the second one in the
    // same test.
    Clean();
    std::ofstream(folder / "Q7About.so") << "about";
    const int code = Run([&](RunningDialog& d, CVextralWorkbenchDlg&) { EXPECT_TRUE(PumpUntilQuit(d)); });
    // Restored before the checks, because TearDown() deletes the folder the process is standing
    // in.
    fs::current_path(was);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Exists("host-ran")); // written into the host's current folder: the launcher's
    EXPECT_FALSE(fs::exists(root / "planted-ran"));
}

// The host shows its window but never becomes idle, so the splash cannot hide before the host
// ends.
TEST_F(LauncherTest, TheHostEndingEndsTheLauncherWhileTheSplashIsStillShown) {
    Install("show Z6MAIN\ntouch shown\nwait end\nexit 7\n");
    const int code = Run([&](RunningDialog& d, CVextralWorkbenchDlg&) {
        ASSERT_TRUE(PumpUntil(d, [&] { return Exists("shown"); }));
        EXPECT_TRUE(Visible(d));
        Touch("end");
        EXPECT_TRUE(PumpUntilQuit(d));
    });
    EXPECT_EQ(code, 0); // the launcher's own code, whatever the host's was
}

TEST_F(LauncherTest, ASplashThatEndsFirstStopsWaitingAndLeavesTheHostRunning) {
    Install("wait end\n");
    int pid = 0;
    Run([&](RunningDialog&, CVextralWorkbenchDlg& dlg) {
        ASSERT_NE(dlg.GetHost(), nullptr);
        // Taken inside the driver and kept by value, for use after Run() has returned and the
        // dialog is gone.
        pid = dlg.GetHost()->Id();
    }); // the driver returns at once: the splash ends as cancelled, its wait thread is joined
    ASSERT_NE(pid, 0);
    // Signal 0 delivers nothing and only asks whether the process exists.
    EXPECT_EQ(::kill(pid, 0), 0);
    Touch("end");
    int status = 0;
    // The launcher ran in this process, so the host is its child and can be waited for here. Exit
    // code 0 shows that it reached the end of its script and was not killed.
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace launcher::test
