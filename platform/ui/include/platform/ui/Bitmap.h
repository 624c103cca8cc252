#pragma once
// An in-memory picture: every window's picture, every loaded BMP, every memory drawing surface.
// Pixels are kept as COLORREF values (0x00BBGGRR) with an alpha byte on top that only 32-bit
// pictures use; BitsPerPixel() tells the depth the picture was made or loaded with.
// Bitmap handles (HBITMAP) name bitmaps in a process-wide table, so that one library can load a picture
// and another draw it; whoever receives a handle that it is said to own deletes it with DeleteBitmap.
#include "platform/ui/Export.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The largest BMP that is loaded: module and controller pictures are a few hundred pixels a side, and a
// header may claim any size in a few bytes.
inline constexpr int kMaxBmpSide = 8192;
inline constexpr std::int64_t kMaxBmpPixels = 16 << 20;

class Q7_UI_EXPORT Bitmap {
  public:
    Bitmap() = default;
    // A picture of width x height pixels filled with colour; sizes below 0 count as 0.
    Bitmap(int width, int height, int bitsPerPixel = 32, COLORREF fill = RGB(0, 0, 0));

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }

    // Outside the picture: GetPixel answers 0 (black), SetPixel does nothing.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF colour);
    std::uint8_t GetAlpha(int x, int y) const;
    void SetAlpha(int x, int y, std::uint8_t alpha);
    // Raw access, row by row from the top: value = COLORREF | alpha << 24.
    std::uint32_t* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const std::uint32_t* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }

    void Fill(COLORREF colour);
    // Resizes to width x height; the kept area keeps its pixels, new area gets fill.
    void Resize(int width, int height, COLORREF fill);
    // A copy of the part r (clipped to the picture).
    Bitmap Crop(const Rect& r) const;

    // Reads a BMP file (1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed or with bit fields); null when
    // the file is missing or not a readable BMP. Also null, before anything is decoded, for a header that
    // claims more pixels than the file's data holds or than kMaxBmpSide and kMaxBmpPixels allow. The path
    // goes through ToNativePath (backslashes, as the callers write them).
    static std::unique_ptr<Bitmap> LoadBmp(const std::string& path);
    // Reads a BMP from memory, with the same checks; null when it is not one.
    static std::unique_ptr<Bitmap> LoadBmpFromMemory(const std::uint8_t* data, std::size_t size);
    // Writes the picture as a 24-bit PNG; false when the file cannot be written.
    bool SavePng(const std::string& path) const;

  private:
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 32;
    std::vector<std::uint32_t> m_pixels;
};

// The process-wide table of bitmap handles.
// Takes the bitmap; answers its handle (never 0 for a bitmap, 0 for null).
Q7_UI_EXPORT HBITMAP CreateBitmapHandle(std::unique_ptr<Bitmap> bitmap);
// The bitmap behind a handle; null for 0, an unknown or a deleted handle. Valid until DeleteBitmap.
Q7_UI_EXPORT Bitmap* BitmapFromHandle(HBITMAP handle);
// Frees the bitmap; false for an unknown handle. Handles are never reused.
Q7_UI_EXPORT bool DeleteBitmap(HBITMAP handle);
// LoadImage from a file: a handle the caller owns, or 0 when the file does not load.
Q7_UI_EXPORT HBITMAP LoadBitmapFile(const std::string& path);
// Number of live bitmap handles (tests use it to find leaks).
Q7_UI_EXPORT std::size_t LiveBitmapCount();

} // namespace platform
