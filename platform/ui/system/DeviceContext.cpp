/*
 * Draws shapes, pictures and text into a Bitmap that it points to but does not own. Callers give
 * logical coordinates; adding the origin turns them into bitmap coordinates, and the result is cut
 * to the clip list. Clip rectangles are kept in bitmap coordinates and inside the bitmap, which
 * lets fills, copies and glyphs write to rows directly. Pen, brush, colours, font, modes, line
 * position and clip form one state that SaveDC and RestoreDC stack. Fills and text keep the
 * target's alpha, while a SRCCOPY BitBlt brings the source's along.
 */
#include "platform/ui/DeviceContext.h"

#include "FontEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// coverage runs from 0 (all under) to 255 (all over), and the added 127 rounds to the nearest
// value. Going from 100 to 200 at coverage 129 gives (12600 + 25800 + 127) / 255 = 151.
COLORREF Blend(COLORREF under, COLORREF over, int coverage) {
    auto mix = [coverage](int a, int b) { return (a * (255 - coverage) + b * coverage + 127) / 255; };
    return RGB(mix(GetRValue(under), GetRValue(over)), mix(GetGValue(under), GetGValue(over)),
               mix(GetBValue(under), GetBValue(over)));
}

// Expects colours without a top byte and returns one likewise. SRCCOPY has no case of its own: it
// and codes not listed end in the default and give the source.
COLORREF Combine(COLORREF dest, COLORREF src, unsigned rop, COLORREF brush) {
    switch (rop) {
    case SRCPAINT:
        return dest | src;
    case SRCAND:
        return dest & src;
    case SRCINVERT:
        return dest ^ src;
    case DSTINVERT:
        return ~dest & 0xFFFFFF;
    case PATCOPY:
        return brush;
    case PATINVERT:
        return dest ^ brush;
    default:
        return src;
    }
}

} // namespace

DeviceContext::DeviceContext(Bitmap& target) : m_target(&target) {
    m_state.clip.push_back({0, 0, target.Width(), target.Height()});
}

// The clip comes in bitmap coordinates and is not moved by the origin. Its rectangles must not
// overlap: fills run once per rectangle, so an XOR or NOT fill would flip a shared pixel back.
DeviceContext::DeviceContext(Bitmap& target, Point origin, std::vector<Rect> clip)
    : m_target(&target), m_origin(origin) {
    const Rect bounds{0, 0, target.Width(), target.Height()};
    for (const Rect& r : clip)
        if (const Rect c = r.Intersect(bounds); !c.IsEmpty()) m_state.clip.push_back(c);
}

COLORREF DeviceContext::SetTextColor(COLORREF c) {
    return std::exchange(m_state.textColor, c);
}
COLORREF DeviceContext::SetBkColor(COLORREF c) {
    return std::exchange(m_state.bkColor, c);
}
int DeviceContext::SetBkMode(int mode) {
    return std::exchange(m_state.bkMode, mode);
}
Font DeviceContext::SelectFont(const Font& font) {
    return std::exchange(m_state.font, font);
}

// Choosing a pen also ends the null pen, as SelectBrush does for the null brush. Widths below 1
// count as 1.
void DeviceContext::SelectPen(COLORREF colour, int width) {
    m_state.nullPen = false;
    m_state.penColor = colour;
    m_state.penWidth = std::max(1, width);
}

void DeviceContext::SelectNullPen() {
    m_state.nullPen = true;
}

void DeviceContext::SelectBrush(COLORREF colour) {
    m_state.nullBrush = false;
    m_state.brushColor = colour;
}

void DeviceContext::SelectNullBrush() {
    m_state.nullBrush = true;
}
int DeviceContext::SetROP2(int rop) {
    return std::exchange(m_state.rop2, rop);
}
int DeviceContext::SetStretchBltMode(int mode) {
    return std::exchange(m_state.stretchMode, mode);
}

