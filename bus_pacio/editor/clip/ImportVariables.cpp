// IMPORTVAR: the variables of the selected module from a text file, a header line of the variable
// class's property keys and one line of fields a variable.
#include <cctype>
#include <vector>

#include "DlgConfig.h"
#include "FieldLine.h"
#include "PIOM_Module.h"
#include "PIOM_Variable.h"
#include "VariableHome.h"
#include "Z6ResApi.h"
#include "platform/Files.h"

namespace {

bool SameKey(const std::string& field, const std::string& key) {
    if (field.size() != key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(field[i])) !=
            std::toupper(static_cast<unsigned char>(key[i])))
            return false;
    return true;
}

// The header names the prototype's keys, all of them, in their order.
bool HeaderFits(const std::vector<std::string>& header, const CQ7BusNode& prototype) {
    if (static_cast<int>(header.size()) != prototype.GetPropertyCount()) return false;
    for (int i = 0; i < prototype.GetPropertyCount(); ++i)
        if (!SameKey(header[static_cast<std::size_t>(i)], prototype.GetPropertyFields(i)->m_strKey))
            return false;
    return true;
}

// The first fields, at most count, become the values of the properties at their places. Onto a
// channel (keep), an empty field leaves the channel's value and the address field is the channel's own.
void StoreFields(CQ7BusNode& node, const std::vector<std::string>& fields, std::size_t count,
                 bool keep = false) {
    const std::size_t n = std::min({fields.size(), count, static_cast<std::size_t>(node.GetPropertyCount())});
    const int address = keep ? node.FindPropertyIndex("Address") : -1;
    for (std::size_t i = 0; i < n; ++i)
        if (!(keep && (fields[i].empty() || static_cast<int>(i) == address)))
            node.SetPropertyValue(static_cast<int>(i), fields[i]);
}

} // namespace

int CQ7DlgConfig::ImportVariables(const std::string& path) {
    if (m_bReadOnly || m_bOnline) return 0;
    const int selected = GetSelectedSlot();
    if (selected < 1 || selected >= GetSlotCount()) return 0;
    CPIOM_Module* module = m_slotView.GetSlotItem(selected)->m_pModule.get();
    if (!module) return 0;
    std::string content;
    if (platform::ReadTextFile(path, content) != platform::FileError::None) return 0;
    // Line by line as a text file reads: line ends (LF, CR LF) go, a last line end opens no line.
    const std::vector<std::string> lines = SplitValueSeries(content);
    if (lines.empty()) return 0;
    const std::string snapshot = TakeSnapshot();
    std::vector<std::string> header;
    SplitFieldLine(lines.front(), header);
    {
        std::unique_ptr<CQ7BusNode> prototype(CreateVariableForSelection());
        if (!prototype || !HeaderFits(header, *prototype)) return 0;
    }
    const VariableHome home = HomeOfVariables(*module);
    if (home == VariableHome::None) return 0;
    m_grid.SendCommand("Empty");
    std::vector<std::string> fields;
    if (home == VariableHome::OwnList) {
        module->DeleteVariables();
        for (std::size_t l = 1; l < lines.size(); ++l) {
            std::unique_ptr<CPIOM_Variable> variable = module->CreateVariable();
            if (!variable) break;
            variable->m_nLevel = module->m_nLevel + 1;
            variable->m_nLanguage = module->m_nLanguage;
            variable->m_strLanguage = module->m_strLanguage;
            CQ7BusNode* node = module->AddChild(std::move(variable));
            node->AddCapabilityFlags();
            node->m_nLevel = 4;
            SplitFieldLine(lines[l], fields);
            StoreFields(*node, fields, header.size());
            SettleVariable(*node);
        }
    } else {
        // The file names the channels' contents: every channel starts unnamed, and each line is written
        // onto the channel of its address (an empty field keeps the channel's pin, type, note or
        // settings); a line whose address names no channel is refused.
        for (const auto& child : module->Children()) {
            if (auto* channel = dynamic_cast<CPIOM_Variable*>(child.get())) {
                channel->SetSymbol("???");
                channel->SetDescription("");
            }
        }
        for (std::size_t l = 1; l < lines.size(); ++l) {
            std::unique_ptr<CPIOM_Variable> read = module->CreateVariable();
            if (!read) break;
            SplitFieldLine(lines[l], fields);
            StoreFields(*read, fields, header.size());
            CPIOM_Variable* channel = module->FindVariable(read->GetAddress());
            if (!channel) continue;
            StoreFields(*channel, fields, header.size(), true);
            SettleVariable(*channel);
        }
    }
    FillVariableGrid();
    m_grid.SendCommand("FocusTree");
    MarkModified();
    PushUndoSnapshot(snapshot);
    return 1;
}
