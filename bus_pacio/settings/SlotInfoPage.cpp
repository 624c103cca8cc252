/*
 * Shows a module's slot, model and description as fixed texts and keeps its note in step with one
 * edit control. SetModule fills the controls; from then on each change of the edit travels through
 * OnCommand to OnNoteChanged, which copies the text into the module, so ApplyToModule repeats a
 * copy already made. The refresh writes to the controls, so the window is created before a module
 * is set.
 */
#include "SlotInfoPage.h"

#include "PIOM_Module.h"
#include "PacIoListTerminal.h"

using namespace platform;

CSlotInfoPage::CSlotInfoPage(HWND parent) : Dialog(Template(), parent) {}

DialogTemplate CSlotInfoPage::Template() {
    constexpr int kLabel = -1;
    return {kDialogId,
            "",
            0,
            0,
            310,
            177,
            WS_CHILD | DS_CONTROL,
            {
                LText(kLabel, "Slot", 7, 9, 55, 12),
                LText(kLabel, "Module Name", 7, 28, 55, 12),
                LText(kLabel, "Description", 7, 49, 55, 12),
                LText(kLabel, "Note", 7, 105, 55, 12),
                CText(kSlotId, "", 68, 7, 38, 13, SS_SUNKEN),
                LText(kModelId, "", 68, 26, 235, 13, SS_SUNKEN),
                LText(kDescriptionId, "", 68, 46, 235, 52, SS_SUNKEN),
                [] {
                    // Built in a lambda because the extended style is set on the finished control
                    // before it joins the list.
                    DialogControl note =
                        EditText(kNoteId, 68, 103, 235, 67,
                                 ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP);
                    note.exStyle = WS_EX_CLIENTEDGE;
                    return note;
                }(),
            }};
}

bool CSlotInfoPage::OnInitDialog() {
    WindowManager::Instance().SetWindowLongPtr(GetSafeHwnd(), GWL_ID, TemplateId());
    return Dialog::OnInitDialog();
}

void CSlotInfoPage::SetModule(CQ7BusNode* node) {
    m_pModule = dynamic_cast<CPIOM_Module*>(node);
    if (m_pModule) RefreshFromModule();
}

int CSlotInfoPage::ApplyToModule() {
    if (m_pModule) m_pModule->m_strNote = GetDlgItemText(kNoteId);
    return 1;
}

int CSlotInfoPage::RefreshFromModule() {
    if (!m_pModule) {
        SetDlgItemText(kNoteId, "");
        return 1;
    }
    SetDlgItemInt(kSlotId, m_pModule->GetSlot());
    const std::string model = m_pModule->GetModelName();
    SetDlgItemText(kModelId, model);
    // A null answer, for a model with no description, shows as an empty field.
    const std::string* description = GetProfileDescription(model);
    SetDlgItemText(kDescriptionId, description ? *description : std::string());
    // Copied first: setting the edit reports a change, which writes the edit's text back into the note.
    const std::string note = m_pModule->m_strNote;
    SetDlgItemText(kNoteId, note);
    return 1;
}

int CSlotInfoPage::ResetToDefaults() {
    // The module is not written here: emptying the edit raises EN_CHANGE, and OnNoteChanged then
    // stores the empty text.
    SetDlgItemText(kNoteId, "");
    return 1;
}

bool CSlotInfoPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kNoteId && HIWORD(wParam) == EN_CHANGE) {
        OnNoteChanged();
        return true;
    }
    return Dialog::OnCommand(wParam, lParam);
}

void CSlotInfoPage::OnNoteChanged() {
    if (m_pModule) m_pModule->m_strNote = GetDlgItemText(kNoteId);
}
