/*
 * Runs a module through an object that a dynamically loaded library hands out. InitFromProfile has
 * to succeed first: while m_pModule is null, the settings dialog, the loading of variables and
 * their deletion are skipped. Children can come from the library or from CreateVariable, and
 * DisposeChildren sends each back the right way. The loaded library is kept in the catalogue
 * record, so modules of the same model share it.
 */
#include "PIOM_Tz3.h"

#include "BusModuleState.h"
#include "ExternalModule.h"
#include "PIOM_Variable.h"
#include "PacIoListTerminal.h"
#include "RTLIni.h"

namespace {

// The record keeps the library for the rest of the plug-in's life, also when it lacks _GetModule.
bool EnsureLibrary(CQ7Terminal& record) {
    if (record.m_pLibrary) return true;
    // Without a library name the stored path is just the folder, so the name is what must be
    // tested.
    if (record.m_strLibraryName.empty()) return false;
    record.m_pLibrary = platform::Library::Load(record.m_strLibraryPath);
    if (!record.m_pLibrary) return false;
    record.m_pfnGetModule = record.m_pLibrary->Get<PacIoGetModuleFn>("_GetModule");
    // True means only that the library is loaded; the caller still has to test m_pfnGetModule.
    return true;
}

// The numbers match the order of the catalogue's descriptions; 0 and anything outside 1 to 4 give
// "USA".
const char* LanguageName(int language) {
    switch (language) {
    case 1:
        return "GER";
    case 2:
        return "FRA";
    case 3:
        return "ITA";
    case 4:
        return "SPA";
    default:
        return "USA";
    }
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

std::string PropertyText(const CQ7BusNode& node, int index) {
    const CQ7BusProperty* property = node.GetProperty(index);
    return property ? property->CurrentValue() : std::string();
}

} // namespace

// This must happen before the base destructor, which would delete the remaining children itself,
// library nodes included.
CPIOM_Tz3::~CPIOM_Tz3() {
    if (m_pModule) DisposeChildren();
}

int CPIOM_Tz3::EditSettings(BusWindowHandle parent) {
    if (m_pModule) {
        // The library's dialog may change Address; the slot is the editor's, so it is put back as it was.
        const std::string address = m_strAddress;
        m_pModule->ShowSettingsDialog(parent, this, 1);
        m_strAddress = address;
    }
    return 1;
}

bool CPIOM_Tz3::InitFromProfile(const std::string& model) {
    CQ7Terminal* record = FindProfile(model);
    if (!record) return false;
    // A failure up to here leaves the module's identity and its m_pModule as they were, because
    // nothing has been assigned yet.
    if (!EnsureLibrary(*record) || !record->m_pfnGetModule || !record->m_pfnGetModule()) return false;
    CPIOM_Module::ApplyProfile(model);
    m_pModule = nullptr;
    if (!EnsureLibrary(*record) || !record->m_pfnGetModule) return false;
    m_pModule = record->m_pfnGetModule();
    if (!m_pModule) return false;
    // A throw-away module of a check takes the library's object but never attaches to it.
    if (m_use == ModuleUse::Configuration) m_pModule->AttachModule(this);
    return true;
}

void CPIOM_Tz3::LoadVariables(const CQ7RTLIni& ini, const std::string& prefix) {
    if (!m_pModule) return;
    // The nodes that were children go where DeleteVariables would send them, so none is left unowned.
    DisposeChildren();
    for (unsigned n = 1;; ++n) {
        const std::string section = prefix + ":" + std::to_string(n);
        if (!ini.FindSection(section)) break;
        // The smart pointer owns the node until AttachVariable takes it; when the library makes
        // none, a plain CPIOM_Variable stands in.
        std::unique_ptr<CQ7BusNode> node(m_pModule->CreateVariableNode());
        if (!node) node = CreateVariable();
        if (!node) continue;
        node->m_nId = ini.GetInt(section, "ID", 0);
        for (int i = 0; i < node->GetPropertyCount(); ++i) {
            CQ7BusProperty* property = node->GetProperty(i);
            std::string value = UnescapeIniLineEnds(ini.GetString(section, property->m_strKey, ""));
            if (property->m_nEditType == 3 && IsBlank(value)) value = "???";
            // A bound property keeps its text in the member it points to, an unbound one in
            // m_strValue.
            if (property->m_pBoundValue)
                *property->m_pBoundValue = value;
            else
                property->m_strValue = value;
        }
        AttachVariable(std::move(node));
    }
}

std::unique_ptr<CPIOM_Variable> CPIOM_Tz3::CreateVariable() {
    auto variable = std::make_unique<CPIOM_Variable>();
    variable->m_nLevel = 4;
    variable->m_nLanguage = g_nLanguage;
    variable->m_strLanguage = LanguageName(g_nLanguage);
    variable->ResetPropertiesToDefaults();
    variable->SetSymbol("???");
    return variable;
}

void CPIOM_Tz3::DeleteVariables() {
    if (m_pModule) DisposeChildren();
}

// The callers must make sure that m_pModule is set, because it is used here without a test.
void CPIOM_Tz3::DisposeChildren() {
    ChildList children = std::move(m_children);
    m_children.clear();
    for (auto& child : children) {
        if (dynamic_cast<CPIOM_Variable*>(child.get())) {
            child.reset();
        } else {
            // The node is unlinked and released before the call, so only the library deletes it.
            child->m_pParent = nullptr;
            m_pModule->DeleteVariableNode(child.release());
        }
    }
}

// Cells are read by property number because a library node need not be a CPIOM_Variable. In that
// class the numbers 0, 2, 4 and 5 are the symbol, type, note and description.
std::string CPIOM_Tz3::GetCellText(CQ7BusNode* node, int column) {
    if (!node) return std::string();
    switch (column) {
    case 0:
        return PropertyText(*node, 0);
    case 1:
        return PropertyText(*node, 2);
    case 2: {
        std::string text;
        if (m_pModule) m_pModule->GetVariableSettingText(node, text);
        return text;
    }
    case 3:
        return PropertyText(*node, 4);
    case 4:
        return PropertyText(*node, 5);
    default:
        return std::string();
    }
}
