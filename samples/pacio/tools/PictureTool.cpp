// Draws the sample installation's module pictures: pacio_pictures <folder> writes one 24-bit BMP per
// controller and module of the samples, and a cover picture per controller platform (shown for an empty
// slot), into the folder.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace {

// An in-memory canvas with its origin at the top left. Pixels are 0xRRGGBB values stored row by
// row from the top; the order the file format wants is produced only in Bmp.
class Picture {
  public:
    Picture(int width, int height, std::uint32_t background)
        : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width * height), background) {}

    // Both corners are included, so Fill(3, 3, 36, 20) covers 34 by 18 pixels. Parts outside the
    // picture are dropped pixel by pixel, and reversed corners draw nothing.
    void Fill(int x0, int y0, int x1, int y1, std::uint32_t colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (x >= 0 && y >= 0 && x < m_width && y < m_height)
                    m_pixels[static_cast<size_t>(y * m_width + x)] = colour;
    }
    // Four one-pixel lines that lie inside the given corners.
    void Frame(int x0, int y0, int x1, int y1, std::uint32_t colour) {
        Fill(x0, y0, x1, y0, colour);
        Fill(x0, y1, x1, y1, colour);
        Fill(x0, y0, x0, y1, colour);
        Fill(x1, y0, x1, y1, colour);
    }
    // Text in a 3 by 5 pixel font, each font pixel drawn as scale by scale pixels.
    void Text(int x, int y, const std::string& text, std::uint32_t colour, int scale = 1) {
        // Each character takes four font columns, three for the glyph and one as a gap. "DI16"
        // from x = 4 at scale 1 starts its characters at 4, 8, 12 and 16 and ends at 18; there is
        // no line wrap.
        for (char c : text) {
            const char* glyph = Glyph(c);
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (glyph[row * 3 + col] == '#')
                        Fill(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                             y + row * scale + scale - 1, colour);
            x += 4 * scale;
        }
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    std::string Bmp() const {
        // BMP rows are padded to a multiple of four bytes. Width 40 needs 120 bytes and no
        // padding; width 5 needs 15 and is rounded up to 16.
        const int rowBytes = (m_width * 3 + 3) & ~3;
        const std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * m_height);
        std::string out;
        // Appends the lowest bytes first, as BMP fields are little-endian: 54 in four bytes
        // becomes 36 00 00 00 in hexadecimal.
        auto put = [&out](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out += static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        out += "BM";
        // The total size is the 14-byte file header, the 40-byte info header and the pixels. A 40
        // by 160 picture has 19200 pixel bytes, so 19254 is written.
        put(54 + imageSize, 4);
        put(0, 4);
        // Offset of the first pixel byte; it must change if anything is added between the headers
        // and the pixels.
        put(54, 4);
        put(40, 4);
        put(static_cast<std::uint32_t>(m_width), 4);
        // A positive height declares the rows as bottom-up, which the loop below has to match.
        put(static_cast<std::uint32_t>(m_height), 4);
        // One plane, then 24 bits per pixel, then no compression.
        put(1, 2);
        put(24, 2);
        put(0, 4);
        put(imageSize, 4);
        // Resolution in pixels per metre, about 72 per inch, across and down.
        put(2835, 4);
        put(2835, 4);
        put(0, 4);
        put(0, 4);
        // Starts at the last row in memory because the file stores the bottom row first; the other
        // direction would turn the picture upside down.
        for (int y = m_height - 1; y >= 0; --y) {
            for (int x = 0; x < m_width; ++x) {
                const std::uint32_t p = m_pixels[static_cast<size_t>(y * m_width + x)];
                // The file wants blue, green, red, so 0xD07A12 is written as 12 7A D0.
                put(p & 0xFF, 1);
                put((p >> 8) & 0xFF, 1);
                put((p >> 16) & 0xFF, 1);
            }
            for (int pad = m_width * 3; pad < rowBytes; ++pad)
                out += '\0';
        }
        return out;
    }

  private:
    // 3 by 5 pixels, rows top to bottom; "#" is ink.
    static const char* Glyph(char c) {
        // Small letters share the capital glyphs.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        switch (c) {
        case '-':
            return "......###......";
        case '/':
            return "..#..#.#.#..#..";
        case '0':
            return "####.##.##.####";
        case '1':
            return ".#.##..#..#.###";
        case '2':
            return "###..#####..###";
        case '3':
            return "###..####..####";
        case '4':
            return "#.##.####..#..#";
        case '5':
            return "####..###..####";
        case '6':
            return "####..####.####";
        case '7':
            return "###..#..#..#..#";
        case '8':
            return "####.#####.####";
        case '9':
            return "####.####..####";
        case 'A':
            return ".#.#.#####.##.#";
        case 'B':
            return "##.#.###.#.###.";
        case 'C':
            return ".###..#..#...##";
        case 'D':
            return "##.#.##.##.###.";
        case 'E':
            return "####..##.#..###";
        case 'F':
            return "####..##.#..#..";
        case 'G':
            return ".###..#.##.#.##";
        case 'H':
            return "#.##.#####.##.#";
        case 'I':
            return "###.#..#..#.###";
        case 'J':
            return "..#..#..##.#.#.";
        case 'K':
            return "#.##.###.#.##.#";
        case 'L':
            return "#..#..#..#..###";
        case 'M':
            return "#.########.##.#";
        case 'N':
            return "##.#.##.##.##.#";
        case 'O':
            return ".#.#.##.##.#.#.";
        case 'P':
            return "##.#.###.#..#..";
        case 'Q':
            return ".#.#.##.###..##";
        case 'R':
            return "##.#.###.#.##.#";
        case 'S':
            return ".###...#...###.";
        case 'T':
            return "###.#..#..#..#.";
        case 'U':
            return "#.##.##.##.####";
        case 'V':
            return "#.##.##.##.#.#.";
        case 'W':
            return "#.##.########.#";
        case 'X':
            return "#.##.#.#.#.##.#";
        case 'Y':
            return "#.##.#.#..#..#.";
        case 'Z':
            return "###..#.#.#..###";
        default:
            // Fifteen dots like every other glyph, so Text can index it the same way; an unknown
            // character leaves a blank of normal width.
            return "...............";
        }
    }

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

