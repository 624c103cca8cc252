#pragma once
// A drawing context that collects a paint off screen and shows it in one copy when it goes, so the
// target never shows a half-drawn control. Logical coordinates are the target's.
#include <platform/ui/DeviceContext.h>

namespace CxStaticMemDC {

namespace detail {
// Holds the off-screen bitmap so that it exists before the context that draws on it.
struct OffScreen {
    platform::Bitmap bitmap;
};
} // namespace detail

class CMemDC : private detail::OffScreen, public platform::DeviceContext {
  public:
    // target must outlive this object. rect: the part to draw (the target's clip box when null). With
    // copyBackground the target's current pixels are the starting picture (for drawing over what lies
    // beneath), else the rectangle starts filled with the target's background colour.
    explicit CMemDC(platform::DeviceContext* target, const platform::Rect* rect = nullptr,
                    bool copyBackground = false);
    // Copies the rectangle back to the target.
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    const platform::Rect& GetRect() const { return m_rect; }

  private:
    CMemDC(platform::DeviceContext* target, platform::Rect rect, bool copyBackground);

    platform::DeviceContext* m_pDC;
    platform::Rect m_rect;
};

} // namespace CxStaticMemDC
