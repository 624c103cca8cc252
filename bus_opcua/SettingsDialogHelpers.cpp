/*
 * Gives the settings dialog and its pages one form of error message and a white space trimmer,
 * keeping no state.
 */
#include "SettingsDialogHelpers.h"

#include "platform/MessageBox.h"

void ShowErrorMessage(platform::HWND owner, const std::string& text) {
    platform::MessageBox(owner, text, "Error", platform::MB_OK | platform::MB_ICONERROR);
}

std::string TrimWhiteSpace(const std::string& text) {
    constexpr const char* kWhiteSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    // Empty or all-blank text ends here, since substr would throw for a start of npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}
