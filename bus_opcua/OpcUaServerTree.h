#pragma once
// The OPC UA server plug-in's tree: its driver names, its node factory (bus, server, folder, variable),
// its help, its version and its bitmap. Built on the stack for one bus-driver call.
#include <optional>

#include "BusTree.h"
#include "platform/FileVersion.h"

class COpcUaServerTree : public CQ7BusTree {
  public:
    // A new node of level 1 to 4, owned by the caller; null for any other level.
    CQ7BusNode* CreateNode(int level) override;
    std::string GetDriverName() override { return "OPC_UA_Server2"; }
    std::string GetRuntimeDriverName() override { return "Ddkc_OpcUaServ2"; }
    int HasHelp() override { return 1; }
    int RunTool(CQ7BusNode*, int, const std::string&) override { return 1; }
    // The plug-in's own file version, packed; 0 when it cannot be read.
    int GetDriverVersion() override;
    // A new handle of the driver bitmap at each call, owned by the caller; 0 when none can be made.
    BusBitmapHandle GetDriverBitmap() override;
};

// major, minor and third number of a file version in 4, 8 and 4 bits (major << 12 | minor << 4 | third,
// each cut to its field); 0 for no version.
int PackDriverVersion(const std::optional<platform::FileVersion>& version);
