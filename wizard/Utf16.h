#pragma once
// The conversions between UTF-8 and UTF-16 that this library uses, from the platform layer.
#include "platform/Utf16.h"

namespace wizard {
using platform::CutUtf16;
using platform::ToUtf16;
using platform::ToUtf8;
} // namespace wizard
