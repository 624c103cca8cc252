#pragma once
// The launcher's built-in resources: the product picture (bitmap 142, 644 x 491 pixels, 24 bits per
// pixel), carried in the program as a BMP file.
#include <cstddef>
#include <cstdint>

namespace launcher {

inline constexpr int IDB_SPLASH = 142;

// The BMP file's bytes; they live as long as the program.
const std::uint8_t* ProductPictureData();
std::size_t ProductPictureSize();

} // namespace launcher