struct Model {
    const char* name;
    const char* label;  // what fits on the picture's face
    std::uint32_t body; // front plate colour
    // Module draws at most 16 lights per column, whatever the count here.
    int inputs;         // LEDs on the left column
    int outputs;        // LEDs on the right column
};

constexpr std::uint32_t kCase = 0xD8D8D0;
constexpr std::uint32_t kEdge = 0x505050;

// Draws from back to front: case, edge, name plate, label, lights, screws. Later shapes cover
// earlier ones, so the label must follow its plate.
Picture Module(const Model& model) {
    Picture p(40, 160, kCase);
    p.Frame(0, 0, 39, 159, kEdge);
    p.Fill(3, 3, 36, 20, model.body);
    p.Text(4, 9, model.label, 0xFFFFFF);
    auto leds = [&p](int x, int count, std::uint32_t colour) {
        // Lights are 4 pixels high and 6 apart. The sixteenth covers rows 116 to 119 and so stays
        // above the screws, which begin at row 126.
        for (int i = 0; i < count && i < 16; ++i)
            p.Fill(x, 26 + i * 6, x + 3, 29 + i * 6, colour);
    };
    leds(7, model.inputs, 0x3CC83C);
    leds(29, model.outputs, 0xE8402C);
    // Five rows of screws at 126, 132, 138, 144 and 150; the last ends at row 153, inside the
    // frame.
    for (int y = 126; y < 156; y += 6) { // terminal screws
        p.Fill(6, y, 11, y + 3, 0x808080);
        p.Fill(28, y, 33, y + 3, 0x808080);
    }
    return p;
}

