// The launcher program VextralWorkbench. Without a screen its message boxes go to standard error, and
// the environment variable Q7_SPLASH_PICTURES may name a folder where a picture of the splash is saved
// each time its loading line changes (splash-01.png, splash-02.png, ...; at most 50).
#include "VextralWorkbenchApp.h"

#include <platform/Clock.h>
#include <platform/MessageBox.h>
#include <platform/ui/RunningDialog.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

using namespace platform;

namespace {

constexpr int kMaxPictures = 50;

// The splash's modal loop on the real clock: the window layer's clock follows real time, so that the
// loading timer ticks, until the quit message ends it.
void RunSplash(RunningDialog& splash) {
    WindowManager& wm = WindowManager::Instance();
    const char* folder = std::getenv("Q7_SPLASH_PICTURES");
    const std::string pictures = folder && *folder ? folder : "";
    std::string shown;
    int saved = 0;
    const std::int64_t realStart = MonotonicMilliseconds();
    const std::int64_t clockStart = wm.Now();
    for (;;) {
        splash.Pump();
        const std::string text = splash.Text(launcher::IDC_LOADING);
        if (!pictures.empty() && saved < kMaxPictures && text != shown &&
            wm.IsWindowVisible(splash.Handle())) {
            shown = text;
            char name[32];
            std::snprintf(name, sizeof name, "/splash-%02d.png", ++saved);
            splash.SavePicture(pictures + name);
        }
        if (wm.IsQuitPosted()) splash.End(wm.QuitCode());
        if (splash.IsEnded()) break;
        const std::int64_t behind = MonotonicMilliseconds() - realStart - (wm.Now() - clockStart);
        if (behind > 0) splash.AdvanceClock(behind);
        const std::optional<std::int64_t> due = wm.NextTimerDue();
        wm.WaitForMessage(static_cast<int>(due ? std::clamp<std::int64_t>(*due - wm.Now(), 1, 50) : 50));
    }
}

} // namespace

int main() {
    SetMessageBoxResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
        return MessageBoxDefaultAnswer(box.type);
    });
    WindowManager::Instance().SetDialogDriver(launcher::IDD_VEXTRALWORKBENCH_DIALOG, &RunSplash);
    launcher::CVextralWorkbenchApp app;
    app.InitInstance();
    return app.GetExitCode();
}
