/*
 * Draws into in-memory bitmaps and windows and judges the results by their pixels. Most tests put
 * a DeviceContext over a Bitmap of one known colour, then use Changed for the extent of a drawing
 * or Pixels for its whole content. MakeBmp builds BMP files byte by byte, which the loading tests
 * pass to the loader from disk or memory, sometimes with a falsified header. The window tests
 * compare pictures taken through the window manager. DrawingTest supplies the temporary folder and
 * the frames that they share, and its TearDown deletes the folder after each test.
 */
#include "UiTestSupport.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DeviceContext.h"

#include <filesystem>
#include <fstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace platform::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The rectangle around every pixel that differs from the background; empty when none does.
Rect Changed(const Bitmap& b, COLORREF background) {
    // Starts empty, and each differing pixel joins as a 1 x 1 rectangle, so right and bottom are
    // exclusive: a lone pixel at (4, 7) gives {4, 7, 5, 8}.
    Rect box;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.GetPixel(x, y) != background) box = box.Union({x, y, x + 1, y + 1});
    return box;
}

// Lists the pixels row by row from the top, so (x, y) sits at y * Width() + x. MakeBmp takes its
// colours in the same order, which lets a loaded picture be compared directly with its input.
std::vector<COLORREF> Pixels(const Bitmap& b) {
    std::vector<COLORREF> p;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            p.push_back(b.GetPixel(x, y));
    return p;
}

class DrawingTest : public UiTest {
  protected:
    // Returns a path in a folder named after the process id, so test processes running at the same
    // time do not share files. The folder is created here, but a subfolder within the name is not.
    std::filesystem::path Temp(const std::string& name) {
        const auto dir =
            std::filesystem::temp_directory_path() / ("platform_ui_tests_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir / name;
    }
    void TearDown() override {
        // Must build the same path as Temp. A test that never called Temp has no folder, and
        // remove_all accepts that.
        std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    ("platform_ui_tests_" + std::to_string(::getpid())));
        UiTest::TearDown();
    }
    // A top-level window of a class of its own with that background; 0 when it cannot be made.
    HWND Frame(const std::string& className, COLORREF background, const Rect& rect) {
        WindowClass wc;
        wc.name = className;
        wc.proc = &DefWindowProc;
        wc.background = background;
        if (!wm.RegisterClass(wc)) return 0;
        return wm.CreateWindowEx(0, className, "", WS_VISIBLE, rect, 0, 0);
    }
};

TEST_F(DrawingTest, RectanglesFillTheirInsideAndLeaveRightAndBottomEdgesOut) {
    Bitmap b(20, 20, 32, kWhite);
    DeviceContext dc(b);
    dc.FillSolidRect({2, 3, 6, 8}, kRed);
    // The fill covers columns 2 to 5 and rows 3 to 7, so the changed box equals the rectangle
    // passed in.
    EXPECT_EQ(Changed(b, kWhite), (Rect{2, 3, 6, 8}));
    dc.SelectPen(kBlue);
    dc.SelectBrush(RGB(0, 255, 0));
    // The pen takes the outermost pixels inside the rectangle, columns and rows 10 and 14, and the
    // brush fills 11 to 13. Column and row 15 stay untouched.
    dc.Rectangle({10, 10, 15, 15});
    EXPECT_EQ(b.GetPixel(10, 10), kBlue);
    EXPECT_EQ(b.GetPixel(14, 14), kBlue);
    EXPECT_EQ(b.GetPixel(12, 12), RGB(0, 255, 0));
    EXPECT_EQ(b.GetPixel(15, 15), kWhite);
}

