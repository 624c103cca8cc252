#pragma once
// The editor window class that the host embeds: its build-unique name, its window procedure and the
// per-window object that holds the editor dialog.
#include <memory>
#include <string>

#include "platform/ui/WindowManager.h"

class CDlgPacIoConfig;
class CQ7DlgConfig;

// One editor window's object: made by WM_CREATE, deleted by WM_DESTROY. Its address is kept in the
// window's first pointer-sized extra bytes.
class CZ6EditWnd {
  public:
    explicit CZ6EditWnd(platform::HWND hwnd);
    // Destroys the dialog's window when it still exists, then deletes the dialog.
    virtual ~CZ6EditWnd();
    CZ6EditWnd(const CZ6EditWnd&) = delete;
    CZ6EditWnd& operator=(const CZ6EditWnd&) = delete;

    platform::HWND m_hWnd;
    std::unique_ptr<CDlgPacIoConfig> m_pDialog;
};

// The class name: eight hexadecimal digits, the build date and the build time. Fixed for the life of the
// plug-in; a new build gives another name.
const std::string& GetEditorClassName();

// Registers the class (again, when an earlier load of the plug-in left it); false when that fails.
bool RegisterEditorClass();
void UnregisterEditorClass();

platform::LRESULT EditorWindowProc(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                   platform::LPARAM lParam);

// The dialog of an editor window; null for a handle that is not a live editor window (its extra bytes
// are read only for a window of the editor class) or whose object has no dialog.
CQ7DlgConfig* FindEditorDialog(platform::HWND hwnd);
