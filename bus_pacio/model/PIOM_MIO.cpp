/*
 * Builds the variables of a multi-channel module from the channel counts in the catalogue.
 * InitFromProfile applies the profile, fetches the four counts and, unless the module is a probe,
 * has BuildChannelVariables replace the old variables with status values and channels. Each
 * variable comes from CreateVariable and is handed to AttachVariable, while m_channels keeps a
 * plain pointer to it for FindVariable. The counts must be set before building, because the loops
 * read them without fetching them.
 */
#include "PIOM_MIO.h"

#include <algorithm>
#include <cstdio>

#include "BusModuleState.h"
#include "DBVars.h"
#include "PIOM_MIO_Variable.h"
#include "PacIoListTerminal.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop forever.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

// Prints twice: the first pass only measures, the second fills a buffer with one extra byte for
// the terminating zero. Value 7 with width 3 gives "007"; 123 with width 2 stays "123", since the
// width is a minimum.
std::string ZeroPadded(int value, size_t width) {
    const int length = std::snprintf(nullptr, 0, "%0*d", static_cast<int>(width), value);
    if (length <= 0) return std::to_string(value);
    std::string out(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%0*d", static_cast<int>(width), value);
    out.resize(static_cast<size_t>(length));
    return out;
}

// The bits above the low byte select the kind: 513 is 0x201 and counts as analog, 1025 is 0x401
// and does not.
bool IsAnalogAddress(int address) {
    const int kind = address & 0xF00;
    return kind == 0x200 || kind == 0x300;
}

} // namespace

// Only the first run of "%" is replaced. "X%%_$(SLOT)" with slot 2 and offset 5 becomes "X05_2". A
// slot or offset of -1 leaves its "$(...)" placeholder in the text.
std::string MakeChannelSymbol(const std::string& nameTemplate, int slot, int offset) {
    std::string symbol = nameTemplate;
    const size_t run = symbol.find('%');
    if (run != std::string::npos) {
        size_t end = symbol.find_first_not_of('%', run);
        if (end == std::string::npos) end = symbol.size();
        // The width goes to printf as an int.
        const size_t width = std::min<size_t>(end - run, 1u << 20);
        symbol = symbol.substr(0, run) + ZeroPadded(offset, width) + symbol.substr(end);
    }
    if (slot != -1) ReplaceAll(symbol, "$(SLOT)", std::to_string(slot));
    if (offset != -1) ReplaceAll(symbol, "$(OFFSET)", std::to_string(offset));
    return symbol;
}

CPIOM_MIO::CPIOM_MIO() = default;

void CPIOM_MIO::ApplyProfile(const std::string& model) {
    CPIOM_Module::ApplyProfile(model);
    if (const CQ7Terminal* record = FindProfile(model)) StoreModuleId(record->m_nId);
}

void CPIOM_MIO::OnConfigLoaded() {
    for (const auto& child : m_children) {
        auto* variable = dynamic_cast<CPIOM_Variable*>(child.get());
        if (!variable) continue;
        // SetAddress gives addresses in the 0x400 range no pin name, so loaded status values
        // receive theirs here.
        switch (variable->GetAddress()) {
        case 1024:
            variable->SetPinName("Status");
            break;
        case 1025:
            variable->SetPinName("Module Name");
            break;
        case 1026:
            variable->SetPinName("Error Code");
            break;
        default:
            break;
        }
    }
}

CPIOM_Variable* CPIOM_MIO::FindVariable(int address) {
    for (CPIOM_MIO_Variable* channel : m_channels)
        if (channel->GetAddress() == address) return channel;
    return nullptr;
}

void CPIOM_MIO::RefreshChannelCounts() {
    m_nAOCount = GetOutputWordCount(m_strName);
    m_nAICount = GetInputWordCount(m_strName);
    m_nDOCount = GetOutputBitCount(m_strName);
    m_nDICount = GetInputBitCount(m_strName);
}

bool CPIOM_MIO::InitFromProfile(const std::string& model) {
    ApplyProfile(model);
    m_nAOCount = GetOutputWordCount(model);
    m_nAICount = GetInputWordCount(model);
    m_nDOCount = GetOutputBitCount(model);
    m_nDICount = GetInputBitCount(model);
    if (const CQ7Terminal* record = FindProfile(model)) m_strTypeName = record->m_strType;
    // A check's throw-away module is asked nothing about its channels; building them would only cost.
    if (m_use == ModuleUse::Probe) return true;
    int offset = 0;
    BuildChannelVariables(0, offset, "???", nullptr);
    return true;
}

