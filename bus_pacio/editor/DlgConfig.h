#pragma once
// The editor dialog: the one modeless child dialog of an editor window, which owns everything of one open
// configuration. Its panes are the slot view (10000), the catalogue tree (10001), the variable grid
// (10002) and the property list (10003); it keeps the configuration's root node, the undo and redo lists
// and the project database connections.
//
// Ownership of the nodes: each slot item of the slot view owns its module node; the modules of slots 1
// and up are also children of the root node, and a module that is deleted takes itself out of the root's
// children. So slots always go before the root node (DeleteRootNode lets go of children still held by a
// slot rather than deleting them twice). The controller in slot 0 is never a child of the root.
//
// Every operation runs on the host's user-interface thread, one at a time; the project database posts
// WM_PROJECT_EVENT into the dialog's queue, handled between commands.
#include <cstdint>
#include <memory>
#include <string>

#include "ArrModule.h"
#include "DBVars.h"
#include "Drop.h"
#include "DropNotify.h"
#include "PacIoMaster.h"
#include "TreeModules.h"
#include "UndoRedo.h"
#include "OnlineView.h"
#include "VariableGrid.h"
#include "Z6EditWrapApi.h"
#include "host_api/Q7DBSrv.h"
#include "platform/ui/Dialog.h"

class CQ7BusNode;
class CQ7RTLIni;
class CPIOM_Module;
class CPIOM_Variable;

class CQ7DlgConfig : public platform::Dialog {
  public:
    CQ7DlgConfig();
    ~CQ7DlgConfig() override;

    // Virtual operations of the general editor dialog; a derived editor replaces some of them.
    virtual int GetDllVersion() { return 1; }
    // The plug-in file's full path (at most 260 characters).
    virtual std::string GetPlugInPath();
    virtual void FillModuleTree();
    // A new variable of the selected module (the caller owns it), for pasting and importing; null
    // without a module.
    virtual std::unique_ptr<CPIOM_Variable> CreateVariableForSelection();
    // A new serial master at level 2 whose members hold the property defaults; the caller owns it.
    virtual std::unique_ptr<CPacIoMaster> CreateRootNode();
    // A module of the model at level 3, or null when the factory makes none; the caller owns it.
    virtual std::unique_ptr<CPIOM_Module> CreateModuleNode(const std::string& model);
    virtual std::string GetModelDescription(const std::string& model);
    // The caller owns the bitmap; 0 when there is no picture.
    virtual platform::HBITMAP LoadModuleBitmap(const std::string& model);
    virtual std::string GetVariableDataType(CQ7BusNode* node);
    // source is a file path (isFile) or a snapshot text.
    virtual void LoadConfiguration(const std::string& source, bool isFile);
    virtual std::string GetConfigFlags() { return "-1"; }
    virtual int CanUndefSelection();
    virtual int IsSlotUndefined();
    virtual void SetSlotUndefined(bool undefined);
    virtual int ApplyProjectPath(const std::string& path);
    virtual void SetReadOnlyMode(bool readOnly);
    virtual int CanUploadConfig() { return m_bReadOnly ? 0 : 1; }
    // UPLOADCONFIG: scans the controller (the dialog "Scan I/O Modules") and rebuilds the configuration
    // from its answer; 1 when rebuilt. Refused read-only and online.
    virtual std::intptr_t UploadConfiguration();
    virtual int CanSelectAll() { return 0; }
    virtual void SelectAll() {}
    virtual int CanSetGrid() { return 0; }
    virtual void SetGrid(bool) {}
    virtual int IsGridVisible() { return 0; }
    // action 0x1 finds in the pane with the focus (the control's answer); 0x2 replaces the next occurrence
    // and 0x4 every occurrence in the grid's symbols (1 when a line changed, else 0). Options: FindOption.
    virtual std::intptr_t FindReplaceText(const std::string& find, const std::string& replacement, int action,
                                          int options, int extra);
    // The editor's keys, before the host dispatches the message: true when consumed (the host must not
    // dispatch it). Key-downs with the focus inside the dialog and Ctrl with the wheel on the slot view.
    bool PreTranslateMessage(platform::MSG& msg) override;
    virtual int SetOffset() { return 0; }
    virtual void ShowEditorHelp() {}
    // 1 when property editing is allowed, the grid has the focus flag, the editor is neither online nor
    // read-only and exactly one grid line is selected.
    virtual int CanEditProperties();
    // The settings of the selected grid line's variable; a changed symbol is declared when automatic
    // declaration is on. Without a selected line or a variable of the configuration on it, only the grid
    // takes the focus back.
    virtual void EditProperties();
    // Nothing in the editor calls it: a non-empty text only makes sure a root node exists, an empty one
    // clears the configuration.
    virtual void ReplaceConfigurationText(const std::string& text);
    virtual int IsPropertyListed(const std::string&) { return 1; }
    virtual void WriteModuleSection(CPIOM_Module& node, CQ7RTLIni& document, int slot, int id);
    virtual int IsModuleSlot(int index) { return index > 0 ? 1 : 0; }
    virtual std::string GetTreeItemText(std::intptr_t item);
    virtual int CanImportVar() { return 0; }
    virtual int CanExportVar() { return 0; }
    virtual int CanSetVariables() { return 0; }
    virtual int CanDeclareInDb() { return (m_bOnline || m_bReadOnly) ? 0 : 1; }

