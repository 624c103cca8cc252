#pragma once
// Picture files for tests that give the code a module picture or a bitmap to load.
#include <cstdint>
#include <string>

namespace testsupport {

// A 24-bit BMP file's bytes, width x height (bottom-up rows), every pixel of the one colour.
std::string SolidBmp(int width, int height, std::uint8_t red = 0, std::uint8_t green = 0,
                     std::uint8_t blue = 0);

} // namespace testsupport
