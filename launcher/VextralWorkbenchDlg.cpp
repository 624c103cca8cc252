#include "VextralWorkbenchDlg.h"

#include "ProductPicture.h"
#include "VersionFile.h"

#include <platform/Files.h>
#include <platform/MessageBox.h>
#include <platform/Module.h>
#include <platform/Path.h>
#include <platform/Utf16.h>
#include <platform/ui/Bitmap.h>

#include <algorithm>

using namespace platform;

namespace launcher {

namespace {

// Process-wide, as the window-event callback has no object to reach: set once the host showed its main
// window, and the loading text to show next.
bool g_bHostWindowShown = false;
int g_nLoadingIndex = 0;

constexpr const char* kHostWindowClass = "Z6MAIN";

} // namespace

const char16_t* const CVextralWorkbenchDlg::kLoadingTexts[4] = {
    u"Loading Workbench ", u"Loading Workbench .", u"Loading Workbench ..", u"Loading Workbench ..."};

std::string LauncherFolder() {
    return FolderOf(GetModulePathOf(reinterpret_cast<const void*>(&LauncherFolder)));
}

CVextralWorkbenchDlg::CVextralWorkbenchDlg(std::string folder)
    : Dialog(Template()), m_folder(std::move(folder)) {}

CVextralWorkbenchDlg::~CVextralWorkbenchDlg() {
    m_stopWaiting = true;
    if (m_waitThread.joinable()) m_waitThread.join();
    if (IsWindow()) DestroyWindow();
    if (m_hPicture) DeleteBitmap(m_hPicture);
}

DialogTemplate CVextralWorkbenchDlg::Template() {
    DialogTemplate t{IDD_VEXTRALWORKBENCH_DIALOG,
                     "",
                     0,
                     0,
                     611,
                     600,
                     WS_POPUP | WS_VISIBLE | DS_CENTER,
                     {Picture(IDC_PICTURE, 7, 7, 0, 0), CText(IDC_VERSION, "Version xx.xx", 386, 181, 87, 17),
                      LText(IDC_LOADING, "Loading Workbench ...", 402, 202, 76, 17)}};
    return t;
}

bool CVextralWorkbenchDlg::IsHostWindowShown() {
    return g_bHostWindowShown;
}

bool CVextralWorkbenchDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    // The tool-window style keeps the splash off the taskbar.
    ModifyStyleEx(0, WS_EX_TOOLWINDOW);
    m_picture.SubclassDlgItem(IDC_PICTURE, GetSafeHwnd());
    m_version.SubclassDlgItem(IDC_VERSION, GetSafeHwnd());
    m_loading.SubclassDlgItem(IDC_LOADING, GetSafeHwnd());
    g_bHostWindowShown = false;
    g_nLoadingIndex = 0;

    const VersionInfo version = ReadVersionFile(m_folder);
    m_strMajor = version.major;
    m_strMinor1 = version.minor1;
    m_strMinor2 = version.minor2;
    m_strDate = version.date;
    m_strVersion = version.VersionText();

    m_version.SetTransparent(true);
    m_version.ModifyStyleEx(0, WS_EX_TRANSPARENT);
    m_version.SetFont(Font{"Arial", 20, FW_BOLD});
    m_version.SetText(m_strVersion);
    m_loading.SetTransparent(true);
    m_loading.ModifyStyleEx(0, WS_EX_TRANSPARENT);
    m_loading.SetText(kLoadingTexts[0]);

    Layout();

    // The About library and the host are looked for beside the launcher, never in whatever the current
    // folder happens to be.
    if (!FileExists(ToNativePath(m_folder + "Q7About.dll"))) {
        ShowStartMessage(kStartErrorCaption, kFilesMissingText);
        WindowManager::Instance().PostQuitMessage(kExitFilesMissing);
        return true;
    }
    if (!StartHost()) {
        ShowStartMessage(kStartErrorCaption, kStartFailedText);
        WindowManager::Instance().PostQuitMessage(kExitStartFailed);
        return true;
    }
    m_nTimer = SetTimer(kLoadingTimer, 200);
    m_waitThread = std::thread(&CVextralWorkbenchDlg::WorkbenchWaitThread,
                               WaitBlock{GetSafeHwnd(), m_host.get(), &m_stopWaiting});
    return true;
}

