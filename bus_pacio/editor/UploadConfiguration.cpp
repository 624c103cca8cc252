// UPLOADCONFIG: the configuration rebuilt from what the controller reports in its slots.
#include "DlgConfig.h"

#include "ModuleFactory.h"
#include "PIOM_Module.h"
#include "ScanDialog.h"
#include "platform/DialogIds.h"
#include "platform/MessageBox.h"

namespace {

void ShowNoExpansionSlots(platform::HWND owner, const std::string& name) {
    platform::MessageBox(owner, "'" + name + "' Does not support I/O expansion slot function.", "Error",
                         platform::MB_OK | platform::MB_ICONSTOP);
}

} // namespace

std::intptr_t CQ7DlgConfig::UploadConfiguration() {
    // Online, the view holds the variables that the rebuild would delete.
    if (m_bReadOnly || m_bOnline) return 0;
    const std::string platformName = ReadPlatformName();
    if (platformName.empty()) {
        ShowNoExpansionSlots(GetSafeHwnd(), platformName);
        return 0;
    }
    CScanDialog scan(GetSafeHwnd(), m_dbVars.m_hConnection, m_dbVars.m_hProject, platformName);
    if (scan.DoModal() != platform::IDOK || scan.m_nRecords <= 0) return 0;

    const std::string controllerModel = scan.m_records[0].Model();
    std::unique_ptr<CPIOM_Module> controller = CreateControllerModule(controllerModel);
    if (!controller) {
        ShowNoExpansionSlots(GetSafeHwnd(), controllerModel);
        return 0;
    }
    PushUndoSnapshot(TakeSnapshot());

    ResetConfiguration();
    m_strPlatformName = platformName;
    m_pRootNode = CreateRootNode();
    m_pRootNode->ResetPropertiesToDefaults();
    // Slot 0 and never a child of the root, as LOAD leaves it: the file and the check count modules only.
    const std::string model = controller->GetModelName();
    InsertModuleInSlot(model, std::move(controller), -1);
    for (int i = 1; i < scan.m_nRecords; ++i) {
        std::unique_ptr<CPIOM_Module> node = CreateModuleNode(scan.m_records[i].Model());
        // A controller has one place, slot 0; one reported in a module slot stands for nothing there.
        if (node && node->IsController()) node = CreateModuleNode("EMPTY");
        if (!node) continue; // the following modules move up one slot
        CPIOM_Module* module = node.get();
        const std::string name = module->GetModelName();
        InsertModuleInSlot(name, std::move(node), -1);
        AttachToRoot(*module);
    }
    RenumberSlots();
    SelectSlotQuietly(0);
    m_slotView.SetFocus();
    MarkModified();
    return 1;
}
