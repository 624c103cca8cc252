/*
 * Holds pictures as rows of 32-bit pixels, colour in the low 24 bits and alpha in the top byte,
 * reads them from BMP and writes them as PNG. A BMP passes a header check before stb decodes it,
 * so the size it claims is bounded by the bytes present. Pictures can also be placed in one
 * process-wide table, guarded by a mutex, which owns them and gives out numeric handles; 0 stands
 * for no picture.
 */
#include "platform/ui/Bitmap.h"

#include "platform/Files.h"

#include "platform/Path.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192 // kMaxBmpSide, again inside the decoder
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

// Negative sizes become 0, and the pixel count is computed in size_t so that it cannot overflow
// int. New pixels start with alpha 0.
Bitmap::Bitmap(int width, int height, int bitsPerPixel, COLORREF fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_bitsPerPixel(bitsPerPixel),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, fill & 0xFFFFFF) {}

COLORREF Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return Row(y)[x] & 0xFFFFFF;
}

// Keeps the alpha already there. Points outside are ignored, while the getters answer 0 for them,
// so 0 from GetPixel means black or out of range.
void Bitmap::SetPixel(int x, int y, COLORREF colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint32_t& p = Row(y)[x];
    p = (p & 0xFF000000u) | (colour & 0xFFFFFF);
}

std::uint8_t Bitmap::GetAlpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return static_cast<std::uint8_t>(Row(y)[x] >> 24);
}

void Bitmap::SetAlpha(int x, int y, std::uint8_t alpha) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint32_t& p = Row(y)[x];
    p = (p & 0xFFFFFF) | (static_cast<std::uint32_t>(alpha) << 24);
}

// Unlike SetPixel this overwrites whole pixels, so alpha drops to 0.
void Bitmap::Fill(COLORREF colour) {
    std::fill(m_pixels.begin(), m_pixels.end(), colour & 0xFFFFFF);
}

void Bitmap::Resize(int width, int height, COLORREF fill) {
    width = std::max(0, width);
    height = std::max(0, height);
    // The overlap, anchored at the top left, is copied with its alpha; pixels gained at the right
    // or bottom get the fill.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, fill & 0xFFFFFF);
    for (int y = 0; y < std::min(height, m_height); ++y)
        std::copy_n(Row(y), std::min(width, m_width), pixels.data() + static_cast<std::size_t>(y) * width);
    // The old sizes must stay in place until here, because the copy loop reads them.
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
}

Bitmap Bitmap::Crop(const Rect& r) const {
    const Rect c = r.Intersect({0, 0, m_width, m_height});
    Bitmap out(c.Width(), c.Height(), m_bitsPerPixel);
    for (int y = 0; y < c.Height(); ++y)
        std::copy_n(Row(c.top + y) + c.left, c.Width(), out.Row(y));
    return out;
}

namespace {

// BMP fields are little-endian and are put together byte by byte, which needs no alignment: 0x36
// 0x04 gives 0x0436, 1078.
std::uint32_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}

std::uint32_t Read32(const std::uint8_t* p) {
    return Read16(p) | (Read16(p + 2) << 16);
}

// The depth of a BMP whose header promises no more pixels than its data holds and no more than the
// limits allow; 0 otherwise. Checked before decoding, which allocates for the size the header claims.
int CheckedBmpDepth(const std::uint8_t* data, std::size_t size) {
    static_assert(STBI_MAX_DIMENSIONS == kMaxBmpSide);
    if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return 0;
    const std::uint32_t headerSize = Read32(data + 14);
    std::int64_t width = 0;
    // 64 bits let a height of -2147483648 be negated and the byte counts below be computed without
    // overflow.
    std::int64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    // The 12-byte header has unsigned 16-bit sizes and no compression field; the longer ones agree
    // in the fields read here.
    if (headerSize == 12) {
        width = Read16(data + 18);
        height = Read16(data + 20);
        bits = Read16(data + 24);
    } else if (headerSize == 40 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        if (size < 14 + 40) return 0;
        width = static_cast<std::int32_t>(Read32(data + 18));
        height = static_cast<std::int32_t>(Read32(data + 22)); // below 0: rows from the top
        bits = Read16(data + 28);
        compression = Read32(data + 30);
    } else {
        return 0;
    }
    if (height < 0) height = -height;
    if (width <= 0 || height == 0 || width > kMaxBmpSide || height > kMaxBmpSide ||
        width * height > kMaxBmpPixels)
        return 0;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
    // Uncompressed rows or bit fields only: the decoder knows no other kind.
    if (compression != 0 && compression != 3) return 0;
    // Rows are padded to 4 bytes. At width 5 and 24 bits a row has 120 bits, so stride is 16 and
    // lastRow 15; two rows need 31 bytes.
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    const std::int64_t lastRow = (width * bits + 7) / 8; // the last row may lack its padding
    const std::uint32_t offset = Read32(data + 10);
    // The offset is compared first, since size - offset is unsigned and would wrap round.
    if (offset > size || static_cast<std::int64_t>(size - offset) < stride * (height - 1) + lastRow) return 0;
    return static_cast<int>(bits);
}

} // namespace

