#pragma once
// Bitmap resource 1015, the driver bitmap: 112 x 14 pixels at 24 bits, seven pictures of 16 x 14 side by
// side: the OPC UA mark, a network (the bus), a server, then a variable box with a two-headed arrow,
// with an arrow pointing left, with an arrow pointing right and with no arrow (the variable icons 3 to
// 6).
#include <memory>

#include "platform/ui/Bitmap.h"

inline constexpr int kDriverPictureWidth = 16;
inline constexpr int kDriverPictureHeight = 14;
inline constexpr int kDriverPictureCount = 7;

// A new picture each call, owned by the caller.
std::unique_ptr<platform::Bitmap> LoadDriverBitmap();
