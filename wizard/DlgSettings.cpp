/*
 * Runs the settings dialog on top of the project engine: the engine holds the controller, version
 * and language lists, and the dialog mirrors them in its combo boxes. A controller must be
 * selected in the engine before the version list is shown, because that list belongs to the
 * selected controller. Auto-Detect downloads a configuration, stores and lists it if needed, and
 * selects it; while it runs, a flag and disabled buttons keep other operations out. Finish passes
 * the current control contents to the engine and closes the dialog according to the outcome.
 */
#include "DlgSettings.h"

#include "DlgCfgInfo.h"
#include "LocalizedText.h"
#include "Utf16.h"

#include <platform/MessageBox.h>
#include <platform/ui/Controls.h>

#include <array>

using namespace platform;

namespace wizard {

namespace {

constexpr const char* kMessageCaption = "Q7ToolsPWZVextral";

// The position in the animation's suffixes lives as long as the library: a later detection goes on
// where the last one stopped.
std::size_t g_nextSuffix = 0;
constexpr std::array<const char16_t*, 4> kSuffixes = {u" ", u" .", u" ..", u" ..."};

// The dialog's translated texts: entry and control (0 for the caption).
struct TextEntry {
    int entry;
    int control;
};
constexpr TextEntry kTexts[] = {
    {2001, 0},
    {2002, CDlgSettings::IDC_TARGET_GROUP},
    {2003, CDlgSettings::IDC_LANGUAGE_GROUP},
    {2004, CDlgSettings::IDC_COMMUNICATION_GROUP},
    {2005, CDlgSettings::IDC_MODE_LABEL},
    {2006, CDlgSettings::IDC_CONTROLLER_LABEL},
    {2007, CDlgSettings::IDC_LANGUAGE_LABEL},
    {2008, CDlgSettings::IDC_IPADDRESS_LABEL},
    {2009, CDlgSettings::IDC_DEBUG},
    {2010, CDlgSettings::IDC_RELEASE},
    {2011, CDlgSettings::IDC_FINISH},
    {2012, CDlgSettings::IDC_CANCEL},
    {2013, CDlgSettings::IDC_VERSION_LABEL},
    {2014, CDlgSettings::IDC_AUTODETECT},
    {IDS_INFO_BUTTON, CDlgSettings::IDC_INFO},
};

// The order in which the hidden language test steps through the tables.
constexpr int kLanguageCycle[] = {kLangEnglish,    kLangGerman,  kLangChineseTaiwan,
                                  kLangChinesePrc, kLangKorean,  kLangFrench,
                                  kLangPortuguese, kLangSpanish, kLangRussian};

// The buttons that start something; none may be pressed while a detection waits for the controller.
constexpr int kButtons[] = {CDlgSettings::IDC_AUTODETECT, CDlgSettings::IDC_INFO, CDlgSettings::IDC_FINISH,
                            CDlgSettings::IDC_CANCEL};

// Clears the box first, so a refill replaces the old items instead of adding to them. The clearing
// also drops the selection, so callers select an item afterwards. A missing control is ignored.
void FillCombo(ComboBox* box, const std::vector<std::u16string>& items) {
    if (!box) return;
    box->SendMessage(CB_RESETCONTENT);
    for (std::size_t i = 0; i < items.size(); ++i)
        box->InsertString(static_cast<int>(i), ToUtf8(items[i]));
}

} // namespace

CDlgSettings::CDlgSettings(HWND owner) : Dialog(Template(), owner) {}

DialogTemplate CDlgSettings::Template() {
    return {
        kTemplateId,
        "Settings",
        0,
        0,
        355,
        280,
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        {
            ComboBoxControl(IDC_CONTROLLER, 100, 24, 169, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            PushButton(IDC_AUTODETECT, "Auto-Detect", 276, 24, 55, 14),
            ComboBoxControl(IDC_VERSION, 100, 37, 169, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            PushButton(IDC_INFO, "Info...", 276, 39, 55, 14),
            ComboBoxControl(IDC_LANGUAGE, 100, 109, 169, 71, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            RadioButton(IDC_DEBUG, "Debug", 107, 132, 79, 11, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
            RadioButton(IDC_RELEASE, "Release", 217, 132, 79, 11, BS_AUTORADIOBUTTON),
            IpAddressControl(IDC_IPADDRESS, 100, 196, 106, 12),
            EditText(IDC_PORT, 217, 196, 50, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP),
            PushButton(IDC_FINISH, "Finish", 220, 256, 50, 14),
            PushButton(IDC_CANCEL, "Cancel", 289, 256, 50, 14),
            GroupBox(IDC_TARGET_GROUP, "Target Platform", 15, 10, 329, 61),
            GroupBox(IDC_LANGUAGE_GROUP, "Programming Language:", 15, 90, 329, 65),
            LText(IDC_LANGUAGE_LABEL, "Language:", 22, 110, 76, 11),
            GroupBox(IDC_COMMUNICATION_GROUP, "Communication Parameters:", 15, 177, 329, 44),
            LText(IDC_IPADDRESS_LABEL, "IP address:", 23, 197, 58, 11),
            LText(-1, ":", 209, 196, 8, 12),
            PushButton(IDC_UI_LANGUAGE_TEST, "UI Language Test", 16, 255, 60, 15).Hidden(),
            PushButton(IDC_SET_TITLE, "Set Title", 78, 255, 60, 15).Hidden(),
            LText(IDC_MODE_LABEL, "Compiling Mode:", 22, 132, 84, 11),
            LText(IDC_CONTROLLER_LABEL, "Controller:", 22, 26, 76, 11),
            LText(IDC_VERSION_LABEL, "Runtime Version:", 22, 40, 76, 11),
        }};
}

int CDlgSettings::InitWizard(const std::u16string& projectName, const std::u16string& parentFolder) {
    return m_wizard.InitWizard(projectName, parentFolder);
}

void CDlgSettings::ApplyUiLanguage() {
    // The mapped language is kept because the Info dialog opens in it and the language test steps
    // on from it.
    m_nUiLanguage = MapHostLanguage(m_wizard.GetHostLanguage());
    ApplyTexts(m_nUiLanguage);
}

void CDlgSettings::ApplyTexts(int language) {
    for (const TextEntry& text : kTexts)
        SetLocalizedText(WizardStringTable(), text.entry, language,
                         text.control == 0 ? GetSafeHwnd() : GetDlgItem(text.control));
}

bool CDlgSettings::OnInitDialog() {
    Dialog::OnInitDialog();
    ApplyUiLanguage();
    // Release is the preselected compiling mode.
    CheckDlgButton(IDC_RELEASE, true);

    std::u16string ip = u"127.0.0.1";
    std::u16string port = u"1100";
    const std::u16string& online = m_wizard.GetLastOnline();
    // The last online entry is split at its first colon: "plc:1200" gives address "plc" and port
    // "1200". Without a colon both defaults above stay.
    if (const std::size_t colon = online.find(u':'); colon != std::u16string::npos) {
        ip = online.substr(0, colon);
        port = online.substr(colon + 1);
    }
    SetDlgItemText(IDC_IPADDRESS, ToUtf8(ip));
    SetDlgItemText(IDC_PORT, ToUtf8(port));

    FillController();
    const std::vector<std::u16string>& controllers = m_wizard.GetControllerList();
    if (!controllers.empty()) {
        SelectItem(IDC_CONTROLLER, 0);
        // Setting the combo box alone does not tell the engine, so the first controller is
        // selected there too, before the versions are fetched.
        m_wizard.SelectController(controllers.front());
    }
    FillVersions();
    if (!m_wizard.GetVersionList().empty()) SelectItem(IDC_VERSION, 0);
    FillCombo(Item<ComboBox>(IDC_LANGUAGE), m_wizard.GetLanguageList());
    if (!m_wizard.GetLanguageList().empty()) SelectItem(IDC_LANGUAGE, 0);
    return true;
}

bool CDlgSettings::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word carries the control's id and the high word its notification code.
    const unsigned id = LOWORD(wParam);
    const unsigned code = HIWORD(wParam);
    if (id == IDC_CONTROLLER && code == CBN_SELCHANGE) {
        OnControllerSelChange();
        return true;
    }
    // From here on only clicks are handled; other notifications belong to the base class.
    if (code != BN_CLICKED) return Dialog::OnCommand(wParam, lParam);
    // A command that reaches the dialog while a detection waits (the middleware may dispatch messages)
    // must not start a second operation on the same work folder.
    if (m_bDetecting && (id == IDC_AUTODETECT || id == IDC_INFO || id == IDC_FINISH || id == IDC_CANCEL ||
                         id == static_cast<unsigned>(IDOK) || id == static_cast<unsigned>(IDCANCEL)))
        return true;
    switch (id) {
    case IDC_FINISH:
        OnFinish();
        return true;
    case IDC_CANCEL:
        OnCancel();
        return true;
    case IDC_AUTODETECT:
        OnAutoDetect();
        return true;
    case IDC_INFO:
        OnInfo();
        return true;
    case IDC_UI_LANGUAGE_TEST: {
        std::size_t at = 0;
        // Finds the current language and moves to the next, wrapping at the end. The table has
        // nine entries: Russian at position 8 leads to 9 % 9 = 0, English. A language not in the
        // table ends the search at 9, and 10 % 9 = 1 gives German.
        while (at < std::size(kLanguageCycle) && kLanguageCycle[at] != m_nUiLanguage)
            ++at;
        m_nUiLanguage = kLanguageCycle[(at + 1) % std::size(kLanguageCycle)];
        ApplyTexts(m_nUiLanguage);
        return true;
    }
    case IDC_SET_TITLE:
        MessageBox(GetSafeHwnd(), "Set Title", kMessageCaption, MB_OK);
        return true;
    default:
        return Dialog::OnCommand(wParam, lParam);
    }
}

void CDlgSettings::OnCancel() {
    // Repeats the check of OnCommand for a cancel that arrives by another way, so that the dialog
    // does not end while OnAutoDetect is still working with it.
    if (m_bDetecting) return;
    Dialog::OnCancel();
}

std::u16string CDlgSettings::ControlText(int id) const {
    return ToUtf16(GetDlgItemText(id));
}

void CDlgSettings::FillController() {
    FillCombo(Item<ComboBox>(IDC_CONTROLLER), m_wizard.GetControllerList());
}

void CDlgSettings::FillVersions() {
    FillCombo(Item<ComboBox>(IDC_VERSION), m_wizard.GetVersionList());
}

void CDlgSettings::SelectItem(int id, int index) {
    if (auto* box = Item<ComboBox>(id)) box->SetCurSel(index);
}

void CDlgSettings::OnControllerSelChange() {
    // The engine must know the new controller before the versions are filled in, or the box would
    // show those of the previous one.
    m_wizard.SelectController(ControlText(IDC_CONTROLLER));
    // The version list always begins with "-", the factory configuration.
    FillVersions();
    SelectItem(IDC_VERSION, 0);
}

void CDlgSettings::OnTimer(std::uintptr_t id) {
    if (id == kAnimationTimer) {
        // The caption is built from the saved text each time, so the dots do not pile up. After
        // the suffix at position 3 the next one is position 0, the bare caption with a space.
        SetDlgItemText(IDC_AUTODETECT, ToUtf8(m_strAutoDetectCaption + kSuffixes[g_nextSuffix]));
        g_nextSuffix = (g_nextSuffix + 1) % kSuffixes.size();
    }
    Dialog::OnTimer(id);
}

void CDlgSettings::BeginDetection() {
    m_bDetecting = true;
    // Saved before the timer starts, because each tick overwrites the button's text.
    m_strAutoDetectCaption = ControlText(IDC_AUTODETECT);
    for (int button : kButtons)
        WindowManager::Instance().EnableWindow(GetDlgItem(button), false);
    m_nTimerId = SetTimer(kAnimationTimer, 200);
}

void CDlgSettings::EndDetection() {
    // The timer stops before the caption is restored, otherwise a late tick could put a suffix
    // back on it.
    KillTimer(kAnimationTimer);
    m_nTimerId = 0;
    SetDlgItemText(IDC_AUTODETECT, ToUtf8(m_strAutoDetectCaption));
    for (int button : kButtons)
        WindowManager::Instance().EnableWindow(GetDlgItem(button), true);
    // Cleared last, so commands are refused until the timer, caption and buttons are back in their
    // normal state.
    m_bDetecting = false;
}

// The common way out for each failed step of OnAutoDetect, which returns right after it. The
// detection is ended before the message box opens, so the animation does not go on behind it and
// the buttons work again once it closes.
void CDlgSettings::FailDetection(const std::u16string& message) {
    m_wizard.DeleteTempFolder();
    EndDetection();
    MessageBox(GetSafeHwnd(), ToUtf8(message), kMessageCaption, MB_ICONERROR);
}

int CDlgSettings::DownloadPlatformConfig(const std::u16string& ipAddress, const std::u16string& port) {
    return m_wizard.DownloadPlatformConfig(ipAddress, port);
}

// Runs the detection as a chain in which each step needs the one before: prepare the folder,
// download, read, store, list, select. The preparing, downloading, reading and storing calls
// answer 0 for success, while the two queries, FindStoredConfig and IsControllerListed, answer 1
// for yes.
void CDlgSettings::OnAutoDetect() {
    BeginDetection();
    const std::u16string ip = ControlText(IDC_IPADDRESS);
    const std::u16string port = ControlText(IDC_PORT);
    m_wizard.ClearLoaded();

    if (m_wizard.PrepareTempFolder() != 0) {
        FailDetection(u"Failed to create target template directory:\n \"" + m_wizard.GetDownloadTarget() +
                      u"\"");
        return;
    }
    if (const int code = DownloadPlatformConfig(ip, port); code != 0) {
        FailDetection(CProjectWizard::FormatDownloadError(code, ip, port));
        return;
    }
    // The checked reading: a downloaded name that cannot serve as a file name is refused here.
    if (m_wizard.ReadDownloadedConfig() != 0) {
        FailDetection(u"Downloaded configuration file is not supported!");
        return;
    }
    // Taken as a copy, so the selection below uses the name the controller reported, whatever the
    // later steps do to the engine's platform information.
    const std::u16string controller = m_wizard.GetPlatformInfo().controllerName;
    if (m_wizard.FindStoredConfig() != 1) {
        // Stored first: a controller whose configuration could not be written is not listed.
        if (m_wizard.StoreDetectedConfig() != 0) {
            FailDetection(u"Failed to create configuration file for target platform!");
            return;
        }
    }
    // Listed also when its configuration was stored already, so that the selection below finds it.
    if (m_wizard.IsControllerListed() != 1) {
        m_wizard.AddDetectedController();
        // Refilled at once, because the index used for the selection below counts in the engine's
        // list and the box must hold the same items.
        FillController();
    }
    // The success path removes the folder here; the failure paths do it in FailDetection.
    m_wizard.DeleteTempFolder();
    m_wizard.SelectController(controller);
    SelectItem(IDC_CONTROLLER, m_wizard.GetControllerIndex(controller));
    // The versions are those of the controller selected just above, and the version index is
    // applied only after the box has been refilled with them.
    FillVersions();
    SelectItem(IDC_VERSION, m_wizard.GetVersionIndex());
    EndDetection();
}

void CDlgSettings::OnInfo() {
    const std::u16string controller = ControlText(IDC_CONTROLLER);
    const std::u16string version = ControlText(IDC_VERSION);
    if (controller == CProjectWizard::kNotSelected) {
        MessageBox(GetSafeHwnd(), "No controller selected", kMessageCaption, MB_ICONINFORMATION);
        return;
    }
    std::u16string path;
    // Version "-" or an empty one means the factory configuration, which is named after the
    // controller alone: controller "C1" gives "C1.cfg" in the factory folder. Another version gets
    // a file name made from controller and version, in the configuration folder.
    if (version == u"-" || version.empty()) {
        path = m_wizard.GetFactoryConfigFolder() + u"/" + controller + u".cfg";
    } else {
        std::u16string configName;
        CProjectWizard::MakeConfigName(controller, version, configName);
        path = m_wizard.GetConfigFolder() + u"/" + configName + u".cfg";
    }
    // A first read, so that an unreadable file gives a message box and the information dialog does
    // not open at all.
    if (m_wizard.ReadPlatformConfig(path) != 0) {
        MessageBox(GetSafeHwnd(), ToUtf8(m_wizard.GetErrorText()), kMessageCaption, MB_ICONERROR);
        return;
    }
    // The dialog keeps a reference to path, which stays valid because DoModal returns before this
    // method ends.
    CDlgCfgInfo info(m_wizard, path, m_nUiLanguage);
    info.DoModal();
}

void CDlgSettings::OnFinish() {
    FinishChoices choices;
    choices.controller = ControlText(IDC_CONTROLLER);
    choices.version = ControlText(IDC_VERSION);
    const auto* languages = Item<ComboBox>(IDC_LANGUAGE);
    // The language goes over as a position, since the box was filled in the order of the engine's
    // language list. It is -1 when the control is missing.
    choices.languagePosition = languages ? languages->GetCurSel() : -1;
    choices.release = IsDlgButtonChecked(IDC_RELEASE);
    choices.ipAddress = ControlText(IDC_IPADDRESS);
    choices.port = ControlText(IDC_PORT);
    // The engine decides how the dialog ends. StayOpen leaves it open with the user's entries
    // untouched, so that Finish can be pressed again.
    switch (m_wizard.RunFinishSequence(choices, GetSafeHwnd())) {
    case FinishOutcome::Finished:
        EndDialog(IDOK);
        break;
    case FinishOutcome::Stopped:
        EndDialog(IDCANCEL);
        break;
    case FinishOutcome::StayOpen:
        break;
    }
}

} // namespace wizard
