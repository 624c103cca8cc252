// The configuration file and the undo snapshot: the same INI text, written from the slot list and the
// root node, read back into them.
#include "DlgConfig.h"

#include "ControllerVariants.h"
#include "EditorIds.h"
#include "PIOM_Module.h"
#include "RTLIni.h"
#include "platform/Files.h"

namespace {

constexpr const char* kFileId = "Halvren_PACIO";

bool IsBlankText(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

void CQ7DlgConfig::WriteNodeSection(CQ7BusNode& node, CQ7RTLIni& document, const std::string& section, int id) {
    document.SetInt(section, "VERSION", 1);
    document.SetInt(section, "ID", id);
    document.SetInt(section, "#F", node.GetCapabilityMask());
    for (int i = 0; i < node.GetPropertyCount(); ++i) {
        const CQ7BusProperty* property = node.GetProperty(i);
        // The capability property's place holds the mask already, whatever a file left in the property.
        if (property->m_strKey == "#F") continue;
        document.SetString(section, property->m_strKey, EscapeIniLineEnds(property->CurrentValue()));
    }
}

void CQ7DlgConfig::WriteModuleSection(CPIOM_Module& node, CQ7RTLIni& document, int slot, int id) {
    const std::string section = "LVL3:1:" + std::to_string(slot);
    WriteNodeSection(node, document, section, id);
    if (node.IsUndefined()) document.SetInt(section, "__UNDEF__", 1);
}

void CQ7DlgConfig::ReadNodeSection(CQ7BusNode& node, const CQ7RTLIni& document, const std::string& section) {
    node.m_nId = document.GetInt(section, "ID", 0);
    for (int i = 0; i < node.GetPropertyCount(); ++i) {
        CQ7BusProperty* property = node.GetProperty(i);
        std::string value = UnescapeIniLineEnds(document.GetString(section, property->m_strKey, ""));
        if (property->m_nEditType == 3 && IsBlankText(value)) value = "???";
        if (property->m_pBoundValue) *property->m_pBoundValue = value;
    }
}

bool CQ7DlgConfig::SaveConfiguration(std::string& out, const std::string* path) {
    out.clear();
    CQ7RTLIni document;
    document.SetString("PACIO", "FILE_ID", kFileId);
    document.SetInt("PACIO", "FILE_VER", 1);
    if (!m_strPlatformName.empty()) {
        document.SetInt("LVL1", "VERSION", 1);
        document.SetInt("LVL1", "ID", 1);
        document.SetString("LVL1", "#F", GetConfigFlags());
        document.SetInt("LVL1", "NEXTID", 2);
        document.SetInt("LVL1", "DLLVERSION", GetDllVersion());
        if (m_pRootNode && !m_pRootNode->Children().empty()) {
            document.SetInt("LVL2:1", "VERSION", 1);
            WriteNodeSection(*m_pRootNode, document, "LVL2:1", 2);
            int id = 3;
            for (int slot = 1; slot < GetSlotCount(); ++slot) {
                CPIOM_Module* module = m_slotView.GetSlotItem(slot)->m_pModule.get();
                if (!module) continue; // a slot without a module has nothing to write
                WriteModuleSection(*module, document, slot, id++);
                int n = 1;
                for (const auto& child : module->Children()) {
                    const std::string section = "LVL4:1:" + std::to_string(slot) + ":" + std::to_string(n++);
                    WriteNodeSection(*child, document, section, id++);
                    if (module->IsUndefined()) document.SetInt(section, "__UNDEF__", 1);
                }
            }
            document.SetInt("LVL1", "NEXTID", id);
        }
    }
    if (!path) {
        document.SetInt("UNDO", "SEL_MODULE", GetSelectedSlot());
        document.ToText(out);
        return true;
    }
    // Written beside the target and put in its place in one step: a failed write leaves the old file.
    const std::string temporary = *path + ".tmp";
    if (platform::WriteTextFile(temporary, document.ToText()) != platform::FileError::None) {
        platform::DeleteFile(temporary);
        return false;
    }
    if (platform::ReplaceFile(temporary, *path) != platform::FileError::None) {
        platform::DeleteFile(temporary);
        return false;
    }
    if (m_bModified) {
        m_bModified = 0;
        PostHostNotification(EDN_MODIFIED);
    }
    return true;
}

std::string CQ7DlgConfig::TakeSnapshot() {
    std::string snapshot;
    SaveConfiguration(snapshot, nullptr);
    return snapshot;
}

void CQ7DlgConfig::ResetConfiguration() {
    // Nothing online may keep a node that goes now.
    ReleaseOnlineNodes();
    m_grid.SendCommandInt("SetRedraw", 0);
    platform::WindowManager::Instance().SetRedraw(m_slotView.GetSafeHwnd(), false);
    m_propertyList.SendCommandInt("SetRedraw", 0);
    m_grid.SendCommand("Empty");
    m_slotView.RemoveAllSlots();
    m_propertyList.SendCommand("Empty");
    m_grid.SendCommandInt("SetRedraw", 1);
    platform::WindowManager::Instance().SetRedraw(m_slotView.GetSafeHwnd(), true);
    m_propertyList.SendCommandInt("SetRedraw", 1);
    m_slotView.Invalidate();
    DeleteRootNode();
    m_strPlatformName.clear();
}

void CQ7DlgConfig::LoadConfiguration(const std::string& source, bool isFile) {
    ResetConfiguration();
    CQ7RTLIni document;
    int selection = 0;
    if (isFile) {
        document.LoadFile(source);
    } else {
        document.LoadText(source);
        selection = document.GetInt("UNDO", "SEL_MODULE", 0);
    }
    m_strPlatformName = ReadPlatformName();
    std::unique_ptr<CPIOM_Module> controller =
        m_strPlatformName.empty() ? nullptr : CreateControllerModule(m_strPlatformName);
    if (controller) {
        const std::string model = controller->GetModelName();
        // Slot 0 and never a child of the root: the file and the check count modules only.
        InsertModuleInSlot(model, std::move(controller), -1);
        std::string fileId = document.GetString("PACIO", "FILE_ID", "");
        const int fileVersion = document.GetInt("PACIO", "FILE_VER", 1);
        if (fileId.empty()) fileId = document.GetString("LVL1", "FILE_ID", "");
        m_pRootNode = CreateRootNode();
        if (fileId == kFileId && fileVersion == 1) {
            if (document.FindSection("LVL2:1")) ReadNodeSection(*m_pRootNode, document, "LVL2:1");
            for (int n = 1;; ++n) {
                const std::string section = "LVL3:1:" + std::to_string(n);
                if (!document.FindSection(section)) break;
                std::string model = document.GetString(section, "Name", "");
                if (const std::string* base = FindControllerBaseName(model, true)) model = *base;
                std::unique_ptr<CPIOM_Module> node = CreateModuleNode(model);
                if (!node || node->IsController()) continue;
                node->LoadFromIni(document, section);
                const std::string undefined = document.GetString(section, "__UNDEF__", "");
                node->SetUndefined(!undefined.empty() && document.GetInt(section, "__UNDEF__", 0) != 0);
                CPIOM_Module* module = node.get();
                InsertModuleInSlot(model, std::move(node), -1);
                module->LoadVariables(document, "LVL4:1:" + std::to_string(n));
                AttachToRoot(*module);
            }
            for (const auto& child : m_pRootNode->Children())
                if (auto* module = dynamic_cast<CPIOM_Module*>(child.get())) module->OnConfigLoaded();
        }
    }
    // The tree follows the platform of the configuration shown, also when there is none.
    m_slotView.m_bNotify = false;
    m_slotView.SelectSlot(selection);
    FillModuleTree();
    FillVariableGrid();
    FillPropertyList();
    m_slotView.m_bNotify = true;
}