TEST_F(DrawingTest, LinesLeaveTheirEndPointOutAndPolygonsFillTheirInside) {
    Bitmap b(30, 30, 32, kWhite);
    DeviceContext dc(b);
    dc.SelectPen(kRed);
    dc.MoveTo(2, 2);
    dc.LineTo(10, 2);
    // Pixels 2 to 9 of row 2 are drawn. The current position still moves to (10, 2), so a
    // following line would start with the pixel left out here.
    EXPECT_EQ(Changed(b, kWhite), (Rect{2, 2, 10, 3}));
    EXPECT_EQ(dc.GetCurrentPosition(), (Point{10, 2}));
    dc.SelectBrush(kBlue);
    dc.Polygon({{10, 10}, {20, 10}, {15, 20}});
    // On row 13 the sides of the triangle lie at about x = 11.5 and 18.5, so 15 is inside. On row
    // 19 they have closed to about 14.5 and 15.5, which puts (11, 19) outside although it lies in
    // the bounding box.
    EXPECT_EQ(b.GetPixel(15, 13), kBlue) << "inside";
    EXPECT_EQ(b.GetPixel(10, 10), kRed) << "outline";
    EXPECT_EQ(b.GetPixel(11, 19), kWhite) << "outside";
    EXPECT_EQ(b.GetPixel(25, 25), kWhite);
}

TEST_F(DrawingTest, TextHasExtentsAndItsPixelsLieInsideThem) {
    Bitmap b(200, 60, 32, kWhite);
    DeviceContext dc(b);
    dc.SelectFont(Font{"Arial", -16});
    const Size extent = dc.GetTextExtent("Slot 1");
    ASSERT_GT(extent.cx, 0);
    ASSERT_GT(extent.cy, 0);
    EXPECT_EQ(dc.GetTextExtent("").cx, 0);
    // Keeps the text background from being painted, so the changed box comes from the glyphs
    // alone.
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, 20, "Slot 1");
    const Rect drawn = Changed(b, kWhite);
    ASSERT_FALSE(drawn.IsEmpty()) << "the font draws something";
    // Intersecting with the measured rectangle changes nothing exactly when the drawn box lies
    // wholly within it.
    EXPECT_EQ(drawn.Intersect(Rect::FromSize(10, 20, extent.cx, extent.cy)), drawn);
    dc.SelectFont(Font{"Arial", -32, FW_BOLD});
    EXPECT_GT(dc.GetTextExtent("Slot 1").cx, extent.cx);
    EXPECT_GT(dc.GetTextMetrics().height, extent.cy);
}

TEST_F(DrawingTest, CharactersThatTheMainFaceLacksComeFromAFallbackFace) {
    // Without a face for them every character would draw the same missing-glyph box.
    const auto picture = [](const std::string& text) {
        Bitmap b(60, 30, 32, kWhite);
        DeviceContext dc(b);
        dc.SelectFont(Font{"MS Shell Dlg", -16});
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(2, 2, text);
        return b;
    };
    const std::pair<const char*, const char*> pairs[] = {
        {"设", "置"}, // Chinese (PRC)
        {"設", "資"}, // Chinese (Taiwan)
        {"설", "정"}, // Korean
        {"Н", "Ж"},   // Cyrillic, in the main face
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first);
        const Bitmap a = picture(first);
        // Without this check a blank first picture could still differ from the second and pass.
        ASSERT_FALSE(Changed(a, kWhite).IsEmpty());
        EXPECT_NE(Pixels(a), Pixels(picture(second)));
    }
}

