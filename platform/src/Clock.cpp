/*
 * Reads milliseconds from CLOCK_MONOTONIC and sleeps for whole milliseconds; changing the wall
 * clock does not make the readings jump.
 */
#include "platform/Clock.h"

#include <cerrno>
#include <ctime>
#include <sched.h>

namespace platform {

std::int64_t MonotonicMilliseconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::uint32_t GetTickCount() {
    // The cast keeps the low 32 bits, so the value wraps to 0 after about 49.7 days.
    return static_cast<std::uint32_t>(MonotonicMilliseconds());
}

void SleepMilliseconds(int ms) {
    if (ms <= 0) {
        ::sched_yield();
        return;
    }
    timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

} // namespace platform
