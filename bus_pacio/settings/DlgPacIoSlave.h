#pragma once
// The module settings dialog of a multi-channel module (template 102, "Terminal"): the module's picture
// on the left, one tab per setting page on the right. The first tab is the information page; the module
// adds the others (AddSettingPages), which the dialog then owns.
//
// What reaches the module when: the note, a symbol chosen from the project and a page reset at once;
// everything else only through Close (OK), which validates and then applies every page in tab order.
// Escape and the close box cancel without applying.
//
// The dialog lives for one modal run on the stack of the module's EditSettingsEx; the module must outlive
// it.
#include <memory>
#include <string>
#include <vector>

#include "SettingPage.h"
#include "SlotInfoPage.h"
#include "platform/ui/Dialog.h"

class CPIOM_MIO;

class CDlgPacIoSlave : public platform::Dialog {
  public:
    static constexpr int kDialogId = 102;
    static constexpr int kPictureId = 1006;
    static constexpr int kTabId = 1008;
    static constexpr int kDefaultId = 3;

    // module: not owned, may not be null. dialogId: template 102 or its translated alternative.
    CDlgPacIoSlave(CPIOM_MIO* module, platform::HWND parent, int dialogId = kDialogId);
    ~CDlgPacIoSlave() override;
    static platform::DialogTemplate Template(int dialogId = kDialogId);

    // Given to every page's CreateGrid; set before the dialog runs.
    void SetProjectPath(const std::string& path) { m_strProjectPath = path; }
    const std::string& GetProjectPath() const { return m_strProjectPath; }
    // The plug-in's folder followed by the model's picture file name, once the dialog is initialised.
    const std::string& GetPicturePath() const { return m_strPicturePath; }

    // The pages in tab order, the information page first; valid while the dialog lives.
    const std::vector<ISettingPage*>& GetPages() const { return m_pages; }
    ISettingPage* GetCurrentPage() const { return m_pCurrentPage; }

  protected:
    bool OnInitDialog() override;
    // Close (button 1, also Return): OnOkClicked.
    void OnOK() override;
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

  private:
    void ShowModulePicture();
    void OnTabSelChange();
    void OnOkClicked();
    void OnDefaultClicked();

    CPIOM_MIO* m_pModule; // not owned
    std::string m_strPicturePath;
    std::string m_strProjectPath;
    std::vector<ISettingPage*> m_pages; // tab order; the information page, then m_ownedPages
    std::vector<std::unique_ptr<ISettingPage>> m_ownedPages; // the module's pages
    ISettingPage* m_pCurrentPage = nullptr;
    CSlotInfoPage m_infoPage;
    // The scaled module picture shown by control 1006, which does not own it.
    platform::HBITMAP m_hPicture = 0;
};
