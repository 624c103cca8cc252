// Painting of the slot view: the slots (or only their bars, captions and status line after a click), the
// drop mark in XOR over what the view shows, and the scroll strip, which every paint draws.
#include "ArrModule.h"

#include <algorithm>
#include <array>
#include <string>

using namespace platform;

namespace {

// Focus shows in the selected slot's bars: PaintSlots takes black when the view has the focus and
// kUnfocusedBar when it has not.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kUnfocusedBar = RGB(0xC8, 0xC8, 0xC8);
constexpr COLORREF kUndefinedText = RGB(0xA0, 0xA0, 0xA0);
constexpr COLORREF kStripInk = RGB(0x60, 0x60, 0x60);
constexpr COLORREF kStripFace = RGB(0xF0, 0xF0, 0xF0);
constexpr COLORREF kThumb = RGB(0xCD, 0xCD, 0xCD);

// The truncated products 0.114 b, 0.587 g and 0.299 r for every byte; whole-number thousandths give them
// exactly, without the rounding of floating point.
constexpr std::array<int, 256> ShareTable(int thousandths) {
    // Each product is cut to a whole number on its own, so the three shares can add up to less
    // than the byte: for 255 they are 29, 149 and 76, together 254.
    std::array<int, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[static_cast<std::size_t>(v)] = thousandths * v / 1000;
    return table;
}
constexpr std::array<int, 256> kBlueShare = ShareTable(114);
constexpr std::array<int, 256> kGreenShare = ShareTable(587);
constexpr std::array<int, 256> kRedShare = ShareTable(299);

void VerticalLine(DeviceContext& dc, int x, int top, int bottom) {
    dc.MoveTo(x, top);
    dc.LineTo(x, bottom);
}

} // namespace

// Two kinds of paint end here. Without a drop slot the slots are drawn, over a fresh background
// unless only the selection changed; with one, nothing is filled, because the XOR mark needs the
// old pixels under it. Clearing m_bSelectionOnly at the end makes the flag last for one paint, and
// m_bPainted tells SelectSlotAt that there are pictures on the screen to keep.
void CArrModule::OnPaint() {
    PaintInfo paint = WindowManager::Instance().BeginPaint(GetSafeHwnd());
    DeviceContext& dc = paint.dc;
    if (m_nDropSlot == -1) {
        if (!m_bSelectionOnly) {
            dc.FillSolidRect(GetClientRect(), m_crBackground);
            // The fill wiped the bar last drawn: a later XOR must not draw it back.
            if (m_rcDropMark.Intersect(paint.paintRect) == m_rcDropMark) m_rcDropMark = Rect{};
        }
        PaintSlots(dc);
    } else {
        PaintDropMark(dc);
    }
    PaintScrollStrip(dc);
    m_bPainted = true;
    m_bSelectionOnly = false;
}

