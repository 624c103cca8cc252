#pragma once
// For the plug-ins whose driver bitmap is a new window-system handle at each call that the host frees:
// every handle answered is a live bitmap, and no command leaves one behind.
#include <cstdint>

#include "FuzzCheck.h"
#include "platform/ui/Bitmap.h"

namespace fuzz {

struct BitmapChecks {
    static void Bitmap(std::intptr_t handle) {
        const auto bitmap = static_cast<platform::HBITMAP>(handle);
        FUZZ_CHECK(platform::BitmapFromHandle(bitmap) != nullptr);
        FUZZ_CHECK(platform::DeleteBitmap(bitmap));
    }
    static void End() { FUZZ_CHECK(platform::LiveBitmapCount() == 0); }
};

} // namespace fuzz
