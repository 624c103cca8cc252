#pragma once
// One I/O module in one slot of the controller (level 3): the controller itself in slot 0, a
// multi-channel module, a serial module served by a module library, or an empty slot. It holds the
// model's catalogue identity, its slot, a note, a driver version and its settings as JSON ("Setting",
// {"module_id":ID}), and owns its channel variables as children.
//
// A module may be deleted while it is still attached: its destructor deletes its children and then
// unlinks it from its parent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BusNode.h"
#include "ModuleFactory.h"
#include "ModuleVarListView.h"

class CQ7RTLIni;
class CQ7DBVars;
class CPIOM_Variable;
class ISettingPage; // a page of the module settings dialog

class CPIOM_Module : public CQ7BusNode, public IModuleVarListView {
  public:
    CPIOM_Module();
    ~CPIOM_Module() override;

    // "Slot<Address> <Name>".
    void GetLabel(std::string& label) override;
    int CanUndef() override { return 1; }
    int EditPropertyInPlace(BusWindowHandle, int, const BusRect*) override { return 0; }
    // Makes a module of this model's own class and lets it check a copy of this one.
    int Check(std::string& messages) override;
    // Only the note (index 4) is edited.
    int IsPropertyReadOnly(int index) override { return index != 4; }

    // The module's own operations; the derived classes fill them in.
    // -1 unless a class has a settings dialog (it then answers 1).
    virtual int EditSettingsEx(BusWindowHandle parent, const std::string& projectPath);
    virtual bool IsController() { return false; }
    // ModuleType, Name, catalogue id and Series from the catalogue; nothing when the model is unknown.
    virtual void ApplyProfile(const std::string& model);
    virtual std::string GetModelName() { return m_strName; }
    virtual std::uint32_t GetCatalogId();
    virtual void SetCatalogId(std::uint32_t id);
    // Called for every module after a configuration file is loaded.
    virtual void OnConfigLoaded() {}
    // The variable with that channel address; null when none (not owned by the caller).
    virtual CPIOM_Variable* FindVariable(int address);
    // Loads the sections prefix + ":1", ":2", ... into the variables found by their ADDRESS, stopping at
    // the first missing number.
    virtual void LoadVariables(const CQ7RTLIni& ini, const std::string& prefix);
    virtual void SetSlot(int slot);
    // -1 when Address is empty.
    virtual int GetSlot();
    virtual void SetSeries(const std::string& series) { m_strSeries = series; }
    virtual std::string GetSeries() { return m_strSeries; }
    // Builds the module's channels; offset runs on from its value for each channel. vars may be null;
    // when given, named channels are declared in the project database.
    virtual bool BuildChannelVariables(int slot, int& offset, const std::string& nameTemplate,
                                       CQ7DBVars* vars);
    // A new, unattached variable of the module's kind; null when the module has none.
    virtual std::unique_ptr<CPIOM_Variable> CreateVariable();
    virtual std::string GetTypeName() { return "Unknown"; }
    virtual bool InitFromProfile(const std::string&) { return true; }
    // Loads the module's own section: id, every property (a missing key empties it), then the settings.
    virtual void LoadFromIni(const CQ7RTLIni& ini, const std::string& section);
    // Appends the pages of the module settings dialog that fit the module; the dialog owns them.
    virtual void AddSettingPages(BusWindowHandle parent, std::vector<std::unique_ptr<ISettingPage>>& pages);
    virtual bool IsUndefined() { return m_bUndefined; }
    virtual void SetUndefined(bool undefined) { m_bUndefined = undefined; }
    // Removes and deletes every child.
    virtual void DeleteVariables();
    virtual void OnSectionLoaded() {}
    // Setting = the settings object as compact JSON.
    virtual void SaveSettingsJson();
    // Settings object = Setting read as JSON; invalid or empty text leaves the object as it was.
    virtual void LoadSettingsJson();
    virtual int CheckModule(std::string&) { return 1; }

    // Variable grid: Symbol, Type, Setting, Note, Description.
    std::string GetColumnName(int column) override;
    std::string GetCellText(CQ7BusNode* node, int column) override;

    std::string m_strNote;
    std::string m_strSetting;
    nlohmann::json m_jsonSettings;
    bool m_bUndefined = false; // kept in its slot but left out of the check
    std::string m_strAddress;  // the slot number in decimal
    std::string m_strName;     // the catalogue model name
    std::string m_strSeries;
    std::string m_strModuleType;
    std::string m_strDriverVersion;
    std::string m_strCatalogId; // the catalogue ID in unsigned decimal
    // Set by the factory: a Probe is a throw-away module of a check (no library attachment, no channels).
    ModuleUse m_use = ModuleUse::Configuration;

  protected:
    // Attaches a variable as the last child: level of the module plus one, the module's language, the
    // capability property, then level 4. Answers the attached node.
    CQ7BusNode* AttachVariable(std::unique_ptr<CQ7BusNode> variable);
    // "module_id" = id in the settings object (made an object first when it is none), then Setting.
    void StoreModuleId(std::uint32_t id);
};