// The number returned is the stack depth after the push, so the first save gives 1. The origin and
// the target are not part of what is saved.
int DeviceContext::SaveDC() {
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::RestoreDC(int saved) {
    // Negative values count from the top. With three states saved, -1 becomes 3, the latest, and
    // -3 becomes 1; -4 becomes 0 and is refused below.
    if (saved < 0) saved = static_cast<int>(m_saved.size()) + saved + 1;
    if (saved < 1 || saved > static_cast<int>(m_saved.size())) return false;
    m_state = m_saved[static_cast<std::size_t>(saved) - 1];
    // Drops the restored state as well as those saved after it, so the same number cannot be
    // restored twice.
    m_saved.resize(static_cast<std::size_t>(saved) - 1);
    return true;
}

// Can only shrink the clip. If nothing is left the list is empty and drawing has no effect until
// the clip is restored or set again.
void DeviceContext::IntersectClipRect(const Rect& r) {
    const Rect b = r.Offset(m_origin.x, m_origin.y);
    std::vector<Rect> out;
    for (const Rect& c : m_state.clip)
        if (const Rect i = c.Intersect(b); !i.IsEmpty()) out.push_back(i);
    m_state.clip = std::move(out);
}

void DeviceContext::ExcludeClipRect(const Rect& r) {
    const Rect cut = r.Offset(m_origin.x, m_origin.y);
    std::vector<Rect> out;
    for (const Rect& c : m_state.clip) {
        const Rect i = c.Intersect(cut);
        if (i.IsEmpty()) {
            out.push_back(c);
            continue;
        }
        // What remains is split into at most four pieces: full-width bands above and below, then
        // left and right parts limited to the cut's rows, so that no two overlap. Cutting {2, 3,
        // 6, 8} from {0, 0, 10, 10} leaves {0, 0, 10, 3}, {0, 8, 10, 10}, {0, 3, 2, 8} and {6, 3,
        // 10, 8}.
        if (i.top > c.top) out.push_back({c.left, c.top, c.right, i.top});
        if (i.bottom < c.bottom) out.push_back({c.left, i.bottom, c.right, c.bottom});
        if (i.left > c.left) out.push_back({c.left, i.top, i.left, i.bottom});
        if (i.right < c.right) out.push_back({i.right, i.top, c.right, i.bottom});
    }
    m_state.clip = std::move(out);
}

// Replaces the clip instead of narrowing it: the only bound is the bitmap, so the new clip may
// reach outside the rectangles given to the constructor.
void DeviceContext::SelectClipRect(const Rect& r) {
    m_state.clip.clear();
    if (const Rect c =
            r.Offset(m_origin.x, m_origin.y).Intersect({0, 0, m_target->Width(), m_target->Height()});
        !c.IsEmpty())
        m_state.clip.push_back(c);
}

// The bounding box in logical coordinates. With several clip rectangles it can include points that
// are clipped out; PtVisible gives the exact answer for one point.
Rect DeviceContext::GetClipBox() const {
    Rect box;
    for (const Rect& c : m_state.clip)
        box = box.Union(c);
    return box.IsEmpty() ? Rect{} : box.Offset(-m_origin.x, -m_origin.y);
}

// Takes bitmap coordinates and scans the whole list at worst, which is why the larger fills and
// copies intersect rectangles once instead of asking for each pixel.
bool DeviceContext::Visible(int bx, int by) const {
    for (const Rect& c : m_state.clip)
        if (c.Contains({bx, by})) return true;
    return false;
}

bool DeviceContext::PtVisible(Point p) const {
    return Visible(p.x + m_origin.x, p.y + m_origin.y);
}

// Takes bitmap coordinates, already moved by the origin. R2_NOT ignores the colour, and modes
// other than the two listed act as a plain copy.
void DeviceContext::Plot(int x, int y, COLORREF c) {
    if (!Visible(x, y)) return;
    const COLORREF d = m_target->GetPixel(x, y);
    switch (m_state.rop2) {
    case R2_XORPEN:
        m_target->SetPixel(x, y, d ^ c);
        break;
    case R2_NOT:
        m_target->SetPixel(x, y, ~d & 0xFFFFFF);
        break;
    default:
        m_target->SetPixel(x, y, c);
        break;
    }
}

// The rectangle is in bitmap coordinates, so callers add the origin first. Rows are written
// directly, past Bitmap::SetPixel, so alpha is masked and kept here. The colour is ORed in as it
// is and must have an empty top byte, or it would change the alpha.
void DeviceContext::FillBitmapRect(Rect r, COLORREF c, int rop2) {
    for (const Rect& clip : m_state.clip) {
        const Rect part = r.Intersect(clip);
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* row = m_target->Row(y);
            if (rop2 == R2_COPYPEN) { // the common case, kept free of the per-pixel choice
                for (int x = part.left; x < part.right; ++x)
                    row[x] = (row[x] & 0xFF000000u) | c;
                continue;
            }
            for (int x = part.left; x < part.right; ++x) {
                const std::uint32_t alpha = row[x] & 0xFF000000u;
                const COLORREF d = row[x] & 0xFFFFFF;
                const COLORREF v = rop2 == R2_XORPEN ? d ^ c : rop2 == R2_NOT ? ~d & 0xFFFFFF : c;
                row[x] = alpha | v;
            }
        }
    }
}

