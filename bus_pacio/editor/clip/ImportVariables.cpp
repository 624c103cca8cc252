// IMPORTVAR: the variables of the selected module from a text file, a header line of the variable
// class's property keys and one line of fields a variable.
#include <cctype>
#include <cstring>
#include <string_view>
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

// A field without the blanks and line ends around it: the configuration file keeps no value's outer
// blanks, so a value that had them would show other than it reads back.
std::string_view TrimField(std::string_view field) {
    const char* const blanks = " \t\n\v\f\r";
    const std::size_t first = field.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(blanks) - first + 1);
}

// The first fields, at most count, become the values of the properties at their places. Onto a
// channel (keep), an empty field leaves the channel's value and the address field is the channel's own.
void StoreFields(CQ7BusNode& node, const std::vector<std::string>& fields, std::size_t count,
                 bool keep = false) {
    const std::size_t n = std::min({fields.size(), count, static_cast<std::size_t>(node.GetPropertyCount())});
    const int address = keep ? node.FindPropertyIndex("Address") : -1;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view value = TrimField(fields[i]);
        if (!(keep && (value.empty() || static_cast<int>(i) == address)))
            node.SetPropertyValue(static_cast<int>(i), value);
    }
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
    // Line by line as a text file reads: line ends (LF, CR LF) go, a last line end opens no line, and a
    // line ends at a zero byte as a text read into a buffer does.
    std::vector<std::string> lines = SplitValueSeries(content);
    for (std::string& line : lines)
        line.resize(std::strlen(line.c_str()));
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
        const ChannelIndex channels(*module);
        std::unique_ptr<CPIOM_Variable> read = module->CreateVariable();
        const int addressField = read ? read->FindPropertyIndex("Address") : -1;
        const std::string noAddress = read ? read->m_strAddress : std::string();
        for (std::size_t l = 1; l < lines.size() && read; ++l) {
            SplitFieldLine(lines[l], fields);
            // The address as the line's variable would hold it: its field, or a fresh variable's.
            const bool given = addressField >= 0 && static_cast<std::size_t>(addressField) < fields.size() &&
                               static_cast<std::size_t>(addressField) < header.size();
            read->m_strAddress = given ? fields[static_cast<std::size_t>(addressField)] : noAddress;
            CPIOM_Variable* channel = channels.Find(read->GetAddress());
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
