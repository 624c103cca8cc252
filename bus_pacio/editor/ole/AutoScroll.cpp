#include "AutoScroll.h"

#include <algorithm>

#include "platform/ui/WindowManager.h"

int AutoScrollPauseMs(std::int64_t distance) {
    // A record's point may lie outside the view, far enough to make the product overflow unclamped.
    distance = std::clamp<std::int64_t>(distance, -100, 100);
    return static_cast<int>(std::clamp<std::int64_t>((distance + 10) * 10, 0, 500));
}

int SleepForAutoScroll(std::int64_t distance) {
    const int ms = AutoScrollPauseMs(distance);
    platform::WindowManager::Instance().Sleep(ms);
    return ms;
}