// Walks from the first visible slot to the right, adding up slot widths in x. A slot that is cut
// by the right edge is still drawn, as far as it fits.
void CArrModule::PaintSlots(DeviceContext& dc) {
    const Rect area = DrawingArea();
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(area);
    const COLORREF selectedBar = HasFocus() ? kBlack : kUnfocusedBar;
    int x = area.left;
    for (int i = std::max(m_nFirstVisible, 0); i < GetSlotCount() && x <= area.right; ++i) {
        const CModule& item = *m_items[static_cast<std::size_t>(i)];
        const int w = SlotWidth(i);
        const int h = SlotHeight(i);
        const int right = std::min(x + w, area.right);
        const bool selected = i == m_nSelected;

        // An unselected slot gets its bars in the background colour, which erases the bars of the
        // slot that was selected before when the background is not refilled.
        const COLORREF bar = selected ? selectedBar : m_crBackground;
        dc.FillSolidRect({x, area.top, right, area.top + 4}, bar);
        // The lower bar is left out when it would reach the status line. With area.top 0 and
        // area.bottom 300 the line starts at 265: a slot height of 80 ends the bar at 142 and it
        // is drawn, a height of 203 ends it at 265 and it is not.
        if (area.top + 62 + h < area.bottom - 35)
            dc.FillSolidRect({x, area.top + 58 + h, right, area.top + 62 + h}, bar);
        if (selected) {
            // The status line is the 20 pixels just above the scroll strip and belongs to the
            // selected slot, so it stays empty while that slot is scrolled out of view.
            Rect status{area.left, area.bottom - 35, area.right, area.bottom - 15};
            // Text is drawn transparent, so after a click the old status text has to be covered
            // first or both would show on top of each other.
            if (m_bSelectionOnly) dc.FillSolidRect(status, m_crBackground);
            DrawSlotText(dc, "[" + std::to_string(i) + "]  " + item.m_strStatus, status,
                         DT_SINGLELINE | DT_VCENTER | DT_LEFT, kBlack);
        }

        Rect caption{x, area.top + 9, right, area.top + 47};
        if (m_bSelectionOnly) dc.FillSolidRect(caption, m_crBackground);
        // Slot 0 has no number but keeps the line break, so its caption stands on the second line
        // like those of its neighbours.
        const std::string text =
            (i > 0 ? "Slot " + std::to_string(i) : std::string()) + "\n" + item.m_strCaption;
        DrawSlotText(dc, text, caption, DT_CENTER, item.m_bUndefined ? kUndefinedText : kBlack);

        // In a selection-only paint the picture is skipped because the background was not filled
        // and the picture is still on the screen.
        const Bitmap* picture = BitmapFromHandle(item.m_hBitmap);
        if (picture && !m_bSelectionOnly) {
            // An undefined module shows its grey copy; a picture of a depth without one shows as it is.
            std::unique_ptr<Bitmap> grey = item.m_bUndefined ? CreateGrayBitmap(dc, *picture) : nullptr;
            const Bitmap& source = grey ? *grey : *picture;
            const int top = area.top + 52;
            // This clip keeps the picture 40 pixels off the bottom, above the status line. It has
            // its own save and restore because a clip can only shrink: left in place, it would cut
            // off the status line if a later slot is the selected one.
            const int pictureSaved = dc.SaveDC();
            dc.IntersectClipRect({area.left, area.top, area.right, area.bottom - 40});
            // At zoom 100 pixels are copied one to one and the size is cut to what is visible. At
            // other zooms the whole picture is scaled to the slot's size and the clip does the
            // cutting, since a cut target size would change the scale.
            if (m_nZoom == 100)
                dc.BitBlt(x, top, std::min(source.Width(), right - x),
                          std::min(source.Height(), std::min(area.top + 53 + h, area.bottom) - top), source,
                          0, 0);
            else
                dc.StretchBlt(x, top, w, h, source, 0, 0, source.Width(), source.Height());
            dc.RestoreDC(pictureSaved);
        }
        x += w;
    }
    dc.RestoreDC(saved);
}

// Works out where the bar belongs, then erases the old one and draws the new one. A drop after
// slot 2 and a drop before slot 3 are the same place: both give the left edge of slot 3, so moving
// between them draws nothing.
void CArrModule::PaintDropMark(DeviceContext& dc) {
    const Rect area = DrawingArea();
    // The boundary where a drop would insert, and the height of the slot it is drawn on.
    Rect bar;
    int x = area.left;
    for (int i = std::max(m_nFirstVisible, 0); i < GetSlotCount() && x <= area.right; ++i) {
        const int w = SlotWidth(i);
        const int bottom = std::min(area.top + 53 + SlotHeight(i), area.bottom - 40);
        const bool lastVisible = i == GetSlotCount() - 1 || x + w > area.right;
        const int markedLeft = m_bDropAfter ? m_nDropSlot + 1 : m_nDropSlot;
        if (i == markedLeft) {
            bar = {x - 2, area.top, x + 2, bottom};
            break;
        }
        // After the last slot in view there is no next left edge to mark, so the bar goes to this
        // slot's right edge, or to the edge of the area if the slot is cut.
        if (lastVisible && i == m_nDropSlot && m_bDropAfter) {
            const int edge = std::min(x + w, area.right);
            bar = {edge - 2, area.top, edge + 2, bottom};
            break;
        }
        x += w;
    }
    if (bar == m_rcDropMark) return;
    // XOR: drawing the old bar again erases it, so the pictures under it are never redrawn.
    if (!m_rcDropMark.IsEmpty()) dc.DrawHalftoneRect(m_rcDropMark);
    if (!bar.IsEmpty()) dc.DrawHalftoneRect(bar);
    // This must stay what is on the screen, since the next call erases by drawing exactly this
    // rectangle again. It is empty when the drop place is scrolled out of view.
    m_rcDropMark = bar;
}

