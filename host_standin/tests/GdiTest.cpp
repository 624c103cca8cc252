// The colour and bitmap stand-in: colours, bitmaps the caller owns, the call log, scripted failures, and
// the variant libraries that lack one export.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "StandinFixture.h"
#include "host_api/Q7GDI.h"
#include "host_standin/gdi/Q7GDIStandin.h"
#include "platform/Module.h"
#include "platform/ui/Bitmap.h"

namespace {

// A 2 x 1 BMP of 24 bits: a red and a blue pixel.
void WriteBmp(const std::string& path) {
    // 62 bytes are 54 of headers and 8 of pixels. One row of 2 pixels takes 6 bytes and is padded
    // to 8, since BMP rows end on a multiple of 4.
    std::vector<std::uint8_t> b(62, 0);
    // Writes the lowest byte first, as BMP requires on any machine: 62 becomes 3E 00 00 00.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    // The fields in turn are file size, pixel offset, info header size, width and height, then 1
    // plane, 24 bits per pixel and 8 bytes of image data. Bytes not set stay 0.
    put32(2, 62);
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    b[26] = 1;
    b[28] = 24;
    put32(34, 8);
    const std::uint8_t pixels[8] = {0, 0, 255, 255, 0, 0, 0, 0}; // BGR red, BGR blue, row padding
    std::copy(pixels, pixels + 8, b.begin() + 54);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), 62);
}

class GdiTest : public ::testing::Test {
  protected:
    void SetUp() override { Q7GDISTANDIN_Reset(); }
    void TearDown() override { Q7GDISTANDIN_Reset(); }
};

TEST_F(GdiTest, ColoursOfTheTableInTheWindowsLayout) {
    // The layout is 0x00BBGGRR, so A0 in the second byte is green and C8 in the lowest is red.
    EXPECT_EQ(Q7GDI_GetColor(22), 0x0000A000u); // true: green
    EXPECT_EQ(Q7GDI_GetColor(23), 0x000000C8u); // false: red in the low byte
    EXPECT_EQ(Q7GDI_GetColor(15), 0x00FFFFFFu);
    // Indexes -1 and 64 fall outside the table and read as 0; setting index 64 is refused.
    EXPECT_EQ(Q7GDI_GetColor(-1), 0u);
    EXPECT_EQ(Q7GDI_GetColor(64), 0u);
    // The top byte is dropped on storing: 0xFF123456 reads back as 0x00123456.
    EXPECT_EQ(Q7GDISTANDIN_SetColor(22, 0xFF123456u), 1);
    EXPECT_EQ(Q7GDI_GetColor(22), 0x00123456u);
    EXPECT_EQ(Q7GDISTANDIN_SetColor(64, 1), 0);
    Q7GDISTANDIN_Reset();
    EXPECT_EQ(Q7GDI_GetColor(22), 0x0000A000u);
}

TEST_F(GdiTest, LoadBitmapAnswersAHandleTheCallerOwns) {
    TempFolder dir;
    const std::string file = dir.Path() + "/two.bmp";
    WriteBmp(file);
    // Counts are compared with this starting value, so bitmaps alive elsewhere in the process
    // don't matter.
    const std::size_t before = platform::LiveBitmapCount();
    const intptr_t handle = Q7GDI_LoadBitmap(file.c_str());
    ASSERT_NE(handle, 0);
    const platform::Bitmap* bitmap = platform::BitmapFromHandle(handle);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 2);
    EXPECT_EQ(bitmap->GetPixel(0, 0), platform::RGB(255, 0, 0));
    EXPECT_EQ(bitmap->GetPixel(1, 0), platform::RGB(0, 0, 255));
    EXPECT_EQ(platform::LiveBitmapCount(), before + 1);
    EXPECT_TRUE(platform::DeleteBitmap(handle));

    EXPECT_EQ(Q7GDI_LoadBitmap((dir.Path() + "/missing.bmp").c_str()), 0);
    EXPECT_EQ(Q7GDI_LoadBitmap(nullptr), 0);
    // Deleting the handle released the one bitmap, and the two failed loads left none behind.
    EXPECT_EQ(platform::LiveBitmapCount(), before);
}