    // Modes.
    // SETDEBUG: the online view on or off (COnlineView).
    void SetDebugMode(bool online);
    // The visible variable lines subscribed at the middleware, the others unsubscribed (online only).
    void UpdateOnlineSubscriptions();
    // WM_ONLINE_VALUES.
    void OnOnlineValues(platform::WPARAM wParam, platform::LPARAM lParam);
    void SetZoom(int step, int value);
    void FocusModuleTree();

    // The configuration file and undo snapshots. path null: the snapshot text (with UNDO SEL_MODULE) goes
    // into out; else the file is written (out stays empty). A file that cannot be written keeps the
    // modified flag and posts nothing; answers whether it was written.
    bool SaveConfiguration(std::string& out, const std::string* path);
    std::string TakeSnapshot();
    void ResetConfiguration();
    void WriteNodeSection(CQ7BusNode& node, CQ7RTLIni& document, const std::string& section, int id);
    void ReadNodeSection(CQ7BusNode& node, const CQ7RTLIni& document, const std::string& section);
    // The section's text as WriteNodeSection and the document's ToText would give it, appended to out.
    void AppendNodeSectionText(std::string& out, const std::string& section, CQ7BusNode& node, int id);

    // The property list and the settings of the selected module. Each edit that changes the module adds
    // two undo entries: ApplyPropertyListValues stores the state after the change, then the state before.
    // Writes the rows back into the selected slot's module and records an edit, changed or not.
    void ApplyPropertyListValues();
    // The in-place edit of the property on the property list's selected line.
    void OnPropertyListDoubleClick();
    // The module settings dialog of the selected slot's module (EditSettingsEx).
    void EditSelectedModule();
    // The module in the selected slot; null when none.
    CPIOM_Module* GetSelectedModule() const;
    // After a module's own edit answered: 1 (changed) refills the panes (the grid too when refillGrid)
    // and records the edit with the snapshot taken before it; -1 (not handled) gives the property list
    // the focus; anything else does nothing.
    void FinishModuleEdit(int answer, const std::string& snapshot, bool refillGrid);

    // Undo and redo, and the closing steps of every edit.
    void Undo();
    void Redo();
    void MarkModified();
    void PushUndoSnapshot(const std::string& snapshot);

    // Module operations.
    int CanAddModule();
    int AddModule();
    int InsertModuleInSlot(const std::string& model, std::unique_ptr<CPIOM_Module> node, int index);
    int CanRemoveModule();
    int RemoveModule();
    int MoveModuleLeft();
    int MoveModuleRight();
    // Moves the selected module by one slot (step -1 or 1); 0 when it cannot move.
    int MoveModuleBy(int step);
    void RenumberSlots();
    void EmptyConfiguration();

    // Editing the variable symbols of the grid.
    int CanClearSelection();
    void DeleteVariableLines();
    bool IsFocusInGrid() const;

    // The variable grid (m_variableGrid works on m_grid).
    void SetupGridColumns();
    // Grid notifications 6 and 12; 1; the keywords DECLAREINDB and GETNBCOL.
    void OnGridCellChanged();
    void OnGridDoubleClick();
    int DeclareVariablesInDb();
    int GetColumnCount();
    // The numeric pad's plus and minus in the grid: 1 when a cell changed.
    int IncrementSelectedCells();
    int DecrementSelectedCells();

    // Locating a check message's node, the printable text, the symbol of the grid line, expanding and
    // collapsing, and the layout text. The texts answered are the kept text m_strResultText, valid until
    // the next of GetPrintableText, GetSymbolName and GetLayoutText.
    // request: a name, ":" and a decimal id; 1 when it names this plug-in and an id of 2 or more (the
    // dialog then posts itself WM_LOCATE_ERROR), else 0.
    int LocateError(const std::string& request);
    // Selects the node of the kept locate request; 1 when the count reached a node.
    int OnLocateError();
    const std::string& GetPrintableText();
    const std::string& GetSymbolName();
    int CanExpand();
    int ExpandSelection();
    int CollapseSelection();
    int ExpandAllItems();
    int CollapseAllItems();
    const std::string& GetLayoutText();
    int SetLayoutText(const std::string& layout);

    // The clipboard, drag and drop, and the variables of a module as a whole: import, increase, sort.
    // None of them changes anything while the editor is read-only or online.
    void CopySelection();
    void PasteSelection();
    int ImportVariables(const std::string& path);
    int CanIncrease();
    int IncreaseValues();
    int CanSort();
    int SortVariables();
    // WM_DROP_NOTIFY: the drop effect of one phase of a drag over the dialog; the drop itself in phase 3.
    int OnDropNotify(unsigned phase, const DropNotifyRecord* record);
    // The drags that start in the editor: a catalogue model, the selected slot.
    void OnTreeBeginDrag();
    void OnSlotBeginDrag();

