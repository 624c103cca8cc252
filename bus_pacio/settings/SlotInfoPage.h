#pragma once
// The first tab of the module settings dialog, "Information" (dialog 1003): the module's slot, model,
// catalogue description and its note. The note is the one thing the page edits, and every change of it
// reaches the module's Note at once, so a note typed before Escape is kept.
#include "SettingPage.h"
#include "platform/ui/Dialog.h"

class CSlotInfoPage : public platform::Dialog, public ISettingPage {
  public:
    static constexpr int kDialogId = 1003;
    static constexpr int kSlotId = 1010;
    static constexpr int kModelId = 1011;
    static constexpr int kDescriptionId = 1012;
    static constexpr int kNoteId = 1009;

    explicit CSlotInfoPage(platform::HWND parent = 0);
    static platform::DialogTemplate Template();

    void SetModule(CQ7BusNode* node) override;
    CPIOM_Module* GetModule() override { return m_pModule; }
    int Validate() override { return 1; }
    // The note edit's text becomes the module's Note.
    int ApplyToModule() override;
    // Slot, model name, description in the host language and note; without a module only the note edit
    // is emptied.
    int RefreshFromModule() override;
    // Empties the note edit, and with it the module's note.
    int ResetToDefaults() override;
    std::string GetTitle() override { return "Information"; }
    platform::HWND GetPageWindow() override { return GetSafeHwnd(); }

  protected:
    // The page window takes its template id as its control id, so that it can be found under the tab.
    bool OnInitDialog() override;
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

  private:
    void OnNoteChanged();

    CPIOM_Module* m_pModule = nullptr; // not owned
};