TEST_F(GdiTest, CallLogAndScriptedFailures) {
    TempFolder dir;
    // The quote in the file name is there to check how the log escapes it.
    const std::string file = dir.Path() + "/a\"b.bmp";
    WriteBmp(file);
    // A count of 1 fails just the next call, and -1 fails every call until the failures are
    // cleared. An unknown function name is refused with 0.
    EXPECT_EQ(Q7GDISTANDIN_FailCall("Q7GDI_LoadBitmap", 1), 1);
    EXPECT_EQ(Q7GDISTANDIN_FailCall("Q7GDI_GetColor", -1), 1);
    EXPECT_EQ(Q7GDISTANDIN_FailCall("Q7GDI_Other", 1), 0);
    EXPECT_EQ(Q7GDI_LoadBitmap(file.c_str()), 0); // failed once
    const intptr_t handle = Q7GDI_LoadBitmap(file.c_str());
    EXPECT_NE(handle, 0);
    platform::DeleteBitmap(handle);
    EXPECT_EQ(Q7GDI_GetColor(22), 0u);
    EXPECT_EQ(Q7GDI_GetColor(22), 0u); // fails for good
    Q7GDISTANDIN_ClearFailures();
    EXPECT_EQ(Q7GDI_GetColor(22), 0x0000A000u);
    Q7GDI_LoadBitmap(nullptr);

    const std::string quoted = "\"" + dir.Path() + "/a\\\"b.bmp\"";
    // Three loads and three colour queries are logged, including those that failed by script or
    // got null. The scripting and clearing calls don't count.
    ASSERT_EQ(Q7GDISTANDIN_GetCallCount(), 6);
    EXPECT_EQ(std::string(Q7GDISTANDIN_GetCall(0)), "Q7GDI_LoadBitmap(" + quoted + ") -> 0");
    EXPECT_EQ(std::string(Q7GDISTANDIN_GetCall(1)),
              "Q7GDI_LoadBitmap(" + quoted + ") -> " + std::to_string(handle));
    EXPECT_STREQ(Q7GDISTANDIN_GetCall(2), "Q7GDI_GetColor(22) -> 0");
    // Results are logged in decimal: 0xA000 is 40960.
    EXPECT_STREQ(Q7GDISTANDIN_GetCall(4), "Q7GDI_GetColor(22) -> 40960");
    EXPECT_STREQ(Q7GDISTANDIN_GetCall(5), "Q7GDI_LoadBitmap(null) -> 0");
    EXPECT_EQ(Q7GDISTANDIN_GetCall(6), nullptr);
    EXPECT_EQ(Q7GDISTANDIN_CountCalls("Q7GDI_GetColor"), 3);
    EXPECT_EQ(Q7GDISTANDIN_CountCalls("Q7GDI_LoadBitmap"), 3);
    std::string joined;
    for (int i = 0; i < 6; ++i)
        joined += std::string(Q7GDISTANDIN_GetCall(i)) + "\n";
    EXPECT_EQ(Q7GDISTANDIN_GetCallLog(), joined);
    Q7GDISTANDIN_ClearCallLog();
    EXPECT_EQ(Q7GDISTANDIN_GetCallCount(), 0);
    EXPECT_STREQ(Q7GDISTANDIN_GetCallLog(), "");
}

TEST(GdiVariantTest, EachVariantLacksExactlyOneExport) {
    struct Case {
        const char* path;
        bool hasColour;
        bool hasBitmap;
    };
    const Case cases[] = {{Q7GDI_WITHOUT_GETCOLOR, false, true}, {Q7GDI_WITHOUT_LOADBITMAP, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto library = platform::Library::Load(c.path);
        ASSERT_NE(library, nullptr);
        // Comparing presence with the expected flag checks both directions, so a variant that
        // lacks the wrong export fails too.
        EXPECT_EQ(library->Resolve("Q7GDI_GetColor") != nullptr, c.hasColour);
        EXPECT_EQ(library->Resolve("Q7GDI_LoadBitmap") != nullptr, c.hasBitmap);
        EXPECT_NE(library->Resolve("Q7GDISTANDIN_Reset"), nullptr);
    }
}

} // namespace
