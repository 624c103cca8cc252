#pragma once
// The page "Diagnostic Register" (dialog 1012): the module's status variables (module name, error code)
// with symbol, register, data type and note. Every multi-channel module has it, as its first page after
// "Information".
#include "GridSettingPage.h"

class CDiagnosticPage : public CGridSettingPage {
  public:
    static constexpr int kDialogId = 1012;
    explicit CDiagnosticPage(platform::HWND parent, int dialogId = kDialogId)
        : CGridSettingPage(dialogId, "Diagnostic Register", parent) {}

  protected:
    // Symbol, Register, Data Type, Note.
    const std::vector<GridColumn>& Columns() const override;
    bool IsPageChannel(CPIOM_Variable& variable) override;
    std::string CellText(CPIOM_Variable& variable, int column) override;
    int DataTypeColumn() const override { return 2; }
    // Symbol from column 0, note from column 3.
    void ApplyLine(CPIOM_Variable& variable, std::intptr_t item) override;
};
