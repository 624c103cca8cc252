#include "EditorHelp.h"

#include "HlpApi.h"
#include "platform/MessageBox.h"

bool ShowEditorHelp(platform::HWND window) {
    CQ7HlpApi help; // freed when the request is over
    if (help.Load() && help.m_pQ7HLP_Call) {
        help.m_pQ7HLP_Call(window, "IOWIZARD", "BusPacIo"); // its answer means nothing to the editor
        return true;
    }
    platform::MessageBox(window, "No help available", "Error", platform::MB_OK);
    return false;
}
