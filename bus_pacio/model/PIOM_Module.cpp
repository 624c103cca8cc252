/*
 * Implements what module nodes share: property texts bound to string members, settings held both
 * as a JSON object and as the text in m_strSetting, and an identity copied from the catalogue.
 * Loading a section fills the members first, then parses the settings, and then lets the catalogue
 * overwrite what it knows about the model. A check runs on a throw-away module built from the same
 * name and given copies of the texts. Several methods are plain defaults that do nothing or answer
 * null until a derived class supplies its channels.
 */
#include "PIOM_Module.h"

#include "ControllerVariants.h"
#include "ModuleFactory.h"
#include "NodeDescriptor.h"
#include "PIOM_Variable.h"
#include "PacIoListTerminal.h"
#include "RTLIni.h"
#include "SettingsJson.h"

CPIOM_Module::CPIOM_Module() {
    // Declared once for every module of the process; each member takes its default (the override file's,
    // when it has one).
    static const CQ7BusPropertyShape shapes[] = {
        CQ7BusPropertyShape(BusPropertyDecl{"Address", "Slot", "1", 0, 1, 2}),
        CQ7BusPropertyShape(BusPropertyDecl{"Series", "Series", "", 0, 3, 16, 0}),
        CQ7BusPropertyShape(BusPropertyDecl{"ModuleType", "Module Type", "", 0, 3, 16, 0}),
        CQ7BusPropertyShape(BusPropertyDecl{"Name", "Name", "", 0, 3, 16}),
        CQ7BusPropertyShape(BusPropertyDecl{"Note", "Note", "", 0, 3, 0, 1, 1024}),
        CQ7BusPropertyShape(BusPropertyDecl{"DriverVersion", "Driver Version", "1.0", 0, 3, 16, 0}),
        CQ7BusPropertyShape(BusPropertyDecl{"Setting", "Setting", "", 0, 3, 0xFFFF, 0}),
    };
    // The order must match shapes, because one index walks both arrays. It also fixes the property
    // numbers: Note is number 4, the one IsPropertyReadOnly leaves editable.
    std::string* const members[] = {&m_strAddress, &m_strSeries,        &m_strModuleType, &m_strName,
                                    &m_strNote,    &m_strDriverVersion, &m_strSetting};
    ReserveProperties(std::size(members) + 1); // and "#F"
    for (std::size_t i = 0; i < std::size(members); ++i)
        *members[i] = AddProperty(shapes[i], members[i]).m_strDefault;
    // The settings start as an object rather than null, and Setting is written at once so that
    // text and object agree. During construction the call reaches this class's SaveSettingsJson,
    // even if a derived class overrides it.
    m_jsonSettings = nlohmann::json::object();
    m_jsonSettings["module_id"] = 0;
    SaveSettingsJson();
}

CPIOM_Module::~CPIOM_Module() {
    // The list is empty before the first child dies, so nothing run by a child's destructor finds
    // a deleted sibling in it. A derived class whose children need other treatment must remove
    // them in its own destructor, which runs before this one.
    ChildList children = std::move(m_children);
    m_children.clear();
    for (auto& child : children)
        child.reset();
    // Deleted while attached: the parent's list must not keep a dangling entry. (A parent that deletes
    // us has already taken us out of its list, so nothing is found then.)
    if (m_pParent) m_pParent->DetachChild(this).release();
}

void CPIOM_Module::GetLabel(std::string& label) {
    label = "Slot" + m_strAddress + " " + m_strName;
}

int CPIOM_Module::Check(std::string& messages) {
    std::unique_ptr<CPIOM_Module> fresh = CreateModuleByName(m_strName, ModuleUse::Probe);
    if (!fresh) {
        AddMessage(messages, "***ERROR*** Slot " + std::to_string(GetSlot()) + " '" + m_strName +
                                 "' Unrecognized module.");
        return 0;
    }
    fresh->InitFromProfile(m_strName);
    fresh->m_nLevel = 3;
    // Setting has to be copied before LoadSettingsJson, which parses the copy's own text. The
    // check therefore sees what m_strSetting holds, not unsaved changes in m_jsonSettings.
    fresh->m_strSetting = m_strSetting;
    fresh->LoadSettingsJson();
    fresh->m_strAddress = m_strAddress;
    fresh->m_strDriverVersion = m_strDriverVersion;
    return fresh->CheckModule(messages);
}

int CPIOM_Module::EditSettingsEx(BusWindowHandle parent, const std::string&) {
    return EditSettings(parent);
}

// The id is kept as decimal text: a record id of 255 becomes "255", which GetCatalogId turns back
// into 255.
void CPIOM_Module::ApplyProfile(const std::string& model) {
    const CQ7Terminal* record = FindProfile(model);
    if (!record) return;
    m_strModuleType = record->m_strModuleType;
    m_strName = model;
    m_strCatalogId = std::to_string(record->m_nId);
    m_strSeries = record->m_strSeries;
}

