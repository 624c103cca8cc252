#pragma once
// FreeType behind the DeviceContext's text: DejaVu faces chosen for a Font description, their metrics and
// their rendered glyphs, cached. Internal to the window system library.
#include "platform/ui/Font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A text decoded for drawing: UTF-8 where it is valid, any other byte taken as Latin-1, so that a
// single-byte text of the host's code page still shows its letters.
std::u32string DecodeText(std::string_view text);

class FontEngine {
  public:
    struct Glyph {
        int advance = 0; // pixels
        int left = 0;    // from the pen position to the bitmap's left edge
        int top = 0;     // from the baseline up to the bitmap's top edge
        int width = 0;
        int rows = 0;
        std::vector<std::uint8_t> coverage; // width * rows, 0 to 255
    };

    static FontEngine& Instance();
    TextMetrics Metrics(const Font& font);
    // Null when no face could be loaded (the text then takes room but shows nothing).
    std::shared_ptr<const Glyph> GetGlyph(const Font& font, char32_t code);
    int Advance(const Font& font, std::u32string_view text);

    ~FontEngine();

  private:
    FontEngine();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
