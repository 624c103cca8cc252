// The editor dialog's operations on its variable grid: each hands the work to m_variableGrid.
#include "DlgConfig.h"
#include "PIOM_Variable.h"

void CQ7DlgConfig::SetupGridColumns() {
    m_variableGrid.SetupColumns();
}

void CQ7DlgConfig::OnGridCellChanged() {
    m_variableGrid.OnCellChanged();
}

void CQ7DlgConfig::OnGridDoubleClick() {
    // Online the double click belongs to the online view.
    if (m_bOnline)
        m_onlineView.OnDoubleClick();
    else
        m_variableGrid.ChooseSymbol();
}

int CQ7DlgConfig::DeclareVariablesInDb() {
    return m_variableGrid.DeclareVariablesInDb();
}

int CQ7DlgConfig::GetColumnCount() {
    return m_variableGrid.GetColumnCount();
}

int CQ7DlgConfig::IncrementSelectedCells() {
    return m_variableGrid.StepSelectedCells(1);
}

int CQ7DlgConfig::DecrementSelectedCells() {
    return m_variableGrid.StepSelectedCells(-1);
}

std::unique_ptr<CPIOM_Variable> CQ7DlgConfig::CreateVariableForSelection() {
    return m_variableGrid.CreateVariableForSelection();
}
