#pragma once
// The launcher's application object: it runs the splash dialog modally as the program's main window; the
// program ends when the dialog's modal loop ends.
#include "VextralWorkbenchDlg.h"

#include <string>

namespace launcher {

class CVextralWorkbenchApp {
  public:
    // folder: as for CVextralWorkbenchDlg.
    explicit CVextralWorkbenchApp(std::string folder = LauncherFolder());

    // Runs the splash until its modal loop ends; answers false, so that the program then ends.
    bool InitInstance();
    // The program's exit code: the code of the quit message that ended the splash, 0 without one.
    int GetExitCode() const { return m_nExitCode; }

  private:
    std::string m_folder;
    int m_nExitCode = 0;
};

} // namespace launcher
