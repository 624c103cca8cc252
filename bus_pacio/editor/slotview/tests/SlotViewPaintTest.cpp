// Pixels of the slot view at the points that matter: bars of the selected slot, captions, pictures at
// every zoom, grey modules, the drop mark in XOR, selection-only repaints and the scroll strip.
#include "SlotViewFixture.h"

using namespace platform;
using namespace slotview_test;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The view is 600 x 300: drawing area (7, 7)-(593, 293), status line (7, 258)-(593, 278), scroll strip
// (7, 278)-(593, 293), pictures from y = 59.
class SlotViewPaint : public SlotViewTest {
  protected:
    void SetUp() override { MakeView(600, 300); }
    // The darkest pixel of a rectangle of the picture.
    static COLORREF Darkest(const Bitmap& b, const Rect& r) {
        COLORREF darkest = kWhite;
        int lowest = 3 * 255 + 1;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = b.GetPixel(x, y);
                const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
                if (sum < lowest) {
                    lowest = sum;
                    darkest = c;
                }
            }
        return darkest;
    }
    void Paint() {
        view.Invalidate(false);
        Pump();
    }
};

TEST_F(SlotViewPaint, AnEmptyListDrawsTheBackgroundAndTheScrollStripOnly) {
    Paint();
    const Bitmap b = Picture();
    EXPECT_EQ(b.GetPixel(300, 100), kWhite);
    EXPECT_EQ(b.GetPixel(300, 268), kWhite);                      // no status line
    EXPECT_EQ(b.GetPixel(8, 279), RGB(0xF0, 0xF0, 0xF0));         // first-slot button
    EXPECT_EQ(b.GetPixel(7 + 5, 278 + 6), RGB(0x60, 0x60, 0x60)); // its bar
    EXPECT_EQ(b.GetPixel(300, 285), RGB(0xF0, 0xF0, 0xF0));       // the track, no thumb
    EXPECT_EQ(b.GetPixel(3, 285), kWhite);                        // the margin outside the drawing area
    EXPECT_TRUE(view.m_bPainted);
}

TEST_F(SlotViewPaint, TheSelectedSlotHasBarsBlackWithTheFocusAndGreyWithout) {
    AddSlot(100, 80, kBlue);
    AddSlot(100, 80, kBlue);
    view.SelectSlot(1);
    struct Case {
        bool focus;
        COLORREF bar;
    };
    for (const Case& c : {Case{false, RGB(0xC8, 0xC8, 0xC8)}, Case{true, RGB(0, 0, 0)}}) {
        SCOPED_TRACE(c.focus);
        if (c.focus) view.SetFocus();
        Paint();
        const Bitmap b = Picture();
        // Slot 1 spans x 107..207; bars at y 7..11 and 7 + 58 + 80 = 145..149.
        EXPECT_EQ(b.GetPixel(110, 7), c.bar);
        EXPECT_EQ(b.GetPixel(206, 10), c.bar);
        EXPECT_EQ(b.GetPixel(150, 145), c.bar);
        EXPECT_EQ(b.GetPixel(150, 148), c.bar);
        EXPECT_EQ(b.GetPixel(150, 149), kWhite);
        EXPECT_EQ(b.GetPixel(150, 11), kWhite);
        EXPECT_EQ(b.GetPixel(50, 8), kWhite);   // slot 0 is not selected
        EXPECT_EQ(b.GetPixel(150, 100), kBlue); // the picture at y 59
        EXPECT_EQ(b.GetPixel(150, 58), kWhite);
        // The status line names the selected slot in black.
        EXPECT_EQ(Darkest(b, {7, 258, 593, 278}), RGB(0, 0, 0));
    }
}

TEST_F(SlotViewPaint, TheBottomBarIsLeftOutWhenItWouldReachTheStatusLine) {
    AddSlot(100, 190, kBlue); // bottom bar would end at 7 + 62 + 190 = 259 > 258
    view.SelectSlot(0);
    view.SetFocus();
    Paint();
    const Bitmap b = Picture();
    EXPECT_EQ(b.GetPixel(50, 8), RGB(0, 0, 0));
    EXPECT_NE(b.GetPixel(50, 256), RGB(0, 0, 0));
}