// Three times as wide as a module picture but equally high, so the two line up side by side.
Picture Controller(const char* name, const char* platform, std::uint32_t body) {
    Picture p(120, 160, kCase);
    p.Frame(0, 0, 119, 159, kEdge);
    p.Fill(4, 4, 115, 40, body);
    // At scale 2 a character advances 8 pixels, so a six-character name runs from x = 8 to 53 and
    // fits the 112-pixel plate.
    p.Text(8, 10, name, 0xFFFFFF, 2);
    p.Text(8, 28, platform, 0xFFFFFF);
    p.Fill(10, 50, 70, 80, 0x1E2A1E); // display
    p.Text(14, 56, "RUN", 0x7CFC7C);
    // Four status lights, 8 rows apart; the first is green, the others amber.
    for (int i = 0; i < 4; ++i)
        p.Fill(84, 52 + i * 8, 90, 56 + i * 8, i == 0 ? 0x3CC83C : 0xF0C020);
    p.Fill(10, 100, 40, 124, 0x404040); // ports
    p.Fill(50, 100, 80, 124, 0x404040);
    p.Text(12, 130, "RS-485", 0x202020);
    return p;
}

Picture Cover(const char* platform) {
    Picture p(40, 160, 0xEDEDE8);
    p.Frame(0, 0, 39, 159, 0x9A9A9A);
    // Stripes of three rows, ten apart. The text below occupies rows 74 to 78 and falls between
    // the stripes at 70 to 72 and 80 to 82.
    for (int y = 10; y < 150; y += 10)
        p.Fill(8, y, 31, y + 2, 0xC8C8C0);
    p.Text(8, 74, platform, 0x9A9A9A);
    return p;
}

// Reports a failed write on stderr and returns false, leaving it to main to go on with the
// remaining pictures.
bool Save(const std::string& folder, const std::string& name, const Picture& picture) {
    const std::string path = folder + "/" + name;
    // The picture contains zero bytes, so it is handed over as a std::string, which carries its
    // length.
    if (platform::WriteTextFile(path, picture.Bmp()) != platform::FileError::None) {
        std::fprintf(stderr, "pacio_pictures: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

// Exits with 2 for wrong usage, 1 if at least one picture could not be written, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pacio_pictures FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const Model modules[] = {
        {"VX-DI16", "DI16", 0x2E8B3A, 16, 0},  {"VX-DO16", "DO16", 0xB03A2E, 0, 16},
        {"VX-DIO8", "DIO8", 0x6B7D2A, 8, 8},   {"VX-AI8", "AI8", 0x1F5FA8, 8, 0},
        {"VX-AO4", "AO4", 0xD07A12, 0, 4},     {"VX-MIO", "MIO", 0x6A3FA0, 10, 6},
        {"VXB-DI32", "DI32", 0x256E30, 16, 0}, {"VXB-AIO", "AIO", 0x2A6C8A, 4, 2},
        {"VX-SER4", "SER4", 0x4A4A58, 2, 2},
    };
    bool ok = true;
    // Save stands before "&& ok" so that it still runs after an earlier failure; the other way
    // round, the first failed file would stop all later ones.
    for (const Model& model : modules)
        ok = Save(folder, std::string(model.name) + ".bmp", Module(model)) && ok;
    ok = Save(folder, "VX1010.bmp", Controller("VX1010", "VXA", 0x1F4E9A)) && ok;
    ok = Save(folder, "VX2020.bmp", Controller("VX2020", "VXB", 0x12355E)) && ok;
    // The name is the platform followed by "_cover.bmp", the pattern the sample test looks for.
    ok = Save(folder, "VXA_cover.bmp", Cover("VXA")) && ok;
    ok = Save(folder, "VXB_cover.bmp", Cover("VXB")) && ok;
    return ok ? 0 : 1;
}
