#pragma once
// Dialogs built from templates written in code, run modally under a test's driver or modeless as child
// windows (pages, editor panes).
//
// A template gives the dialog's id, caption, size in dialog units and its controls by id. Dialog units
// map to pixels in one fixed way, that of the "MS Shell Dlg" 8 pt font at 96 dpi: x * 6 / 4 and
// y * 13 / 8, rounded (MapDialogRect).
//
// DoModal creates the dialog and its controls, sends WM_INITDIALOG (OnInitDialog), disables its owner,
// and then hands the dialog to the driver that a test installed for the template id
// (WindowManager::SetDialogDriver). The driver reads and sets controls, clicks, presses keys, fires timers
// and ends the dialog; when the driver returns, or when there is no driver, a dialog that has not ended
// ends as cancelled (IDCANCEL, without OnCancel), so nothing ever waits for a user. A dialog opened
// while a driver runs (a nested dialog, a message box) goes to its own driver or responder.
//
// Declaring one:
//     class AccountDialog : public Dialog {
//     public:
//         explicit AccountDialog(HWND parent) : Dialog(Template(), parent) {}
//         static DialogTemplate Template() {
//             return {1013, "OPC UA User", 0, 0, 243, 100, DS_MODALFRAME | DS_CENTER | WS_CAPTION,
//                     {EditText(1011, 60, 7, 176, 14), DefPushButton(IDOK, "OK", 132, 79, 50, 14)}};
//         }
//     protected:
//         bool OnInitDialog() override { ...; return true; }
//         void OnOK() override { ...; Dialog::OnOK(); }
//     };
#include "platform/ui/Controls.h"
#include "platform/ui/Window.h"

#include <string>
#include <vector>

namespace platform {

enum class ControlKind { Static, Edit, Button, ComboBox, ListBox, TabControl, IpAddress, UpDown, Custom };

struct DialogControl {
    ControlKind kind = ControlKind::Static;
    int id = 0;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    UINT style = WS_VISIBLE;          // WS_CHILD is always added
    UINT exStyle = 0;
    std::string className; // ControlKind::Custom: a registered class or a built-in class name

    DialogControl Hidden() const {
        DialogControl c = *this;
        c.style &= ~WS_VISIBLE;
        return c;
    }
    DialogControl Disabled() const {
        DialogControl c = *this;
        c.style |= WS_DISABLED;
        return c;
    }
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    UINT style = 0;                   // WS_CHILD for a child dialog (page, pane); else a pop-up
    std::vector<DialogControl> controls;
    std::string fontName = "MS Shell Dlg";
    int pointSize = 8;
};

// The controls of templates, as resource scripts write them (WS_VISIBLE is given; add flags in style).
DialogControl LText(int id, const std::string& text, int x, int y, int cx, int cy, UINT style = 0);
DialogControl CText(int id, const std::string& text, int x, int y, int cx, int cy, UINT style = 0);
DialogControl RText(int id, const std::string& text, int x, int y, int cx, int cy, UINT style = 0);
DialogControl Picture(int id, int x, int y, int cx, int cy, UINT style = 0); // SS_BITMAP
DialogControl EditText(int id, int x, int y, int cx, int cy, UINT style = ES_AUTOHSCROLL | WS_TABSTOP);
DialogControl PushButton(int id, const std::string& text, int x, int y, int cx, int cy,
                         UINT style = WS_TABSTOP);
DialogControl DefPushButton(int id, const std::string& text, int x, int y, int cx, int cy,
                            UINT style = WS_TABSTOP);
DialogControl CheckBox(int id, const std::string& text, int x, int y, int cx, int cy,
                       UINT style = WS_TABSTOP);
DialogControl RadioButton(int id, const std::string& text, int x, int y, int cx, int cy, UINT style = 0);
DialogControl GroupBox(int id, const std::string& text, int x, int y, int cx, int cy, UINT style = 0);
DialogControl ComboBoxControl(int id, int x, int y, int cx, int cy,
                              UINT style = CBS_DROPDOWNLIST | WS_TABSTOP);
DialogControl ListBoxControl(int id, int x, int y, int cx, int cy, UINT style = LBS_NOTIFY | WS_TABSTOP);
DialogControl TabControlControl(int id, int x, int y, int cx, int cy, UINT style = WS_TABSTOP);
DialogControl IpAddressControl(int id, int x, int y, int cx, int cy, UINT style = WS_TABSTOP);
DialogControl UpDownControl(int id, int x, int y, int cx, int cy,
                            UINT style = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS);
DialogControl CustomControl(const std::string& className, int id, const std::string& text, int x, int y,
                            int cx, int cy, UINT style = 0);

// Dialog units to pixels.
Rect MapDialogRect(const Rect& dialogUnits);

// The pump filter of a modal dialog: input messages go through the pre-translation walk (where dialogs
// take Escape, Return and Tab) before dispatch.
bool TranslateDialogInput(MSG& msg);

class Dialog : public Window {
  public:
    // parent: the owner of a pop-up (its top-level window owns it) or the parent of a child dialog.
    explicit Dialog(DialogTemplate dialogTemplate, HWND parent = 0);

    // Answers the result given to EndDialog, IDCANCEL when it ended without one, -1 when the dialog could
    // not be created.
    int DoModal();
    // Modeless: creates the dialog and its controls and runs OnInitDialog; false on failure.
    bool Create(HWND parent = 0);
    // Marks the dialog ended with the result; a modal dialog is hidden and then destroyed by DoModal.
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    int GetResult() const { return m_result; }
    bool IsModal() const { return m_modal; }
    // The number of the last modal run of this dialog (ModalRecord::order); 0 before any.
    std::uint64_t ModalOrder() const { return m_modalOrder; }

    const DialogTemplate& Template() const { return m_template; }
    int TemplateId() const { return m_template.id; }
    // Before creation only (a translated template, another parent).
    void SetTemplate(DialogTemplate dialogTemplate) { m_template = std::move(dialogTemplate); }
    void SetParentWindow(HWND parent) { m_parent = parent; }

    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    // The item's text as a decimal number; 0 and ok false when it is not one.
    int GetDlgItemInt(int id, bool* ok = nullptr) const;
    void SetDlgItemInt(int id, int value);
    bool IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, bool checked);
    // The item's object when this library made it (so that dynamic_cast works), else null.
    template <typename T> T* Item(int id) const {
        return dynamic_cast<T*>(Window::FromHandle(GetDlgItem(id)));
    }
    // Moves the focus to the next (previous) tab stop of the dialog, pages included.
    void NextDlgCtrl(bool previous = false);
    // Escape, Return and Tab of a top-level dialog; true when consumed.
    bool IsDialogMessage(MSG& msg);
    int GetDefaultButtonId() const;

    bool PreTranslateMessage(MSG& msg) override;

  protected:
    // Answer true to let the dialog put the focus on its first tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();     // IDOK: EndDialog(IDOK)
    virtual void OnCancel(); // IDCANCEL, Escape, the close box: EndDialog(IDCANCEL)
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnEraseBkgnd(DeviceContext& dc) override;

  private:
    bool CreateFromTemplate(HWND parent);
    std::vector<HWND> TabStops() const;

    DialogTemplate m_template;
    HWND m_parent = 0;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = IDCANCEL;
    std::uint64_t m_modalOrder = 0;
};

} // namespace platform
