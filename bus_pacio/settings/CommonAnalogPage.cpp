/*
 * Fills and reads back the grid of a module's analog channels, while each direction supplies its
 * own channel test and its own range texts from the catalogue record. The base page calls in here
 * in a fixed order: columns when the grid is created, ranges when a module is attached, then the
 * cell texts of each line. Edits stay in the grid until ApplyLine writes them to the channel,
 * whereas a reset writes the channels first and then refills the grid. Columns, CellText,
 * ApplyLine and the choice lists share the column numbers 0 to 5, so they must change together.
 */
#include "CommonAnalogPage.h"

#include "PIOM_Module.h"
#include "PIOM_Variable.h"
#include "PacIoListTerminal.h"

namespace {

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return BusUpper(a) == BusUpper(b);
}

} // namespace

const std::vector<GridColumn>& CCommonAnalogPage::Columns() const {
    static const std::vector<GridColumn> columns{
        {"Symbol", CZ6EditWrapApi::kPropSymbol, nullptr, 0},
        {"Channel", CZ6EditWrapApi::kPropText, "1", 0},
        {"Range", CZ6EditWrapApi::kPropChoice, "0", 0},
        {"Value Format", CZ6EditWrapApi::kPropChoice, "0", 0},
        {"Data Type", CZ6EditWrapApi::kPropText, "1", 0},
        {"Note", CZ6EditWrapApi::kPropText, "0", 300},
    };
    return columns;
}

void CCommonAnalogPage::InitGridColumns() {
    // The base call inserts the columns, so it has to come before the choices of column 3 are set.
    CGridSettingPage::InitGridColumns();
    GetGrid().SendCommandLongText(
        "SetPropEnum", 3, CZ6EditWrapApi::ChoiceListText(std::string(kTwosComplement) + "|" + kEngineering));
}

void CCommonAnalogPage::OnModuleAttached() {
    const CQ7Terminal* record = FindProfile(BusUpper(GetModule()->GetModelName()));
    // A model without a catalogue record clears the choices, so no ranges of a module attached
    // earlier remain.
    const std::string ranges = record ? RangeList(*record) : std::string();
    GetGrid().SendCommandLongText("SetPropEnum", 2, CZ6EditWrapApi::ChoiceListText(ranges));
}

std::string CCommonAnalogPage::CellText(CPIOM_Variable& variable, int column) {
    switch (column) {
    case 0:
        return variable.GetSymbol();
    case 1:
        return variable.GetPinName();
    case 2:
        return variable.GetRange();
    case 3:
        // Any stored format other than exactly "ADC", an empty one included, shows as Engineering,
        // and OK then stores it as "V/mA".
        return variable.GetValueFormat() == "ADC" ? kTwosComplement : kEngineering;
    case 4:
        return variable.GetDataType();
    case 5:
        return variable.GetNote();
    default:
        return std::string();
    }
}

void CCommonAnalogPage::ApplyLine(CPIOM_Variable& variable, std::intptr_t item) {
    CZ6EditWrapApi& grid = GetGrid();
    variable.SetSymbol(grid.GetItemText(item, 0));
    variable.SetRange(grid.GetItemText(item, 2));
    // The data type is derived from the format and not read from column 4, so the two always agree
    // in the channel. "2's complement" stores "ADC" with "SINT"; an empty cell stores "V/mA" with
    // "REAL".
    if (EqualsNoCase(grid.GetItemText(item, 3), kTwosComplement)) {
        variable.SetValueFormat("ADC");
        variable.SetDataType("SINT");
    } else {
        variable.SetValueFormat("V/mA");
        variable.SetDataType("REAL");
    }
    variable.SetNote(grid.GetItemText(item, 5));
}

int CCommonAnalogPage::ResetToDefaults() {
    if (!GetModule()) return 1;
    const CQ7Terminal* record = FindProfile(BusUpper(GetModule()->GetModelName()));
    // Has to be set before the base call, which runs ResetChannel for each channel of the page and
    // reads the range there.
    m_strResetRange = record ? DefaultRange(*record) : std::string();
    return CGridSettingPage::ResetToDefaults();
}

void CCommonAnalogPage::ResetChannel(CPIOM_Variable& variable) {
    variable.SetSymbol("???");
    variable.SetRange(m_strResetRange);
    variable.SetValueFormat("V/mA");
    variable.SetNote("");
    variable.SetDataType("REAL");
}

void CCommonAnalogPage::UpdateDataTypeCells(bool exact, bool channelsOnly) {
    CZ6EditWrapApi& grid = GetGrid();
    for (std::intptr_t item = grid.SendCommand("GetFirstSel"); item;
         item = grid.SendCommandLong("GetNextSel", item)) {
        if (channelsOnly && !ChannelOfItem(item)) continue;
        const std::string format = grid.GetItemText(item, 3);
        // With exact set, "2's complement" with a small c gives "REAL"; without it the same text
        // gives "SINT".
        const bool raw = exact ? format == kTwosComplement : EqualsNoCase(format, kTwosComplement);
        grid.SetItemText(item, 4, raw ? "SINT" : "REAL");
    }
}

bool CCommonAIPage::IsPageChannel(CPIOM_Variable& variable) {
    return variable.IsAnalogInput();
}

const std::string& CCommonAIPage::RangeList(const CQ7Terminal& record) const {
    return record.m_strAIRangeList;
}

const std::string& CCommonAIPage::DefaultRange(const CQ7Terminal& record) const {
    return record.m_strDefaultAIRange;
}

bool CCommonAOPage::IsPageChannel(CPIOM_Variable& variable) {
    return variable.IsAnalogOutput();
}

const std::string& CCommonAOPage::RangeList(const CQ7Terminal& record) const {
    return record.m_strAORangeList;
}

const std::string& CCommonAOPage::DefaultRange(const CQ7Terminal& record) const {
    return record.m_strDefaultAORange;
}
