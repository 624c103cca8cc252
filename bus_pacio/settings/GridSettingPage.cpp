/*
 * Keeps a grid of channel lines in step with the variables of one module and lets the user pick a
 * symbol from the host project. CreateGrid must run before SetModule, which lets the derived page
 * load its choices and then fills the lines. Each line stores its variable's address as a number,
 * and ChannelOfData turns that number back into a variable for OK and for the double-click.
 * Derived pages supply the columns, the channel test and the cell texts. A refresh rebuilds the
 * lines from the variables, so cell edits not yet applied are lost.
 */
#include "GridSettingPage.h"

#include "PIOM_Module.h"
#include "PIOM_Variable.h"
#include "host_api/Q7DBSrv.h"

#include <algorithm>

using namespace platform;

namespace {

// One connection with one open project, closed again in reverse order however the pick ends.
class ProjectSession {
  public:
    // The project is opened only on a live connection; a handle left at 0 tells the destructor
    // that there is nothing to close.
    explicit ProjectSession(const std::string& projectPath) {
        m_hConnection = Q7DB_Connect(0, 0, 0, 0, "DDK");
        if (m_hConnection) m_hProject = Q7DB_OpenProject(m_hConnection, projectPath.c_str());
    }
    ~ProjectSession() {
        if (m_hProject) Q7DB_CloseProject(m_hConnection, m_hProject);
        if (m_hConnection) Q7DB_Disconnect(m_hConnection);
    }
    // A copy would close the same project and connection a second time.
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    bool IsOpen() const { return m_hProject != 0; }
    Q7DB_HCONN Connection() const { return m_hConnection; }
    Q7DB_HPROJECT Project() const { return m_hProject; }

  private:
    Q7DB_HCONN m_hConnection = 0;
    Q7DB_HPROJECT m_hProject = 0;
};

// A bound property keeps its value in a string elsewhere, so the write goes through the pointer;
// an unbound one holds its own text. A key the node lacks is ignored.
void SetPropertyValue(CQ7BusNode& node, const char* key, const std::string& value) {
    CQ7BusProperty* property = node.FindProperty(key);
    if (!property) return;
    if (property->m_pBoundValue)
        *property->m_pBoundValue = value;
    else
        property->m_strValue = value;
}

} // namespace

DialogTemplate CGridSettingPage::PageTemplate(int dialogId) {
    return {dialogId, "", 0, 0, 310, 177, WS_CHILD | DS_CONTROL, {}};
}

CGridSettingPage::CGridSettingPage(int dialogId, std::string title, HWND parent)
    : Dialog(PageTemplate(dialogId), parent), m_strTitle(std::move(title)) {}

bool CGridSettingPage::OnInitDialog() {
    WindowManager::Instance().SetWindowLongPtr(GetSafeHwnd(), GWL_ID, TemplateId());
    return Dialog::OnInitDialog();
}

void CGridSettingPage::SetModule(CQ7BusNode* node) {
    // Null, or a node of another class, leaves the page without a module and the grid's lines as
    // they were.
    m_pModule = dynamic_cast<CPIOM_Module*>(node);
    if (!m_pModule) return;
    OnModuleAttached();
    RefreshFromModule();
}

void CGridSettingPage::CreateGrid(const std::string& projectPath) {
    m_strProjectPath = projectPath;
    // The grid control depends on this library, so loading it comes before Create.
    m_grid.LoadEditorLibrary(CZ6EditWrapApi::kTreeListKind);
    const Rect client = GetClientRect();
    m_grid.Create(CZ6EditWrapApi::kControlStyle, client.Inflate(-4, -4), GetSafeHwnd(),
                  CZ6EditWrapApi::kGridId);
    m_grid.SendCommandLong("SetStyle", 18272);
    m_grid.SendCommandLong("SetStyle", 8192);
    m_grid.SendCommand("SetProjectPath", {m_strProjectPath});
    m_grid.SendCommand("AutoDeclareSymbol", {"1"});
    InitGridColumns();
}

void CGridSettingPage::InitGridColumns() {
    const std::vector<GridColumn>& columns = Columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int column = static_cast<int>(i);
        const GridColumn& c = columns[i];
        // The commands below address the column by its number, so it has to be inserted first.
        m_grid.InsertColumn(column, c.title, 0, 0);
        m_grid.SendCommandTwoLongs("SetPropType", column, c.editKind);
        if (c.readOnly) m_grid.SendCommandLongText("SetPropReadOnly", column, c.readOnly);
        if (c.width) m_grid.SendCommandTwoLongs("SetColWidth", column, c.width);
    }
}

CPIOM_Variable* CGridSettingPage::ChannelOfData(std::intptr_t data) {
    if (!m_pModule || data == 0) return nullptr;
    for (const auto& child : m_pModule->Children()) {
        auto* variable = dynamic_cast<CPIOM_Variable*>(child.get());
        // Addresses are unique, so the first match settles the answer: a child that fails the
        // page's test gives null without a further search.
        if (variable && reinterpret_cast<std::intptr_t>(variable) == data)
            return IsPageChannel(*variable) ? variable : nullptr;
    }
    return nullptr;
}

CPIOM_Variable* CGridSettingPage::ChannelOfItem(std::intptr_t item) {
    return item ? ChannelOfData(m_grid.SendCommandLong("GetItemData", item)) : nullptr;
}

int CGridSettingPage::ApplyToModule() {
    if (!m_pModule) return 1;
    for (std::intptr_t item = m_grid.SendCommand("GetFirstItem"); item;
         item = m_grid.SendCommandLong("GetNextLineItem", item))
        if (CPIOM_Variable* variable = ChannelOfItem(item)) ApplyLine(*variable, item);
    // The result 1 lets the dialog go on to the next page; 0 would keep it open.
    return 1;
}

