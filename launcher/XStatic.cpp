/*
 * Paints a static control from stored state: setters and message handlers change fields and ask
 * for a repaint, and the paint reaches DrawItem. That lays down a bitmap, gradient or solid fill,
 * or nothing when transparent, and then DrawTextLines breaks and draws the text. PreSubclassWindow
 * has to run first, as the layout reads the alignment from the style it saves. Painting can change
 * state too: an auto-fit step picks a smaller font and posts a message that brings the next paint.
 */
#include "XStatic.h"

#include "XStaticMemDC.h"

#include <platform/Utf16.h>
#include <platform/ui/Bitmap.h>

#include <algorithm>
#include <strings.h>

using namespace platform;

namespace {

// The system colours a static control starts with.
constexpr COLORREF kWindowText = RGB(0, 0, 0);
constexpr COLORREF kButtonFace = RGB(240, 240, 240);
// Asks for the next paint after an auto-fit step; posted, as an invalidation made while painting is
// taken back when the paint ends.
constexpr UINT kRefit = WM_USER + 0x100;

bool IsLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// Units of the character that starts at i (a surrogate pair is one character).
std::size_t CharUnits(const std::u16string& s, std::size_t i) {
    // A high surrogate without a low one after it counts as one unit, so a caller stepping by this
    // result always moves on and stays within the string.
    const bool pair =
        i + 1 < s.size() && s[i] >= 0xD800 && s[i] < 0xDC00 && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000;
    return pair ? 2 : 1;
}

bool EndsWithBmp(const std::string& path) {
    // The length test comes first, so that the pointer cannot start before the string. Case is
    // ignored: "A.BMP" passes.
    return path.size() >= 4 && ::strcasecmp(path.c_str() + path.size() - 4, ".bmp") == 0;
}

} // namespace

CxStatic::CxStatic()
    : m_crText(kWindowText), m_crBackground(kButtonFace), m_crGradientEnd(kButtonFace),
      m_crGradientStart(kButtonFace), m_brushColour(kButtonFace),
      m_imageLibrary(SystemLibrary::Load("msimg32.dll")) {
    // The library is kept in a member because the resolved function is usable only while it stays
    // loaded. If either is missing, the pointer stays null and DrawItem leaves the gradient out.
    if (m_imageLibrary)
        m_pGradientFill = reinterpret_cast<GradientFillProc>(m_imageLibrary->Resolve("GradientFill"));
}

CxStatic::~CxStatic() {
    if (m_hBitmap) DeleteBitmap(m_hBitmap);
}

void CxStatic::PreSubclassWindow() {
    // Must come before the type bits are replaced: SS_OWNERDRAW takes the place of SS_CENTER or
    // SS_RIGHT, which DrawTextLines still needs.
    m_dwSavedStyle = GetStyle();
    ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
    const auto* font = reinterpret_cast<const Font*>(SendMessage(WM_GETFONT));
    SetFont(font ? *font : DefaultGuiFont());
    m_strText = ToUtf16(GetWindowText());
    ModifyStyleEx(0, WS_EX_ACCEPTFILES);
    Invalidate();
}

void CxStatic::SetFont(const Font& font) {
    m_font = font;
    Invalidate();
}

void CxStatic::SetText(const std::u16string& text) {
    m_strText = text;
    SetWindowText(ToUtf8(text)); // keeps the window text equal; read back by the set-text handler
    // DrawItem lays no background under transparent text, so the parent has to paint its own area
    // again first, or the new text would land on the old. UpdateWindow has this done at once.
    if (m_bTransparent && GetParent()) {
        WindowManager& wm = WindowManager::Instance();
        const HWND parent = GetParent();
        const Rect inParent = GetRectInParent().Inflate(1, 1);
        wm.InvalidateRect(parent, &inParent, true);
        wm.UpdateWindow(parent);
    } else {
        Invalidate();
    }
}

void CxStatic::SetTransparent(bool transparent) {
    m_bTransparent = transparent;
    Invalidate();
}

void CxStatic::SetTextColor(COLORREF colour) {
    m_crText = colour;
    Invalidate();
}

void CxStatic::SetBkColor(COLORREF colour) {
    // The first colour is given to the device context as its background colour, the second fills
    // the control when there is no gradient.
    m_crBackground = m_brushColour = colour;
    Invalidate();
}

void CxStatic::SetGradient(int mode, COLORREF start, COLORREF end) {
    m_nGradient = mode;
    m_crGradientStart = start;
    m_crGradientEnd = end;
    Invalidate();
}

void CxStatic::SetAutoFit(const std::string& face, int weight) {
    // Only records the wish. The font itself changes in DrawTextLines, once the lines turn out too
    // high for the control.
    m_bAutoFit = true;
    m_autoFitFace = face;
    m_nAutoFitWeight = weight;
    Invalidate();
}