// Writes the colour as given; the ROP2 mode has no part in it.
void DeviceContext::SetPixel(int x, int y, COLORREF c) {
    const int bx = x + m_origin.x, by = y + m_origin.y;
    if (Visible(bx, by)) m_target->SetPixel(bx, by, c);
}

// A point outside the clip gives CLR_INVALID even when it lies inside the bitmap, so that value
// must be told apart from a colour.
COLORREF DeviceContext::GetPixel(int x, int y) const {
    const int bx = x + m_origin.x, by = y + m_origin.y;
    return Visible(bx, by) ? m_target->GetPixel(bx, by) : CLR_INVALID;
}

void DeviceContext::FillSolidRect(const Rect& r, COLORREF c) {
    FillBitmapRect(r.Offset(m_origin.x, m_origin.y), c, R2_COPYPEN);
}

// The bars share their corner pixels, which does no harm because FillSolidRect copies and painting
// a pixel twice gives the same colour. Rectangle cannot do this, as it follows the ROP2 mode.
void DeviceContext::FrameRect(const Rect& r, COLORREF c) {
    if (r.IsEmpty()) return;
    FillSolidRect({r.left, r.top, r.right, r.top + 1}, c);
    FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, c);
    FillSolidRect({r.left, r.top, r.left + 1, r.bottom}, c);
    FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, c);
}

void DeviceContext::Rectangle(const Rect& r) {
    if (r.IsEmpty()) return;
    const Rect b = r.Offset(m_origin.x, m_origin.y);
    // With a pen the fill leaves out the one-pixel border. Under R2_XORPEN or R2_NOT a pixel
    // touched by both fill and border would be flipped twice.
    if (!m_state.nullBrush)
        FillBitmapRect(m_state.nullPen ? b : b.Inflate(-1, -1), m_state.brushColor, m_state.rop2);
    // The border is one pixel thick whatever the pen's width. The height and width tests keep each
    // pixel to one visit: a rectangle one row high gets just the top bar, and the side bars skip
    // the rows that top and bottom have painted.
    if (!m_state.nullPen) {
        const COLORREF c = m_state.penColor;
        FillBitmapRect({b.left, b.top, b.right, b.top + 1}, c, m_state.rop2);
        if (b.Height() > 1) FillBitmapRect({b.left, b.bottom - 1, b.right, b.bottom}, c, m_state.rop2);
        if (b.Height() > 2) {
            FillBitmapRect({b.left, b.top + 1, b.left + 1, b.bottom - 1}, c, m_state.rop2);
            if (b.Width() > 1)
                FillBitmapRect({b.right - 1, b.top + 1, b.right, b.bottom - 1}, c, m_state.rop2);
        }
    }
}

// The colour 0 is a filler, since R2_NOT does not use it. Inverting the same area again brings the
// old colours back.
void DeviceContext::InvertRect(const Rect& r) {
    FillBitmapRect(r.Offset(m_origin.x, m_origin.y), 0, R2_NOT);
}

// Codes that would need a source, or are not listed, draw nothing. The ROP2 mode is not consulted.
void DeviceContext::PatBlt(const Rect& r, unsigned rop) {
    const Rect b = r.Offset(m_origin.x, m_origin.y);
    switch (rop) {
    case PATCOPY:
        FillBitmapRect(b, m_state.brushColor, R2_COPYPEN);
        break;
    case PATINVERT:
        FillBitmapRect(b, m_state.brushColor, R2_XORPEN);
        break;
    case DSTINVERT:
        FillBitmapRect(b, 0, R2_NOT);
        break;
    default:
        break;
    }
}

