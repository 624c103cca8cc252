#pragma once
// Windows' GradientFill of the image library "msimg32.dll", which callers load at run time and look the
// function up in, as they would on Windows: SystemLibrary::Load("msimg32.dll") and Resolve("GradientFill").
// Only rectangle meshes are drawn (GRADIENT_FILL_RECT_H and _V); a triangle mesh is refused.
#include "platform/ui/DeviceContext.h"
#include "platform/ui/Export.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A corner of a gradient: position in logical units, colour channels in 16 bits (the 8-bit value in the
// upper byte).
struct TRIVERTEX {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint16_t Red = 0;
    std::uint16_t Green = 0;
    std::uint16_t Blue = 0;
    std::uint16_t Alpha = 0;
};

// Two vertices by index: the rectangle's upper-left and lower-right corners.
struct GRADIENT_RECT {
    std::uint32_t UpperLeft = 0;
    std::uint32_t LowerRight = 0;
};

inline constexpr std::uint32_t GRADIENT_FILL_RECT_H = 0; // colour changes across the width
inline constexpr std::uint32_t GRADIENT_FILL_RECT_V = 1; // colour changes down the height
inline constexpr std::uint32_t GRADIENT_FILL_TRIANGLE = 2;

// Fills each rectangle of mesh (GRADIENT_RECT entries) from its upper-left vertex's colour to its
// lower-right vertex's colour. Answers 1, or 0 (nothing drawn) for a null context, vertices or mesh, a
// vertex index out of range, or a mode other than the two rectangle modes.
Q7_UI_EXPORT int GradientFill(DeviceContext* dc, const TRIVERTEX* vertices, std::uint32_t vertexCount,
                              const void* mesh, std::uint32_t meshCount, std::uint32_t mode);
using GradientFillProc = int (*)(DeviceContext*, const TRIVERTEX*, std::uint32_t, const void*, std::uint32_t,
                                 std::uint32_t);

// A Windows system library that this layer provides in place of the system's file. Only "msimg32.dll"
// (any case) exists, with the single function "GradientFill"; every other name loads nothing.
class Q7_UI_EXPORT SystemLibrary {
  public:
    // Null for a library this layer does not provide.
    static std::unique_ptr<SystemLibrary> Load(const std::string& name);
    // The function's address, null for a name the library does not export.
    void* Resolve(const char* name) const;

  private:
    SystemLibrary() = default;
};

} // namespace platform