void CVextralWorkbenchDlg::Layout() {
    if (auto picture = Bitmap::LoadBmpFromMemory(ProductPictureData(), ProductPictureSize()))
        m_hPicture = CreateBitmapHandle(std::move(picture));
    m_picture.SetBitmap(m_hPicture);
    const Bitmap* bitmap = BitmapFromHandle(m_hPicture);
    const int pw = bitmap ? bitmap->Width() : 0;
    const int ph = bitmap ? bitmap->Height() : 0;
    m_picture.MoveWindow(Rect{0, 0, pw, ph});

    // The resource's width holds the longest loading text in the Windows dialog font; ours is wider, so
    // the line grows to hold it on one line.
    Rect loading = m_loading.GetClientRect();
    {
        Bitmap scratch(1, 1);
        DeviceContext dc(scratch);
        dc.SelectFont(m_loading.GetOwnFont().value_or(DefaultGuiFont()));
        const int needed = dc.GetTextExtent(ToUtf8(kLoadingTexts[3])).cx + 2;
        loading.right = std::max(loading.right, needed);
    }
    const Rect version = m_version.GetClientRect();
    const Rect loadingAt = Rect::FromSize(pw / 2 - loading.Width() / 2, ph - loading.Height(),
                                          loading.Width(), loading.Height());
    m_loading.MoveWindow(loadingAt);
    m_version.MoveWindow(Rect::FromSize(pw / 2 - version.Width() / 2, loadingAt.top - version.Height(),
                                        version.Width(), version.Height()));

    // Centred on the screen, where the template's size was centred.
    const Rect was = GetWindowRect();
    const int cx = was.left + was.Width() / 2;
    const int cy = was.top + was.Height() / 2;
    MoveWindow(Rect::FromSize(cx - pw / 2, cy - ph / 2, pw, ph));
}

bool CVextralWorkbenchDlg::StartHost() {
    // Without a channel the host still starts; the splash then stays until it ends.
    m_reports = ReportListener::Open();
    std::vector<std::string> environment;
    if (m_reports) {
        m_reports->SetWindowShownHook(&CVextralWorkbenchDlg::HostWindowEventProc);
        environment.push_back(m_reports->ChildEnvironment());
    }
    m_host = Process::Start(m_folder + "Z9Main.exe", {}, m_folder, nullptr, environment);
    if (!m_host) return false;
    if (m_reports) m_reports->AcceptFrom(m_host->Id());
    return true;
}

void CVextralWorkbenchDlg::HostWindowEventProc(const ShownWindow& window) {
    if (window.className == kHostWindowClass) g_bHostWindowShown = true;
}

void CVextralWorkbenchDlg::OnTimer(std::uintptr_t id) {
    if (id != kLoadingTimer) {
        Dialog::OnTimer(id);
        return;
    }
    m_loading.SetText(kLoadingTexts[g_nLoadingIndex]);
    g_nLoadingIndex = g_nLoadingIndex == 3 ? 0 : g_nLoadingIndex + 1;
    if (!m_bInputIdle) {
        const InputIdleResult idle = m_reports ? m_reports->WaitForInputIdle(1) : InputIdleResult::Failed;
        if (idle != InputIdleResult::Timeout) m_bInputIdle = true;
    } else if (g_bHostWindowShown) {
        ShowWindow(SW_HIDE);
        KillTimer(kLoadingTimer);
    }
    Dialog::OnTimer(id);
}

void CVextralWorkbenchDlg::WorkbenchWaitThread(WaitBlock block) {
    // Waits in steps so that a dialog that goes first can stop it; the host itself is left running.
    while (!block.host->Wait(50))
        if (*block.stop) return;
    // Posted rather than sent: the dialog may be joining this thread and must not wait on it.
    platform::PostMessage(block.dialog, WM_WORKBENCH_EXITED);
}

void CVextralWorkbenchDlg::OnWorkbenchExited() {
    WindowManager::Instance().PostQuitMessage(0);
}

LRESULT CVextralWorkbenchDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_WORKBENCH_EXITED) {
        OnWorkbenchExited();
        return 0;
    }
    return Dialog::WindowProc(msg, wParam, lParam);
}

void CVextralWorkbenchDlg::ShowStartMessage(const std::string& caption, const std::string& text) {
    MessageBox(0, text, caption, MB_OK | MB_USERICON);
}

} // namespace launcher
