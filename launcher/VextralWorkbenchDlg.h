#pragma once
// The splash window: the product picture with the version and an animated loading line. It starts the
// host's main program from the launcher's folder, hides once the host is idle for input and has shown its
// main window (class "Z6MAIN"), and ends the program when the host process ends.
//
// The host's readiness comes over a report channel (platform/ui/ProcessReports.h) that only the started
// host may use. A start error shows its message and quits with a non-zero exit code.
#include "XStatic.h"

#include <platform/Process.h>
#include <platform/ui/Dialog.h>
#include <platform/ui/ProcessReports.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace launcher {

inline constexpr int IDD_VEXTRALWORKBENCH_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDC_PICTURE = 1000;
inline constexpr int IDC_VERSION = 1001;
inline constexpr int IDC_LOADING = 1002;
inline constexpr platform::UINT WM_WORKBENCH_EXITED = 0x9000;
inline constexpr std::uintptr_t kLoadingTimer = 1;

// Exit codes of a start that failed; the launcher ends with 0 when the host ends.
inline constexpr int kExitFilesMissing = 1;
inline constexpr int kExitStartFailed = 2;

inline constexpr const char* kStartErrorCaption = "Vextral Workbench: Start Error";
inline constexpr const char* kFilesMissingText =
    "Vextral Workbench files are missing!\nThe Vextral Workbench can not be started!\n";
inline constexpr const char* kStartFailedText = "Failed to start the Vextral Workbench.";

// The folder of the running launcher program, with its trailing separator.
std::string LauncherFolder();

class CVextralWorkbenchDlg : public platform::Dialog {
  public:
    // folder: where the About library and the host program are looked for, where the host runs and
    // where "VxVer.ini" is read (with its trailing separator).
    explicit CVextralWorkbenchDlg(std::string folder = LauncherFolder());
    // Stops and joins the wait thread; the host keeps running.
    ~CVextralWorkbenchDlg() override;

    static platform::DialogTemplate Template();

    const std::u16string& GetVersionText() const { return m_strVersion; }
    bool IsInputIdle() const { return m_bInputIdle; }
    // The started host, null before the start or when it failed.
    platform::Process* GetHost() const { return m_host.get(); }
    // The channel the host reports on, null before the start or when it could not be opened.
    platform::ReportListener* GetReports() const { return m_reports.get(); }
    static bool IsHostWindowShown();

    // The loading texts, shown in turn.
    static const char16_t* const kLoadingTexts[4];

  protected:
    bool OnInitDialog() override;
    void OnTimer(std::uintptr_t id) override;
    platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

  private:
    struct WaitBlock {
        platform::HWND dialog;
        platform::Process* host;
        const std::atomic<bool>* stop;
    };
    static void HostWindowEventProc(const platform::ShownWindow& window);
    static void WorkbenchWaitThread(WaitBlock block);
    void OnWorkbenchExited();
    static void ShowStartMessage(const std::string& caption, const std::string& text);
    void Layout();
    bool StartHost();

    const std::string m_folder;
    platform::Static m_picture;
    CxStatic m_version;
    CxStatic m_loading;
    platform::HBITMAP m_hPicture = 0;
    std::u16string m_strMajor, m_strMinor1, m_strMinor2, m_strDate;
    std::u16string m_strVersion;
    std::uintptr_t m_nTimer = 0;
    bool m_bInputIdle = false;
    std::unique_ptr<platform::ReportListener> m_reports;
    std::unique_ptr<platform::Process> m_host; // owned here; the wait thread only borrows it
    std::atomic<bool> m_stopWaiting{false};
    std::thread m_waitThread;
};

} // namespace launcher
