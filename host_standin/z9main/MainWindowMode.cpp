// Z9Main without arguments: shows its main window and runs its message loop until the window is closed,
// as the host does when the launcher starts it. Tests shape the run through the environment.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "MainWindow.h"
#include "Modes.h"
#include "platform/ui/WindowManager.h"

using namespace platform;

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

std::string Setting(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

long Number(const char* name, long fallback) {
    const std::string text = Setting(name, "");
    if (text.empty()) return fallback;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' ? v : fallback;
}

} // namespace

int RunMainWindow() {
    using Clock = std::chrono::steady_clock;
    const std::string className = Setting("Z9MAIN_CLASS", kMainWindowClass);
    const std::string show = Setting("Z9MAIN_SHOW", "before-idle");
    const long showDelayMs = Number("Z9MAIN_SHOW_DELAY_MS", 0);
    const long exitAfterMs = Number("Z9MAIN_EXIT_AFTER_MS", -1);
    const int exitCode = static_cast<int>(Number("Z9MAIN_EXIT_CODE", 0));

    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    const auto start = Clock::now();
    auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };

    WindowManager& wm = WindowManager::Instance();
    MainWindow main(className, 900, 700);
    if (!main.IsValid()) return 1;
    bool shown = false;
    if (show != "after-idle" && show != "never") {
        // A host busy with its start: not idle before its window is up.
        if (showDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(showDelayMs));
        main.Show();
        shown = true;
    }
    std::int64_t idleSince = -1;
    auto lastTick = Clock::now();
    while (!g_stop) {
        wm.PumpMessages();
        if (wm.IsQuitPosted() || !main.IsValid()) break;
        const std::int64_t now = elapsedMs();
        if (exitAfterMs >= 0 && now >= exitAfterMs) break;
        if (!shown && show == "after-idle" && idleSince >= 0 && now - idleSince >= showDelayMs) {
            main.Show();
            shown = true;
            continue;
        }
        std::int64_t waitMs = 50;
        if (exitAfterMs >= 0) waitMs = std::min<std::int64_t>(waitMs, exitAfterMs - now);
        if (!shown && show == "after-idle" && idleSince >= 0)
            waitMs = std::min<std::int64_t>(waitMs, idleSince + showDelayMs - now);
        if (auto due = wm.NextTimerDue()) waitMs = std::min<std::int64_t>(waitMs, *due - wm.Now());
        if (idleSince < 0) idleSince = now;
        wm.WaitForMessage(static_cast<int>(std::max<std::int64_t>(0, waitMs)));
        // The layer's clock follows real time here, so timers fire as they would for a user.
        const auto tick = Clock::now();
        const auto step = std::chrono::duration_cast<std::chrono::milliseconds>(tick - lastTick).count();
        if (step > 0) {
            wm.AdvanceClock(step);
            lastTick = tick;
        }
    }
    return exitCode;
}
