#pragma once
// Drawing on a Bitmap in the manner of a Windows device context: a pen, a brush, a font, text and
// background colours, a raster operation, a clipping region and a logical origin.
// A context does not own its bitmap; the bitmap must outlive it. Coordinates are logical (relative to
// the origin); the clipping region is kept in logical coordinates too. Nothing outside the clipping region
// and the bitmap is ever touched.
#include "platform/ui/Bitmap.h"
#include "platform/ui/Export.h"
#include "platform/ui/Font.h"
#include "platform/ui/Types.h"

#include <string_view>
#include <vector>

namespace platform {

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Line raster operations (SetROP2).
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_COPYPEN = 13;

// Block raster operations (BitBlt, StretchBlt, PatBlt).
inline constexpr unsigned SRCCOPY = 0x00CC0020;
inline constexpr unsigned SRCPAINT = 0x00EE0086;  // OR
inline constexpr unsigned SRCAND = 0x008800C6;    // AND
inline constexpr unsigned SRCINVERT = 0x00660046; // XOR
inline constexpr unsigned DSTINVERT = 0x00550009;
inline constexpr unsigned PATCOPY = 0x00F00021;
inline constexpr unsigned PATINVERT = 0x005A0049;

// Stretch modes.
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

// DrawText formats.
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_TOP = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004; // with DT_SINGLELINE only, as with Windows
inline constexpr unsigned DT_BOTTOM = 0x0008;  // with DT_SINGLELINE only
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_EXPANDTABS = 0x0040;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800;
inline constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;
inline constexpr unsigned DT_WORD_ELLIPSIS = 0x40000;

class Q7_UI_EXPORT DeviceContext {
  public:
    // The whole bitmap, origin at its top left corner.
    explicit DeviceContext(Bitmap& target);
    // Logical (0, 0) at origin in the bitmap; clip is a list of rectangles in bitmap coordinates (an empty
    // list clips everything away).
    DeviceContext(Bitmap& target, Point origin, std::vector<Rect> clip);

    Bitmap& Target() const { return *m_target; }
    Point Origin() const { return m_origin; }

    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return m_state.textColor; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    // Answers the font selected before.
    Font SelectFont(const Font& font);
    const Font& GetFont() const { return m_state.font; }
    // A solid pen of the colour and width (width 0 counts as 1); a null pen draws no outlines.
    void SelectPen(COLORREF colour, int width = 1);
    void SelectNullPen();
    // A solid brush; a null brush fills nothing.
    void SelectBrush(COLORREF colour);
    void SelectNullBrush();
    int SetROP2(int rop);
    int SetStretchBltMode(int mode);

    // Saves the whole state (colours, pen, brush, font, modes, clipping, position); RestoreDC with the
    // answer (or -1 for the last one) brings it back.
    int SaveDC();
    bool RestoreDC(int saved);

    // Clipping, logical coordinates.
    void IntersectClipRect(const Rect& r);
    void ExcludeClipRect(const Rect& r);
    void SelectClipRect(const Rect& r); // replaces the region by r, within the bitmap
    Rect GetClipBox() const;            // smallest rectangle around the region; empty when nothing shows
    bool PtVisible(Point p) const;

    void SetPixel(int x, int y, COLORREF c);
    COLORREF GetPixel(int x, int y) const; // CLR_INVALID (0xFFFFFFFF) outside the region
    void FillSolidRect(const Rect& r, COLORREF c);
    void FrameRect(const Rect& r, COLORREF c);
    // Outline with the pen, inside with the brush.
    void Rectangle(const Rect& r);
    void InvertRect(const Rect& r);
    void PatBlt(const Rect& r, unsigned rop);
    // The halftone drag rectangle: every other pixel inverted in a checkerboard; drawing it twice restores.
    void DrawHalftoneRect(const Rect& r);
    // Two-colour gradient (GradientFill with one rectangle): from the top-left colour to the
    // bottom-right colour, across the width when horizontal, else down the height.
    void GradientFill(const Rect& r, COLORREF from, COLORREF to, bool horizontal);

    void MoveTo(int x, int y);
    Point GetCurrentPosition() const { return m_state.position; }
    // A line from the current position up to (not including) the end point, which becomes current.
    void LineTo(int x, int y);
    void Polyline(const std::vector<Point>& points);
    // Filled with the brush (alternate rule, pixel centres inside), outlined with the pen.
    void Polygon(const std::vector<Point>& points);

    // Bitmaps; the source's pixels outside it are skipped.
    void BitBlt(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, unsigned rop = SRCCOPY);
    void BitBlt(int x, int y, int w, int h, const DeviceContext& src, int sx, int sy, unsigned rop = SRCCOPY);
    void DrawBitmap(const Bitmap& src, int x, int y) { BitBlt(x, y, src.Width(), src.Height(), src, 0, 0); }
    // Stretches the source part (sx, sy, sw, sh) over (x, y, w, h): nearest pixel, or averaged with
    // HALFTONE.
    void StretchBlt(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                    unsigned rop = SRCCOPY);

    // Text in the selected font; extents are in pixels (cx the advance, cy the font's height).
    TextMetrics GetTextMetrics() const;
    Size GetTextExtent(std::string_view text) const;
    // Draws a single line with its cell's top left corner at (x, y); in OPAQUE mode the cell is filled
    // with the background colour first.
    void TextOut(int x, int y, std::string_view text);
    // Lays the text out in r as Windows' DrawText does; answers the height of the text drawn. With
    // DT_CALCRECT nothing is drawn and r receives the text's rectangle.
    int DrawText(std::string_view text, Rect& r, unsigned format);

  private:
    struct State {
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        Font font;
        bool nullPen = false;
        COLORREF penColor = RGB(0, 0, 0);
        int penWidth = 1;
        bool nullBrush = false;
        COLORREF brushColor = RGB(255, 255, 255);
        int rop2 = R2_COPYPEN;
        int stretchMode = COLORONCOLOR;
        Point position;
        std::vector<Rect> clip; // bitmap coordinates
    };

    void Plot(int x, int y, COLORREF c); // bitmap coordinates, pen raster operation
    void PlotLogical(int x, int y, COLORREF c) { Plot(x + m_origin.x, y + m_origin.y, c); }
    bool Visible(int bx, int by) const;
    void FillBitmapRect(Rect r, COLORREF c, int rop2); // bitmap coordinates
    void DrawTextLine(int x, int y, std::string_view text);

    Bitmap* m_target;
    Point m_origin;
    State m_state;
    std::vector<State> m_saved;
};

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

} // namespace platform
