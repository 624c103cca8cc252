// Z9Main without arguments: its main window and message loop, ended by time, by a signal, with a code.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HostProcess.h"
#include "platform/ui/ProcessReports.h"
#include "platform/ui/WindowManager.h"

namespace {

TEST(MainWindowModeTest, RunsUntilTheTimeGivenAndEndsWithTheCodeGiven) {
    struct Case {
        std::vector<std::string> environment;
        int code;
    };
    // Without Z9MAIN_EXIT_CODE the code is 0. The last two cases show that a late window, or none
    // at all, does not hold up the timed end.
    const Case cases[] = {
        {{"Z9MAIN_EXIT_AFTER_MS=200"}, 0},
        {{"Z9MAIN_EXIT_AFTER_MS=200", "Z9MAIN_EXIT_CODE=7"}, 7},
        {{"Z9MAIN_EXIT_AFTER_MS=200", "Z9MAIN_SHOW=after-idle", "Z9MAIN_SHOW_DELAY_MS=50"}, 0},
        {{"Z9MAIN_EXIT_AFTER_MS=200", "Z9MAIN_CLASS=Z6Other", "Z9MAIN_SHOW=never"}, 0},
    };
    for (const auto& c : cases) {
        // The last entry differs in each case, while the first is the same in all of them.
        SCOPED_TRACE(c.environment.back());
        const auto start = std::chrono::steady_clock::now();
        HostProcess host({}, c.environment);
        ASSERT_TRUE(host.Started());
        EXPECT_EQ(host.Wait(20000), c.code) << host.Errors();
        // The clock starts before the process does, so start-up can only lengthen the time; the
        // upper limit is the 20 seconds of Wait().
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    }
}

TEST(MainWindowModeTest, RunsUntilTerminatedThenEndsWithTheCodeGiven) {
    HostProcess host({}, {"Z9MAIN_EXIT_CODE=3"});
    ASSERT_TRUE(host.Started());
    // Gives the process time to reach its message loop before the signal comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    host.Terminate();
    // The code 3 shows an orderly end: a process killed by the signal would give 143.
    EXPECT_EQ(host.Wait(20000), 3) << host.Errors();
}

// What a program that started Z9Main with a report channel learns: the class of the window shown and
// that the loop waits idle, whichever comes first.
TEST(MainWindowModeTest, ReportsItsShownMainWindowAndItsIdleLoopToTheProgramThatStartedIt) {
    struct Case {
        std::vector<std::string> environment;
        const char* className;
    };
    const Case cases[] = {
        {{"Z9MAIN_SHOW=before-idle"}, "Z6MAIN"},
        {{"Z9MAIN_SHOW=after-idle", "Z9MAIN_SHOW_DELAY_MS=100"}, "Z6MAIN"},
        {{"Z9MAIN_CLASS=Z6Other"}, "Z6Other"},
    };
    platform::WindowManager& wm = platform::WindowManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.front());
        auto listener = platform::ReportListener::Open();
        ASSERT_NE(listener, nullptr);
        std::vector<std::string> shown;
        listener->SetWindowShownHook([&](const platform::ShownWindow& w) { shown.push_back(w.className); });
        std::vector<std::string> environment = c.environment;
        // The channel is named in the child's environment, so the listener has to be open before
        // the process starts.
        environment.push_back(listener->ChildEnvironment());
        HostProcess host({}, environment);
        ASSERT_TRUE(host.Started());
        // Needs the process id, so it can only follow the start.
        listener->AcceptFrom(host.Id());
        EXPECT_EQ(listener->WaitForInputIdle(20000), platform::InputIdleResult::Idle);
        // Idle may be reported before the window is shown, as with the delay of 100 ms, so
        // messages are pumped until the hook has run, for 2000 rounds of 10 ms or about 20 seconds
        // at most.
        for (int i = 0; i < 2000 && shown.empty(); ++i) {
            wm.PumpMessages();
            wm.WaitForMessage(10);
        }
        // Comparing the whole list also fails when a second window was reported by then.
        EXPECT_EQ(shown, std::vector<std::string>{c.className});
        host.Terminate();
        EXPECT_EQ(host.Wait(20000), 0) << host.Errors();
    }
}

TEST(MainWindowModeTest, UnknownArgumentsAreAUsageError) {
    HostProcess host({"sideways"});
    // A wrong argument ends the process by itself with code 2; no signal or time limit is needed.
    EXPECT_EQ(host.Wait(20000), 2);
    EXPECT_NE(host.Errors().find("usage: Z9Main"), std::string::npos);
}

} // namespace
