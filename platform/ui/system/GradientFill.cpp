/*
 * Checks a gradient call in the Windows mesh form and passes each rectangle to the DeviceContext.
 * The same function can also be reached the dynamic way: SystemLibrary::Load knows one library
 * name and Resolve one function name, and both return null for others.
 */
#include "platform/ui/GradientFill.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace platform {

namespace {

COLORREF ColourOf(const TRIVERTEX& v) {
    // Vertex channels have 16 bits and only the high byte is kept: 0xFF00 becomes 0xFF.
    return RGB(v.Red >> 8, v.Green >> 8, v.Blue >> 8);
}

} // namespace

int GradientFill(DeviceContext* dc, const TRIVERTEX* vertices, std::uint32_t vertexCount, const void* mesh,
                 std::uint32_t meshCount, std::uint32_t mode) {
    if (!dc || !vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) return 0;
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    // All indices are checked before the first rectangle is drawn, so a bad mesh paints nothing.
    for (std::uint32_t i = 0; i < meshCount; ++i)
        if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) return 0;
    const bool horizontal = mode == GRADIENT_FILL_RECT_H;
    for (std::uint32_t i = 0; i < meshCount; ++i) {
        const TRIVERTEX& a = vertices[rects[i].UpperLeft];
        const TRIVERTEX& b = vertices[rects[i].LowerRight];
        const Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        // The colour runs from the vertex on the left (top) to the one on the right (bottom), whichever
        // of the two was named first.
        const bool aFirst = horizontal ? a.x <= b.x : a.y <= b.y;
        dc->GradientFill(r, ColourOf(aFirst ? a : b), ColourOf(aFirst ? b : a), horizontal);
    }
    return 1;
}

std::unique_ptr<SystemLibrary> SystemLibrary::Load(const std::string& name) {
    if (::strcasecmp(name.c_str(), "msimg32.dll") != 0) return nullptr;
    return std::unique_ptr<SystemLibrary>(new SystemLibrary());
}

void* SystemLibrary::Resolve(const char* name) const {
    // Unlike the library name, the function name must match in case. The caller has to cast the
    // pointer back to GradientFillProc.
    if (name && std::strcmp(name, "GradientFill") == 0)
        return reinterpret_cast<void*>(static_cast<GradientFillProc>(&platform::GradientFill));
    return nullptr;
}

} // namespace platform
