#pragma once
// The real monotonic clock (not the window layer's test clock).
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start; never goes back.
std::int64_t MonotonicMilliseconds();

// Windows' GetTickCount: the same clock cut to 32 bits (wraps after 49.7 days).
std::uint32_t GetTickCount();

// Sleeps at least ms milliseconds; 0 or less only yields.
void SleepMilliseconds(int ms);

} // namespace platform
