#pragma once
// The controller itself, always in slot 0: its model, catalogue identity and the settings of its
// on-board serial port. It cannot be undefined and has no channels.
#include "PIOM_Module.h"

class CPIOM_Controller : public CPIOM_Module {
  public:
    CPIOM_Controller();

    int CanUndef() override { return 0; }
    // Accepts every change; a new Name applies that model's profile at once.
    int OnPropertyChanging(int index, const std::string& value, std::string* messages) override;
    // Editable: BaudRate, Parity, Checksum, WatchdogPeriod and the note.
    int IsPropertyReadOnly(int index) override;
    bool IsController() override { return true; }
    // The base profile data, then "module_id" = the catalogue ID.
    void ApplyProfile(const std::string& model) override;
    std::string GetTypeName() override { return m_strTypeName; }
    bool InitFromProfile(const std::string& model) override;

    std::string m_strTypeName = "CONTROLLER";
    std::string m_strBaudRate;
    std::string m_strParity;
    std::string m_strChecksum;
    std::string m_strWatchdogPeriod;
};
