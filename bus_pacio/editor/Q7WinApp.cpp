#include "Q7WinApp.h"

#include "EditorWindow.h"

// Sockets need no start on this platform (Winsock's WSAStartup has no counterpart), so the start can
// only fail in the registration.
bool CQ7WinApp::InitInstance() {
    return RegisterEditorClass();
}

int CQ7WinApp::ExitInstance() {
    UnregisterEditorClass();
    return 0;
}
