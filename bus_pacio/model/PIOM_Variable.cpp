#include "PIOM_Variable.h"

#include "BusModuleState.h"
#include "ModuleFactory.h"
#include "NodeDescriptor.h"
#include "PIOM_Module.h"
#include "RTLIni.h"
#include "SettingsJson.h"

namespace {

std::unique_ptr<CQ7BusProperty> MakeProperty(const char* key, const char* label, const char* value,
                                             std::string* member) {
    auto property = std::make_unique<CQ7BusProperty>();
    property->m_strKey = key;
    property->m_strLabel = label;
    property->m_strDefault = value;
    property->m_pBoundValue = member;
    return property;
}

void SetShape(CQ7BusProperty* property, int editType, int valueType, int valueSize, int visible) {
    property->m_nEditType = editType;
    property->m_nValueType = valueType;
    property->m_nValueSize = valueSize;
    property->m_bVisible = visible;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

} // namespace

CPIOM_Variable::CPIOM_Variable() {
    // Its seven properties and "#F": one allocation each for the lists instead of a growth series.
    m_properties.reserve(8);
    m_mapProperties.reserve(8);
    CQ7BusProperty* name = AddNameProperty(&m_strNAME);
    name->m_nValueType = 1;
    name->m_nValueSize = 0;
    name->m_bVisible = 1;
    SetShape(AddProperty(MakeProperty("PinName", "Name", "", &m_strPinName)), 2, 3, 16, 1);
    SetShape(AddProperty(MakeProperty("Type", "Type", "", &m_strType)), 0, 3, 16, 0);
    SetShape(AddProperty(MakeProperty("Address", "Address", "0", &m_strAddress)), 0, 1, 4, 0);
    SetShape(AddProperty(MakeProperty("Note", "Note", "", &m_strNote)), 0, 3, 0, 1);
    SetShape(AddProperty(MakeProperty("Description", "Description", "", &m_strDescription)), 0, 3, 0, 1);
    SetShape(AddProperty(MakeProperty("Setting", "Settings", "", &m_strSetting)), 4, 3, 0x10000, 0);
}

int CPIOM_Variable::EditSettings(BusWindowHandle parent) {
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
    module.reset();
    if (!copy) return 0;
    copy->m_nLevel = 4;
    copy->m_strSetting = m_strSetting;
    copy->m_strAddress = m_strAddress;
    copy->m_strPinName = m_strPinName;
    copy->m_strNAME = m_strNAME;
    copy->m_strType = m_strType;
    copy->LoadSettingsJson();
    return copy->CheckVariable(messages);
}

namespace {

bool HasIniEntry(const CQ7RTLIni& ini, const std::string& section, const std::string& key) {
    const CQ7RTLIniSection* found = ini.FindSection(section);
    return found && found->FindEntry(key);
}

} // namespace

void CPIOM_Variable::LoadFromIni(const CQ7RTLIni& ini, const std::string& section) {
    m_nId = ini.GetInt(section, "ID", 0);
    for (const auto& property : m_properties) {
        if (!property->m_pBoundValue) continue;
        // A file without the key keeps the note the channel has; one with it gives the typed note back.
        if (property.get() == FindProperty("Note") && !HasIniEntry(ini, section, property->m_strKey)) continue;
        std::string value = UnescapeIniLineEnds(ini.GetString(section, property->m_strKey, ""));
        // A nameless channel must never be declared: the file's own rule is "???" for no symbol.
        if (property->m_nEditType == 3 && IsBlank(value)) value = "???";
        *property->m_pBoundValue = value;
    }
    LoadSettingsJson();
    UpdateDataType();
}

void CPIOM_Variable::SetAddress(int address) {
    m_strAddress = std::to_string(address);
}

int CPIOM_Variable::GetAddress() {
    return BusParseInt(m_strAddress.c_str());
}

int CPIOM_Variable::CompareSymbol(CPIOM_Variable* other) {
    if (!other) return 1;
    return m_strNAME.compare(other->m_strNAME);
}

std::string CPIOM_Variable::GetSettingsText(const char* key, const char* fallback) {
    if (const std::string* text = FindSettingsText(m_jsonSettings, key)) return Utf8ToSingleByte(*text);
    // A key holding something else than a text, or settings that are no object, are left alone.
    const bool missing =
        m_jsonSettings.is_null() || (m_jsonSettings.is_object() && !m_jsonSettings.contains(key));
    if (missing) {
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