void DeviceContext::DrawHalftoneRect(const Rect& r) {
    const Rect b = r.Offset(m_origin.x, m_origin.y);
    for (const Rect& clip : m_state.clip) {
        const Rect part = b.Intersect(clip);
        // The pattern follows bitmap coordinates, not the rectangle's corner, so pieces in
        // neighbouring clip rectangles join without a seam. A second call with the same rectangle
        // and clip undoes the first.
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                if (((x + y) & 1) == 0) m_target->SetPixel(x, y, ~m_target->GetPixel(x, y) & 0xFFFFFF);
    }
}

void DeviceContext::GradientFill(const Rect& r, COLORREF from, COLORREF to, bool horizontal) {
    const int steps = horizontal ? r.Width() : r.Height();
    for (int i = 0; i < steps; ++i) {
        // Spreads 0 to 255 over the steps with rounding, so the last step is exactly the end
        // colour: five steps give 0, 64, 128, 191, 255. A single step takes the start colour,
        // which also avoids dividing by zero.
        const int coverage = steps > 1 ? (i * 255 + (steps - 1) / 2) / (steps - 1) : 0;
        const COLORREF c = Blend(from, to, coverage);
        if (horizontal)
            FillSolidRect({r.left + i, r.top, r.left + i + 1, r.bottom}, c);
        else
            FillSolidRect({r.left, r.top + i, r.right, r.top + i + 1}, c);
    }
}

void DeviceContext::MoveTo(int x, int y) {
    m_state.position = {x, y};
}

void DeviceContext::LineTo(int x, int y) {
    const Point from = m_state.position;
    // The position moves even when a null pen draws nothing, so a following LineTo starts from the
    // right place.
    m_state.position = {x, y};
    if (m_state.nullPen) return;
    // Bresenham, the end point left out as Windows does.
    int x0 = from.x, y0 = from.y;
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    const int w = m_state.penWidth;
    // From (0,0) to (3,1), dx is 3, dy is -1 and err starts at 2: the points are (0,0), (1,0) and
    // (2,1), and the loop ends on reaching (3,1). A line of no length draws nothing.
    while (x0 != x || y0 != y) {
        // The pen is a square of w by w pixels around the point: width 3 covers offsets -1 to 1,
        // width 2 covers -1 and 0.
        for (int oy = 0; oy < w; ++oy)
            for (int ox = 0; ox < w; ++ox)
                PlotLogical(x0 + ox - w / 2, y0 + oy - w / 2, m_state.penColor);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// The current position is put back afterwards, so this does not disturb a MoveTo and LineTo
// sequence. The last point itself stays unpainted, as with LineTo.
void DeviceContext::Polyline(const std::vector<Point>& points) {
    if (points.empty()) return;
    const Point keep = m_state.position;
    MoveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].x, points[i].y);
    m_state.position = keep;
}

void DeviceContext::Polygon(const std::vector<Point>& points) {
    if (points.size() < 2) return;
    // The inside is filled before the outline, so the pen ends up on top. Fewer than three points
    // enclose nothing, but two still get their outline.
    if (!m_state.nullBrush && points.size() >= 3) {
        int top = points[0].y, bottom = points[0].y;
        for (const Point& p : points) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        for (int y = top; y < bottom; ++y) {
            // Each row is tested at its pixel centres. Corners have whole coordinates, so a centre
            // line never passes through one, and a level edge is never a crossing; the division
            // below therefore cannot be by zero.
            const double cy = y + 0.5;
            std::vector<double> xs;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Point a = points[i], b = points[(i + 1) % points.size()];
                if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
                    xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            // Crossings are taken in pairs, the even-odd rule: where the outline overlaps itself,
            // areas enclosed twice stay empty.
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                // A pixel is filled when its centre lies from the left crossing up to, not
                // including, the right one. Crossings at 1.5 and 4.2 give from 1 and to 4, so
                // pixels 1 to 3; shapes sharing an edge do not both paint it.
                const int from = static_cast<int>(std::ceil(xs[i] - 0.5));
                const int to = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
                for (int x = from; x < to; ++x)
                    PlotLogical(x, y, m_state.brushColor);
            }
        }
    }
    if (!m_state.nullPen) {
        std::vector<Point> closed = points;
        // Repeating the first point closes the outline and also gets the corners painted, since
        // each LineTo leaves out its end.
        closed.push_back(points[0]);
        Polyline(closed);
    }
}

