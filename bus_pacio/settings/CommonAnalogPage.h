#pragma once
// The pages "Analog Input" (CCommonAIPage, dialog 1010) and "Analog Output" (CCommonAOPage, dialog 1011):
// the module's analog channels of one direction with symbol, channel, range, value format, data type and
// note. The ranges offered are those of the model's catalogue record; the value format is
// "2's Complement" (stored "ADC", data type "SINT") or "Engineering" ("V/mA", "REAL"). While the user
// edits, the Data Type cells follow the Value Format cells; OK writes all of it into the channels.
#include "GridSettingPage.h"

class CQ7Terminal;

class CCommonAnalogPage : public CGridSettingPage {
  public:
    static constexpr const char* kTwosComplement = "2's Complement";
    static constexpr const char* kEngineering = "Engineering";

    // The default range of the model for the page's direction, then every channel's defaults.
    int ResetToDefaults() override;

  protected:
    using CGridSettingPage::CGridSettingPage;

    // The record's range list and default range for the page's direction.
    virtual const std::string& RangeList(const CQ7Terminal& record) const = 0;
    virtual const std::string& DefaultRange(const CQ7Terminal& record) const = 0;

    // Symbol, Channel, Range, Value Format, Data Type, Note.
    const std::vector<GridColumn>& Columns() const override;
    std::string CellText(CPIOM_Variable& variable, int column) override;
    int DataTypeColumn() const override { return 4; }
    // Symbol, range, value format with its data type, note.
    void ApplyLine(CPIOM_Variable& variable, std::intptr_t item) override;
    // "???", the model's default range, "V/mA", an empty note, "REAL".
    void ResetChannel(CPIOM_Variable& variable) override;
    // The columns, then the two value formats as the choices of column 3.
    void InitGridColumns() override;
    // The model's ranges become the choices of column 2.
    void OnModuleAttached() override;
    // Sets column 4 of each selected line from its column 3. exact: compare with regard to case;
    // channelsOnly: skip lines whose data is not a channel of the page.
    void UpdateDataTypeCells(bool exact, bool channelsOnly);

  private:
    std::string m_strResetRange;
};

class CCommonAIPage : public CCommonAnalogPage {
  public:
    static constexpr int kDialogId = 1010;
    explicit CCommonAIPage(platform::HWND parent, int dialogId = kDialogId)
        : CCommonAnalogPage(dialogId, "Analog Input", parent) {}

  protected:
    bool IsPageChannel(CPIOM_Variable& variable) override;
    const std::string& RangeList(const CQ7Terminal& record) const override;
    const std::string& DefaultRange(const CQ7Terminal& record) const override;
    // Analog input lines only; the value format compared without regard to case.
    void OnCellChanged() override { UpdateDataTypeCells(false, true); }
};

class CCommonAOPage : public CCommonAnalogPage {
  public:
    static constexpr int kDialogId = 1011;
    explicit CCommonAOPage(platform::HWND parent, int dialogId = kDialogId)
        : CCommonAnalogPage(dialogId, "Analog Output", parent) {}

  protected:
    bool IsPageChannel(CPIOM_Variable& variable) override;
    const std::string& RangeList(const CQ7Terminal& record) const override;
    const std::string& DefaultRange(const CQ7Terminal& record) const override;
    // Every selected line; the value format compared exactly.
    void OnCellChanged() override { UpdateDataTypeCells(true, false); }
};