bool CPIOM_MIO::BuildChannelVariables(int slot, int& offset, const std::string& nameTemplate,
                                      CQ7DBVars* vars) {
    // A module without a name fails before anything is deleted, so its present variables survive.
    if (m_strName.empty()) return false;
    DeleteVariables();
    AddStatusVariable(1025, "STRING", "Module Name")->SetNote("Name of plug-in card");
    AddStatusVariable(1026, "WORD", "Error Code")->SetNote("0: No error;  <>0: error (see manual)");

    const CQ7Terminal* record = FindProfile(m_strName);
    const std::string defaultAIRange = record ? record->m_strDefaultAIRange : std::string();
    const std::string defaultAORange = record ? record->m_strDefaultAORange : std::string();
    // Status values do not advance the offset, so the result is true only when at least one
    // channel was added. With 8 inputs and 4 outputs from offset 0, the outputs get offsets 8 to
    // 11 but addresses 256 to 259, and the caller's offset ends at 12.
    const int start = offset;
    for (int i = 0; i < m_nDICount; ++i)
        AddChannelVariable(slot, offset++, i, nameTemplate, vars)->SetNote("(IN) DI" + std::to_string(i));
    for (int i = 0; i < m_nDOCount; ++i)
        AddChannelVariable(slot, offset++, 256 + i, nameTemplate, vars)
            ->SetNote("(OUT) DO" + std::to_string(i));
    for (int i = 0; i < m_nAICount; ++i) {
        CPIOM_MIO_Variable* channel = AddChannelVariable(slot, offset++, 512 + i, nameTemplate, vars);
        channel->SetNote("(IN) AI" + std::to_string(i));
        channel->SetRange(defaultAIRange);
    }
    for (int i = 0; i < m_nAOCount; ++i) {
        CPIOM_MIO_Variable* channel = AddChannelVariable(slot, offset++, 768 + i, nameTemplate, vars);
        channel->SetNote("(OUT) AO" + std::to_string(i));
        channel->SetRange(defaultAORange);
    }
    return offset != start;
}

// Must keep returning a CPIOM_MIO_Variable: AddStatusVariable and AddChannelVariable cast the
// attached object to that class without a check.
std::unique_ptr<CPIOM_Variable> CPIOM_MIO::CreateVariable() {
    auto variable = std::make_unique<CPIOM_MIO_Variable>();
    variable->m_nLevel = 4;
    variable->ResetPropertiesToDefaults();
    variable->SetSymbol("???");
    return variable;
}

CPIOM_MIO_Variable* CPIOM_MIO::AddStatusVariable(int address, const std::string& dataType,
                                                 const std::string& pinName) {
    std::unique_ptr<CPIOM_Variable> variable = CreateVariable();
    variable->SetAddress(address);
    variable->SetDataType(dataType);
    // Set after the address, because SetAddress may write a pin name of its own.
    variable->SetPinName(pinName);
    auto* attached = static_cast<CPIOM_MIO_Variable*>(AttachVariable(std::move(variable)));
    m_channels.push_back(attached);
    return attached;
}

CPIOM_MIO_Variable* CPIOM_MIO::AddChannelVariable(int slot, int offset, int address,
                                                  const std::string& nameTemplate, CQ7DBVars* vars) {
    std::unique_ptr<CPIOM_Variable> variable = CreateVariable();
    variable->SetAddress(address);
    variable->SetDataType(IsAnalogAddress(address) ? "REAL" : "BOOL");
    if (!nameTemplate.empty()) variable->SetSymbol(MakeChannelSymbol(nameTemplate, slot, offset));
    auto* attached = static_cast<CPIOM_MIO_Variable*>(AttachVariable(std::move(variable)));
    const std::string symbol = attached->GetSymbol();
    const std::string type = attached->GetDataType();
    if (vars && !symbol.empty() && BusUpper(symbol) != "???" && !type.empty())
        vars->DeclareGlobalVariable(symbol, type);
    m_channels.push_back(attached);
    return attached;
}

std::vector<SettingPageKind> CPIOM_MIO::SettingPageKinds() {
    // The counts are fetched again by the module's present name, so the pages follow a name
    // changed since the module was built.
    RefreshChannelCounts();
    std::vector<SettingPageKind> kinds{{SettingPageKind::Page::Diagnostic, 1012}};
    if (m_nAICount > 0) kinds.push_back({SettingPageKind::Page::AnalogInput, 1010});
    if (m_nAOCount > 0) kinds.push_back({SettingPageKind::Page::AnalogOutput, 1011});
    if (m_nDICount > 0) kinds.push_back({SettingPageKind::Page::DigitalInput, 1005});
    if (m_nDOCount > 0) kinds.push_back({SettingPageKind::Page::DigitalOutput, 1007});
    return kinds;
}

void CPIOM_MIO::DeleteVariables() {
    // The plain pointers go first, so none is left pointing to a variable that the base class
    // deletes.
    m_channels.clear();
    CPIOM_Module::DeleteVariables();
}
