/*
 * These tests bind a CxStatic to a real static window on a striped parent and judge it mostly by
 * the pixels of the parent's window picture. The stripes make it visible whether the control let
 * its surroundings through, painted over them or left something behind. The control sits at (20,
 * 10) and is 160 x 40 unless a test says otherwise, so the pixel positions below are in the
 * parent's coordinates. Line breaking is tested without a window, through a measuring function of
 * fixed width.
 */
#include "XStatic.h"

#include <platform/Utf16.h>
#include <platform/ui/Bitmap.h>
#include <platform/ui/Dialog.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

// Both colours have one channel at 200, so DarkBox(), which wants all three below 100, does not
// take a stripe for text.
constexpr COLORREF kPictureA = RGB(200, 30, 30);
constexpr COLORREF kPictureB = RGB(30, 30, 200);

// A parent that paints vertical stripes of two colours, the picture a transparent text lies over.
class StripedParent : public Window {
  public:
    bool Make() { return CreateEx(0, "Striped", "", WS_POPUP | WS_VISIBLE, Rect{0, 0, 200, 60}, 0); }
    // Stripes are four pixels wide: x = 19 falls in stripe 4 and gives kPictureA, x = 20 starts
    // stripe 5 and gives kPictureB.
    static COLORREF StripeAt(int x) { return (x / 4) % 2 ? kPictureB : kPictureA; }

  protected:
    void OnPaint() override {
        PaintInfo p = WindowManager::Instance().BeginPaint(GetSafeHwnd());
        for (int x = 0; x < 200; ++x)
            p.dc.FillSolidRect({x, 0, x + 1, 60}, StripeAt(x));
    }
    // Reports the erasing as done, which leaves OnPaint() as the one source of the parent's
    // pixels.
    bool OnEraseBkgnd(DeviceContext&) override { return true; }
};

class XStaticTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowManager::Instance().Reset();
        ASSERT_TRUE(parent.Make());
    }
    // Runs before the fixture's members are destroyed, so parent and control still exist while the
    // windows are reset.
    void TearDown() override { WindowManager::Instance().Reset(); }

    // A static of the given style at (20, 10), 160 x 40, bound to the control under test.
    void MakeControl(UINT style, const std::string& text = "") {
        // A failed ASSERT in here leaves only this helper; the calling test is marked as failed
        // but carries on.
        const HWND h = platform::CreateWindowEx(0, "Static", text, WS_CHILD | WS_VISIBLE | style,
                                                Rect{20, 10, 180, 50}, parent.GetSafeHwnd(), 1001);
        ASSERT_NE(h, 0);
        ASSERT_TRUE(control.Subclass(h));
    }
    Bitmap Screen() { return WindowManager::Instance().GetWindowPicture(parent.GetSafeHwnd()); }
    // The box of the dark (text) pixels inside the control's area of the screen.
    static Rect DarkBox(const Bitmap& b) {
        // Stays empty when no dark pixel is found, so the tests check IsEmpty() before they rely
        // on its edges.
        Rect box;
        for (int y = 10; y < 50; ++y)
            for (int x = 20; x < 180; ++x) {
                const COLORREF c = b.GetPixel(x, y);
                if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100)
                    box = box.Union({x, y, x + 1, y + 1});
            }
        return box;
    }
    // Measures with the control's own font, so the control must be bound and have one. The bitmap
    // is a single pixel because nothing is drawn on it.
    int TextWidth(const std::string& text) {
        Bitmap scratch(1, 1);
        DeviceContext dc(scratch);
        dc.SelectFont(*control.GetOwnFont());
        return dc.GetTextExtent(text).cx;
    }

    StripedParent parent;
    CxStatic control;
};

TEST_F(XStaticTest, BecomesOwnerDrawnAndTakesTheWindowsTextAndFont) {
    MakeControl(SS_CENTER, "Ready");
    // The alignment and the owner-drawn type share the same style bits, so SS_CENTER is gone from
    // the style after binding. The centring checked in the next test has to come from what the
    // control remembered.
    EXPECT_EQ(control.GetStyle() & SS_TYPEMASK, SS_OWNERDRAW);
    EXPECT_EQ(control.GetText(), u"Ready");
    ASSERT_TRUE(control.GetOwnFont().has_value());
    EXPECT_EQ(*control.GetOwnFont(), DefaultGuiFont());
    control.SetWindowText("Steady");
    EXPECT_EQ(control.GetText(), u"Steady");
    control.SetText(u"Go \u00e9");
    EXPECT_EQ(control.GetWindowText(), "Go \xc3\xa9");
}

