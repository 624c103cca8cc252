// The four exports of the About library.
#include "Q7About.h"

#include "AboutApp.h"

#define Q7_EXPORT extern "C" __attribute__((visibility("default")))

Q7_EXPORT const char* Q7ABOUT_GetTrademark() {
    try {
        return about::TheApp().GetTrademark();
    } catch (...) {
        return "";
    }
}

Q7_EXPORT int Q7ABOUT_GetTitle() {
    return 0;
}

// One entry point under two names.
Q7_EXPORT int Q7ABOUT_SplashWindow() __attribute__((alias("Q7ABOUT_GetTitle")));

Q7_EXPORT void Q7ABOUT_SetFolders() {}
