/*
 * Gives the digital input and output pages one column set and one way to read and write a line, to
 * which each direction adds its channel test. That test decides which of the module's variables
 * get a line, are written on OK and are reset.
 */
#include "DigitalConfigPage.h"

#include "PIOM_Variable.h"

const std::vector<GridColumn>& CDigitalConfigPage::Columns() const {
    static const std::vector<GridColumn> columns{
        {"Symbol", CZ6EditWrapApi::kPropSymbol, nullptr, 0},
        {"Channel", CZ6EditWrapApi::kPropText, "1", 0},
        {"Data Type", CZ6EditWrapApi::kPropText, "1", 0},
        {"Note", CZ6EditWrapApi::kPropText, "0", 300},
    };
    return columns;
}

std::string CDigitalConfigPage::CellText(CPIOM_Variable& variable, int column) {
    return SymbolPinTypeNoteText(variable, column);
}

void CDigitalConfigPage::ApplyLine(CPIOM_Variable& variable, std::intptr_t item) {
    ApplySymbolAndNote(variable, item);
}

bool CDIConfigPage::IsPageChannel(CPIOM_Variable& variable) {
    return variable.IsDigitalInput();
}

bool CDOConfigPage::IsPageChannel(CPIOM_Variable& variable) {
    return variable.IsDigitalOutput();
}
