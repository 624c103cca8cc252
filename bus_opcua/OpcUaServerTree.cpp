/*
 * Makes the node object for each tree level and answers for the driver's version and bitmap, the
 * version being read from the module's own file and packed into 16 bits.
 */
#include "OpcUaServerTree.h"

#include "DriverBitmap.h"
#include "OpcUaServerBus.h"
#include "OpcUaServerMaster.h"
#include "OpcUaServerSlave.h"
#include "OpcUaServerVar.h"
#include "platform/Module.h"

CQ7BusNode* COpcUaServerTree::CreateNode(int level) {
    switch (level) {
    case 1:
        return new COpcUaServerBus();
    case 2:
        return new COpcUaServerMaster();
    case 3:
        return new COpcUaServerSlave();
    case 4:
        return new COpcUaServerVar();
    default:
        return nullptr;
    }
}

int PackDriverVersion(const std::optional<platform::FileVersion>& version) {
    if (!version) return 0;
    // Version 2.5.3 gives 0x2000 | 0x050 | 0x3 = 0x2053. The masks keep each number in its field:
    // a minor of 256 becomes 0 instead of spilling into the major bits.
    return ((version->major * 4096) & 0xFFFF) | ((version->minor * 16) & 0xFFF) | (version->build & 0xF);
}

int COpcUaServerTree::GetDriverVersion() {
    // Any function of the plug-in names its module; the version is read from that file.
    const std::string path = platform::GetModulePathOf(reinterpret_cast<const void*>(&PackDriverVersion));
    if (path.empty()) return 0;
    return PackDriverVersion(platform::GetFileVersion(path));
}

BusBitmapHandle COpcUaServerTree::GetDriverBitmap() {
    return platform::CreateBitmapHandle(LoadDriverBitmap());
}
