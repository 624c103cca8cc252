/*
 * Feeds a grid of a module's status variables, one per line, and writes the edited cells back to
 * the variable.
 */
#include "DiagnosticPage.h"

#include "PIOM_Variable.h"

// The order here fixes the column numbers that CellText and ApplyLine use, so a moved or inserted
// column must be changed in all three.
const std::vector<GridColumn>& CDiagnosticPage::Columns() const {
    static const std::vector<GridColumn> columns{
        {"Symbol", CZ6EditWrapApi::kPropSymbol, nullptr, 0},
        {"Register", CZ6EditWrapApi::kPropText, "1", 0},
        {"Data Type", CZ6EditWrapApi::kPropText, "1", 0},
        {"Note", CZ6EditWrapApi::kPropText, "0", 300},
    };
    return columns;
}

bool CDiagnosticPage::IsPageChannel(CPIOM_Variable& variable) {
    return variable.IsStatusVariable();
}

std::string CDiagnosticPage::CellText(CPIOM_Variable& variable, int column) {
    switch (column) {
    case 0:
        return variable.GetSymbol();
    case 1:
        return variable.GetPinName();
    case 2:
        return variable.GetDataType();
    case 3:
        return variable.GetNote();
    default:
        return std::string();
    }
}

// Only columns 0 and 3 are written back; register and data type stay as the variable has them.
void CDiagnosticPage::ApplyLine(CPIOM_Variable& variable, std::intptr_t item) {
    variable.SetSymbol(GetGrid().GetItemText(item, 0));
    variable.SetNote(GetGrid().GetItemText(item, 3));
}
