#pragma once
// The module class of every model whose TYPE is DI, DO, DIO, AI, AO, AIO or MIO: its channels follow
// from the catalogue's channel counts. Made from a model, it builds two status values (1025 "Module
// Name", 1026 "Error Code") and one variable per digital input (0 + i), digital output (256 + i), analog
// input (512 + i) and analog output (768 + i).
#include <vector>

#include "PIOM_Module.h"

class CPIOM_MIO_Variable;

// A page of the module settings dialog that a multi-channel module offers, with its dialog resource.
struct SettingPageKind {
    enum class Page { Diagnostic, AnalogInput, AnalogOutput, DigitalInput, DigitalOutput };
    Page page;
    int resourceId;
};

class CPIOM_MIO : public CPIOM_Module {
  public:
    CPIOM_MIO();

    // Runs the module settings dialog and stores the settings whatever closed it; answers 1.
    int EditSettingsEx(BusWindowHandle parent, const std::string& projectPath) override;
    // The base profile data, then "module_id" = the catalogue ID.
    void ApplyProfile(const std::string& model) override;
    // Names the status values: 1024 "Status", 1025 "Module Name", 1026 "Error Code".
    void OnConfigLoaded() override;
    CPIOM_Variable* FindVariable(int address) override;
    bool BuildChannelVariables(int slot, int& offset, const std::string& nameTemplate,
                               CQ7DBVars* vars) override;
    std::unique_ptr<CPIOM_Variable> CreateVariable() override;
    std::string GetTypeName() override { return m_strTypeName; }
    bool InitFromProfile(const std::string& model) override;
    void AddSettingPages(BusWindowHandle parent, std::vector<std::unique_ptr<ISettingPage>>& pages) override;
    void DeleteVariables() override;

    // The dialog pages for the model's channels, in their tab order: diagnostic always, then analog
    // input, analog output, digital input, digital output for the kinds the model has. Refreshes the
    // channel counts from the catalogue.
    std::vector<SettingPageKind> SettingPageKinds();

    // A status value attached as the last child; the caller may give it a note.
    CPIOM_MIO_Variable* AddStatusVariable(int address, const std::string& dataType,
                                          const std::string& pinName);
    // One channel attached as the last child: address, pin, data type and a symbol made from the
    // template ("%" run = the offset value zero-padded to the run's length, "$(SLOT)", "$(OFFSET)").
    CPIOM_MIO_Variable* AddChannelVariable(int slot, int offset, int address, const std::string& nameTemplate,
                                           CQ7DBVars* vars);

    std::vector<CPIOM_MIO_Variable*> m_channels; // build order; the child list owns them
    int m_nAOCount = 0;
    int m_nAICount = 0;
    int m_nDOCount = 0;
    int m_nDICount = 0;
    std::string m_strTypeName = "MIO";

  private:
    void RefreshChannelCounts();
};

// The symbol a channel gets from a name template (see AddChannelVariable); "" when the template is "".
std::string MakeChannelSymbol(const std::string& nameTemplate, int slot, int offset);