TEST_F(SlotViewPaint, ZoomScalesPicturesButNotBarsOrCaptions) {
    AddSlot(100, 100, kBlue);
    AddSlot(100, 100, kRed);
    view.SelectSlot(1);
    view.SetFocus();
    view.m_nZoom = 20;
    Paint();
    const Bitmap b = Picture();
    // Slot 0 is 20 x 20 from (7, 59); slot 1 follows at x 27.
    EXPECT_EQ(b.GetPixel(7, 59), kBlue);
    EXPECT_EQ(b.GetPixel(26, 78), kBlue);
    EXPECT_EQ(b.GetPixel(26, 79), kWhite);
    EXPECT_EQ(b.GetPixel(27, 59), kRed);
    EXPECT_EQ(b.GetPixel(46, 78), kRed);
    EXPECT_EQ(b.GetPixel(47, 59), kWhite);
    // Bars stay 4 pixels high: the bottom one at 7 + 58 + 20.
    EXPECT_EQ(b.GetPixel(30, 10), RGB(0, 0, 0));
    EXPECT_EQ(b.GetPixel(30, 85), RGB(0, 0, 0));
    EXPECT_EQ(b.GetPixel(30, 88), RGB(0, 0, 0));
    EXPECT_EQ(b.GetPixel(30, 89), kWhite);
}

TEST_F(SlotViewPaint, ASlotPastTheRightEdgeIsClippedAndCountsAsLastVisible) {
    AddSlots(5, 150); // slots at 7, 157, 307, 457 (clipped at 593), 607 not drawn
    Paint();
    const Bitmap b = Picture();
    EXPECT_EQ(b.GetPixel(592, 100), kBlue);
    EXPECT_EQ(b.GetPixel(593, 100), kWhite);
    EXPECT_EQ(view.GetLastVisibleSlot(), 3); // 4 x 150 = 600 fits the client area
}

TEST_F(SlotViewPaint, AnUndefinedModuleIsDrawnFromItsGreyCopyWithAGreyCaption) {
    AddSlot(100, 80, RGB(100, 100, 100));
    CModule& undefined = AddSlot(100, 80, RGB(100, 100, 100));
    undefined.m_bUndefined = true;
    Paint();
    const Bitmap b = Picture();
    EXPECT_EQ(b.GetPixel(50, 100), RGB(100, 100, 100));
    EXPECT_EQ(b.GetPixel(150, 100), RGB(39, 39, 39));
    EXPECT_EQ(Darkest(b, {7, 16, 107, 54}), RGB(0, 0, 0));
    EXPECT_EQ(Darkest(b, {107, 16, 207, 54}), RGB(0xA0, 0xA0, 0xA0));
}

TEST_F(SlotViewPaint, AClickThatOnlySelectsRedrawsNoPicture) {
    AddSlot(100, 80, kBlue);
    AddSlot(100, 80, kBlue);
    view.SetFocus();
    Paint();
    // The pictures change behind the view's back: a selection-only repaint must not show it.
    BitmapFromHandle(view.GetSlotItem(1)->m_hBitmap)->Fill(kRed);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 100));
    Pump();
    const Bitmap b = Picture();
    EXPECT_EQ(view.m_nSelected, 1);
    EXPECT_EQ(b.GetPixel(150, 100), kBlue);
    EXPECT_EQ(b.GetPixel(150, 8), RGB(0, 0, 0));
    EXPECT_FALSE(view.m_bSelectionOnly);
    Paint(); // a full paint shows the new picture
    EXPECT_EQ(Picture().GetPixel(150, 100), kRed);
}

TEST_F(SlotViewPaint, TheDropMarkIsAnXorBarOnTheInsertionBoundary) {
    AddSlots(3, 100); // slots at 7, 107, 207 (last, ends at 307)
    Paint();
    const Bitmap before = Picture();
    // Halftone: every other pixel of the 4-pixel bar inverted.
    auto inverted = [&](const Bitmap& now, int x, int y) {
        return now.GetPixel(x, y) != before.GetPixel(x, y);
    };
    auto barAt = [&](const Bitmap& now, int boundary, int bottom) {
        int changed = 0;
        for (int x = boundary - 2; x < boundary + 2; ++x)
            changed += inverted(now, x, 100) + inverted(now, x, 101);
        return changed == 4 && !inverted(now, boundary - 3, 100) && !inverted(now, boundary + 2, 100) &&
               !inverted(now, boundary, bottom) && !inverted(now, boundary + 1, bottom);
    };
    struct Case {
        int x;        // a point over the slots
        int boundary; // where the bar is centred
    };
    // Left half of slot 1, right half of slot 1, right half of the last slot, over the controller.
    const Case cases[] = {{120, 107}, {190, 207}, {290, 307}, {20, 107}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        view.UpdateDropMark({c.x, 100});
        Pump();
        const Bitmap now = Picture();
        // The bar runs from the top down to 7 + 53 + 80 = 140.
        EXPECT_TRUE(barAt(now, c.boundary, 140));
        EXPECT_TRUE(inverted(now, c.boundary, 7) || inverted(now, c.boundary + 1, 7));
        EXPECT_TRUE(inverted(now, c.boundary, 139) || inverted(now, c.boundary + 1, 139));
        // Nothing else changed: the old bar was erased by drawing it again.
        int changed = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 600; ++x)
                if (x < c.boundary - 2 || x >= c.boundary + 2) changed += inverted(now, x, y);
        EXPECT_EQ(changed, 0);
    }
    EXPECT_TRUE(view.m_bDropAfter); // slot 0 always marks after itself
    view.ClearDropMark();
    Pump();
    const Bitmap cleared = Picture();
    for (int x = 100; x < 115; ++x)
        EXPECT_FALSE(inverted(cleared, x, 100)) << x;
}

