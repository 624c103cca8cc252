#pragma once
// The plug-in's own resources: its string table and its driver bitmap.
#include <cstddef>
#include <string>

#include "BusTree.h"

// A string resource of the plug-in: 1000 "PAC IO (Halvren)". "" for an id it does not carry.
std::string LoadPacIoString(int id);

// A bitmap resource as the plug-in hands it out: the BMP file's bytes.
struct PacIoBitmap {
    int resourceId;
    const unsigned char* bytes; // a complete BMP file
    std::size_t size;
};

// The driver bitmap (resource 502). The handle is the address of a PacIoBitmap that lives as long as the
// plug-in is loaded, the same on every call; the caller must not free it.
BusBitmapHandle GetPacIoDriverBitmap();
