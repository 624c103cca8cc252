#pragma once
// The colours and measures the built-in controls draw with (those of a plain Windows 10 look).
#include "platform/ui/DeviceContext.h"
#include "platform/ui/Types.h"

namespace platform::theme {

inline constexpr COLORREF kFace = RGB(240, 240, 240);
inline constexpr COLORREF kWindow = RGB(255, 255, 255);
inline constexpr COLORREF kText = RGB(0, 0, 0);
inline constexpr COLORREF kGrayText = RGB(109, 109, 109);
inline constexpr COLORREF kFrame = RGB(122, 122, 122);
inline constexpr COLORREF kButton = RGB(225, 225, 225);
inline constexpr COLORREF kButtonFrame = RGB(173, 173, 173);
inline constexpr COLORREF kHighlight = RGB(0, 120, 215);
inline constexpr COLORREF kHighlightText = RGB(255, 255, 255);
inline constexpr COLORREF kInactiveSelection = RGB(204, 204, 204);
inline constexpr COLORREF kHeader = RGB(229, 229, 229);

// The sunken white field of edits, combo boxes and IP address controls, with the text state set up for
// the field's contents.
inline void PaintField(DeviceContext& dc, const Rect& client, bool enabled, const Font& font) {
    dc.FillSolidRect(client, enabled ? kWindow : kFace);
    dc.FrameRect(client, kFrame);
    dc.SelectFont(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(enabled ? kText : kGrayText);
}

} // namespace platform::theme