int CGridSettingPage::RefreshFromModule() {
    if (!m_pModule) return 1;
    // Redrawing stays off until the last command below, so a return added in between would leave
    // the grid frozen.
    m_grid.SendCommand("SetRedraw", {"0"});
    m_grid.SendCommand("Empty");
    const std::vector<GridColumn>& columns = Columns();
    const auto& children = m_pModule->Children();
    // Each line goes in first, so walking backwards leaves them in the module's order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* variable = dynamic_cast<CPIOM_Variable*>(it->get());
        if (!variable || !IsPageChannel(*variable)) continue;
        // Children A, B, C are inserted as C, B, A, each at the top, and so read A, B, C.
        const std::intptr_t item =
            m_grid.InsertItemEx("", CZ6EditWrapApi::kTopLevelParent, CZ6EditWrapApi::kInsertFirst);
        // The address stored is that of the CPIOM_Variable, the same type ChannelOfData compares
        // with; a pointer to the node's base class could have another value.
        m_grid.SetItemData(item, reinterpret_cast<std::intptr_t>(variable));
        for (std::size_t column = 0; column < columns.size(); ++column)
            m_grid.SetItemText(item, static_cast<int>(column), CellText(*variable, static_cast<int>(column)));
    }
    if (const std::intptr_t first = m_grid.SendCommand("GetFirstItem")) {
        m_grid.SelectItem(m_grid.SendCommandLong("GetItemData", first));
        m_grid.SendCommandLong("EnsureVisible", first);
    }
    m_grid.SendCommand("SetRedraw", {"1"});
    return 1;
}

std::string CGridSettingPage::SymbolPinTypeNoteText(CPIOM_Variable& variable, int column) {
    switch (column) {
    case 0:
        return variable.GetSymbol();
    // The pin name appears under "Channel" on the digital pages and under "Register" on the
    // diagnostic page.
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

// Columns 0 and 3 fit the four-column layout only; the analog pages have their note in column 5
// and write their lines themselves.
void CGridSettingPage::ApplySymbolAndNote(CPIOM_Variable& variable, std::intptr_t item) {
    variable.SetSymbol(GetGrid().GetItemText(item, 0));
    variable.SetNote(GetGrid().GetItemText(item, 3));
}

void CGridSettingPage::ResetChannel(CPIOM_Variable& variable) {
    variable.SetSymbol("???");
    variable.SetNote("");
}

int CGridSettingPage::ResetToDefaults() {
    if (!m_pModule) return 1;
    for (const auto& child : m_pModule->Children()) {
        auto* variable = dynamic_cast<CPIOM_Variable*>(child.get());
        // Children that fail the page's test keep their values. The call is virtual, so an analog
        // page also resets range, format and data type.
        if (variable && IsPageChannel(*variable)) ResetChannel(*variable);
    }
    return RefreshFromModule();
}

bool CGridSettingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == static_cast<unsigned>(CZ6EditWrapApi::kGridId)) {
        switch (HIWORD(wParam)) {
        case CZ6EditWrapApi::kNotifyDoubleClick:
            OnSymbolDoubleClick();
            return true;
        case CZ6EditWrapApi::kNotifyValueEdited:
            OnCellChanged();
            return true;
        default:
            // Other notifications of the grid end here and do not reach the base dialog.
            return false;
        }
    }
    return Dialog::OnCommand(wParam, lParam);
}

void CGridSettingPage::OnSymbolDoubleClick() {
    if (m_grid.SendCommand("GetCurrentCol") != 0) return; // only the Symbol column picks
    const std::intptr_t item = m_grid.SendCommand("GetSelectedItem");
    // Without a line of the page's own channels a chosen name would have nowhere to go.
    CPIOM_Variable* variable = ChannelOfItem(item);
    if (!variable) return;
    const std::string symbol = m_grid.GetItemText(item, 0);
    // Taken from the cell and not from the variable, so on an analog page a value format edited
    // but not yet applied already decides the type asked for.
    const std::string dataType = m_grid.GetItemText(item, DataTypeColumn());
    const std::intptr_t position = m_grid.SendCommand("GetSelPos");
    // The position packs two signed 16-bit values, x in the low word and y in the high one. The
    // cast keeps the sign: a low word of 0xFFF6 is -10 and not 65526, and x is then raised to 0,
    // while y may stay negative.
    const int x = std::max(0, static_cast<int>(static_cast<std::int16_t>(position & 0xFFFF)));
    const int y = static_cast<std::int16_t>((position >> 16) & 0xFFFF);

    // From here on the destructor closes the project and the connection on every return.
    ProjectSession session(m_strProjectPath);
    if (!session.IsOpen()) return;
    Q7DB_SELECTVAR_REQUEST request{};
    request.group = 0;
    request.type = Q7DB_FindType(session.Connection(), session.Project(), dataType.c_str());
    request.hWndParent = m_grid.GetSafeHwnd();
    request.x = x;
    request.y = y;
    request.flags = kSelectVarFlags;
    int answer = 0;
    // A zero result ends the pick with the cell and the variable unchanged.
    if (!Q7DB_SelectVar(session.Connection(), session.Project(), symbol.c_str(), &request, &answer)) return;
    const char* chosen = Q7DB_GetSerBuffer(session.Connection());
    if (!chosen) return; // chosen, yet no name to show for it: nothing to write
    // The text is copied before the buffer it lies in is released.
    const std::string name = chosen;
    Q7DB_RealeaseSerBuffer(session.Connection());
    // The cell is updated along with the variable, because a later OK passes the cell's text to
    // SetSymbol and would otherwise bring back the old name.
    m_grid.SetItemText(item, 0, name);
    SetPropertyValue(*variable, "NAME", name);
}
