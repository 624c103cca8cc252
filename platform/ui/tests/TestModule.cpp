// A library that links the window layer as a plug-in does (hidden symbols, static libraries kept out of
// the export table), so that the tests can see one window manager serve both it and the test program.
#include "platform/MessageBox.h"
#include "platform/ui/Dialog.h"

using namespace platform;

extern "C" __attribute__((visibility("default"))) HWND TestModuleCreateLabel(HWND parent, const char* text) {
    return platform::CreateWindowEx(0, "Static", text, WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, parent, 77);
}

extern "C" __attribute__((visibility("default"))) int TestModuleRunDialog(HWND parent) {
    Dialog dialog({4242, "From the module", 0, 0, 100, 60, WS_CAPTION, {EditText(1, 5, 5, 80, 12)}}, parent);
    return dialog.DoModal();
}

extern "C" __attribute__((visibility("default"))) std::size_t TestModuleWindowCount() {
    return WindowManager::Instance().WindowCount();
}

extern "C" __attribute__((visibility("default"))) int TestModuleMessageBox(HWND owner, const char* text) {
    return platform::MessageBox(owner, text, "Module", MB_YESNO);
}
