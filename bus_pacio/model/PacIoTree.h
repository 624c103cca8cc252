#pragma once
// The PAC I/O plug-in's tree: its driver names, version and bitmap, and its node factory (level 1 bus,
// 2 serial master, 3 module, 4 channel variable).
#include "BusTree.h"

class CPacIoTree : public CQ7BusTree {
  public:
    CQ7BusNode* CreateNode(int level) override;
    std::string GetDriverName() override { return "BusPacIo"; }
    std::string GetRuntimeDriverName() override { return "Ddkc_PacIo"; }
    // The plug-in file's version a.b.c packed as (a & 0xF) << 12 | (b & 0xFF) << 4 | (c & 0xF); 0 when
    // the file carries none.
    int GetDriverVersion() override;
    BusBitmapHandle GetDriverBitmap() override;
};

// The packing of GetDriverVersion.
int PackDriverVersion(unsigned major, unsigned minor, unsigned build);
