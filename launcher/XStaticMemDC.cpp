/*
 * The bitmap is only as large as the rectangle, and the drawing origin is shifted to match;
 * construction gives it a starting picture and destruction copies it out.
 */
#include "XStaticMemDC.h"

namespace CxStaticMemDC {

using platform::Rect;

CMemDC::CMemDC(platform::DeviceContext* target, const Rect* rect, bool copyBackground)
    : CMemDC(target, rect ? *rect : target->GetClipBox(), copyBackground) {}

// For a rect starting at (20, 10), the offset (-20, -10) maps that corner to bitmap pixel (0, 0).
CMemDC::CMemDC(platform::DeviceContext* target, Rect rect, bool copyBackground)
    : OffScreen{platform::Bitmap(rect.Width(), rect.Height(), 32)},
      platform::DeviceContext(bitmap, {-rect.left, -rect.top}, {Rect{0, 0, rect.Width(), rect.Height()}}),
      m_pDC(target), m_rect(rect) {
    SetBkMode(platform::TRANSPARENT);
    if (copyBackground)
        BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), *m_pDC, m_rect.left, m_rect.top);
    else
        FillSolidRect(m_rect, m_pDC->GetBkColor());
}

CMemDC::~CMemDC() {
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), *this, m_rect.left, m_rect.top);
}

} // namespace CxStaticMemDC
