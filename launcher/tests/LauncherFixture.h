#pragma once
// A launcher folder in a temporary directory, with the test host (HostChild.cpp) installed as its
// "Z9Main", and the means to run the launcher's application object under a test driver.
#include "VextralWorkbenchApp.h"

#include <platform/MessageBox.h>
#include <platform/ui/RunningDialog.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace launcher::test {

namespace fs = std::filesystem;

class LauncherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clean();
        std::string templ = (fs::temp_directory_path() / "launcher_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root = templ;
        folder = root / "bin";
        fs::create_directories(folder);
    }
    void TearDown() override {
        Clean();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void Clean() {
        platform::WindowManager::Instance().Reset();
        platform::ResetMessageBoxes();
    }

    // The launcher folder's files: the About library (any file will do), the version file, and the
    // test host with its script.
    void Install(const std::string& script, bool about = true, bool host = true) {
        if (about) std::ofstream(folder / "Q7About.so") << "about";
        std::ofstream(folder / "VxVer.ini") << "[Version]\nMajor=12\nMinor1=0\nMinor2=1\nDate=2026-01-01\n";
        std::ofstream(folder / "host-script.txt") << script;
        if (host) fs::create_symlink(LAUNCHER_HOST_CHILD, folder / "Z9Main");
    }
    void Touch(const std::string& name) { std::ofstream(folder / name) << "go\n"; }
    bool Exists(const std::string& name) const { return fs::exists(folder / name); }

    // Runs the application object; the driver gets the splash. Answers the exit code.
    int Run(std::function<void(platform::RunningDialog&, CVextralWorkbenchDlg&)> driver) {
        platform::WindowManager::Instance().SetDialogDriver(
            IDD_VEXTRALWORKBENCH_DIALOG, [driver](platform::RunningDialog& d) {
                driver(d, dynamic_cast<CVextralWorkbenchDlg&>(d.GetDialog()));
            });
        CVextralWorkbenchApp app(folder.string() + "/");
        EXPECT_FALSE(app.InitInstance());
        return app.GetExitCode();
    }

    // Pumps the splash's messages (real time) until done() or 30 s have passed.
    static bool PumpUntil(platform::RunningDialog& d, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            platform::WindowManager::Instance().WaitForMessage(5);
            d.Pump();
        }
        return true;
    }
    // Waits until the host ended the launcher (the quit message is posted).
    static bool PumpUntilQuit(platform::RunningDialog& d) {
        return PumpUntil(d, [] { return platform::WindowManager::Instance().IsQuitPosted(); });
    }
    static bool Visible(platform::RunningDialog& d) {
        return platform::WindowManager::Instance().IsWindowVisible(d.Handle());
    }

    fs::path root;
    fs::path folder;
};

} // namespace launcher::test
