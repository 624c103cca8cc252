#pragma once
// Small pieces that the settings dialog and its pages share.
#include <string>

#include "platform/ui/Types.h"

// Shows one of the settings dialog's messages: caption "Error", the error icon and an OK button only,
// owned by the window that shows it (owner may be 0).
void ShowErrorMessage(platform::HWND owner, const std::string& text);

// The text without white space (blank, tab, CR, LF, vertical tab, form feed) at either end.
std::string TrimWhiteSpace(const std::string& text);
