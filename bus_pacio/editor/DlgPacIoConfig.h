#pragma once
// The PAC I/O editor dialog: the general editor dialog with the PAC I/O catalogue groups, platform
// filter and feature switches.
#include "DlgConfig.h"

class CDlgPacIoConfig : public CQ7DlgConfig {
  public:
    CDlgPacIoConfig();

    // The seven groups, every model that fits the controller's platform twice (under "(All)" and under
    // its group), each group sorted; collapsed, with the digital output group selected.
    void FillModuleTree() override;
    int CanImportVar() override { return 0; }
    int CanDeclareInDb() override { return 0; }
    // The editor's topic in the host's help, the library loaded for this one call.
    void ShowEditorHelp() override;
};