TEST_F(SlotViewPaint, TheDropMarkDrawsNoPicture) {
    AddSlots(2, 100);
    Paint();
    BitmapFromHandle(view.GetSlotItem(0)->m_hBitmap)->Fill(kRed);
    view.UpdateDropMark({150, 100});
    Pump();
    EXPECT_EQ(Picture().GetPixel(50, 100), kBlue);
}

TEST_F(SlotViewPaint, TheThumbShowsWhereTheViewStartsWhileItIsDragged) {
    AddSlots(12, 100); // 6 of 12 fit: the thumb covers half the track (41..559, 518 wide)
    Paint();
    Bitmap b = Picture();
    const Rect thumb = view.GetScrollThumbBaseRect();
    EXPECT_EQ(thumb, (Rect{41, 278, 41 + 259, 293}));
    EXPECT_EQ(b.GetPixel(42, 285), RGB(0xCD, 0xCD, 0xCD));
    EXPECT_EQ(b.GetPixel(299, 285), RGB(0xCD, 0xCD, 0xCD));
    EXPECT_EQ(b.GetPixel(300, 285), RGB(0xF0, 0xF0, 0xF0));

    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 285));
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(160, 285));
    Pump();
    b = Picture();
    // Moved 100 pixels: the thumb and its number, 100 x 12 / 518 = 2.
    EXPECT_EQ(b.GetPixel(142, 285), RGB(0xCD, 0xCD, 0xCD));
    EXPECT_EQ(b.GetPixel(120, 285), RGB(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(Darkest(b, {141, 278, 160, 293}), RGB(0, 0, 0));
}

TEST(GrayBitmap, FortyPercentOfTheLuminanceAndWhiteStaysWhite) {
    struct Case {
        COLORREF colour;
        int level; // -1: stays white
    };
    // (100, 100, 100): 11 + 58 + 29 = 98, x 40 / 100 = 39. (r 10, g 200, b 30): 3 + 117 + 2 = 122 -> 48.
    const Case cases[] = {{RGB(255, 255, 255), -1},
                          {RGB(0, 0, 0), 0},
                          {RGB(100, 100, 100), 39},
                          {RGB(10, 200, 30), 48},
                          {RGB(255, 255, 254), 101}};
    CArrModule view;
    for (int depth : {24, 32}) {
        // An odd width, so that a row is not a whole number of words in the file it came from.
        Bitmap picture(3, 2, depth);
        for (int i = 0; i < 6; ++i)
            picture.SetPixel(i % 3, i / 3, cases[i % 5].colour);
        picture.SetAlpha(1, 1, 0x7F);
        DeviceContext dc(picture);
        std::unique_ptr<Bitmap> grey = view.CreateGrayBitmap(dc, picture);
        ASSERT_NE(grey, nullptr);
        ASSERT_EQ(grey->Width(), 3);
        ASSERT_EQ(grey->Height(), 2);
        EXPECT_EQ(grey->BitsPerPixel(), depth);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(::testing::Message() << depth << " pixel " << i);
            const int level = cases[i % 5].level;
            EXPECT_EQ(grey->GetPixel(i % 3, i / 3),
                      level < 0 ? RGB(255, 255, 255) : RGB(level, level, level));
        }
        EXPECT_EQ(grey->GetAlpha(1, 1), 0x7F);
    }
    for (int depth : {1, 8, 16}) {
        Bitmap picture(2, 2, depth);
        DeviceContext dc(picture);
        EXPECT_EQ(view.CreateGrayBitmap(dc, picture), nullptr) << depth;
    }
}

} // namespace