TEST_F(DrawingTest, DrawTextAlignsWrapsAndMeasures) {
    Bitmap b(200, 100, 32, kWhite);
    DeviceContext dc(b);
    dc.SetBkMode(TRANSPARENT);
    // The width of 1000 is just ample room: DT_CALCRECT draws nothing and shrinks the rectangle to
    // the measured text, which is why the bitmap is still white for the centring check below.
    Rect calc{0, 0, 1000, 0};
    const int oneLine = dc.DrawText("Version 12.0.1", calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.Width(), dc.GetTextExtent("Version 12.0.1").cx);
    EXPECT_EQ(calc.Height(), oneLine);
    Rect box{0, 0, 200, 100};
    dc.DrawText("Version 12.0.1", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const Rect drawn = Changed(b, kWhite);
    ASSERT_FALSE(drawn.IsEmpty());
    // The tolerances allow for glyphs that do not fill their measured cell evenly; centring
    // applies to the cell, not to the inked pixels.
    EXPECT_NEAR(drawn.left + drawn.Width() / 2, 100, 3);
    EXPECT_NEAR(drawn.top + drawn.Height() / 2, 50, 4);
    Rect narrow{0, 0, 60, 0};
    const int wrapped = dc.DrawText("Loading Workbench now", narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(wrapped, 2 * oneLine) << "wrapped onto more lines";
    Rect two{0, 0, 1000, 0};
    // Without DT_SINGLELINE the pair \r\n breaks the line once. Counting each character as a break
    // would give three lines.
    EXPECT_EQ(dc.DrawText("a\r\nb", two, DT_CALCRECT), 2 * oneLine);
}

TEST_F(DrawingTest, NothingIsDrawnOutsideTheClippingRegionOrTheBitmap) {
    Bitmap b(40, 40, 32, kWhite);
    // The origin puts logical (0, 0) at bitmap (10, 10), while the clipping rectangle is given in
    // bitmap coordinates. Drawing and clip queries on the context use logical coordinates;
    // b.GetPixel uses those of the bitmap.
    DeviceContext dc(b, {10, 10}, {{10, 10, 30, 30}});
    dc.ExcludeClipRect({5, 5, 10, 10}); // logical: (15, 15) to (20, 20) in the bitmap
    dc.FillSolidRect({-100, -100, 100, 100}, kRed);
    // The excluded square touches no edge of the clip, so the box around the changes is still the
    // full clip. The hole has to be checked by single pixels.
    EXPECT_EQ(Changed(b, kWhite), (Rect{10, 10, 30, 30}));
    EXPECT_EQ(b.GetPixel(16, 16), kWhite);
    EXPECT_EQ(b.GetPixel(14, 16), kRed);
    // Logical (6, 6) is (16, 16) in the bitmap, inside the excluded square, so reading is clipped
    // as drawing is.
    EXPECT_EQ(dc.GetPixel(6, 6), CLR_INVALID);
    dc.SelectPen(kBlue);
    dc.MoveTo(-50, 0);
    dc.LineTo(500, 0); // runs off both sides
    EXPECT_EQ(b.GetPixel(9, 10), kWhite);
    EXPECT_EQ(b.GetPixel(10, 10), kBlue);
    // The clip box comes back in logical coordinates: {10, 10, 30, 30} less the origin.
    EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 20, 20}));
}

// One drawing for XorTest. The name becomes part of the test's name, so it may hold just letters,
// digits and underscores. The function runs twice on the same context and must set up everything
// it needs, because the state left by the first run is still there in the second.
struct XorCase {
    const char* name;
    std::function<void(DeviceContext&)> draw;
};

class XorTest : public DrawingTest, public ::testing::WithParamInterface<XorCase> {};

TEST_P(XorTest, DrawingTwiceRestoresThePicture) {
    Bitmap b(40, 40, 32, kWhite);
    DeviceContext dc(b);
    // Gives each column its own colour, from RGB(0, 255, 100) to RGB(234, 21, 100), so the
    // restored picture is checked against varied values instead of one flat colour.
    for (int i = 0; i < 40; ++i)
        dc.FillSolidRect({i, 0, i + 1, 40}, RGB(i * 6, 255 - i * 6, 100));
    const std::vector<COLORREF> before = Pixels(b);
    GetParam().draw(dc);
    // A drawing that does nothing would pass the final comparison, so the change is required
    // first.
    ASSERT_NE(Pixels(b), before) << "the first drawing changes the picture";
    GetParam().draw(dc);
    EXPECT_EQ(Pixels(b), before);
}

