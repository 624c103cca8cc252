#pragma once
// A font as a description (the parts of a LOGFONT that the system sets). Texts are drawn with FreeType
// and the DejaVu fonts: faces with "Courier" or "Mono" in their name map to DejaVu Sans Mono, faces with
// "Times" or "Serif" to DejaVu Serif, every other face ("MS Shell Dlg", "Arial", ...) to DejaVu Sans;
// a weight of 600 or more takes the bold file, italic the oblique one.
#include "platform/ui/Export.h"

#include <string>

namespace platform {

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

struct Font {
    std::string faceName = "MS Shell Dlg";
    // As LOGFONT's lfHeight: below 0 the character height in pixels, above 0 the cell height
    // (ascent + descent) in pixels, 0 the default (-11, "MS Shell Dlg" 8 pt at 96 dpi).
    int height = -11;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// The default GUI font (the stock DEFAULT_GUI_FONT).
inline Font DefaultGuiFont() {
    return Font{};
}

struct TextMetrics {
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int aveCharWidth = 0;
};

} // namespace platform