std::uint32_t CPIOM_Module::GetCatalogId() {
    return ParseUnsigned32(m_strCatalogId, 10);
}

void CPIOM_Module::SetCatalogId(std::uint32_t id) {
    m_strCatalogId = std::to_string(id);
}

CPIOM_Variable* CPIOM_Module::FindVariable(int) {
    return nullptr;
}

// The numbers must run without a gap: with sections 1, 2 and 4 present, 4 is not read. A section
// whose ADDRESS matches no variable is passed over and the count goes on.
void CPIOM_Module::LoadVariables(const CQ7RTLIni& ini, const std::string& prefix) {
    for (unsigned n = 1;; ++n) {
        const std::string section = prefix + ":" + std::to_string(n);
        const CQ7RTLIniSection* found = ini.FindSection(section);
        if (!found) break;
        CPIOM_Variable* variable = FindVariable(IniEntryInt(found->FindEntry("ADDRESS"), 0));
        if (!variable) continue;
        variable->LoadFromIni(ini, section);
        variable->m_nLevel = 4;
    }
}

void CPIOM_Module::SetSlot(int slot) {
    m_strAddress = std::to_string(slot);
}

int CPIOM_Module::GetSlot() {
    return m_strAddress.empty() ? -1 : BusParseInt(m_strAddress.c_str());
}

bool CPIOM_Module::BuildChannelVariables(int, int&, const std::string&, CQ7DBVars*) {
    return false;
}

std::unique_ptr<CPIOM_Variable> CPIOM_Module::CreateVariable() {
    return nullptr;
}

void CPIOM_Module::LoadFromIni(const CQ7RTLIni& ini, const std::string& section) {
    const CQ7RTLIniSection* found = ini.FindSection(section);
    m_nId = IniEntryInt(FindIniEntry(found, "ID"), 0);
    for (int i = 0; i < GetPropertyCount(); ++i)
        if (std::string* member = GetPropertyBoundValue(i)) {
            const CQ7RTLIniEntry* entry = FindIniEntry(found, GetPropertyFields(i)->m_strKey);
            *member = entry ? UnescapeIniLineEnds(entry->m_strValue) : std::string();
        }
    // The name must be settled first, because the catalogue lookup below goes by GetModelName.
    if (const std::string* base = FindControllerBaseName(m_strName, false)) m_strName = *base;
    LoadSettingsJson();
    // Done after the properties are read, so for a known model the catalogue's Series and
    // ModuleType replace those of the section. For an unknown model the loaded texts stay.
    ApplyProfile(GetModelName());
    OnSectionLoaded();
}

void CPIOM_Module::AddSettingPages(BusWindowHandle, std::vector<std::unique_ptr<ISettingPage>>&) {}

// Unlike the destructor, this leaves the module attached to its parent and ready to take new
// children.
void CPIOM_Module::DeleteVariables() {
    ChildList children = std::move(m_children);
    m_children.clear();
    for (auto& child : children)
        child.reset();
}

void CPIOM_Module::SaveSettingsJson() {
    m_strSetting = DumpSettingsJson(m_jsonSettings);
}

void CPIOM_Module::LoadSettingsJson() {
    ParseSettingsJson(m_strSetting, m_jsonSettings);
}

std::string CPIOM_Module::GetColumnName(int column) {
    switch (column) {
    case 0:
        return "Symbol";
    case 1:
        return "Type";
    case 2:
        return "Setting";
    case 3:
        return "Note";
    case 4:
        return "Description";
    default:
        return std::string();
    }
}

// A null node or one of another class fails the cast and gives an empty cell. The column numbers
// must stay in step with GetColumnName.
std::string CPIOM_Module::GetCellText(CQ7BusNode* node, int column) {
    auto* variable = dynamic_cast<CPIOM_Variable*>(node);
    if (!variable) return std::string();
    switch (column) {
    case 0:
        return variable->GetSymbol();
    case 1:
        return variable->GetDataType();
    case 2:
        return variable->GetSettingText();
    case 3:
        return variable->GetNote();
    case 4:
        return variable->GetDescription();
    default:
        return std::string();
    }
}

CQ7BusNode* CPIOM_Module::AttachVariable(std::unique_ptr<CQ7BusNode> variable) {
    // For a module on level 3 this already gives 4, the level that is set again after the node is
    // attached.
    variable->m_nLevel = m_nLevel + 1;
    variable->m_nLanguage = m_nLanguage;
    variable->m_strLanguage = m_strLanguage;
    CQ7BusNode* attached = AddChild(std::move(variable));
    attached->AddCapabilityFlags();
    attached->m_nLevel = 4;
    return attached;
}

// Object and text change together, since Check hands only the text to its copy.
void CPIOM_Module::StoreModuleId(std::uint32_t id) {
    SetSettingsKey(m_jsonSettings, "module_id", id);
    SaveSettingsJson();
}
