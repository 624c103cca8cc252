// The project's controller platform changes while the editor is open: the controller follows it, and
// the modules that do not fit it are reported (never removed).
#include "DlgConfig.h"

#include "ModelAliasTable.h"
#include "ModuleFactory.h"
#include "PIOM_Module.h"
#include "PacIoListTerminal.h"
#include "ProjectSession.h"
#include "platform/MessageBox.h"
#include "platform/ui/Bitmap.h"

namespace {

// The platform for a project event; false when it cannot be read (the database is out of reach, or the
// project names a configuration whose file gives no platform), which must not clear the configuration.
bool ReadPlatformForEvent(CQ7DlgConfig& dialog, std::string& platformName) {
    std::string configuration;
    {
        CPacIoProjectSession session(dialog.m_strProjectPath, 0, "DDK");
        if (!session.IsOpen()) return false;
        configuration = session.Property(9);
    }
    platformName = ReadConfigurationPlatform(configuration, "/CONFIG/");
    return !platformName.empty() || configuration.empty();
}

} // namespace

void CQ7DlgConfig::OnProjectEvent() {
    std::string platformName;
    if (!ReadPlatformForEvent(*this, platformName)) return;
    if (!EqualNoCase(platformName, m_strPlatformName)) CheckModuleCompatibility(platformName);
}

void CQ7DlgConfig::CheckModuleCompatibility(const std::string& platformName) {
    // Every branch that changes the configuration can be undone, as the upload can.
    const std::string snapshot = TakeSnapshot();
    if (platformName.empty()) {
        ResetConfiguration();
        FillModuleTree();
        MarkModified();
        PushUndoSnapshot(snapshot);
        m_slotView.Invalidate();
        RebuildOnlineView();
        return;
    }
    if (GetSlotCount() == 0) {
        std::unique_ptr<CPIOM_Module> controller = CreateControllerModule(platformName);
        if (!controller) {
            ResetConfiguration();
            m_slotView.Invalidate();
            MarkModified();
            RebuildOnlineView();
            return;
        }
        DeleteRootNode();
        m_pRootNode = CreateRootNode();
        m_pRootNode->ResetPropertiesToDefaults();
        const std::string model = controller->GetModelName();
        InsertModuleInSlot(model, std::move(controller), -1);
        m_strPlatformName = platformName;
    } else if (EqualNoCase(platformName, m_strPlatformName)) {
        return;
    } else {
        std::string report;
        CModule* controllerSlot = m_slotView.GetSlotItem(0);
        CPIOM_Module* controller = controllerSlot ? controllerSlot->m_pModule.get() : nullptr;
        const CQ7Terminal* controllerRecord = nullptr;
        if (controller) {
            controller->ApplyProfile(platformName);
            const std::string model = controller->GetModelName();
            const std::string description = GetModelDescription(model);
            const std::string status = description.empty() ? model : model + " (" + description + ")";
            const platform::HBITMAP bitmap = LoadModuleBitmap(model);
            if (!m_slotView.SetSlotItem(0, model, model, status, bitmap, controller->GetCatalogId()) &&
                bitmap)
                platform::DeleteBitmap(bitmap);
            controllerRecord = FindProfile(model);
        }
        for (int slot = 1; slot < GetSlotCount(); ++slot) {
            CPIOM_Module* module = m_slotView.GetSlotItem(slot)->m_pModule.get();
            if (!module) continue;
            const std::string model = module->GetModelName();
            // The cover of an empty slot is the controller's.
            if (model == "EMPTY") {
                const platform::HBITMAP bitmap = LoadModuleBitmap("EMPTY");
                if (!m_slotView.SetSlotBitmap(slot, bitmap) && bitmap) platform::DeleteBitmap(bitmap);
            }
            if (!controllerRecord) continue;
            const CQ7Terminal* record = FindProfile(model);
            if (record && record->m_strPlatform != controllerRecord->m_strPlatform &&
                record->m_strPlatform != "*")
                report +=
                    model + " is not compatible with " + controller->GetModelName() + " controller!\r\n";
        }
        m_strPlatformName = platformName;
        FillModuleTree();
        RenumberSlots();
        SelectSlotQuietly(GetSelectedSlot() < 0 ? 0 : GetSelectedSlot());
        m_slotView.SetFocus();
        MarkModified();
        PushUndoSnapshot(snapshot);
        m_slotView.Invalidate();
        RebuildOnlineView();
        // No message of the queue is thrown away here: the user's grid edits and online values waiting
        // there still count, and a repeated project event finds the platform unchanged and does nothing.
        if (!report.empty())
            platform::MessageBox(GetSafeHwnd(), report, "I/O Not Compatible",
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    FillModuleTree();
    RenumberSlots();
    SelectSlotQuietly(0);
    m_slotView.SetFocus();
    MarkModified();
    PushUndoSnapshot(snapshot);
    Invalidate();
    m_slotView.Invalidate();
    RebuildOnlineView();
}

void CQ7DlgConfig::ReplaceConfigurationText(const std::string& text) {
    if (!text.empty()) {
        if (!m_pRootNode) {
            m_pRootNode = CreateRootNode();
            m_pRootNode->ResetPropertiesToDefaults();
        }
        return;
    }
    ResetConfiguration();
    FillModuleTree();
    RenumberSlots();
    FillPropertyList();
    FillVariableGrid();
    m_slotView.SetFocus();
    MarkModified();
    m_slotView.Invalidate();
    RebuildOnlineView();
}
