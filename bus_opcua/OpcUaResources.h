#pragma once
// The plug-in's own resources: its string table and the driver bitmap.
#include <string>

inline constexpr int kStringBusLabel = 1003;
inline constexpr int kBitmapDriver = 1015;

// The text of a string resource; "" for an id the plug-in has no text for.
std::string LoadPluginString(int id);
