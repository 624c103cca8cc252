/*
 * Implements a channel whose texts are bound to properties and whose settings exist as a JSON
 * object and as the text in m_strSetting. Loading parses the text into the object; setting a value
 * changes the object and rewrites the text. Setting texts are UTF-8 inside the JSON and
 * single-byte outside it. A check works on an unattached copy, so the channel itself is not
 * touched.
 */
#include "PIOM_Variable.h"

#include "BusModuleState.h"
#include "ModuleFactory.h"
#include "NodeDescriptor.h"
#include "PIOM_Module.h"
#include "RTLIni.h"
#include "SettingsJson.h"

namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

} // namespace

CPIOM_Variable::CPIOM_Variable() {
    // Declared once for every channel of the process; each keeps only its values.
    static const CQ7BusPropertyShape shapes[] = {
        CQ7BusPropertyShape(BusPropertyDecl{"NAME", "Symbol", "???", 3, 1, 0, 1}),
        CQ7BusPropertyShape(BusPropertyDecl{"PinName", "Name", "", 2, 3, 16, 1}),
        CQ7BusPropertyShape(BusPropertyDecl{"Type", "Type", "", 0, 3, 16, 0}),
        CQ7BusPropertyShape(BusPropertyDecl{"Address", "Address", "0", 0, 1, 4, 0}),
        CQ7BusPropertyShape(BusPropertyDecl{"Note", "Note", "", 0, 3, 0, 1}),
        CQ7BusPropertyShape(BusPropertyDecl{"Description", "Description", "", 0, 3, 0, 1}),
        CQ7BusPropertyShape(BusPropertyDecl{"Setting", "Settings", "", 4, 3, 0x10000, 0}),
    };
    // The order must match shapes. The resulting numbers are used elsewhere: IsPropertyReadOnly
    // relies on 0 for the symbol, and the grid cells of CPIOM_Tz3 on 0, 2, 4 and 5.
    std::string* const members[] = {&m_strNAME, &m_strPinName,     &m_strType,   &m_strAddress,
                                    &m_strNote, &m_strDescription, &m_strSetting};
    ReserveProperties(8); // and "#F"
    for (std::size_t i = 0; i < std::size(members); ++i)
        AddProperty(shapes[i], members[i]);
}

int CPIOM_Variable::EditSettings(BusWindowHandle parent) {
    // The path comes first here, the reverse of CPIOM_Module::EditSettingsEx.
    return EditSettingsEx(g_strProjectPath, parent);
}

int CPIOM_Variable::EditSettingsEx(const std::string&, BusWindowHandle) {
    return -1;
}

int CPIOM_Variable::Check(std::string& messages) {
    auto* parent = dynamic_cast<CPIOM_Module*>(m_pParent);
    const std::string model = parent ? parent->GetModelName() : std::string();
    // The throw-away module is never attached to a module library (see ModuleFactory.h).
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName(model, ModuleUse::Probe);
    if (!module) return 0;
    std::unique_ptr<CPIOM_Variable> copy = module->CreateVariable();
    // The copy was never attached to this module, so it outlives it.
    module.reset();
    if (!copy) return 0;
    copy->m_nLevel = 4;
    // Only the fields copied here reach CheckVariable; a check that needs the note or description
    // must have it added. The members are assigned directly because SetAddress of a derived class
    // may also rename the pin.
    copy->m_strSetting = m_strSetting;
    copy->m_strAddress = m_strAddress;
    copy->m_strPinName = m_strPinName;
    copy->m_strNAME = m_strNAME;
    copy->m_strType = m_strType;
    copy->LoadSettingsJson();
    return copy->CheckVariable(messages);
}

void CPIOM_Variable::LoadFromIni(const CQ7RTLIni& ini, const std::string& section) {
    const CQ7RTLIniSection* found = ini.FindSection(section);
    m_nId = IniEntryInt(FindIniEntry(found, "ID"), 0);
    const int note = FindPropertyIndex("Note");
    for (int i = 0; i < GetPropertyCount(); ++i) {
        std::string* member = GetPropertyBoundValue(i);
        if (!member) continue;
        const BusPropertyFields& property = *GetPropertyFields(i);
        const CQ7RTLIniEntry* entry = FindIniEntry(found, property.m_strKey);
        // A file without the key keeps the note the channel has; one with it gives the typed note back.
        if (i == note && !entry) continue;
        std::string value = entry ? UnescapeIniLineEnds(entry->m_strValue) : std::string();
        // A nameless channel must never be declared: the file's own rule is "???" for no symbol.
        if (property.m_nEditType == 3 && IsBlank(value)) value = "???";
        *member = std::move(value);
    }
    // The order matters: UpdateDataType may depend on the value format, which is known only once
    // the new Setting is parsed. An analog CPIOM_MIO_Variable with the format "ADC" thus ends up
    // as "SINT", whatever Type the section held.
    LoadSettingsJson();
    UpdateDataType();
}

void CPIOM_Variable::SetAddress(int address) {
    m_strAddress = std::to_string(address);
}

// The class tests and GetChannel decode this number: 515 is 0x203, so the class bits give 0x200,
// an analog input, and the low byte gives channel 3.
int CPIOM_Variable::GetAddress() {
    return BusParseInt(m_strAddress.c_str());
}

// A null other counts as smaller.
int CPIOM_Variable::CompareSymbol(CPIOM_Variable* other) {
    if (!other) return 1;
    return m_strNAME.compare(other->m_strNAME);
}

// Reading can change the channel: a missing key is stored with its fallback and Setting is
// rewritten. A key that holds, say, a number yields the fallback and stays as it is.
std::string CPIOM_Variable::GetSettingsText(const char* key, const char* fallback) {
    if (const std::string* text = FindSettingsText(m_jsonSettings, key)) return Utf8ToSingleByte(*text);
    // A key holding something else than a text, or settings that are no object, are left alone.
    const bool missing =
        m_jsonSettings.is_null() || (m_jsonSettings.is_object() && !m_jsonSettings.contains(key));
    if (missing) {
        // The fallback is stored without conversion to UTF-8, so it must be plain ASCII, as both
        // present ones are.
        SetSettingsKey(m_jsonSettings, key, fallback);
        SaveSettingsJson();
    }
    return fallback;
}

void CPIOM_Variable::SetSettingsText(const char* key, const std::string& text) {
    SetSettingsKey(m_jsonSettings, key, SingleByteToUtf8(text));
    SaveSettingsJson();
}

std::string CPIOM_Variable::GetRange() {
    return GetSettingsText("rt", "");
}

std::string CPIOM_Variable::GetValueFormat() {
    return GetSettingsText("vf", "V/mA");
}

void CPIOM_Variable::SetRange(const std::string& range) {
    SetSettingsText("rt", range);
}

void CPIOM_Variable::SetValueFormat(const std::string& format) {
    SetSettingsText("vf", format);
}

int CPIOM_Variable::CheckVariable(std::string&) {
    return 1;
}

void CPIOM_Variable::SaveSettingsJson() {
    m_strSetting = DumpSettingsJson(m_jsonSettings);
}

void CPIOM_Variable::LoadSettingsJson() {
    ParseSettingsJson(m_strSetting, m_jsonSettings);
}
