#pragma once
// A module on the controller's serial I/O bus, served by the module library that its catalogue profile
// names (ITz3_DLL, beside the plug-in). The library's object shows the settings dialog, makes and deletes
// the module's variable nodes and describes their settings. The module never deletes that object.
#include "PIOM_Module.h"

class IExternalModule;

class CPIOM_Tz3 : public CPIOM_Module {
  public:
    // Disposes of the children as DeleteVariables does (library nodes go back to the library).
    ~CPIOM_Tz3() override;

    // Lets the library's dialog run and keeps the slot number as it was; answers 1.
    int EditSettings(BusWindowHandle parent) override;
    // Replaces the children by one node per section prefix + ":1", ":2", ...; symbols that a section
    // leaves empty or blank read "???". Only with a library object.
    void LoadVariables(const CQ7RTLIni& ini, const std::string& prefix) override;
    std::unique_ptr<CPIOM_Variable> CreateVariable() override;
    std::string GetTypeName() override { return m_strTypeName; }
    // Loads the model's library (once per catalogue record) and takes an object from _GetModule; false
    // when the model, the library, the export or the object is missing.
    bool InitFromProfile(const std::string& model) override;
    void DeleteVariables() override;
    // The serial module does not read its Setting back.
    void LoadSettingsJson() override {}
    std::string GetCellText(CQ7BusNode* node, int column) override;

    IExternalModule* GetModuleObject() const { return m_pModule; }

    std::string m_strTypeName = "Tz3";

  private:
    void DisposeChildren();
    IExternalModule* m_pModule = nullptr; // not owned
};
