#include "PacIoResources.h"

#include <memory>

#include "platform/StringTable.h"
#include "platform/ui/Bitmap.h"

namespace {

const platform::StringTable& Strings() {
    static const platform::StringTable table = [] {
        platform::StringTable t;
        t.Add(1000, "PAC IO (Halvren)");
        // The editor's catalogue groups.
        t.Add(1013, "(All)");
        t.Add(1040, "Digital Inputs (DI)");
        t.Add(1041, "Digital Outputs (DO)");
        t.Add(1042, "Analog Input (AI)");
        t.Add(1043, "Analog Output (AO)");
        t.Add(1044, "Miscellaneous");
        return t;
    }();
    return table;
}

// Resource 502: a 16 by 16 picture of a controller with three I/O modules on a bus rail. Drawn here so
// that the plug-in carries it as a Windows build carries its resources.
std::unique_ptr<platform::Bitmap> DrawDriverBitmap() {
    constexpr int kSize = 16;
    auto bitmap = std::make_unique<platform::Bitmap>(kSize, kSize, 24, platform::RGB(255, 255, 255));
    auto fill = [&](int x0, int y0, int x1, int y1, platform::COLORREF colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                bitmap->SetPixel(x, y, colour);
    };
    fill(0, 13, 15, 14, platform::RGB(0x40, 0x40, 0x40)); // rail
    fill(1, 2, 5, 12, platform::RGB(0x1F, 0x4E, 0x9A));   // controller
    fill(2, 3, 4, 4, platform::RGB(0x7F, 0xB2, 0xFF));    // its display
    fill(7, 4, 8, 12, platform::RGB(0x2E, 0x8B, 0x3A));   // digital input module
    fill(10, 4, 11, 12, platform::RGB(0xC0, 0x39, 0x2B)); // digital output module
    fill(13, 4, 14, 12, platform::RGB(0xE0, 0x8E, 0x0B)); // analog module
    for (int x : {7, 10, 13})
        fill(x, 5, x, 5, platform::RGB(0xFF, 0xFF, 0x66)); // LEDs
    return bitmap;
}

} // namespace

std::string LoadPacIoString(int id) {
    return Strings().Load(id);
}

BusBitmapHandle GetPacIoDriverBitmap() {
    return platform::CreateBitmapHandle(DrawDriverBitmap());
}
