// Draws the launcher's product picture (644 x 491 pixels) and writes it as a 24-bit BMP file, the form
// in which the program carries it. Run at build time: MakeProductPicture OUTPUT.bmp
#include <platform/ui/DeviceContext.h>

#include <cstdint>
#include <cstdio>
#include <vector>

using namespace platform;

namespace {

constexpr int kWidth = 644;
constexpr int kHeight = 491;
constexpr int kPanelTop = 420; // the light band that carries the version and loading lines

// Covers the whole picture, so it has to run before the other drawing functions. Both sets of grid
// lines end at kPanelTop and leave the light band plain.
void DrawBackground(DeviceContext& dc) {
    dc.GradientFill({0, 0, kWidth, kPanelTop}, RGB(12, 28, 64), RGB(0, 104, 132), false);
    // A faint grid of wiring, like a schematic behind glass.
    for (int x = 0; x < kWidth; x += 28)
        dc.FillSolidRect({x, 0, x + 1, kPanelTop}, RGB(28, 70, 104));
    for (int y = 0; y < kPanelTop; y += 28)
        dc.FillSolidRect({0, y, kWidth, y + 1}, RGB(28, 70, 104));
    dc.FillSolidRect({0, kPanelTop, kWidth, kHeight}, RGB(246, 247, 249));
    // Overlaps the top four rows of the band, 420 to 423, so it must follow the fill above.
    dc.FillSolidRect({0, kPanelTop, kWidth, kPanelTop + 4}, RGB(242, 140, 40));
}

// Signal traces from the title to the controller, with their junctions.
void DrawTraces(DeviceContext& dc) {
    const COLORREF trace = RGB(90, 200, 220);
    const int ys[] = {214, 242, 270, 298};
    // Each trace runs right, down and right again to x = 300, the left edge of the rack that
    // DrawRack paints. For i = 1 it starts at y = 242, turns at x = 154 and arrives at y = 342.
    // The spacing of 34 and 12 keeps the four from running into each other.
    for (int i = 0; i < 4; ++i) {
        const int y = ys[i];
        const int bend = 120 + i * 34;
        dc.FillSolidRect({40, y, bend, y + 2}, trace);
        dc.FillSolidRect({bend, y, bend + 2, 330 + i * 12}, trace);
        dc.FillSolidRect({bend, 330 + i * 12, 300, 332 + i * 12}, trace);
        dc.SelectPen(trace);
        dc.SelectBrush(RGB(12, 28, 64));
        dc.Rectangle({34, y - 5, 46, y + 7});
        dc.SelectBrush(trace);
        dc.Rectangle({bend - 3, 327 + i * 12, bend + 5, 335 + i * 12});
    }
}

// A controller with I/O modules in its slots and their status lamps.
void DrawRack(DeviceContext& dc) {
    const Rect rail{300, 196, 612, 384};
    dc.FillSolidRect(rail, RGB(38, 46, 58));
    dc.FrameRect(rail, RGB(150, 164, 180));
    dc.FillSolidRect({300, 372, 612, 380}, RGB(170, 176, 186)); // the DIN rail
    const COLORREF bodies[] = {RGB(230, 232, 236), RGB(210, 214, 220), RGB(210, 214, 220),
                               RGB(242, 140, 40),  RGB(210, 214, 220), RGB(210, 214, 220)};
    for (int slot = 0; slot < 6; ++slot) {
        // Slot 0 is the wide one, from 308 to 374. The others are 40 wide at a pitch of 46, which
        // leaves gaps of 6; the last spans 564 to 604 and stays inside the rail's right edge at
        // 612.
        const int left = slot == 0 ? 308 : 380 + (slot - 1) * 46;
        const int width = slot == 0 ? 66 : 40;
        const Rect body{left, 206, left + width, 366};
        dc.FillSolidRect(body, bodies[slot]);
        dc.FrameRect(body, RGB(90, 98, 110));
        dc.FillSolidRect({left + 4, 214, left + width - 4, 226}, RGB(60, 66, 78)); // label strip
        for (int lamp = 0; lamp < 8; ++lamp) {
            const bool on = ((slot * 3 + lamp) % 3) != 0;
            const COLORREF c = on ? (slot == 0 ? RGB(60, 210, 90) : RGB(255, 196, 40)) : RGB(96, 100, 108);
            // Lamps fill two columns and four rows. In a 40 wide body the columns start 8 and 26
            // pixels from its left edge, and the rows run from y = 236 to y = 284, clear of the
            // terminals at 308.
            const int x = left + 8 + (lamp % 2) * (width - 22);
            const int y = 236 + (lamp / 2) * 16;
            dc.SelectNullPen();
            dc.SelectBrush(c);
            dc.Rectangle({x, y, x + 7, y + 7});
        }
        for (int t = 0; t < 5; ++t) // terminals
            dc.FillSolidRect({left + 6, 308 + t * 11, left + width - 6, 314 + t * 11}, RGB(120, 126, 138));
    }
}

// Transparent text mode lets the gradient and grid show between the letters, so the background
// must already be there.
void DrawTitle(DeviceContext& dc) {
    dc.SetBkMode(TRANSPARENT);
    dc.SelectFont(Font{"Arial", -46, FW_BOLD});
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(40, 64, "Vextral");
    dc.SetTextColor(RGB(242, 140, 40));
    // The blank is measured with the first word to set the gap. This has to happen while the large
    // bold font is still selected.
    dc.TextOut(40 + dc.GetTextExtent("Vextral ").cx, 64, "Workbench");
    dc.SelectFont(Font{"Arial", -17, FW_NORMAL});
    dc.SetTextColor(RGB(190, 224, 236));
    dc.TextOut(42, 128, "IEC 61131-3 programming for automation controllers");
}

// Builds the whole file in memory and writes it in one go. A false result can leave an incomplete
// file behind, because opening already truncates an existing one.
bool WriteBmp(const Bitmap& b, const char* path) {
    // BMP rows are padded to a multiple of four bytes. 644 pixels need 1932 bytes and no padding,
    // while a width of 2 would go from 6 to 8.
    const int rowBytes = (b.Width() * 3 + 3) & ~3;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * b.Height());
    // Zero filling supplies the row padding and every header field that is not set below.
    std::vector<std::uint8_t> file(54 + imageSize, 0);
    // Stores the low byte first, as BMP requires, whatever the byte order of the building machine.
    auto put16 = [&file](std::size_t at, std::uint32_t v) {
        file[at] = static_cast<std::uint8_t>(v);
        file[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    // Pixels start after the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(b.Width()));
    put32(22, static_cast<std::uint32_t>(b.Height())); // bottom-up rows
    put16(26, 1);
    put16(28, 24);
    put32(34, imageSize);
    put32(38, 3780); // 96 dpi
    put32(42, 3780);
    for (int y = 0; y < b.Height(); ++y) {
        // A positive height means the bottom row is stored first, so picture row 0 goes to the end
        // of the file.
        std::uint8_t* row = file.data() + 54 + static_cast<std::size_t>(b.Height() - 1 - y) * rowBytes;
        for (int x = 0; x < b.Width(); ++x) {
            const COLORREF c = b.GetPixel(x, y);
            // 24-bit BMP pixels are stored in the order blue, green, red.
            row[x * 3] = static_cast<std::uint8_t>(GetBValue(c));
            row[x * 3 + 1] = static_cast<std::uint8_t>(GetGValue(c));
            row[x * 3 + 2] = static_cast<std::uint8_t>(GetRValue(c));
        }
    }
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // The close comes first in the condition so that it also runs after a short write. Its result
    // counts because buffered data may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

} // namespace

// Exit code 2 means wrong arguments and 1 means the file could not be written, so a build step can
// stop on either.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeProductPicture OUTPUT.bmp\n");
        return 2;
    }
    Bitmap picture(kWidth, kHeight, 24);
    DeviceContext dc(picture);
    DrawBackground(dc);
    DrawTraces(dc);
    DrawRack(dc);
    DrawTitle(dc);
    if (!WriteBmp(picture, argv[1])) {
        std::fprintf(stderr, "MakeProductPicture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
