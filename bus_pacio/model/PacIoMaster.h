#pragma once
// The serial master (level 2): the serial-port settings of the controller's I/O bus, and the root of the
// editor's configuration, whose children are the modules in their slots. Its check is the configuration
// check that the host runs on the PAC I/O tree.
#include <string>

#include "BusNode.h"

class CPacIoMaster : public CQ7BusNode {
  public:
    CPacIoMaster();

    void GetLabel(std::string& label) override { label = m_strLabel; }
    int EditSettings(BusWindowHandle) override { return -1; }
    // A known controller platform, a task that allows PAC I/O, and every module in the catalogue and
    // fitting the controller. Collects every finding; 1 when all hold.
    int Check(std::string& messages) override;

    std::string m_strLabel; // nothing sets it
    std::string m_strCOMPort;
    std::string m_strBaudRate;
    std::string m_strParity;
    std::string m_strChecksum;
    std::string m_strWatchdogPeriod;
    std::string m_strNoInitCommand;
};

// The controller platform of the open project (module-wide project path): project property 9 names the
// configuration, whose file "<data>/Halvren/CONFIG/<name>.cfg" gives PLATFORM_NAME of section
// "Vx_PACIO"; the data folder is DATA of section ROOT in the host folder's "Q7ROOT.INI". "" when anything
// is missing, and when the configuration name holds a path separator or "..".
std::string GetPlatformName();
