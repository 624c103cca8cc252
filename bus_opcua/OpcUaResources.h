#pragma once
// The plug-in's string resources (the driver bitmap is DriverBitmap.h).
#include <string>

inline constexpr int kStringBusLabel = 1003;

// The text of a string resource; "" for an id the plug-in has no text for.
std::string LoadPluginString(int id);
