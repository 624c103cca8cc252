#pragma once
// The pages "Digital Input" (CDIConfigPage, dialog 1005) and "Digital Output" (CDOConfigPage, dialog
// 1007): the module's digital channels of one direction with symbol, channel, data type and note. OK
// writes symbols and notes; the pages do not check symbols.
#include "GridSettingPage.h"

class CDigitalConfigPage : public CGridSettingPage {
  protected:
    using CGridSettingPage::CGridSettingPage;

    // Symbol, Channel, Data Type, Note.
    const std::vector<GridColumn>& Columns() const override;
    std::string CellText(CPIOM_Variable& variable, int column) override;
    int DataTypeColumn() const override { return 2; }
    // Symbol from column 0, note from column 3.
    void ApplyLine(CPIOM_Variable& variable, std::intptr_t item) override;
};

class CDIConfigPage : public CDigitalConfigPage {
  public:
    static constexpr int kDialogId = 1005;
    explicit CDIConfigPage(platform::HWND parent, int dialogId = kDialogId)
        : CDigitalConfigPage(dialogId, "Digital Input", parent) {}

  protected:
    bool IsPageChannel(CPIOM_Variable& variable) override;
};

class CDOConfigPage : public CDigitalConfigPage {
  public:
    static constexpr int kDialogId = 1007;
    explicit CDOConfigPage(platform::HWND parent, int dialogId = kDialogId)
        : CDigitalConfigPage(dialogId, "Digital Output", parent) {}

  protected:
    bool IsPageChannel(CPIOM_Variable& variable) override;
};