// Source pixels are read as plain bitmap coordinates, without an origin. src must not be the
// target bitmap when the areas overlap, since rows are copied straight across; the overload taking
// a DeviceContext makes a copy for that case.
void DeviceContext::BitBlt(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, unsigned rop) {
    if (rop == SRCCOPY) {
        // A copy goes row by row over each clip rectangle: a picture is copied on every paint.
        const int dx = x + m_origin.x, dy = y + m_origin.y;
        // The second rectangle is the whole source placed in target coordinates, so the
        // intersection keeps both sides in range. With dx 10, sx -3 and a source 20 wide it spans
        // 13 to 33, and columns 10 to 12 stay untouched.
        const Rect wanted = Rect{dx, dy, dx + w, dy + h}.Intersect(
            {dx - sx, dy - sy, dx - sx + src.Width(), dy - sy + src.Height()});
        for (const Rect& clip : m_state.clip) {
            const Rect part = wanted.Intersect(clip);
            for (int by = part.top; by < part.bottom; ++by) {
                const std::uint32_t* from = src.Row(by - dy + sy) + (part.left - dx + sx);
                std::copy(from, from + part.Width(), m_target->Row(by) + part.left);
            }
        }
        return;
    }
    // Other operations depend on the pixel already there and go one by one. Places without a
    // source pixel are skipped, even for operations that ignore the source. SetPixel keeps the
    // target's alpha here.
    for (int j = 0; j < h; ++j) {
        const int syy = sy + j, by = y + j + m_origin.y;
        if (syy < 0 || syy >= src.Height()) continue;
        for (int i = 0; i < w; ++i) {
            const int sxx = sx + i, bx = x + i + m_origin.x;
            if (sxx < 0 || sxx >= src.Width() || !Visible(bx, by)) continue;
            const std::uint32_t s = src.Row(syy)[sxx];
            m_target->SetPixel(bx, by,
                               Combine(m_target->GetPixel(bx, by), s & 0xFFFFFF, rop, m_state.brushColor));
        }
    }
}

// The source's origin is added because the other overload expects bitmap coordinates. The source's
// clip is not consulted, so pixels hidden there can still be copied.
void DeviceContext::BitBlt(int x, int y, int w, int h, const DeviceContext& src, int sx, int sy,
                           unsigned rop) {
    if (&src.Target() == m_target) {
        const Bitmap copy = src.Target(); // the areas may overlap
        BitBlt(x, y, w, h, copy, sx + src.m_origin.x, sy + src.m_origin.y, rop);
        return;
    }
    BitBlt(x, y, w, h, src.Target(), sx + src.m_origin.x, sy + src.m_origin.y, rop);
}

