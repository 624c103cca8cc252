// The editor's exports, compiled into Q7BusPacIo itself, and the plug-in's module-wide objects in the
// order they are made: the colour and bitmap library first, then the application.
#include <cstdint>

#include "BusDriverExport.h"
#include "BusModuleState.h"
#include "EditorCommands.h"
#include "EditorWindow.h"
#include "GDIWrapApi.h"
#include "Q7WinApp.h"

namespace {

CQ7GDIWrapApi g_gdiWrapApi;
CQ7WinApp g_theApp;

} // namespace

CQ7GDIWrapApi& GetGDIWrapApi() {
    return g_gdiWrapApi;
}

Q7_EXPORT const char* Q7GetClassName() {
    return GetEditorClassName().c_str();
}

Q7_EXPORT std::intptr_t Q7ExecuteCommand(std::intptr_t hwnd, int argc, const char** argv) {
    try {
        // One command builds many nodes; the property override file is looked at once for all of them.
        const BusOverrideScope overrides;
        return ExecuteEditorCommand(hwnd, argc, argv);
    } catch (...) {
        return 0;
    }
}
