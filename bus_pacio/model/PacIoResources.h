#pragma once
// The plug-in's own resources: its string table and its driver bitmap.
#include <string>

#include "BusTree.h"

// A string resource of the plug-in: 1000 "PAC IO (Halvren)", the editor's catalogue groups 1013 and 1040
// to 1044. "" for an id it does not carry.
std::string LoadPacIoString(int id);

// The driver bitmap (resource 502): a new bitmap handle of the window system at each call, as loading a
// bitmap resource gives one; the caller owns it (platform::DeleteBitmap).
BusBitmapHandle GetPacIoDriverBitmap();
