/*
 * Lists a module's status variables in a four-column grid and leaves the fill, the walk over the
 * lines and the symbol choice to the base page. The column order must match the base helpers,
 * which take the symbol from column 0 and the note from column 3.
 */
#include "DiagnosticPage.h"

#include "PIOM_Variable.h"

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
    return SymbolPinTypeNoteText(variable, column);
}

void CDiagnosticPage::ApplyLine(CPIOM_Variable& variable, std::intptr_t item) {
    ApplySymbolAndNote(variable, item);
}
