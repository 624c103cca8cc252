#pragma once
// Resources of the editor: the icon strip of the catalogue tree (resource 501) and the group texts.
#include <string>

#include "platform/ui/Types.h"

// Seven 16-pixel icons side by side: 0 "(All)", 1 another group, 2 miscellaneous, 3 digital input,
// 4 digital output, 5 analog input, 6 analog output models. A new bitmap handle; the caller owns it.
platform::HBITMAP LoadTreeIcons();

// A string resource through the translation table in the host's language ("" when unknown).
std::string LoadEditorString(int id);