LRESULT CxStatic::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETTEXT: {
        // The base class stores the new text first, so that GetWindowText reads it back. This
        // keeps m_strText right when the text is set through the window and not through SetText.
        const LRESULT r = Static::WindowProc(msg, wParam, lParam);
        m_strText = ToUtf16(GetWindowText());
        return r;
    }
    case WM_SETFONT: {
        const LRESULT r = Static::WindowProc(msg, wParam, lParam);
        // The font handle of this message is a pointer to a Font. SetFont copies what it points
        // to, and null selects the default font.
        const auto* font = reinterpret_cast<const Font*>(wParam);
        SetFont(font ? *font : DefaultGuiFont());
        return r;
    }
    case WM_MOUSEHOVER:
        m_bHover = true;
        if (GetParent()) WindowManager::Instance().SetActiveWindow(GetParent());
        Invalidate();
        return 0;
    case kRefit:
        Invalidate();
        return 0;
    case WM_MOUSELEAVE:
        m_bHover = false;
        Invalidate();
        return 0;
    default:
        return Static::WindowProc(msg, wParam, lParam);
    }
}

bool CxStatic::OnEraseBkgnd(DeviceContext&) {
    return false; // DrawItem paints everything
}

void CxStatic::OnSize(UINT type, int cx, int cy) {
    Static::OnSize(type, cx, cy);
    Invalidate();
}

void CxStatic::OnDropFiles(const std::vector<std::string>& paths) {
    if (paths.size() != 1 || !EndsWithBmp(paths.front())) return;
    // The new bitmap is loaded and checked before the old one is deleted, so a file that cannot be
    // read leaves the present picture in place.
    const HBITMAP loaded = LoadBitmapFile(paths.front());
    const Bitmap* bitmap = BitmapFromHandle(loaded);
    if (!bitmap) return;
    m_strBitmapPath = paths.front();
    m_bBitmap = true;
    if (m_hBitmap) DeleteBitmap(m_hBitmap);
    m_hBitmap = loaded;
    m_bitmapSize = {bitmap->Width(), bitmap->Height()};
    Invalidate();
}

void CxStatic::DrawItem(DrawItemStruct& item) {
    DeviceContext* dc = item.dc;
    const Rect rect = item.rcItem;
    dc->SetBkColor(m_crBackground);
    CxStaticMemDC::CMemDC memDC(dc, &rect, m_bTransparent);

    const Bitmap* bitmap = m_bBitmap ? BitmapFromHandle(m_hBitmap) : nullptr;
    if (bitmap) {
        // The bitmap covers the whole control, so nothing of the parent shows through. With the
        // flag off, SetText also stops repainting the parent.
        m_bTransparent = false;
        memDC.StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), *bitmap, 0, 0, m_bitmapSize.cx - 1,
                         m_bitmapSize.cy - 1);
    } else if (!m_bTransparent) {
        if (m_nGradient != 0) {
            if (m_pGradientFill) {
                // The two vertices are opposite corners of the control. Their colour channels have
                // 16 bits, so each 8-bit value moves to the high byte: 240 becomes 61440.
                TRIVERTEX v[2];
                v[0] = {rect.left,
                        rect.top,
                        static_cast<std::uint16_t>(GetRValue(m_crGradientStart) << 8),
                        static_cast<std::uint16_t>(GetGValue(m_crGradientStart) << 8),
                        static_cast<std::uint16_t>(GetBValue(m_crGradientStart) << 8),
                        0};
                v[1] = {rect.right,
                        rect.bottom,
                        static_cast<std::uint16_t>(GetRValue(m_crGradientEnd) << 8),
                        static_cast<std::uint16_t>(GetGValue(m_crGradientEnd) << 8),
                        static_cast<std::uint16_t>(GetBValue(m_crGradientEnd) << 8),
                        0};
                const GRADIENT_RECT mesh{0, 1};
                m_pGradientFill(&memDC, v, 2, &mesh, 1,
                                m_nGradient == 1 ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
            }
        } else {
            memDC.FillSolidRect(rect, m_brushColour);
        }
    }

    // A smaller font chosen by auto-fit inside DrawTextLines is selected here at the next paint,
    // not during this one.
    const Font previousFont = memDC.SelectFont(m_font ? *m_font : DefaultGuiFont());
    const COLORREF previousColour = memDC.SetTextColor(m_crText);
    DrawTextLines(memDC, rect, m_strText);
    memDC.SetTextColor(previousColour);
    memDC.SelectFont(previousFont);
}

