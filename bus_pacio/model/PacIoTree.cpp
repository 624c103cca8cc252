/*
 * Creates the driver's nodes by tree level and reports its version and bitmap; a level outside 1
 * to 4 gives null.
 */
#include "PacIoTree.h"

#include "BusModuleState.h"
#include "BusTrans.h"
#include "PIOM_Module.h"
#include "PIOM_Variable.h"
#include "PacIoBus.h"
#include "PacIoMaster.h"
#include "PacIoResources.h"
#include "PluginFolder.h"
#include "platform/FileVersion.h"

// Numbers too wide for their field lose their high bits: 2.17.5 gives 0x2115, while a major number
// of 16 is packed as 0.
int PackDriverVersion(unsigned major, unsigned minor, unsigned build) {
    return static_cast<int>(((major & 0xFu) << 12) | ((minor & 0xFFu) << 4) | (build & 0xFu));
}

CQ7BusNode* CPacIoTree::CreateNode(int level) {
    switch (level) {
    case 1:
        AddTranslationItem(1000);
        return new CPacIoBus();
    case 2:
        return new CPacIoMaster();
    case 3:
        return new CPIOM_Module();
    case 4:
        return new CPIOM_Variable();
    default:
        return nullptr;
    }
}

int CPacIoTree::GetDriverVersion() {
    const auto version = platform::GetFileVersion(GetPacIoPluginPath());
    if (!version) return 0;
    return PackDriverVersion(version->major, version->minor, version->build);
}

BusBitmapHandle CPacIoTree::GetDriverBitmap() {
    return GetPacIoDriverBitmap();
}
