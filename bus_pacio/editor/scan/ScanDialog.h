#pragma once
// The modal dialog "Scan I/O Modules" of UPLOADCONFIG: the Scan button asks the controller that the
// project's address property names for its module list and shows it; Import closes the dialog with OK
// when the scanned controller is the project's platform. The caller reads the records after DoModal.
#include "ScannedModuleRecord.h"

#include "host_api/Q7DBSrv.h"
#include "platform/ui/Dialog.h"

#include <string>

class CScanDialog : public platform::Dialog {
  public:
    static constexpr int kTemplateId = 1014;
    static constexpr int IDC_MODULE_LIST = 1020;
    static constexpr int IDC_SCAN = 1004;
    static constexpr int IDC_LIST_TITLE = 1021;

    // The connection and project are the editor's (not owned; either may be 0: no address, no scan).
    CScanDialog(platform::HWND parent, Q7DB_HCONN database, Q7DB_HPROJECT project, std::string platformName);

    static platform::DialogTemplate Template();

    // Records and count into the list: "No device found." without records.
    void FillModuleList();
    void OnScan();

    Q7DB_HCONN m_hDatabase = 0;
    Q7DB_HPROJECT m_hProject = 0;
    std::string m_strPlatform;
    ScannedModuleRecord m_records[16];
    int m_nRecords = 0;
    // How long the scan waits for the connection and for the answer.
    int m_nWaitMs = 5000;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

  private:
    // The text before the first ":" of the project's address property; "" when it has none.
    std::string ReadAddressProperty() const;
};
