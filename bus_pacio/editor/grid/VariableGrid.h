#pragma once
// The variable grid of the editor dialog (pane 10002, the host's tree-list control behind the dialog's
// m_grid): one line per channel variable of the module in the selected slot, five columns of text that
// the module's IModuleVarListView gives. The grid keeps no copy of the values: a line's item data is the
// address of its variable node, valid until the next Fill (every operation that deletes or replaces
// modules or variables refills the grid).
//
// Offline the grid is ours; while the editor is online the online view fills the same control and Fill
// leaves it alone. Commands to a missing control answer 0, so without one the grid is simply empty.
//
// The columns and the property each shows are in GridColumns.h.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GridColumns.h"

class CQ7BusNode;
class CQ7DlgConfig;
class CPIOM_Module;
class CPIOM_Variable;

class CVariableGrid {
  public:
    explicit CVariableGrid(CQ7DlgConfig& dialog) : m_dialog(dialog) {}
    CVariableGrid(const CVariableGrid&) = delete;
    CVariableGrid& operator=(const CVariableGrid&) = delete;

    // --- Filling ---
    // Removes every column and line and builds the five columns (titles from the selected module, else
    // "Symbol", "Type", "Setting", "Note", "Description").
    void SetupColumns();
    // Refills the lines from the module in the selected slot, in child order, the first line selected and
    // scrolled into view; an empty grid without a module. Nothing while the editor is online.
    void Fill();

    // --- Reading ---
    // The module in the selected slot; null when no slot is selected or the slot is empty.
    CPIOM_Module* GetSelectedModule() const;
    // The text the control shows in a cell ("" for no line or column).
    std::string GetCellText(std::intptr_t line, int column) const;
    // The variable of a line (its item data); null for 0 or a line without one.
    CQ7BusNode* GetLineVariable(std::intptr_t line) const;
    // The top-level lines in display order.
    std::vector<std::intptr_t> GetLines() const;
    // The selected lines in display order ("GetFirstSel", "GetNextSel").
    std::vector<std::intptr_t> GetSelectedLines() const;
    // The variables of the selected lines, lines without one left out.
    std::vector<CQ7BusNode*> GetSelectedVariables() const;
    // The focused line ("GetSelectedItem"), 0 when none.
    std::intptr_t GetFocusedLine() const;
    // The line whose item data is the variable; 0 when none.
    std::intptr_t FindLine(const CQ7BusNode* variable) const;
    int GetCurrentColumn() const;
    // The control's "GetNbCol" (0 without the control): the keyword GETNBCOL.
    int GetColumnCount() const;

    // --- Editing ---
    // Grid notifications 6 and 12: the Description text of every selected line goes into its variable
    // (the variable may refuse and the cell shows the old text again). Marks the configuration modified
    // and stores one undo snapshot, whatever the current column was.
    void OnCellChanged();
    // Double click offline: on the Symbol column the project database's variable picker for the focused
    // line; a chosen symbol (cleaned, CleanOutsideSymbol) goes into the cell and the variable's NAME and
    // marks the configuration modified. Nothing while read-only or when the database cannot be opened.
    void ChooseSymbol();
    // The numeric pad's plus and minus: the current column's cell of every selected line steps by step
    // (never below 0) when the column's property is the Description and the cell holds a whole number.
    // One undo snapshot for all; 1 when a cell changed, 0 otherwise (always 0 while read-only or online).
    int StepSelectedCells(int step);
    // The keyword DECLAREINDB: every channel of every module slot with a symbol (not "???", not blank)
    // and a data type is declared as a global variable; 1 when at least one declaration answered
    // non-zero, 0 otherwise (also when the project does not open).
    int DeclareVariablesInDb();
    // A new variable of the selected module (the caller owns and attaches it); null without one.
    std::unique_ptr<CPIOM_Variable> CreateVariableForSelection();

  private:
    CQ7DlgConfig& m_dialog;
};
