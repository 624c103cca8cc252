#pragma once
// The pause of the slot view's automatic scrolling while a slot is dragged near one of its edges: the
// nearer the edge, the shorter, (distance + 10) x 10 ms, never below 0 or above 500 ms. The pause runs
// on the window manager's clock and dispatches nothing.
#include <cstdint>

// The pause for a pointer distance pixels inside the edge (0 at the edge).
int AutoScrollPauseMs(std::int64_t distance);
// Sleeps that pause; answers it.
int SleepForAutoScroll(std::int64_t distance);
