#pragma once
// "Platform Info": what a controller configuration file says about the controller's runtime, its cycle
// time and the fieldbus drivers the runtime supports, one line each, in the settings dialog's language.
// The file is read again when the dialog opens; a file that cannot be read shows "***Error***" and why.
#include "ProjectWizard.h"

#include <platform/ui/Dialog.h>

#include <string>

namespace wizard {

class CDlgCfgInfo : public platform::Dialog {
  public:
    static constexpr int kTemplateId = 1006;
    static constexpr int IDC_INFO_LIST = 1026;
    static constexpr int IDC_INFO_GROUP = 1034;

    // wizard and path are not owned and must outlive the dialog; the read replaces the engine's platform
    // runtime information.
    CDlgCfgInfo(CProjectWizard& wizard, const std::u16string& path, int uiLanguage, platform::HWND owner = 0);
    static platform::DialogTemplate Template();

    // The list's lines for the engine's platform runtime information.
    static std::vector<std::u16string> InfoLines(const PlatformRuntimeInfo& info);

  protected:
    bool OnInitDialog() override;

  private:
    CProjectWizard& m_wizard;
    const std::u16string& m_strPath;
    int m_nUiLanguage;
};

} // namespace wizard
