// Copies and text under a clipping region of several rectangles and a logical origin: each pixel lands
// once, where the per-pixel rule puts it, and nothing outside the region or the source changes.
#include "platform/ui/DeviceContext.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A source whose every pixel differs, so that a misplaced pixel shows.
Bitmap Numbered(int w, int h) {
    Bitmap b(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, RGB(x * 7, y * 11, 40));
    return b;
}

// A context on a 40 x 40 white bitmap with its origin at (5, 5) and the region (5, 5)-(35, 35) less a
// hole at logical (10, 10)-(15, 15): four rectangles.
struct Target {
    Bitmap bitmap{40, 40, 32, kWhite};
    DeviceContext dc{bitmap, {5, 5}, {{5, 5, 35, 35}}};
    Target() { dc.ExcludeClipRect({10, 10, 15, 15}); }
    bool InRegion(int bx, int by) const {
        return bx >= 5 && bx < 35 && by >= 5 && by < 35 && !(bx >= 15 && bx < 20 && by >= 15 && by < 20);
    }
};

TEST(ClippedCopy, ACopyLandsPixelByPixelInsideTheRegionAndTheSource) {
    const Bitmap source = Numbered(12, 9);
    struct Case {
        int x, y, w, h, sx, sy;
    };
    // Inside; over the hole; running off the source on every side; off the region's edges.
    const Case cases[] = {{0, 0, 12, 9, 0, 0},
                          {3, 4, 12, 9, 0, 0},
                          {8, 8, 20, 20, -3, -2},
                          {-4, 25, 12, 9, 2, 3},
                          {20, -3, 30, 30, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " from " << c.sx << "," << c.sy);
        Target t;
        t.dc.BitBlt(c.x, c.y, c.w, c.h, source, c.sx, c.sy);
        for (int by = 0; by < 40; ++by)
            for (int bx = 0; bx < 40; ++bx) {
                const int i = bx - 5 - c.x, j = by - 5 - c.y; // position in the copied block
                const int sx = c.sx + i, sy = c.sy + j;
                const bool copied = t.InRegion(bx, by) && i >= 0 && i < c.w && j >= 0 && j < c.h && sx >= 0 &&
                                    sx < source.Width() && sy >= 0 && sy < source.Height();
                ASSERT_EQ(t.bitmap.GetPixel(bx, by), copied ? source.GetPixel(sx, sy) : kWhite)
                    << bx << "," << by;
            }
    }
}

TEST(ClippedCopy, TextIsBlendedOnceAndOnlyInsideTheRegion) {
    Target clipped;
    Bitmap whole(40, 40, 32, kWhite);
    DeviceContext plain(whole, {5, 5}, {{0, 0, 40, 40}});
    for (DeviceContext* dc : {&clipped.dc, &plain}) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SelectFont(Font{"Arial", 16, FW_NORMAL});
        dc->TextOut(-2, 8, "WMW@");
    }
    int inked = 0;
    for (int by = 0; by < 40; ++by)
        for (int bx = 0; bx < 40; ++bx) {
            const COLORREF expected = clipped.InRegion(bx, by) ? whole.GetPixel(bx, by) : kWhite;
            ASSERT_EQ(clipped.bitmap.GetPixel(bx, by), expected) << bx << "," << by;
            inked += expected != kWhite;
        }
    EXPECT_GT(inked, 20);
}

} // namespace
} // namespace platform