// Takes its rectangles from the same methods as HitTestScrollStrip, so what is drawn is what can
// be clicked.
void CArrModule::PaintScrollStrip(DeviceContext& dc) {
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(DrawingArea());
    dc.SelectPen(kStripInk);
    dc.SelectBrush(kStripInk);

    Rect b = GetFirstButtonRect();
    dc.FillSolidRect(b, kStripFace);
    VerticalLine(dc, b.left + 5, b.top + 4, b.top + 11);
    VerticalLine(dc, b.left + 6, b.top + 4, b.top + 11);
    dc.Polygon({{b.left + 7, b.top + 7}, {b.left + 10, b.top + 4}, {b.left + 10, b.top + 10}});

    b = GetPreviousButtonRect();
    dc.FillSolidRect(b, kStripFace);
    dc.Polygon({{b.left + 6, b.top + 7}, {b.left + 9, b.top + 4}, {b.left + 9, b.top + 10}});

    b = GetNextButtonRect();
    dc.FillSolidRect(b, kStripFace);
    dc.Polygon({{b.left + 7, b.top + 4}, {b.left + 10, b.top + 7}, {b.left + 7, b.top + 10}});

    b = GetLastButtonRect();
    dc.FillSolidRect(b, kStripFace);
    dc.Polygon({{b.left + 6, b.top + 4}, {b.left + 9, b.top + 7}, {b.left + 6, b.top + 10}});
    VerticalLine(dc, b.left + 10, b.top + 4, b.top + 11);
    VerticalLine(dc, b.left + 11, b.top + 4, b.top + 11);

    const Rect track = GetScrollTrackRect();
    dc.FillSolidRect(track, kStripFace);
    const Rect thumb = GetScrollThumbRect();
    if (!thumb.IsEmpty()) {
        dc.FillSolidRect(thumb, kThumb);
        if (m_nThumbOffset != 0 && track.Width() > 0) {
            // The slot the view will start at when the thumb is let go.
            const float slotsPerPixel =
                static_cast<float>(GetSlotCount()) / static_cast<float>(track.Width());
            // OnLButtonUp cuts the same product to a whole number. With 50 slots on a track of 200
            // pixels, a thumb 30 pixels from the left gives 7.5, shown as 7.
            const int slot = static_cast<int>(static_cast<float>(thumb.left - track.left) * slotsPerPixel);
            DrawSlotText(dc, std::to_string(slot), {thumb.left + 2, thumb.top, thumb.right, thumb.bottom},
                         DT_SINGLELINE | DT_VCENTER | DT_LEFT, kBlack);
        }
    } else if (const Rect base = GetScrollThumbBaseRect(); !base.IsEmpty()) {
        dc.FillSolidRect(base, kThumb);
    }
    dc.RestoreDC(saved);
}

// Works on a copy, so the item's own picture keeps its colours. Pure red, for example, has
// luminance 76 and becomes level 30; no converted pixel gets brighter than 101.
std::unique_ptr<Bitmap> CArrModule::CreateGrayBitmap(DeviceContext&, const Bitmap& bitmap) const {
    if (bitmap.BitsPerPixel() != 24 && bitmap.BitsPerPixel() != 32) return nullptr;
    auto grey = std::make_unique<Bitmap>(bitmap); // same size and depth; converted in place
    for (int y = 0; y < grey->Height(); ++y) {
        std::uint32_t* row = grey->Row(y);
        for (int x = 0; x < grey->Width(); ++x) {
            const std::uint32_t pixel = row[x];
            const COLORREF colour = pixel & 0xFFFFFF;
            // White stays white: converted, it would become level 101 and the picture's white
            // ground would turn dark.
            if (colour == RGB(255, 255, 255)) continue;
            const int luminance =
                kBlueShare[GetBValue(colour)] + kGreenShare[GetGValue(colour)] + kRedShare[GetRValue(colour)];
            const int level = luminance * 40 / 100;
            row[x] = (pixel & 0xFF000000u) | RGB(level, level, level); // the fourth byte stays as it was
        }
    }
    return grey;
}

// Font, text colour and background mode are set between save and restore, so a caller's drawing
// state is unchanged afterwards.
void CArrModule::DrawSlotText(DeviceContext& dc, const std::string& text, Rect rect, unsigned format,
                              COLORREF colour) const {
    const int saved = dc.SaveDC();
    dc.SelectFont(m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(text, rect, format);
    dc.RestoreDC(saved);
}