    // The project.
    std::string ReadPlatformName();
    // Adapts the configuration to the project's new controller platform (a project event) and reports
    // the modules that do not fit it.
    void CheckModuleCompatibility(const std::string& platformName);
    int GetProjectTaskNumber();
    void LayoutPanes();

    // The host's notification: WM_COMMAND with the editor window's id and the code, posted to the editor
    // window's parent; nothing without a parent and grandparent.
    void PostHostNotification(unsigned code);

    int GetSlotCount() const { return m_slotView.GetSlotCount(); }
    int GetSelectedSlot() const { return m_slotView.m_nSelected; }

    int m_bReadOnly = 0;
    int m_bModified = 0;
    std::string m_strProjectPath;
    int m_bOnline = 0;
    Q7DB_HPROJECT m_hEventProject = 0;
    Q7DB_HCONN m_hEventConnection = 0;
    CQ7DBVars m_dbVars; // the "DDK" connection that marks the project modified
    CQ7UndoRedo m_undoRedo;
    CArrModule m_slotView;
    CQ7TreeModules m_tree;
    CZ6EditWrapApi m_grid;
    CVariableGrid m_variableGrid{*this};
    COnlineView m_onlineView{*this}; // the online connection holder and the online bookkeeping
    CZ6EditWrapApi m_propertyList;
    platform::HBITMAP m_hTreeIcons = 0; // owned
    int m_bIncreaseAllowed = 0;
    int m_bSortAllowed = 0;
    int m_bFixedSlots = 0;
    int m_bPropertyEditAllowed = 0;
    std::string m_strResultText;
    std::string m_strLinkText; // always empty
    std::unique_ptr<CPacIoMaster> m_pRootNode;
    std::string m_strLocatedError;
    int m_nSplitterPos = 488;
    int m_nDragMode = 0; // 0 none, 1 horizontal splitter, 2 left, 3 right
    platform::Rect m_rcDrag;
    int m_bGridFocus = 0;
    int m_bPropertyFocus = 0;
    int m_bTreeFocus = 0;
    int m_bAutoDeclare = 0;
    std::string m_strPlatformName;
    CQ7RTLOle m_ole;
    CQ7Drop m_drop;
    std::intptr_t m_nDragTreeItem = 0; // while a catalogue model is dragged
    int m_nDragSlot = -1;              // while a slot is dragged

  protected:
    friend class COnlineView;
    bool OnInitDialog() override;
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
    bool OnEraseBkgnd(platform::DeviceContext& dc) override;
    void OnSize(platform::UINT type, int cx, int cy) override;
    void OnDestroy() override;
    void OnMouseMove(platform::UINT flags, platform::Point p) override;
    void OnLButtonDown(platform::UINT flags, platform::Point p) override;
    void OnLButtonUp(platform::UINT flags, platform::Point p) override;

    // Pane coordination.
    void OnSlotSelectionChanged();
    void OnGridSelectionChanged();
    void OnProjectEvent();
    // The selected slot's module in the variable grid (offline).
    virtual void FillVariableGrid();
    // The selected slot's module in the property list (online too); empty without one.
    virtual void FillPropertyList();
    // Selects the slot with the slot view's notifications off, fills the grid and the property list.
    void SelectSlotQuietly(int slot);
    // Drops what the online view holds of the present nodes before they are deleted.
    virtual void ReleaseOnlineNodes();
    // After an operation that replaced the configuration's nodes: online, the view is built again on
    // the new nodes.
    void RebuildOnlineView();
    // Attaches a module as the root's last child (making the root when there is none).
    void AttachToRoot(CPIOM_Module& module);
    // Deletes the root node; children still held by a slot are let go, not deleted.
    void DeleteRootNode();
    void CloseProjectConnections();

    // Drops and pastes of modules: a module that is none or a controller is refused with the message of
    // a module that cannot be added (answers true); a module is put at a slot index and attached to the
    // root (answers the slot used); the changed slot is shown and the edit recorded.
    bool RefuseModule(const CPIOM_Module* node, const std::string& model);
    int PlaceModule(std::unique_ptr<CPIOM_Module> node, int index);
    void ShowChangedSlot(int slot, const std::string& snapshot);
    void DropCatalogueModel(platform::Point inSlots);
    void DropSlot();
    // The host's variables, one "index:name" a line, named onto the grid's lines from its target mark on.
    void DropVariables(const std::string& text);

  private:
    // The configuration's text, with the UNDO section when withSelection; SAVE and every snapshot.
    void WriteConfigurationText(std::string& out, bool withSelection);
    std::size_t m_nConfigTextSize = 0; // of the last text written, to reserve the next one

    platform::Rect InnerRect() const;
    int ClampSplitter(int position, const platform::Rect& inner) const;
    int HitSplitter(platform::Point p) const;
    void DrawDragBar(platform::Point p);
};
