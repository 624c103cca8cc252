/*
 * Runs the splash in an inner scope, so its destructor has joined the wait thread before the quit
 * code is read.
 */
#include "VextralWorkbenchApp.h"

namespace launcher {

CVextralWorkbenchApp::CVextralWorkbenchApp(std::string folder) : m_folder(std::move(folder)) {}

bool CVextralWorkbenchApp::InitInstance() {
    platform::WindowManager& wm = platform::WindowManager::Instance();
    {
        CVextralWorkbenchDlg dlg(m_folder);
        dlg.DoModal();
    }
    m_nExitCode = wm.IsQuitPosted() ? wm.QuitCode() : 0;
    return false;
}

} // namespace launcher
