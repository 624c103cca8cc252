/*
 * Builds a single-colour, uncompressed 24-bit BMP in memory and returns the complete file as a
 * byte string.
 */
#include "testsupport/Bmp.h"

namespace testsupport {

std::string SolidBmp(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // A width of 3 needs 9 bytes of pixels, which this rounds up to 12. The spare bytes stay zero
    // from the fill below.
    const int row = (width * 3 + 3) / 4 * 4; // rows padded to whole 32-bit words
    std::string b(static_cast<std::size_t>(54 + row * height), '\0');
    const auto put32 = [&b](std::size_t at, int v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<int>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(54 + y * row + x * 3);
            // BMP stores each pixel as blue, green, red.
            b[at] = static_cast<char>(blue);
            b[at + 1] = static_cast<char>(green);
            b[at + 2] = static_cast<char>(red);
        }
    return b;
}

} // namespace testsupport
