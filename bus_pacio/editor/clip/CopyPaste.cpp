// COPY, CUT's copy and PASTE: the selected variable lines, or the selected module with its variables, as
// the node sections of an INI text on the clipboard under the editor's own format.
#include <vector>

#include "DlgConfig.h"
#include "PIOM_Module.h"
#include "PIOM_Variable.h"
#include "RTLIni.h"
#include "VariableHome.h"
#include "platform/ui/Clipboard.h"

namespace {

std::string VariableSection(unsigned n) {
    return "VAR" + std::to_string(n);
}

// A section written by COPY: there, and with a VERSION above 0.
bool HasNodeSection(const CQ7RTLIni& document, const std::string& section) {
    return document.FindSection(section) && document.GetInt(section, "VERSION", 0) > 0;
}

} // namespace

void CQ7DlgConfig::CopySelection() {
    std::string text; // the sections as the INI document would write them
    unsigned n = 0;
    const platform::HWND focus = platform::WindowManager::Instance().GetFocus();
    if (IsFocusInGrid()) {
        if (m_grid.SendCommand("GetCurrentCol") != 0) return;
        for (std::intptr_t line = m_grid.SendCommand("GetFirstSel"); line;
             line = m_grid.SendCommandLong("GetNextSel", line))
            if (auto* node = reinterpret_cast<CQ7BusNode*>(m_grid.SendCommandLong("GetItemData", line)))
                AppendNodeSectionText(text, VariableSection(++n), *node, 0);
    } else if (focus && focus == m_slotView.GetSafeHwnd()) {
        const int selected = GetSelectedSlot();
        if (selected < 1 || selected >= GetSlotCount()) return;
        CPIOM_Module* module = m_slotView.GetSlotItem(selected)->m_pModule.get();
        if (!module) return;
        AppendNodeSectionText(text, "SLAVE", *module, 0);
        for (const auto& child : module->Children())
            AppendNodeSectionText(text, VariableSection(++n), *child, 0);
    } else {
        return;
    }
    if (text.empty()) return;
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    if (!clipboard.Open(GetSafeHwnd())) return;
    clipboard.Empty();
    if (auto block = CQ7RTLOle::AllocGlobalText(text.c_str()))
        clipboard.SetData(m_ole.GetFormatId(CQ7RTLOle::kEntryCorvane), std::move(*block));
    clipboard.Close();
}

namespace {

// Reads the sections VAR1, VAR2, ... into the module as its kind of module keeps variables (see
// VariableHome.h); stops at the first number missing. Answers the variables that took a section.
template <typename ReadSection>
std::vector<CQ7BusNode*> PasteVariableSections(CPIOM_Module& module, const CQ7RTLIni& document,
                                               ReadSection readSection) {
    std::vector<CQ7BusNode*> pasted;
    const VariableHome home = HomeOfVariables(module);
    if (home == VariableHome::None) return pasted;
    const ChannelIndex channels(module);
    for (unsigned n = 1;; ++n) {
        const std::string section = VariableSection(n);
        if (!HasNodeSection(document, section)) break;
        CQ7BusNode* target = nullptr;
        if (home == VariableHome::Channels) {
            target = channels.Find(document.GetInt(section, "Address", -1));
        } else if (std::unique_ptr<CPIOM_Variable> variable = module.CreateVariable()) {
            variable->m_nLevel = module.m_nLevel + 1;
            variable->m_nLanguage = module.m_nLanguage;
            variable->m_strLanguage = module.m_strLanguage;
            target = module.AddChild(std::move(variable));
            target->AddCapabilityFlags();
            target->m_nLevel = 4;
        } else {
            break; // the module makes no variables
        }
        if (!target) continue; // no channel of that address: shown now, it would be lost at SAVE
        readSection(*target, section);
        SettleVariable(*target);
        pasted.push_back(target);
    }
    return pasted;
}

} // namespace

void CQ7DlgConfig::PasteSelection() {
    if (m_bReadOnly || m_bOnline) return;
    const platform::HWND focus = platform::WindowManager::Instance().GetFocus();
    const bool inGrid = IsFocusInGrid();
    if (!inGrid && !(focus && focus == m_slotView.GetSafeHwnd())) return;
    // A configuration without a platform has no controller, so no slot to paste into.
    if (GetSlotCount() == 0) return;
    std::string text;
    m_ole.ReadClipboardText(GetSafeHwnd(), text);
    CQ7RTLIni document;
    document.LoadText(text);
    // What a section says goes onto the node; what it leaves out stays as the node has it (a channel
    // keeps its pin, type and note when another editor's text names only the symbol).
    const auto read = [&document](CQ7BusNode& node, const std::string& section) {
        const CQ7RTLIniSection* found = document.FindSection(section);
        for (int i = 0; i < node.GetPropertyCount(); ++i) {
            const std::string& key = node.GetPropertyFields(i)->m_strKey;
            if (key == "#F" || !found->FindEntry(key)) continue;
            node.SetPropertyValue(i, UnescapeIniLineEnds(document.GetString(section, key, "")));
        }
    };

    if (inGrid) {
        const int selected = GetSelectedSlot();
        if (selected < 1 || selected >= GetSlotCount()) return;
        CPIOM_Module* module = m_slotView.GetSlotItem(selected)->m_pModule.get();
        if (!module) return;
        const std::string snapshot = TakeSnapshot();
        const std::vector<CQ7BusNode*> pasted = PasteVariableSections(*module, document, read);
        if (pasted.empty()) return;
        FillVariableGrid();
        m_grid.SendCommandInt("SetCurrentCol", 0);
        m_grid.SendCommand("DeselectAll");
        std::vector<std::intptr_t> data(pasted.size());
        for (std::size_t i = 0; i < pasted.size(); ++i)
            data[i] = reinterpret_cast<std::intptr_t>(pasted[i]);
        m_grid.SendCommand("SelectItems",
                           {std::to_string(data.size()), CZ6EditWrapApi::AddressText(data.data()), "1"});
        if (const std::intptr_t line = m_grid.SendCommand("GetSelectedItem"))
            m_grid.SendCommandLong("EnsureVisible", line);
        MarkModified();
        PushUndoSnapshot(snapshot);
        return;
    }

    if (!HasNodeSection(document, "SLAVE")) return;
    const std::string snapshot = TakeSnapshot();
    // Our own COPY keeps the model under the module's "Name"; another editor's text may name it apart.
    std::string model = document.GetString("SLAVE", "IO_MODULE_NAME", "");
    if (model.empty()) model = document.GetString("SLAVE", "Name", "");
    std::unique_ptr<CPIOM_Module> node = CreateModuleNode(model);
    if (RefuseModule(node.get(), model)) return;
    // The module reads its section as a module of the file does; its model stays the one it was made of.
    document.SetString("SLAVE", "Name", model);
    node->LoadFromIni(document, "SLAVE");
    const int selected = GetSelectedSlot();
    const int count = GetSlotCount();
    CPIOM_Module* module = node.get();
    const int slot =
        PlaceModule(std::move(node), (selected >= 1 && selected <= count - 2) ? selected : count);
    PasteVariableSections(*module, document, read);
    ShowChangedSlot(slot, snapshot);
}
