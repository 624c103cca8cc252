#include "PacIoResources.h"

#include <cstdint>
#include <vector>

#include "platform/StringTable.h"

namespace {

const platform::StringTable& Strings() {
    static const platform::StringTable table = [] {
        platform::StringTable t;
        t.Add(1000, "PAC IO (Halvren)");
        return t;
    }();
    return table;
}

void PutLE(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Resource 502: a 16 by 16 picture of a controller with three I/O modules on a bus rail, as a 24-bit BMP
// file. Drawn here so that the plug-in carries it as a Windows build carries its resources.
std::vector<unsigned char> DrawDriverBitmap() {
    constexpr int kSize = 16;
    std::uint32_t pixels[kSize][kSize]; // [y][x], y = 0 at the top, 0xRRGGBB
    for (auto& row : pixels)
        for (auto& pixel : row)
            pixel = 0xFFFFFF;
    auto fill = [&](int x0, int y0, int x1, int y1, std::uint32_t colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                pixels[y][x] = colour;
    };
    fill(0, 13, 15, 14, 0x404040); // rail
    fill(1, 2, 5, 12, 0x1F4E9A);   // controller
    fill(2, 3, 4, 4, 0x7FB2FF);    // its display
    fill(7, 4, 8, 12, 0x2E8B3A);   // digital input module
    fill(10, 4, 11, 12, 0xC0392B); // digital output module
    fill(13, 4, 14, 12, 0xE08E0B); // analog module
    for (int x : {7, 10, 13})
        fill(x, 5, x, 5, 0xFFFF66); // LEDs

    const int rowBytes = (kSize * 3 + 3) & ~3;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * kSize);
    std::vector<unsigned char> bmp;
    bmp.push_back('B');
    bmp.push_back('M');
    PutLE(bmp, 14 + 40 + imageSize, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 14 + 40, 4);
    PutLE(bmp, 40, 4);
    PutLE(bmp, kSize, 4);
    PutLE(bmp, kSize, 4);
    PutLE(bmp, 1, 2);
    PutLE(bmp, 24, 2);
    PutLE(bmp, 0, 4);
    PutLE(bmp, imageSize, 4);
    PutLE(bmp, 2835, 4);
    PutLE(bmp, 2835, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    for (int y = kSize - 1; y >= 0; --y) { // bottom-up rows
        for (int x = 0; x < kSize; ++x) {
            bmp.push_back(static_cast<unsigned char>(pixels[y][x]));
            bmp.push_back(static_cast<unsigned char>(pixels[y][x] >> 8));
            bmp.push_back(static_cast<unsigned char>(pixels[y][x] >> 16));
        }
        for (int pad = kSize * 3; pad < rowBytes; ++pad)
            bmp.push_back(0);
    }
    return bmp;
}

} // namespace

std::string LoadPacIoString(int id) {
    return Strings().Load(id);
}

BusBitmapHandle GetPacIoDriverBitmap() {
    static const std::vector<unsigned char> bytes = DrawDriverBitmap();
    static const PacIoBitmap bitmap{502, bytes.data(), bytes.size()};
    return reinterpret_cast<BusBitmapHandle>(&bitmap);
}
