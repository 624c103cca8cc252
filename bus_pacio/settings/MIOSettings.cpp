// The multi-channel module's settings dialog and its pages. The module class is the model's; its dialog
// operations live here, beside the dialog and the pages they open.
#include "BusModuleState.h"
#include "DlgPacIoSlave.h"
#include "PIOM_MIO.h"
#include "SettingPageFactory.h"

int CPIOM_MIO::EditSettingsEx(BusWindowHandle parent, const std::string& projectPath) {
    {
        CDlgPacIoSlave dialog(this, parent, LookupTranslation(CDlgPacIoSlave::kDialogId, g_nLanguage));
        dialog.SetProjectPath(projectPath);
        dialog.DoModal();
    }
    SaveSettingsJson();
    return 1;
}

void CPIOM_MIO::AddSettingPages(BusWindowHandle parent, std::vector<std::unique_ptr<ISettingPage>>& pages) {
    for (const SettingPageKind& kind : SettingPageKinds())
        pages.push_back(CreateSettingPage(kind, parent));
}