INSTANTIATE_TEST_SUITE_P(Inverting, XorTest,
                         ::testing::Values(XorCase{"invert_rect",
                                                   [](DeviceContext& dc) {
                                                       dc.InvertRect({5, 5, 25, 30});
                                                   }},
                                           XorCase{"halftone_drag_bar",
                                                   [](DeviceContext& dc) {
                                                       dc.DrawHalftoneRect({10, 0, 14, 40});
                                                   }},
                                           XorCase{"xor_pen_line",
                                                   [](DeviceContext& dc) {
                                                       dc.SetROP2(R2_XORPEN);
                                                       dc.SelectPen(RGB(255, 255, 255));
                                                       // Needed on the second run: the first leaves the
                                                       // current position at (39, 30), and without this the
                                                       // second line would not retrace it.
                                                       dc.MoveTo(0, 0);
                                                       dc.LineTo(39, 30);
                                                   }},
                                           XorCase{"xor_blit",
                                                   [](DeviceContext& dc) {
                                                       Bitmap mark(8, 8, 32, RGB(0x12, 0x34, 0x56));
                                                       dc.BitBlt(3, 3, 8, 8, mark, 0, 0, SRCINVERT);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A BMP file as Windows writes it: bottom-up rows padded to 4 bytes, a palette for 8 bits.
std::vector<std::uint8_t> MakeBmp(int bits, int w, int h, const std::vector<COLORREF>& topDown) {
    // Rounds a row up to whole 32-bit units. Three pixels at 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 units or 12 bytes, of which 3 are padding; at 8 bits the same row takes 4 bytes.
    const int stride = ((w * bits + 31) / 32) * 4;
    const int palette = bits == 8 ? 256 * 4 : 0;
    // Pixels start at byte 54 for 24 and 32 bits and at 1078 for 8 bits, where all 256 palette
    // entries are written even if few are used.
    const int offset = 14 + 40 + palette;
    std::vector<std::uint8_t> f(static_cast<std::size_t>(offset + stride * h), 0);
    // Writes the lowest byte first, as BMP fields require, whatever the byte order of the host.
    // The vector never grows after this, so every offset must lie within the size computed above.
    auto put32 = [&f](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<std::uint32_t>(f.size()));
    put32(10, static_cast<std::uint32_t>(offset));
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    // A positive height declares bottom-up rows, which has to agree with the row calculation
    // below. BmpSizeBombsAreRefused overwrites this field and the width at their fixed offsets 18
    // and 22.
    put32(22, static_cast<std::uint32_t>(h));
    f[26] = 1;
    f[28] = static_cast<std::uint8_t>(bits);
    put32(34, static_cast<std::uint32_t>(stride * h));
    std::vector<COLORREF> colours; // the palette: the distinct colours in order
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = topDown[static_cast<std::size_t>(y * w + x)];
            // The first row of the picture is stored last: with h = 2, y = 0 lands one stride
            // after the offset and y = 1 at the offset itself.
            const std::size_t row = static_cast<std::size_t>(offset + (h - 1 - y) * stride);
            if (bits == 8) {
                auto it = std::find(colours.begin(), colours.end(), c);
                // A new colour is appended and the iterator points to it, so its distance from the
                // start is the palette index either way. The index is stored in one byte, so an
                // 8-bit picture must have at most 256 distinct colours.
                if (it == colours.end()) it = colours.insert(colours.end(), c);
                f[row + static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(it - colours.begin());
            } else {
                const std::size_t at = row + static_cast<std::size_t>(x * bits / 8);
                // BMP stores blue, green, red, the reverse of the order of RGB's arguments.
                f[at] = static_cast<std::uint8_t>(GetBValue(c));
                f[at + 1] = static_cast<std::uint8_t>(GetGValue(c));
                f[at + 2] = static_cast<std::uint8_t>(GetRValue(c));
                if (bits == 32) f[at + 3] = 0xFF;
            }
        }
    if (bits == 8) {
        put32(46, static_cast<std::uint32_t>(colours.size()));
        for (std::size_t i = 0; i < colours.size(); ++i) {
            // Palette entries take four bytes each, also blue first; the fourth stays 0. They can
            // be written after the pixels because the space was reserved at the start.
            f[54 + i * 4] = static_cast<std::uint8_t>(GetBValue(colours[i]));
            f[54 + i * 4 + 1] = static_cast<std::uint8_t>(GetGValue(colours[i]));
            f[54 + i * 4 + 2] = static_cast<std::uint8_t>(GetRValue(colours[i]));
        }
    }
    return f;
}

class BmpTest : public DrawingTest, public ::testing::WithParamInterface<int> {};

TEST_P(BmpTest, ABmpFileLoadsWithItsPixelsAndDepth) {
    const int bits = GetParam();
    // Three pixels wide, so that 8- and 24-bit rows carry padding.
    const std::vector<COLORREF> pixels{kRed, RGB(0, 255, 0), kBlue, kWhite, RGB(100, 100, 100), RGB(0, 0, 0)};
    const auto path = Temp("picture" + std::to_string(bits) + ".bmp");
    const std::vector<std::uint8_t> bytes = MakeBmp(bits, 3, 2, pixels);
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before LoadBmp opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::unique_ptr<Bitmap> b = Bitmap::LoadBmp(path.string());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Width(), 3);
    EXPECT_EQ(b->Height(), 2);
    // The depth of the file is kept, not converted to a common one.
    EXPECT_EQ(b->BitsPerPixel(), bits);
    EXPECT_EQ(Pixels(*b), pixels);
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpTest, ::testing::Values(8, 24, 32));

TEST_F(DrawingTest, FilesThatAreNoBmpLoadNothing) {
    const auto text = Temp("not_a_picture.bmp");
    // The text begins with the right two letters, so the signature alone must not be enough; the
    // rest is far shorter than the headers.
    std::ofstream(text) << "BM but nothing more";
    EXPECT_EQ(Bitmap::LoadBmp(text.string()), nullptr);
    EXPECT_EQ(Bitmap::LoadBmp(Temp("missing.bmp").string()), nullptr);
    EXPECT_EQ(LoadBitmapFile(Temp("missing.bmp").string()), 0);
    // A module without a picture names the plug-in's folder.
    EXPECT_EQ(Bitmap::LoadBmp(text.parent_path().string()), nullptr);
    EXPECT_EQ(LoadBitmapFile(text.parent_path().string()), 0);
    const std::vector<std::uint8_t> bytes = MakeBmp(24, 3, 2, std::vector<COLORREF>(6, kRed));
    // The whole file has 54 + 2 * 12 = 78 bytes, so 40 end in the middle of the headers.
    EXPECT_EQ(Bitmap::LoadBmpFromMemory(bytes.data(), 40), nullptr) << "cut short";
}

// Headers that claim more than the data holds or the limits allow are refused before decoding, which
// would allocate for the claimed size; pictures at the limits still load.
TEST_F(DrawingTest, BmpSizeBombsAreRefused) {
    auto put32 = [](std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // A valid picture of the given size whose header then claims another width and height.
    auto picture = [&](int bits, int w, int h, std::int64_t claimW, std::int64_t claimH,
                       std::size_t cut = 0) {
        std::vector<std::uint8_t> f =
            MakeBmp(bits, w, h, std::vector<COLORREF>(static_cast<std::size_t>(w * h), kRed));
        // The claims are 64-bit so that the most negative 32-bit value can be written plainly. The
        // cast keeps the low 32 bits, which turns -3 into 0xFFFFFFFD, the pattern of a signed
        // field.
        put32(f, 18, static_cast<std::uint32_t>(claimW));
        put32(f, 22, static_cast<std::uint32_t>(claimH));
        // Cuts bytes off the end, where the last stored row and its padding lie.
        f.resize(f.size() - cut);
        return f;
    };
    // Pixel data of that many bytes after the header and palette.
    auto withData = [](std::vector<std::uint8_t> f, std::size_t bytes) {
        // Works for 8-bit files alone, as the size includes a full palette. Added bytes are 0 and
        // so refer to the first palette entry.
        f.resize(14 + 40 + 256 * 4 + bytes);
        return f;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        bool loads;
    };
    // A 24-bit 3 x 2 file holds two rows of 12 bytes, 9 of pixels and 3 of padding. Claiming three
    // rows asks for 36 bytes where 24 exist; cutting 3 bytes loses padding alone, while cutting 4
    // loses part of a pixel. The 16384 x 16384 claim would need about 805 million bytes. The most
    // negative height has no positive counterpart in 32 bits. The last two cases carry all the
    // data they claim, so their refusal must come from a size limit.
    const Case cases[] = {
        {"a 54-byte header claiming 16384 x 16384", picture(24, 1, 1, 16384, 16384), false},
        {"rows missing at the end", picture(24, 3, 2, 3, 3), false},
        {"the last row's padding missing", picture(24, 3, 2, 3, 2, 3), true},
        {"a byte of the last row missing", picture(24, 3, 2, 3, 2, 4), false},
        {"rows from the top", picture(24, 3, 2, 3, -2), true},
        {"the most negative height", picture(24, 3, 2, 3, -2147483648LL), false},
        {"a negative width", picture(24, 3, 2, -3, 2), false},
        {"a width of 0", picture(24, 3, 2, 0, 2), false},
        {"the widest picture", picture(8, kMaxBmpSide, 1, kMaxBmpSide, 1), true},
        {"one pixel wider", picture(8, kMaxBmpSide + 1, 1, kMaxBmpSide + 1, 1), false},
        {"more pixels than allowed in all", withData(picture(8, 4096, 1, 4096, 4097), 4096 * 4097), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bitmap::LoadBmpFromMemory(c.file.data(), c.file.size()) != nullptr, c.loads);
    }
}

TEST_F(DrawingTest, BitmapHandlesNameLoadedPicturesUntilDeleted) {
    const std::vector<std::uint8_t> bytes = MakeBmp(24, 2, 2, std::vector<COLORREF>(4, kBlue));
    const auto path = Temp("PACIOBITMAP/ctrl_cover.bmp");
    // Temp creates its own folder but not the one inside this name.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Counted before loading, so bitmaps alive from elsewhere do not matter.
    const std::size_t live = LiveBitmapCount();
    std::string windowsPath = path.string();
    // Paths reach the loader with Windows separators, and it must still find the file.
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    const HBITMAP h = LoadBitmapFile(windowsPath);
    ASSERT_NE(h, 0);
    ASSERT_NE(BitmapFromHandle(h), nullptr);
    EXPECT_EQ(BitmapFromHandle(h)->GetPixel(1, 1), kBlue);
    EXPECT_EQ(LiveBitmapCount(), live + 1);
    EXPECT_TRUE(DeleteBitmap(h));
    // A second deletion reports failure and must not lower the live count again.
    EXPECT_FALSE(DeleteBitmap(h));
    EXPECT_EQ(BitmapFromHandle(h), nullptr);
    EXPECT_EQ(LiveBitmapCount(), live);
}

TEST_F(DrawingTest, StretchingPicksNearestPixelsOrAveragesThemWithHalftone) {
    Bitmap src(2, 2, 24, kWhite);
    src.SetPixel(0, 0, kRed);
    src.SetPixel(1, 1, kBlue);
    Bitmap big(4, 4, 32, RGB(0, 0, 0));
    DeviceContext dc(big);
    // Every source pixel covers a 2 x 2 block, so (1, 1) reads source (0, 0), (2, 1) reads (1, 0)
    // and (3, 3) reads (1, 1).
    dc.StretchBlt(0, 0, 4, 4, src, 0, 0, 2, 2);
    EXPECT_EQ(big.GetPixel(0, 0), kRed);
    EXPECT_EQ(big.GetPixel(1, 1), kRed);
    EXPECT_EQ(big.GetPixel(2, 1), kWhite);
    EXPECT_EQ(big.GetPixel(3, 3), kBlue);
    Bitmap pair(2, 1, 24, RGB(0, 0, 0));
    pair.SetPixel(1, 0, kWhite);
    Bitmap one(1, 1, 32, kRed);
    DeviceContext small(one);
    small.SetStretchBltMode(HALFTONE);
    small.StretchBlt(0, 0, 1, 1, pair, 0, 0, 2, 1);
    // The average of 0 and 255 is 127.5, cut down to 127. The target began red, so a call that
    // drew nothing would fail as well.
    EXPECT_EQ(one.GetPixel(0, 0), RGB(127, 127, 127));
}

TEST_F(DrawingTest, GradientRunsFromTheFirstColourToTheSecond) {
    Bitmap b(11, 3, 32, kWhite);
    DeviceContext dc(b);
    dc.GradientFill({0, 0, 11, 3}, RGB(0, 0, 0), RGB(200, 100, 0), true);
    EXPECT_EQ(b.GetPixel(0, 1), RGB(0, 0, 0));
    EXPECT_EQ(b.GetPixel(10, 1), RGB(200, 100, 0));
    // Eleven columns make ten steps, so column 10 reaches the second colour exactly and column 5
    // is halfway: 200 / 2 and 100 / 2.
    EXPECT_EQ(b.GetPixel(5, 2), RGB(100, 50, 0));
}

TEST_F(DrawingTest, APngSavedFromABitmapReadsBackWithTheSamePixels) {
    Bitmap b(5, 4, 32, RGB(10, 20, 30));
    b.SetPixel(4, 3, kRed);
    const auto path = Temp("picture.png");
    ASSERT_TRUE(b.SavePng(path.string()));
    int w = 0, h = 0, n = 0;
    // Asking for 3 channels gives packed RGB rows without padding, whatever the file holds.
    unsigned char* rgb = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(RGB(rgb[0], rgb[1], rgb[2]), RGB(10, 20, 30));
    // Pixel (4, 3) is number 3 * 5 + 4 = 19, at byte 57 of 60.
    const unsigned char* last = rgb + (3 * 5 + 4) * 3;
    EXPECT_EQ(RGB(last[0], last[1], last[2]), kRed);
    stbi_image_free(rgb);
    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(b.SavePng(Temp("no/such/folder/picture.png").string()));
}

TEST_F(DrawingTest, AWindowsPictureShowsItsBackgroundAndItsChildren) {
    const HWND frame = Frame("WhiteFrame", kWhite, {0, 0, 120, 80});
    ASSERT_NE(frame, 0);
    Static label;
    ASSERT_TRUE(label.Create("Loading", WS_VISIBLE, {10, 10, 110, 30}, frame, 1002));
    const Bitmap picture = wm.GetWindowPicture(frame);
    ASSERT_EQ(picture.Width(), 120);
    EXPECT_EQ(picture.GetPixel(5, 70), kWhite);
    // (105, 28) lies near the label's lower right corner, away from the text, so it shows the face
    // that the crop below is compared with.
    EXPECT_EQ(picture.GetPixel(105, 28), RGB(240, 240, 240)) << "the label's face";
    const Rect text = Changed(picture.Crop({10, 10, 110, 30}), RGB(240, 240, 240));
    EXPECT_FALSE(text.IsEmpty()) << "the label's text shows";
    const Bitmap labelOnly = wm.GetWindowPicture(label.GetSafeHwnd());
    EXPECT_EQ(labelOnly.Width(), 100);
    const auto path = Temp("frame.png");
    EXPECT_TRUE(wm.SaveWindowPicture(frame, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_FALSE(wm.SaveWindowPicture(0, path.string()));
}

TEST_F(DrawingTest, AGroupBoxLeavesTheControlsInsideItVisible) {
    const HWND frame = Frame("BlueFrame", kBlue, {0, 0, 200, 120});
    ASSERT_NE(frame, 0);
    // Made before the group box, as a dialog template lists them.
    Edit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, {40, 50, 160, 70}, frame, 1001));
    Button group;
    ASSERT_TRUE(group.Create("Group", WS_VISIBLE | BS_GROUPBOX, {10, 10, 190, 110}, frame, 1002));
    const Bitmap picture = wm.GetWindowPicture(frame);
    // (100, 60) is the middle of the edit, which the later group box encloses. A group box that
    // filled its inside would cover it, and would also hide the frame's blue at (25, 90).
    EXPECT_EQ(picture.GetPixel(100, 60), RGB(255, 255, 255)) << "the edit's white field";
    EXPECT_EQ(picture.GetPixel(25, 90), kBlue) << "the background inside the frame";
    EXPECT_FALSE(Changed(picture.Crop({10, 10, 190, 30}), kBlue).IsEmpty()) << "the caption shows";
}

TEST_F(DrawingTest, APaintSeesOnlyItsInvalidPartAndTheScreenKeepsTheRest) {
    class Painter : public Window {
      public:
        COLORREF colour = kRed;

      protected:
        void OnPaint() override {
            PaintInfo p = WindowManager::Instance().BeginPaint(GetSafeHwnd());
            // Fills the whole client area on purpose: the clip of the paint context must confine
            // it to the invalid part.
            p.dc.FillSolidRect(GetClientRect(), colour);
        }
    };
    Painter w;
    ASSERT_TRUE(w.CreateEx(0, "Painter", "", WS_VISIBLE, {0, 0, 40, 40}, 0));
    // Paints the window red in full, giving the later partial paint something to preserve.
    wm.PumpMessages();
    w.colour = kBlue;
    w.InvalidateRect({0, 0, 10, 10}, false);
    // No pump runs after the invalidation, so taking the picture has to carry out the pending
    // paint itself.
    const Bitmap picture = wm.GetWindowPicture(w.GetSafeHwnd());
    EXPECT_EQ(picture.GetPixel(5, 5), kBlue);
    EXPECT_EQ(picture.GetPixel(20, 20), kRed) << "what was drawn before stays";
}

TEST_F(DrawingTest, APictureControlShowsItsBitmapCentredWhenAsked) {
    const HWND frame = Frame("Frame", kWhite, {0, 0, 100, 100});
    Static picture;
    ASSERT_TRUE(picture.Create("", WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, {0, 0, 40, 40}, frame, 1006));
    const HBITMAP module = CreateBitmapHandle(std::make_unique<Bitmap>(10, 20, 24, kRed));
    // SetBitmap returns the previous handle, here 0 because none was set.
    EXPECT_EQ(picture.SetBitmap(module), 0);
    EXPECT_EQ(picture.GetBitmap(), module);
    const Bitmap shown = wm.GetWindowPicture(picture.GetSafeHwnd());
    // Centring a 10 x 20 picture in 40 x 40 leaves (40 - 10) / 2 = 15 on the left and (40 - 20) /
    // 2 = 10 above.
    EXPECT_EQ(Changed(shown, RGB(240, 240, 240)), (Rect{15, 10, 25, 30}));
    EXPECT_EQ(Pixels(shown.Crop({15, 10, 25, 30})), std::vector<COLORREF>(200, kRed));
    picture.DestroyWindow();
    EXPECT_NE(BitmapFromHandle(module), nullptr) << "the control does not own its picture";
    // The handle outlives the control, so whoever created it has to delete it.
    DeleteBitmap(module);
}

} // namespace
} // namespace platform::test