std::vector<std::u16string> CxStatic::BreakLines(const std::u16string& text, int width,
                                                 const std::function<int(const std::u16string&)>& extent) {
    std::vector<std::u16string> lines;
    std::u16string rest = text;
    // Each pass takes at least one unit off the front of rest, so the loop ends whatever the
    // width. Empty text gives no lines at all.
    while (!rest.empty()) {
        bool broke = false;
        std::size_t len = 0;
        while (len < rest.size()) {
            const std::size_t units = CharUnits(rest, len);
            const std::size_t next = len + units;
            const char16_t c = rest[len];
            // Seen at the second half of a pair: in "ab\r\ncd" len is 3 here, the line is "ab" and
            // rest becomes "cd". Two equal line ends, such as "\n\n", are no pair and stay in the
            // text.
            if (IsLineEnd(c) && len > 0 && IsLineEnd(rest[len - 1]) && rest[len - 1] != c) {
                lines.push_back(rest.substr(0, len - 1));
                rest.erase(0, next);
                broke = true;
                break;
            }
            // The whole line so far is measured, not the sum of its characters.
            if (extent(rest.substr(0, next)) > width) {
                if (len == 0) { // a character wider than the line stands alone
                    lines.push_back(rest.substr(0, next));
                    rest.erase(0, next);
                } else {
                    const std::u16string fits = rest.substr(0, len);
                    const std::size_t blank = fits.rfind(u' ');
                    // With a width of 5 and characters 1 wide, "ab cdef" fits up to "ab cd" and
                    // breaks into "ab" and "cdef". In "abcd ef" the fitting part "abcd " ends with
                    // its blank, so it is cut there as it stands and keeps the blank.
                    if (blank == std::u16string::npos || blank + 1 == fits.size()) {
                        lines.push_back(fits);
                        rest.erase(0, len);
                    } else {
                        lines.push_back(fits.substr(0, blank));
                        rest.erase(0, blank + 1);
                    }
                }
                broke = true;
                break;
            }
            len = next;
        }
        if (!broke) {
            lines.push_back(rest);
            rest.clear();
        }
    }
    return lines;
}

void CxStatic::DrawTextLines(DeviceContext& dc, const Rect& rect, const std::u16string& text) {
    // The saved style is used because the control's present type is SS_OWNERDRAW and tells nothing
    // about alignment.
    const UINT type = m_dwSavedStyle & SS_TYPEMASK;
    UINT format = DT_SINGLELINE; // the lines are broken here; a lone line end inside one stays in it
    if (type == SS_CENTER) format |= DT_CENTER;
    if (type == SS_RIGHT) format |= DT_RIGHT;
    if (m_dwSavedStyle & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (m_dwSavedStyle & SS_ELLIPSISMASK) {
        format |= DT_WORD_ELLIPSIS;
        if (m_dwSavedStyle & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
        if (m_dwSavedStyle & SS_PATHELLIPSIS) format |= DT_PATH_ELLIPSIS;
    }
    if (text.find(u'\t') != std::u16string::npos) format |= DT_EXPANDTABS;

    // Lines are measured with the font DrawItem has selected into dc, so widths match what is
    // drawn below.
    const std::vector<std::u16string> lines =
        m_bWordWrap ? BreakLines(text, rect.Width(),
                                 [&dc](const std::u16string& s) { return dc.GetTextExtent(ToUtf8(s)).cx; })
                    : std::vector<std::u16string>{text};

    const int lineHeight = dc.GetTextMetrics().height;
    // Negative when the lines do not fit: three lines of 16 in a height of 40 give -8. With
    // SS_CENTERIMAGE the text then starts 4 above the control, the overflow shared between top and
    // bottom.
    const int freeHeight = rect.Height() - static_cast<int>(lines.size()) * lineHeight;
    const int top = (m_dwSavedStyle & SS_CENTERIMAGE) ? rect.top + freeHeight / 2 : rect.top;

    // This paint still finishes with the old font and line height. The repeated paints stop when
    // the lines fit or the height reaches 1; the first step goes from 8 to 7.
    if (m_bAutoFit && freeHeight < 0 && m_nAutoFitHeight > 1) {
        // One step per paint; the next paint measures again. Height 1 is the smallest font there is.
        --m_nAutoFitHeight;
        m_font = Font{m_autoFitFace, m_nAutoFitHeight, m_nAutoFitWeight};
        PostMessage(kRefit);
    }

    int shift = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = ToUtf8(lines[i]);
        // Each line starts at its own top but may reach down to the control's bottom: with top 10
        // and a line height of 16, the third line starts at 42.
        Rect r{rect.left, top + static_cast<int>(i) * lineHeight, rect.right, rect.bottom};
        r = r.Offset(shift, shift);
        dc.DrawText(line, r, format);
        if (m_b3DText) {
            shift += m_b3DDown ? 1 : -1;
            Rect moved = r.Offset(m_b3DDown ? 1 : -1, m_b3DDown ? 1 : -1);
            dc.DrawText(line, moved, format);
        }
    }
}
