#pragma once
// What every grid page of the module settings dialog shares: a tree-list grid (control 10002) with one
// line per channel of the page's kind, the fill from the module, OK's walk over the lines and the choice
// of a symbol from the host project by a double-click in the Symbol column.
//
// A line carries its channel variable's address as item data. The data coming back from the control is
// only ever compared with the module's own children, never taken as an address: a line whose data names
// no channel of the page is skipped.
//
// What reaches the variables when: the cells only through ApplyToModule (OK); a chosen symbol and a reset
// at once. Without a module every operation does nothing; without the host's control library the grid does
// not exist, the page shows nothing, and apply and refresh find no lines.
#include <cstdint>
#include <string>
#include <vector>

#include "SettingPage.h"
#include "Z6EditWrapApi.h"
#include "platform/ui/Dialog.h"

class CPIOM_Variable;

// One grid column as a page declares it.
struct GridColumn {
    const char* title;
    int editKind;         // "SetPropType"
    const char* readOnly; // "SetPropReadOnly" flag text; null: not sent
    int width;            // "SetColWidth" in pixels; 0: not sent
};

class CGridSettingPage : public platform::Dialog, public ISettingPage {
  public:
    // "SelectVar" flags of a channel symbol pick.
    static constexpr int kSelectVarFlags = 0x204A;

    // An empty child dialog of 310 by 177 dialog units that receives only its grid.
    static platform::DialogTemplate PageTemplate(int dialogId);

    void SetModule(CQ7BusNode* node) override;
    CPIOM_Module* GetModule() override { return m_pModule; }
    int Validate() override { return 1; }
    // Every line whose data is a channel of the page's kind: ApplyLine.
    int ApplyToModule() override;
    // Empties the grid and inserts one line per channel of the page's kind, in the module's child order;
    // the first line is selected.
    int RefreshFromModule() override;
    // Every channel of the page's kind: ResetChannel; then RefreshFromModule.
    int ResetToDefaults() override;
    std::string GetTitle() override { return m_strTitle; }
    platform::HWND GetPageWindow() override { return GetSafeHwnd(); }
    // The grid over the page's client area less 4 pixels on every side (the page keeps its template size
    // at this moment, and the grid keeps that size), its set-up commands, then InitGridColumns.
    void CreateGrid(const std::string& projectPath) override;

    CZ6EditWrapApi& GetGrid() { return m_grid; }
    const std::string& GetProjectPath() const { return m_strProjectPath; }

  protected:
    CGridSettingPage(int dialogId, std::string title, platform::HWND parent);

    // The page's columns, in grid order.
    virtual const std::vector<GridColumn>& Columns() const = 0;
    virtual bool IsPageChannel(CPIOM_Variable& variable) = 0;
    // The text of a column for a channel.
    virtual std::string CellText(CPIOM_Variable& variable, int column) = 0;
    // The column whose text names the data type for the symbol pick.
    virtual int DataTypeColumn() const = 0;
    // Writes one line's cells into its channel.
    virtual void ApplyLine(CPIOM_Variable& variable, std::intptr_t item) = 0;
    // A channel's defaults ("???" and an empty note on every page).
    virtual void ResetChannel(CPIOM_Variable& variable);
    // Sets up the columns of Columns().
    virtual void InitGridColumns();
    // After a module was attached, before the fill.
    virtual void OnModuleAttached() {}
    // Notification 12: cells edited by the user.
    virtual void OnCellChanged() {}

    // The four columns that the digital and diagnostic pages share: symbol, pin, data type and note.
    static std::string SymbolPinTypeNoteText(CPIOM_Variable& variable, int column);
    // Writes the editable cells of those four columns (symbol and note) into the channel.
    void ApplySymbolAndNote(CPIOM_Variable& variable, std::intptr_t item);

    // The module's channel of the page's kind whose address the data is; null when none.
    CPIOM_Variable* ChannelOfData(std::intptr_t data);
    CPIOM_Variable* ChannelOfItem(std::intptr_t item);

    // The page window takes its template id as its control id, so that it can be found under the tab.
    bool OnInitDialog() override;
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

  private:
    void OnSymbolDoubleClick();

    std::string m_strTitle;
    std::string m_strProjectPath;
    CZ6EditWrapApi m_grid;
    CPIOM_Module* m_pModule = nullptr; // not owned
};
