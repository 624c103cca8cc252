/*
 * Runs a module scan from a modal dialog and keeps its result in m_records and m_nRecords for the
 * caller. OnScan clears both, reads the address, connects, requests the module list and refills
 * the list box, all inside the button's handler. Import stays disabled until a scan has brought
 * records, and OnOK then compares record 0, the controller, with the project's platform before the
 * dialog may close with OK.
 */
#include "ScanDialog.h"

#include "ModelAliasTable.h"
#include "ModuleListReply.h"
#include "ScanAddress.h"
#include "ScanSocket.h"

#include "platform/DialogIds.h"
#include "platform/MessageBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include <cstdio>
#include <utility>

using namespace platform;

CScanDialog::CScanDialog(HWND parent, Q7DB_HCONN database, Q7DB_HPROJECT project, std::string platformName)
    : Dialog(Template(), parent), m_hDatabase(database), m_hProject(project),
      m_strPlatform(std::move(platformName)) {}

DialogTemplate CScanDialog::Template() {
    return {kTemplateId,
            "Scan I/O Modules",
            0,
            0,
            311,
            176,
            DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            {
                LText(IDC_LIST_TITLE, "I/O Module List", 7, 7, 120, 8),
                ListBoxControl(IDC_MODULE_LIST, 7, 18, 297, 130,
                               LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
                PushButton(IDC_SCAN, "Scan", 7, 155, 50, 14),
                DefPushButton(IDOK, "Import", 200, 155, 50, 14).Disabled(),
                PushButton(IDCANCEL, "Cancel", 254, 155, 50, 14),
            }};
}

bool CScanDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    if (auto* list = Item<ListBox>(IDC_MODULE_LIST)) {
        // FillModuleList puts the slot text in column 0 and the model name in column 1, so this
        // order matters.
        list->InsertColumn("Slot", 100);
        list->InsertColumn("Module", 400);
    }
    return true;
}

bool CScanDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_SCAN && HIWORD(wParam) == BN_CLICKED) {
        OnScan();
        return true;
    }
    return Dialog::OnCommand(wParam, lParam);
}

std::string CScanDialog::ReadAddressProperty() const {
    if (!m_hDatabase || !m_hProject) return std::string();
    const char* text = Q7DB_GetProperty(m_hDatabase, m_hProject, Q7DB_PROJECT_OBJECT, 14);
    if (!text) return std::string();
    const std::string property(text);
    return property.substr(0, property.find(':'));
}

void CScanDialog::OnScan() {
    auto* list = Item<ListBox>(IDC_MODULE_LIST);
    auto* scan = Item<Button>(IDC_SCAN);
    if (scan) scan->EnableWindow(false);
    if (list) {
        list->EnableWindow(false);
        list->ResetContent();
    }
    // Paints the emptied list and the disabled controls now, since the socket calls below hold up
    // this thread.
    UpdateWindow();
    // Old records go before the new attempt, so a failed scan cannot leave the last controller's
    // modules open to import.
    for (ScannedModuleRecord& record : m_records)
        record = ScannedModuleRecord{};
    m_nRecords = 0;

    const std::string address = ReadAddressProperty();
    ScanSocket socket;
    // An address that is not a dotted IPv4 address is never tried: it would reach a resolver or another
    // host than the user meant.
    const ScanSocket::ConnectResult connected = socket.Connect(address, m_nWaitMs);
    if (connected != ScanSocket::ConnectResult::Connected) {
        // An invalid address sets no error number, so only a real attempt prints one; both cases
        // show the message.
        if (connected == ScanSocket::ConnectResult::Failed) {
            std::printf("Unable to connect to server: %ld\n", static_cast<long>(socket.LastError()));
            std::fflush(stdout);
        }
        platform::MessageBox(GetSafeHwnd(), "Unable to connect to " + address + " device.", "Error",
                             MB_OK | MB_ICONSTOP);
    } else {
        // Connection and answer each get the full wait, so with 5000 ms a scan can take about 10
        // seconds.
        socket.SetReplyWait(m_nWaitMs);
        int count = 0;
        const int result = socket.RequestModuleList(m_records, &count);
        // Results other than success and busy show no message box: m_nRecords stays 0 and the list
        // says "No device found."
        if (result == 0) {
            m_nRecords = count;
        } else if (result == kScanBusy) {
            platform::MessageBox(GetSafeHwnd(),
                                 "A PLC application is running. Please stop the application before scanning.",
                                 "Error", MB_OK | MB_ICONSTOP);
        }
        socket.CloseSocket();
    }

    FillModuleList();
    if (scan) scan->EnableWindow(true);
    if (list) list->EnableWindow(true);
    if (HWND import = GetDlgItem(IDOK)) WindowManager::Instance().EnableWindow(import, m_nRecords > 0);
}

void CScanDialog::FillModuleList() {
    auto* list = Item<ListBox>(IDC_MODULE_LIST);
    if (!list) return;
    list->ResetContent();
    if (m_nRecords == 0) {
        const int row = list->AddString("");
        list->SetItemText(row, 1, "No device found.");
        return;
    }
    for (int i = 0; i < m_nRecords; ++i) {
        // Record 0 is the controller whatever its slot number; the others show theirs as unsigned,
        // so -3 would read 4294967293.
        const std::string slot =
            i == 0 ? std::string("Controller")
                   : "Slot " + std::to_string(static_cast<std::uint32_t>(m_records[i].nSlot));
        const int row = list->AddString(slot);
        list->SetItemText(row, 1, m_records[i].Model());
    }
}

void CScanDialog::OnOK() {
    // The platform name must equal the scanned controller's model name, letter case aside; on a
    // mismatch the base class is not called and the dialog stays open for another scan.
    if (m_nRecords > 0 && !EqualNoCase(m_strPlatform, m_records[0].Model())) {
        platform::MessageBox(GetSafeHwnd(),
                             "The " + m_records[0].Model() +
                                 " platform is different from the project configuration. Unable to import.\n"
                                 "Please modify your project configuration to the same platform.",
                             "Import Failed", MB_OK | MB_ICONSTOP);
        return;
    }
    Dialog::OnOK();
}