void DeviceContext::StretchBlt(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                               unsigned rop) {
    // Sizes of zero or below draw nothing; there is no mirroring.
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    for (int j = 0; j < h; ++j) {
        const int by = y + j + m_origin.y;
        // Target row j stands for source rows y0 up to, not including, y1. Shrinking 5 rows to 2
        // gives rows 0 to 1 and 2 to 4, with no gap or overlap; when enlarging, the max keeps at
        // least one row. The long long product cannot overflow.
        const int y0 = sy + static_cast<int>(static_cast<long long>(j) * sh / h);
        const int y1 = std::max(y0 + 1, sy + static_cast<int>(static_cast<long long>(j + 1) * sh / h));
        for (int i = 0; i < w; ++i) {
            const int bx = x + i + m_origin.x;
            if (!Visible(bx, by)) continue;
            const int x0 = sx + static_cast<int>(static_cast<long long>(i) * sw / w);
            const int x1 = std::max(x0 + 1, sx + static_cast<int>(static_cast<long long>(i + 1) * sw / w));
            COLORREF s = 0;
            // HALFTONE averages the source pixels behind one target pixel, rounding down. Those
            // outside the source are left out of the average, and if none remain the target stays
            // as it was.
            if (m_state.stretchMode == HALFTONE) {
                long long r = 0, g = 0, b = 0, n = 0;
                for (int yy = y0; yy < y1; ++yy)
                    for (int xx = x0; xx < x1; ++xx) {
                        if (xx < 0 || yy < 0 || xx >= src.Width() || yy >= src.Height()) continue;
                        const COLORREF c = src.GetPixel(xx, yy);
                        r += GetRValue(c);
                        g += GetGValue(c);
                        b += GetBValue(c);
                        ++n;
                    }
                if (n == 0) continue;
                s = RGB(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
            } else {
                // Other modes take the single source pixel nearest the middle of the range:
                // shrinking 5 columns to 2 picks 5 / 4 = 1 and 15 / 4 = 3.
                const int cx = sx + static_cast<int>((2LL * i + 1) * sw / (2LL * w));
                const int cy = sy + static_cast<int>((2LL * j + 1) * sh / (2LL * h));
                if (cx < 0 || cy < 0 || cx >= src.Width() || cy >= src.Height()) continue;
                s = src.GetPixel(cx, cy);
            }
            m_target->SetPixel(bx, by, Combine(m_target->GetPixel(bx, by), s, rop, m_state.brushColor));
        }
    }
}

TextMetrics DeviceContext::GetTextMetrics() const {
    return FontEngine::Instance().Metrics(m_state.font);
}

// Measures the text as one line. The height is the font's, so it is the same for an empty string.
Size DeviceContext::GetTextExtent(std::string_view text) const {
    const TextMetrics m = GetTextMetrics();
    return {FontEngine::Instance().Advance(m_state.font, DecodeText(text)), m.height};
}

// (x, y) is the top left of the text cell, not the baseline. The background is painted across the
// whole advance first, because the glyphs are blended onto it.
void DeviceContext::DrawTextLine(int x, int y, std::string_view text) {
    FontEngine& engine = FontEngine::Instance();
    const TextMetrics m = engine.Metrics(m_state.font);
    const std::u32string codes = DecodeText(text);
    if (m_state.bkMode == OPAQUE)
        FillSolidRect(Rect::FromSize(x, y, engine.Advance(m_state.font, codes), m.height), m_state.bkColor);
    const int baseline = y + m.ascent;
    int pen = x;
    for (char32_t c : codes) {
        const auto glyph = engine.GetGlyph(m_state.font, c);
        // A character without a glyph leaves a gap of average width, so the text after it still
        // moves on.
        if (!glyph) {
            pen += m.aveCharWidth;
            continue;
        }
        // The glyph's box is clipped once per clip rectangle; inside it every pixel is in view.
        const int left = pen + glyph->left + m_origin.x;
        // glyph->top counts upwards from the baseline, hence the subtraction. The box includes the
        // origin, while pen stays logical for the underline's FillSolidRect, which adds the origin
        // itself.
        const int top = baseline - glyph->top + m_origin.y;
        const Rect box = Rect::FromSize(left, top, glyph->width, glyph->rows);
        for (const Rect& clip : m_state.clip) {
            const Rect part = box.Intersect(clip);
            for (int by = part.top; by < part.bottom; ++by) {
                const std::uint8_t* coverage =
                    glyph->coverage.data() + static_cast<std::size_t>(by - top) * glyph->width;
                std::uint32_t* row = m_target->Row(by);
                for (int bx = part.left; bx < part.right; ++bx) {
                    const int c = coverage[bx - left];
                    if (c == 0) continue;
                    // Blending with the pixel already there smooths the edges; alpha is masked out
                    // before and put back after.
                    row[bx] = (row[bx] & 0xFF000000u) | Blend(row[bx] & 0xFFFFFF, m_state.textColor, c);
                }
            }
        }
        pen += glyph->advance;
    }
    if (m_state.font.underline) FillSolidRect({x, baseline + 1, pen, baseline + 2}, m_state.textColor);
}

void DeviceContext::TextOut(int x, int y, std::string_view text) {
    DrawTextLine(x, y, text);
}

namespace {

// Removes the '&' prefix marks ("&&" stays one '&').
std::string StripPrefix(std::string_view text) {
    // "Save && E&xit" becomes "Save & Exit". A single mark at the very end is dropped as well.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') out.push_back('&'), ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace

// Works in stages whose order matters: prefix marks and tabs change the text, then it is split and
// wrapped into lines, then lines that are too wide are shortened, and only then is it measured and
// drawn. The rectangle is changed only under DT_CALCRECT.
int DeviceContext::DrawText(std::string_view input, Rect& r, unsigned format) {
    std::string text = (format & DT_NOPREFIX) ? std::string(input) : StripPrefix(input);
    if (format & DT_EXPANDTABS) {
        std::string expanded;
        // A tab fills up to the next multiple of 8 bytes: after "ab" it becomes 6 spaces, and at a
        // multiple of 8 it becomes 8.
        for (char c : text)
            expanded += c == '\t' ? std::string(8 - expanded.size() % 8, ' ') : std::string(1, c);
        text = expanded;
    }
    const TextMetrics m = GetTextMetrics();
    const int width = r.Width();
    auto extent = [this](const std::string& s) { return GetTextExtent(s).cx; };

    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        std::string one;
        // Line breaks vanish without a space in their place, so the words around them run
        // together.
        for (char c : text)
            if (c != '\r' && c != '\n') one.push_back(c);
        lines.push_back(one);
    } else {
        std::string current;
        // Runs one step past the end so that the last line is stored too. Empty text thus gives
        // one empty line and the height of one line; "\r\n" counts as a single break.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
                lines.push_back(current);
                current.clear();
                if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
                continue;
            }
            current.push_back(text[i]);
        }
        if (format & DT_WORDBREAK) {
            std::vector<std::string> wrapped;
            for (const std::string& line : lines) {
                std::string rest = line;
                // Each round removes at least the blank at cut, so the loop ends. If the room fits
                // 7 characters of equal width, "aaa bbb ccc" is cut at 7 into "aaa bbb" and "ccc".
                while (extent(rest) > width) {
                    // The longest start that fits and ends before a blank; a single long word stays whole.
                    std::size_t cut = std::string::npos;
                    for (std::size_t p = rest.find(' '); p != std::string::npos; p = rest.find(' ', p + 1)) {
                        if (extent(rest.substr(0, p)) > width) break;
                        cut = p;
                    }
                    if (cut == std::string::npos) {
                        // Not even the first word fits: it gets a line of its own and sticks out,
                        // and without a blank the whole rest does.
                        cut = rest.find(' ');
                        if (cut == std::string::npos) break;
                    }
                    wrapped.push_back(rest.substr(0, cut));
                    // The run of blanks at the break is swallowed, so the next line does not start
                    // indented.
                    const std::size_t next = rest.find_first_not_of(' ', cut);
                    rest = next == std::string::npos ? std::string() : rest.substr(next);
                }
                wrapped.push_back(rest);
            }
            lines = wrapped;
        }
    }
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
        for (std::string& line : lines) {
            if (extent(line) <= width) continue;
            const bool path = (format & DT_PATH_ELLIPSIS) != 0;
            std::string head = line;
            std::string tail;
            if (path) {
                // For a path the part from the last separator on is kept and the front is
                // shortened, as in "C:\do...\report.txt". Without a separator the end is cut like
                // any other line.
                const std::size_t sep = line.find_last_of("\\/");
                if (sep != std::string::npos) {
                    head = line.substr(0, sep);
                    tail = line.substr(sep);
                }
            }
            // Stops when the head is used up, so in a very narrow rectangle the dots and the tail
            // remain and may still be too wide.
            while (!head.empty() && extent(head + "..." + tail) > width)
                head.pop_back();
            line = head + "..." + tail;
        }
    }

    int maxWidth = 0;
    for (const std::string& line : lines)
        maxWidth = std::max(maxWidth, extent(line));
    const int total = static_cast<int>(lines.size()) * m.height;
    int top = r.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = r.top + (r.Height() - m.height) / 2;
        else if (format & DT_BOTTOM)
            top = r.bottom - m.height;
    }
    // Measures only: left and top stay, right and bottom are fitted to the lines as wrapped and
    // shortened above, and nothing is drawn.
    if (format & DT_CALCRECT) {
        r.right = r.left + maxWidth;
        r.bottom = r.top + total;
        return total;
    }
    // The saved state brings the clip back after the drawing, so narrowing it to the rectangle
    // does not outlast this call.
    const int saved = SaveDC();
    if (!(format & DT_NOCLIP)) IntersectClipRect(r);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int w = extent(lines[i]);
        int x = r.left;
        if (format & DT_CENTER)
            x = r.left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = r.right - w;
        DrawTextLine(x, top + static_cast<int>(i) * m.height, lines[i]);
    }
    RestoreDC(saved);
    // The distance from the rectangle's top to the bottom of the text: for the centred line above,
    // 3 + 13 = 16.
    return (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE) ? top - r.top + total : total;
}

} // namespace platform
