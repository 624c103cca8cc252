// The configuration file and the undo snapshot: the same INI text, written from the slot list and the
// root node, read back into them.
#include "DlgConfig.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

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

// A decimal number in a buffer of its own, for as long as a section's entries point at it.
class NumberText {
  public:
    explicit NumberText(int value) : m_end(std::to_chars(m_text, m_text + sizeof m_text, value).ptr) {}
    std::string_view View() const {
        return std::string_view(m_text, static_cast<std::size_t>(m_end - m_text));
    }

  private:
    char m_text[16];
    char* m_end;
};

// One section's entries as the INI document would hold them: a key set a second time (compared in upper
// case) keeps its first place and takes the later value. The texts are the nodes' own, not copies.
class SectionEntries {
  public:
    struct Entry {
        std::string_view key;
        std::string_view value;
        bool escape;       // line ends in the value become backslash and n when written
        std::uint32_t tag; // length and last letter in upper case: most keys differ there
    };

    void Set(std::string_view key, std::string_view value, bool escape = false) {
        const std::uint32_t tag = Tag(key);
        for (Entry& entry : m_entries)
            if (entry.tag == tag && RTLIniSameName(entry.key, key)) {
                entry.value = value;
                entry.escape = escape;
                return;
            }
        m_entries.push_back(Entry{key, value, escape, tag});
    }
    void Clear() { m_entries.clear(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

  private:
    static std::uint32_t Tag(std::string_view key) {
        if (key.empty()) return 0;
        char last = key.back();
        if (last >= 'a' && last <= 'z') last = static_cast<char>(last - 'a' + 'A');
        return static_cast<std::uint32_t>(key.size()) << 8 | static_cast<unsigned char>(last);
    }

    std::vector<Entry> m_entries;
};

// What a node's section holds: VERSION, ID, #F and every property in creation order.
void CollectNodeEntries(const CQ7BusNode& node, const NumberText& id, const NumberText& mask,
                        SectionEntries& entries) {
    entries.Set("VERSION", "1");
    entries.Set("ID", id.View());
    entries.Set("#F", mask.View());
    for (int i = 0; i < node.GetPropertyCount(); ++i) {
        const std::string& key = node.GetPropertyFields(i)->m_strKey;
        // The capability property's place holds the mask already, whatever a file left in the property.
        if (key == "#F") continue;
        entries.Set(key, *node.GetPropertyValue(i), true);
    }
}

void SetInDocument(const SectionEntries& entries, CQ7RTLIni& document, const std::string& section) {
    for (const SectionEntries::Entry& entry : entries.Entries()) {
        const std::string value(entry.value);
        document.SetString(section, std::string(entry.key), entry.escape ? EscapeIniLineEnds(value) : value);
    }
}

// The configuration text written straight from the nodes, in the INI document's layout: "[NAME]", then
// "KEY=value" per entry with the key in capitals, then an empty line; every line ends with CR LF.
class ConfigTextWriter {
  public:
    explicit ConfigTextWriter(std::string& out) : m_out(out) {}

    void Section(std::string_view name, const SectionEntries& entries) {
        // Room for the longest the section can be (an escaped line end is at most twice its length),
        // then written in place: one size check per section instead of one per piece.
        std::size_t room = name.size() + 6;
        for (const SectionEntries::Entry& entry : entries.Entries())
            room += entry.key.size() + (entry.escape ? 2 : 1) * entry.value.size() + 3;
        const std::size_t at = m_out.size();
        m_out.resize(at + room);
        char* p = m_out.data() + at;
        *p++ = '[';
        p = Copy(p, name);
        p = Copy(p, "]\r\n");
        for (const SectionEntries::Entry& entry : entries.Entries()) {
            for (char c : entry.key)
                *p++ = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            *p++ = '=';
            p = entry.escape ? WriteEscapedIniLineEnds(p, entry.value) : Copy(p, entry.value);
            p = Copy(p, "\r\n");
        }
        p = Copy(p, "\r\n");
        m_out.resize(static_cast<std::size_t>(p - m_out.data()));
    }
    void NodeSection(std::string_view name, CQ7BusNode& node, int id, bool undefined) {
        const NumberText idText(id);
        const NumberText mask(node.GetCapabilityMask());
        m_entries.Clear();
        CollectNodeEntries(node, idText, mask, m_entries);
        if (undefined) m_entries.Set("__UNDEF__", "1");
        Section(name, m_entries);
    }

  private:
    static char* Copy(char* p, std::string_view text) {
        for (char c : text)
            *p++ = c;
        return p;
    }
    std::string& m_out;
    SectionEntries m_entries; // reused from section to section
};

std::string ModuleSectionName(int slot) {
    return "LVL3:1:" + std::to_string(slot);
}

// "LVL4:1:s:n", written into buffer: thousands of them per text.
std::string_view VariableSectionName(char (&buffer)[48], int slot, int n) {
    constexpr std::string_view prefix = "LVL4:1:";
    const NumberText slotText(slot);
    const NumberText nText(n);
    char* p = std::copy(prefix.begin(), prefix.end(), buffer);
    p = std::copy(slotText.View().begin(), slotText.View().end(), p);
    *p++ = ':';
    p = std::copy(nText.View().begin(), nText.View().end(), p);
    return std::string_view(buffer, static_cast<std::size_t>(p - buffer));
}

} // namespace

void CQ7DlgConfig::WriteNodeSection(CQ7BusNode& node, CQ7RTLIni& document, const std::string& section,
                                    int id) {
    SectionEntries entries;
    const NumberText idText(id);
    const NumberText mask(node.GetCapabilityMask());
    CollectNodeEntries(node, idText, mask, entries);
    SetInDocument(entries, document, section);
}

void CQ7DlgConfig::AppendNodeSectionText(std::string& out, const std::string& section, CQ7BusNode& node,
                                         int id) {
    ConfigTextWriter(out).NodeSection(section, node, id, false);
}

void CQ7DlgConfig::WriteModuleSection(CPIOM_Module& node, CQ7RTLIni& document, int slot, int id) {
    const std::string section = ModuleSectionName(slot);
    WriteNodeSection(node, document, section, id);
    if (node.IsUndefined()) document.SetInt(section, "__UNDEF__", 1);
}

void CQ7DlgConfig::ReadNodeSection(CQ7BusNode& node, const CQ7RTLIni& document, const std::string& section) {
    const CQ7RTLIniSection* found = document.FindSection(section);
    node.m_nId = IniEntryInt(FindIniEntry(found, "ID"), 0);
    for (int i = 0; i < node.GetPropertyCount(); ++i) {
        const BusPropertyFields& property = *node.GetPropertyFields(i);
        const CQ7RTLIniEntry* entry = FindIniEntry(found, property.m_strKey);
        std::string value = entry ? UnescapeIniLineEnds(entry->m_strValue) : std::string();
        if (property.m_nEditType == 3 && IsBlankText(value)) value = "???";
        if (std::string* member = node.GetPropertyBoundValue(i)) *member = std::move(value);
    }
}

void CQ7DlgConfig::WriteConfigurationText(std::string& out, bool withSelection) {
    out.clear();
    // The last text's size is a good guess for this one: one allocation instead of a growth series.
    out.reserve(m_nConfigTextSize);
    ConfigTextWriter writer(out);
    SectionEntries entries;
    entries.Set("FILE_ID", kFileId);
    entries.Set("FILE_VER", "1");
    writer.Section("PACIO", entries);
    if (!m_strPlatformName.empty()) {
        const bool master = m_pRootNode && !m_pRootNode->Children().empty();
        // NEXTID comes before the sections whose ids it follows: counted first.
        int nextId = 2;
        if (master) {
            nextId = 3;
            for (int slot = 1; slot < GetSlotCount(); ++slot)
                if (const CPIOM_Module* module = m_slotView.GetSlotItem(slot)->m_pModule.get())
                    nextId += 1 + static_cast<int>(module->Children().size());
        }
        const NumberText nextIdText(nextId);
        const NumberText dllVersion(GetDllVersion());
        const std::string configFlags = GetConfigFlags();
        entries.Clear();
        entries.Set("VERSION", "1");
        entries.Set("ID", "1");
        entries.Set("#F", configFlags);
        entries.Set("NEXTID", nextIdText.View());
        entries.Set("DLLVERSION", dllVersion.View());
        writer.Section("LVL1", entries);
        if (master) {
            writer.NodeSection("LVL2:1", *m_pRootNode, 2, false);
            int id = 3;
            char section[48];
            for (int slot = 1; slot < GetSlotCount(); ++slot) {
                CPIOM_Module* module = m_slotView.GetSlotItem(slot)->m_pModule.get();
                if (!module) continue; // a slot without a module has nothing to write
                const bool undefined = module->IsUndefined();
                writer.NodeSection(ModuleSectionName(slot), *module, id++, undefined);
                int n = 1;
                for (const auto& child : module->Children()) {
                    writer.NodeSection(VariableSectionName(section, slot, n++), *child, id++, undefined);
                }
            }
        }
    }
    if (withSelection) {
        const NumberText selected(GetSelectedSlot());
        entries.Clear();
        entries.Set("SEL_MODULE", selected.View());
        writer.Section("UNDO", entries);
    }
    m_nConfigTextSize = out.size();
}

bool CQ7DlgConfig::SaveConfiguration(std::string& out, const std::string* path) {
    if (!path) {
        WriteConfigurationText(out, true);
        return true;
    }
    out.clear();
    std::string text;
    WriteConfigurationText(text, false);
    // Written beside the target and put in its place in one step: a failed write leaves the old file.
    const std::string temporary = *path + ".tmp";
    if (platform::WriteTextFile(temporary, text) != platform::FileError::None) {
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
    // Online, the view shows the new nodes (LOAD, UNDO and REDO replace them all).
    RebuildOnlineView();
}
