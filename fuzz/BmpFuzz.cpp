// The BMP loader reading any bytes as a picture file.
// Checked beyond "no crash": a picture that loads is within the stated limits, holds no more pixels than
// the file's bytes can describe at its depth, and reports a depth that BMP files have.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/ui/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bitmap = platform::Bitmap::LoadBmpFromMemory(data, size);
    if (!bitmap) return 0;
    const std::int64_t w = bitmap->Width();
    const std::int64_t h = bitmap->Height();
    const int bits = bitmap->BitsPerPixel();
    const std::string what = std::to_string(w) + " x " + std::to_string(h) + " x " + std::to_string(bits);
    FUZZ_CHECK(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32,
               {"picture", what});
    FUZZ_CHECK(w > 0 && h > 0 && w <= platform::kMaxBmpSide && h <= platform::kMaxBmpSide &&
                   w * h <= platform::kMaxBmpPixels,
               {"picture", what});
    FUZZ_CHECK((w * bits + 7) / 8 * h <= static_cast<std::int64_t>(size), {"picture", what});
    // Every pixel is readable.
    std::uint32_t sum = 0;
    for (int y = 0; y < bitmap->Height(); ++y)
        sum += bitmap->Row(y)[bitmap->Width() - 1] + bitmap->GetPixel(0, y);
    (void)sum;
    return 0;
}