// Null data, a refused header and a failed decode all give nullptr. The size limit exists because
// stb takes an int length.
std::unique_ptr<Bitmap> Bitmap::LoadBmpFromMemory(const std::uint8_t* data, std::size_t size) {
    // The depth is the file's own; stb gives the pixels of every depth as RGBA.
    if (!data || size > 0x7FFFFFFF) return nullptr;
    const int bitCount = CheckedBmpDepth(data, size);
    if (bitCount == 0) return nullptr;
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!rgba) return nullptr;
    auto bitmap = std::make_unique<Bitmap>(w, h, bitCount);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = rgba + (static_cast<std::size_t>(y) * w + x) * 4;
            // RGB puts red in the lowest byte, as COLORREF has it; stb supplies alpha 255 for
            // depths that carry none.
            bitmap->Row(y)[x] = RGB(p[0], p[1], p[2]) | (static_cast<std::uint32_t>(p[3]) << 24);
        }
    stbi_image_free(rgba);
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::LoadBmp(const std::string& path) {
    // Through the file layer: a folder or an unreadable file answers an error, never an exception.
    std::string bytes;
    if (ReadTextFile(ToNativePath(path), bytes) != FileError::None) return nullptr;
    return LoadBmpFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Alpha is not written: pixels are repacked as 3 bytes each, red first, without row padding. An
// empty picture fails before the file is opened.
bool Bitmap::SavePng(const std::string& path) const {
    if (IsEmpty()) return false;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(m_width) * m_height * 3);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const COLORREF c = Row(y)[x];
            unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * m_width + x) * 3;
            p[0] = static_cast<unsigned char>(GetRValue(c));
            p[1] = static_cast<unsigned char>(GetGValue(c));
            p[2] = static_cast<unsigned char>(GetBValue(c));
        }
    std::ofstream out(ToNativePath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto write = [](void* context, void* data, int size) {
        static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(write, &out, m_width, m_height, 3, rgb.data(), m_width * 3)) return false;
    // Closing flushes the buffer, so a write that fails late, on a full disk for example, still
    // shows in the stream state.
    out.close();
    return static_cast<bool>(out);
}

namespace {

// next moves up by 8 per picture (0x20008, 0x20010, 0x20018), so a deleted handle is not given to
// the next picture.
struct BitmapTable {
    std::mutex mutex;
    std::map<HBITMAP, std::unique_ptr<Bitmap>> bitmaps;
    HBITMAP next = 0x20008;
};

BitmapTable& Table() {
    static BitmapTable* table = new BitmapTable(); // outlives every library that still holds handles
    return *table;
}

} // namespace

HBITMAP CreateBitmapHandle(std::unique_ptr<Bitmap> bitmap) {
    if (!bitmap) return 0;
    BitmapTable& t = Table();
    std::lock_guard lock(t.mutex);
    const HBITMAP h = t.next;
    t.next += 8;
    t.bitmaps[h] = std::move(bitmap);
    return h;
}

// The table keeps ownership and the lock ends on return, so the pointer may be used only until
// DeleteBitmap is called for the handle.
Bitmap* BitmapFromHandle(HBITMAP handle) {
    BitmapTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.bitmaps.find(handle);
    return it == t.bitmaps.end() ? nullptr : it->second.get();
}

bool DeleteBitmap(HBITMAP handle) {
    BitmapTable& t = Table();
    std::lock_guard lock(t.mutex);
    return t.bitmaps.erase(handle) != 0;
}

HBITMAP LoadBitmapFile(const std::string& path) {
    return CreateBitmapHandle(Bitmap::LoadBmp(path));
}

std::size_t LiveBitmapCount() {
    BitmapTable& t = Table();
    std::lock_guard lock(t.mutex);
    return t.bitmaps.size();
}

} // namespace platform
