/*
 * Draws the catalogue tree's icon strip pixel by pixel in memory, and resolves an editor text by
 * mapping its id through the translation table for the current language before loading the string.
 */
#include "EditorResources.h"

#include <memory>

#include "BusModuleState.h"
#include "PacIoResources.h"
#include "platform/ui/Bitmap.h"

platform::HBITMAP LoadTreeIcons() {
    constexpr int kIcon = 16;
    constexpr int kCount = 7;
    auto strip = std::make_unique<platform::Bitmap>(kIcon * kCount, kIcon, 24, platform::RGB(255, 255, 255));
    // Both corners are inclusive and relative to the icon: icon 2 with x0 = 4 starts at strip
    // column 36.
    auto fill = [&](int icon, int x0, int y0, int x1, int y1, platform::COLORREF colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                strip->SetPixel(icon * kIcon + x, y, colour);
    };
    const platform::COLORREF folder = platform::RGB(0xE8, 0xB8, 0x30);
    fill(0, 1, 4, 14, 13, folder); // a folder, with a star for "(All)"
    fill(0, 6, 6, 9, 11, platform::RGB(0xC0, 0x39, 0x2B));
    fill(1, 1, 4, 14, 13, folder);
    const platform::COLORREF kinds[] = {platform::RGB(0x80, 0x80, 0x80), platform::RGB(0x2E, 0x8B, 0x3A),
                                        platform::RGB(0xC0, 0x39, 0x2B), platform::RGB(0x1F, 0x4E, 0x9A),
                                        platform::RGB(0xE0, 0x8E, 0x0B)};
    // Colour k lands in icon 2 + k, so the order of kinds must match the icon numbers: k = 1
    // paints icon 3.
    for (int k = 0; k < 5; ++k) {
        fill(2 + k, 4, 1, 11, 14, kinds[k]); // a module, with its terminals
        fill(2 + k, 6, 3, 9, 4, platform::RGB(0xFF, 0xFF, 0x66));
    }
    return platform::CreateBitmapHandle(std::move(strip));
}

std::string LoadEditorString(int id) {
    return LoadPacIoString(LookupTranslation(id, g_nLanguage));
}
