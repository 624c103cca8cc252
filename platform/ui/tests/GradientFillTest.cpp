/*
 * Loads the image library by name, takes its gradient function as a raw pointer, and checks the
 * result by reading bitmap pixels back. A null library or function ends the test at once, because
 * the later steps call through that pointer.
 */
#include "platform/ui/GradientFill.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

TEST(GradientFillTest, TheImageLibraryGivesGradientFillWhichDrawsRectangleMeshes) {
    EXPECT_EQ(SystemLibrary::Load("user32.dll"), nullptr);
    const auto library = SystemLibrary::Load("MSIMG32.DLL");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->Resolve("AlphaBlend"), nullptr);
    const auto fill = reinterpret_cast<GradientFillProc>(library->Resolve("GradientFill"));
    ASSERT_NE(fill, nullptr);

    Bitmap b(10, 4, 32, RGB(1, 1, 1));
    DeviceContext dc(b);
    // Named lower-right first: the colours still run from left to right.
    const TRIVERTEX v[] = {{10, 4, 0xFF00, 0, 0, 0}, {0, 0, 0, 0, 0xFF00, 0}};
    const GRADIENT_RECT mesh{0, 1};
    // The return value 1 means the mesh was drawn. Each 16-bit channel of 0xFF00 must come out as
    // 255 in the end pixels.
    EXPECT_EQ(fill(&dc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H), 1);
    EXPECT_EQ(b.GetPixel(0, 2), RGB(0, 0, 255));
    EXPECT_EQ(b.GetPixel(9, 2), RGB(255, 0, 0));
    EXPECT_EQ(fill(&dc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_V), 1);
    EXPECT_EQ(b.GetPixel(5, 0), RGB(0, 0, 255));
    EXPECT_EQ(b.GetPixel(5, 3), RGB(255, 0, 0));

    // What is refused draws nothing.
    Bitmap untouched(10, 4, 32, RGB(1, 1, 1));
    DeviceContext udc(untouched);
    // Index 2 is one past the two vertices passed in.
    const GRADIENT_RECT outOfRange{0, 2};
    EXPECT_EQ(fill(&udc, v, 2, &outOfRange, 1, GRADIENT_FILL_RECT_H), 0);
    EXPECT_EQ(fill(&udc, v, 2, &mesh, 1, GRADIENT_FILL_TRIANGLE), 0);
    EXPECT_EQ(fill(nullptr, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H), 0);
    EXPECT_EQ(untouched.GetPixel(5, 2), RGB(1, 1, 1));
}

} // namespace
} // namespace platform::test