TEST_F(XStaticTest, TransparentTextLiesOverTheParentsPixelsCentredAtTheTop) {
    MakeControl(SS_CENTER);
    control.SetTransparent(true);
    control.SetText(u"WWW");
    const Bitmap b = Screen();
    const Rect text = DarkBox(b);
    ASSERT_FALSE(text.IsEmpty());
    const int width = TextWidth("WWW");
    // The blank space left of the text is half of what the 160 pixels leave over. Two pixels of
    // tolerance allow for glyphs that do not fill their measured width.
    EXPECT_NEAR(text.left, 20 + (160 - width) / 2, 2);
    EXPECT_NEAR(text.right, 20 + (160 - width) / 2 + width, 2);
    EXPECT_LT(text.top, 10 + 6);
    // Away from the glyphs the parent's stripes show through, unchanged.
    for (int x = 20; x < 180; ++x) {
        SCOPED_TRACE(x);
        // Row 48 is near the bottom of the control, well below the single line at its top.
        EXPECT_EQ(b.GetPixel(x, 48), StripedParent::StripeAt(x));
    }
}

TEST_F(XStaticTest, OpaqueControlFillsItsBackgroundWithTheBrush) {
    MakeControl(SS_LEFT);
    control.SetBkColor(RGB(10, 200, 10));
    control.SetText(u"x");
    const Bitmap b = Screen();
    // The last pixel of the control in both directions, since its right and bottom edges, 180 and
    // 50, are exclusive.
    EXPECT_EQ(b.GetPixel(179, 49), RGB(10, 200, 10));
    EXPECT_EQ(b.GetPixel(100, 30), RGB(10, 200, 10));
    EXPECT_EQ(b.GetPixel(19, 30), StripedParent::StripeAt(19)); // outside the control
}

TEST_F(XStaticTest, ChangingATransparentTextLeavesNoRemnantOfTheOldOne) {
    MakeControl(SS_LEFT);
    control.SetTransparent(true);
    control.SetText(u"WWWWWWWW");
    // Makes sure the long text really reached past x = 60; otherwise the check after the change
    // could pass with nothing to erase.
    ASSERT_GT(DarkBox(Screen()).right, 60);
    control.SetText(u"i");
    const Rect text = DarkBox(Screen());
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_LE(text.right, 20 + TextWidth("i") + 1);
}

