// The six exports of the wizard plug-in: thin calls into the application object.
#include "Q7ToolsPWZVextral.h"

#include "ToolsPWZVextralApp.h"

#define Q7_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Built when the library is loaded, as the host expects of a plug-in's application object.
struct LoadedApp {
    wizard::CQ7ToolsPWZVextralApp app;
    LoadedApp() {
        try {
            app.InitInstance();
        } catch (...) {
            // The defaults stay in place; the exports work all the same.
        }
    }
};
LoadedApp theApp;

} // namespace

Q7_EXPORT int Q7ToolsProjectWizzardExecuteProcess(intptr_t hWndParent, const char* projectName,
                                                  const char* parentFolder) {
    try {
        return theApp.app.ExecuteProcess(hWndParent, projectName, parentFolder);
    } catch (...) {
        return 2;
    }
}

Q7_EXPORT const char* Q7ToolsProjectWizzardGetName() {
    return theApp.app.GetName();
}

Q7_EXPORT const char* Q7ToolsProjectWizzardGetDescription() {
    return theApp.app.GetDescription();
}

Q7_EXPORT const char* Q7ToolsProjectWizzardGetComment(const char* text) {
    try {
        return theApp.app.SetComment(text);
    } catch (...) {
        return "";
    }
}

Q7_EXPORT int Q7ToolsProjectWizzardGetImage() {
    return 0;
}

Q7_EXPORT int Q7ToolsProjectWizzardGetVersion() {
    return 1;
}
