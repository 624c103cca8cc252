#pragma once
// "Settings": the one window of a wizard run. The user picks the controller and runtime version (or
// detects both from a running controller), the language of the first program, the compiling mode and the
// controller's address; Finish builds the project through the engine, which the dialog owns.
//
// Use: construct, InitWizard once, DoModal. DoModal answers IDOK when Finish completed, IDCANCEL
// otherwise (Cancel, Escape, the close box, or a Finish whose failure removed the new project again).
#include "ProjectWizard.h"

#include <platform/ui/Dialog.h>

#include <cstdint>
#include <string>

namespace wizard {

class CDlgSettings : public platform::Dialog {
  public:
    static constexpr int kTemplateId = 106;
    // Controls.
    static constexpr int IDC_CONTROLLER = 1004;
    static constexpr int IDC_AUTODETECT = 1030;
    static constexpr int IDC_VERSION = 1007;
    static constexpr int IDC_INFO = 1033;
    static constexpr int IDC_LANGUAGE = 1001;
    static constexpr int IDC_DEBUG = 1002;
    static constexpr int IDC_RELEASE = 1003;
    static constexpr int IDC_IPADDRESS = 1011;
    static constexpr int IDC_PORT = 1012;
    static constexpr int IDC_FINISH = 1005;
    static constexpr int IDC_CANCEL = 1006;
    static constexpr int IDC_TARGET_GROUP = 1014;
    static constexpr int IDC_LANGUAGE_GROUP = 1015;
    static constexpr int IDC_LANGUAGE_LABEL = 1018;
    static constexpr int IDC_COMMUNICATION_GROUP = 1017;
    static constexpr int IDC_IPADDRESS_LABEL = 1019;
    static constexpr int IDC_UI_LANGUAGE_TEST = 1020;
    static constexpr int IDC_SET_TITLE = 1022;
    static constexpr int IDC_MODE_LABEL = 1028;
    static constexpr int IDC_CONTROLLER_LABEL = 1031;
    static constexpr int IDC_VERSION_LABEL = 1032;
    static constexpr std::uintptr_t kAnimationTimer = 1;

    // owner: the window whose top-level window owns the dialog (0: none).
    explicit CDlgSettings(platform::HWND owner = 0);
    static platform::DialogTemplate Template();

    // Hands the project's name and parent folder to the engine; the engine's result (-1 without a data
    // folder, the dialog then opens with empty lists).
    int InitWizard(const std::u16string& projectName, const std::u16string& parentFolder);
    // Sets the dialog's texts in the host's language (English for a language without tables).
    void ApplyUiLanguage();

    const CProjectWizard& GetWizard() const { return m_wizard; }
    int GetUiLanguage() const { return m_nUiLanguage; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    void OnTimer(std::uintptr_t id) override;
    // Return, which in this dialog names no button, does not end it: only Finish reports a project.
    void OnOK() override {}
    void OnCancel() override;

    void OnControllerSelChange();
    void OnAutoDetect();
    void OnInfo();
    void OnFinish();
    // The transfer of Auto-Detect; a seam for tests that look at the dialog while it waits.
    virtual int DownloadPlatformConfig(const std::u16string& ipAddress, const std::u16string& port);

  private:
    // Sets the 15 translated texts in language.
    void ApplyTexts(int language);
    void FillController();
    void FillVersions();
    // CB_SETCURSEL on one of the three lists.
    void SelectItem(int id, int index);
    std::u16string ControlText(int id) const;
    // The buttons while a detection runs: disabled, and the caption of Auto-Detect kept.
    void BeginDetection();
    void EndDetection();
    void FailDetection(const std::u16string& message);

    CProjectWizard m_wizard;
    std::uintptr_t m_nTimerId = 0;
    std::u16string m_strAutoDetectCaption;
    int m_nUiLanguage = 9;
    bool m_bDetecting = false;
};

} // namespace wizard