TEST_F(XStaticTest, GradientRunsFromTheStartToTheEndColour) {
    struct Case {
        int mode;
        Point first, last; // screen pixels at the start and the end of the run
    };
    // Mode 1 runs from left to right and mode 2 from top to bottom. The points are the outermost
    // pixels on each run, which must have exactly the two given colours.
    const Case cases[] = {{1, {20, 30}, {179, 30}}, {2, {100, 10}, {100, 49}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MakeControl(SS_LEFT);
        control.SetGradient(c.mode, RGB(0, 0, 0), RGB(250, 250, 250));
        const Bitmap b = Screen();
        EXPECT_EQ(b.GetPixel(c.first.x, c.first.y), RGB(0, 0, 0));
        EXPECT_EQ(b.GetPixel(c.last.x, c.last.y), RGB(250, 250, 250));
        // Frees the control object to be bound to a new window in the next round.
        control.DestroyWindow();
    }
}

TEST_F(XStaticTest, LinesBreakAtTheLastBlankOrBeforeTheCharacterThatDoesNotFit) {
    // Every character is 10 wide, the line 45: four characters fit.
    const auto extent = [](const std::u16string& s) { return static_cast<int>(s.size()) * 10; };
    struct Case {
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    // In "ab cdefgh" the first four characters fit and "d" would make 50, so the line goes back to
    // the blank and the next one starts at "c". In "abcd efg" the blank itself is the fifth
    // character and there is no earlier one, so the break falls before it.
    const Case cases[] = {
        {u"abcdefghij", {u"abcd", u"efgh", u"ij"}},
        {u"ab cdefgh", {u"ab", u"cdef", u"gh"}},     // the breaking blank belongs to neither line
        {u"abcd efg", {u"abcd", u" efg"}},           // a blank that does not fit starts the next line
        {u"abc \u00e9fgh", {u"abc ", u"\u00e9fgh"}}, // a line that ends with its blank keeps it
        {u"ab\r\ncd", {u"ab", u"cd"}},
        {u"ab\n\rcd", {u"ab", u"cd"}},
        {u"a\nbc", {u"a\nbc"}}, // a lone line feed starts no line
        {u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.text));
        EXPECT_EQ(CxStatic::BreakLines(c.text, 45, extent), c.lines);
    }
}

TEST_F(XStaticTest, ACharacterWiderThanTheLineStandsAloneInsteadOfLoopingForever) {
    const auto extent = [](const std::u16string& s) { return static_cast<int>(s.size()) * 10; };
    // Each line takes at least one character even when none fits, so every step moves forward
    // through the text, also at width 0.
    EXPECT_EQ(CxStatic::BreakLines(u"abc", 5, extent), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(CxStatic::BreakLines(u"ab", 0, extent), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST_F(XStaticTest, AutoFitShrinksTheFontStepByStepAndStopsAtHeightOne) {
    // The control is one pixel high, from 10 to 11, so three lines cannot fit at any font height
    // and the shrinking runs to its lower limit.
    const HWND h = platform::CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, Rect{20, 10, 180, 11},
                                            parent.GetSafeHwnd(), 1001);
    ASSERT_TRUE(control.Subclass(h));
    control.SetAutoFit("Arial", FW_NORMAL);
    control.SetText(u"three\r\nlines in\r\none pixel");
    WindowManager::Instance().PumpMessages();
    EXPECT_EQ(control.GetAutoFitHeight(), 1);
    EXPECT_EQ(control.GetOwnFont()->height, 1);
    // Nothing is left to repaint, which shows that the fitting has settled and does not keep
    // asking for another paint.
    EXPECT_FALSE(WindowManager::Instance().IsInvalid(h));
}

TEST_F(XStaticTest, OnlyOneDroppedBmpFileBecomesTheBackground) {
    const auto dir = std::filesystem::temp_directory_path() / ("xstatic_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A 2 x 2 green BMP, written by hand.
    const unsigned char bmp[] = {'B', 'M', 70, 0, 0,   0, 0, 0, 0, 0,   54, 0, 0,   0, 40, 0, 0,  0,
                                 2,   0,   0,  0, 2,   0, 0, 0, 1, 0,   24, 0, 0,   0, 0,  0, 16, 0,
                                 0,   0,   0,  0, 0,   0, 0, 0, 0, 0,   0,  0, 0,   0, 0,  0, 0,  0,
                                 0,   200, 0,  0, 200, 0, 0, 0, 0, 200, 0,  0, 200, 0, 0,  0};
    // All three files have the same content, so only the name can make the control refuse c.txt.
    // The capital letters in b.BMP check that the ending's case does not matter.
    for (const char* name : {"a.bmp", "b.BMP", "c.txt"})
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    MakeControl(SS_LEFT);
    control.SetBkColor(RGB(1, 2, 3));
    const auto drop = [&](std::vector<std::string> paths) {
        // The message carries a pointer to the local list. That works because SendMessage returns
        // only after the control has handled it.
        control.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&paths));
        return Screen().GetPixel(100, 30);
    };
    // The drops that must be refused come first, while the plain background colour still shows; an
    // accepted picture would hide whether a later one was ignored.
    EXPECT_EQ(drop({(dir / "a.bmp").string(), (dir / "b.BMP").string()}), RGB(1, 2, 3));
    EXPECT_EQ(drop({(dir / "c.txt").string()}), RGB(1, 2, 3));
    EXPECT_EQ(drop({(dir / "missing.bmp").string()}), RGB(1, 2, 3));
    EXPECT_FALSE(control.HasBitmap());
    EXPECT_EQ(drop({(dir / "b.BMP").string()}), RGB(0, 200, 0));
    EXPECT_EQ(control.GetBitmapPath(), (dir / "b.BMP").string());
    std::filesystem::remove_all(dir);
}

} // namespace
