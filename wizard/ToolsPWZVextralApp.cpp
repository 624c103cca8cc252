/*
 * Backs the plug-in's exports. Start-up reads the host language in two steps, Q7ROOT.INI naming
 * the data folder and Q7.INI there the language, then replaces the built-in name and description
 * with the string table's English texts. A failed language read does not stop those texts from
 * loading. A wizard run checks the parent folder first and only then builds a settings dialog of
 * its own.
 */
#include "ToolsPWZVextralApp.h"

#include "DlgSettings.h"
#include "LocalizedText.h"
#include "Utf16.h"
#include "WideProfile.h"

#include <platform/Files.h>
#include <platform/MessageBox.h>
#include <platform/Module.h>

namespace wizard {

namespace {
constexpr const char* kMessageCaption = "Q7ToolsPWZVextral";

void ShowError(const std::u16string& text) {
    platform::MessageBox(0, ToUtf8(text), kMessageCaption, platform::MB_ICONERROR);
}
} // namespace

bool CQ7ToolsPWZVextralApp::InitInstance() {
    ReadHostLanguage();
    m_nLanguageId = kLangEnglish;
    std::u16string text;
    // A nonzero result leaves the member's built-in text, so the export still has a name to
    // return.
    if (LoadStringForLanguage(WizardStringTable(), IDS_WIZARD_NAME, kLangEnglish, text) == 0)
        m_strName = ToUtf8(text);
    if (LoadStringForLanguage(WizardStringTable(), IDS_WIZARD_DESCRIPTION, m_nLanguageId, text) == 0)
        m_strDescription = ToUtf8(text);
    return true;
}

int CQ7ToolsPWZVextralApp::ReadHostLanguage() {
    const std::u16string host = ToUtf16(platform::GetHostProgramFolder());
    // The file name is joined without a slash, so the host folder must already end in one; the
    // data folder gets its slash below.
    const std::u16string data = GetProfileStringW(u"ROOT", u"DATA", u"", host + u"Q7ROOT.INI", 512);
    if (data.empty()) {
        ShowError(u"Q7.INI directory not found");
        return -1;
    }
    m_szHostLanguage = GetProfileStringW(u"LANGUAGE", u"Lg", u"USA", data + u"/Q7.INI", 10);
    if (m_szHostLanguage.empty()) {
        ShowError(u"Q7.INI file not found");
        return -1;
    }
    return 0;
}

int CQ7ToolsPWZVextralApp::ExecuteProcess(std::intptr_t parent, const char* projectName,
                                          const char* parentFolder) {
    const std::u16string name = ToUtf16(projectName != nullptr ? projectName : "");
    const std::u16string folder = ToUtf16(parentFolder != nullptr ? parentFolder : "");
    if (!platform::FolderExists(ToUtf8(folder))) {
        ShowError(u"The destination folder does not exist:\n\n" + folder);
        return 2;
    }
    CDlgSettings dialog(parent);
    dialog.InitWizard(name, folder);
    return dialog.DoModal() == platform::IDOK ? 1 : 2;
}

const char* CQ7ToolsPWZVextralApp::SetComment(const char* text) {
    m_strComment = text != nullptr ? text : "";
    return m_strComment.c_str();
}

} // namespace wizard
