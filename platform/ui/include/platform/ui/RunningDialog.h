#pragma once
// What a test's driver gets for a modal dialog: the dialog's controls by id, acted on as a user would,
// through window handles and messages only (so a driver in a test works on a dialog of a plug-in).
// Every action dispatches the messages it causes before it returns. Actions on a control that does not
// exist do nothing and reads answer empty values; once the dialog has ended, actions do nothing.
//
// Installing a driver:
//     WindowManager::Instance().SetDialogDriver(1013, [](RunningDialog& d) {
//         d.Type(1011, "bob");
//         d.SetChecked(1010, true);
//         d.Click(IDOK);
//     });
#include "platform/ui/Bitmap.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Dialog;

// The controls under one parent window: the dialog, or one of its pages.
class DialogItems {
  public:
    explicit DialogItems(HWND parent) : m_parent(parent) {}
    HWND Parent() const { return m_parent; }
    HWND Item(int id) const;
    // The items of a child window with that id (a page inside a tab control: Within(1001).Within(...)),
    // or of the window itself with ChildWindow.
    DialogItems Within(int id) const { return DialogItems(Item(id)); }

    std::string Text(int id) const;
    // WM_SETTEXT, as code sets a text (an edit still reports EN_CHANGE).
    void SetText(int id, const std::string& text);
    // Focus on the control, everything selected, then the text typed (edit limits and read-only apply).
    void Type(int id, const std::string& text);
    // BM_CLICK: nothing for a disabled or hidden button.
    void Click(int id);
    bool IsChecked(int id) const;
    // Clicks the check box (or radio button) when its state differs.
    void SetChecked(int id, bool checked);
    bool IsEnabled(int id) const;
    bool IsVisible(int id) const;
    void Focus(int id);

    int ComboCount(int id) const;
    int ComboSelection(int id) const;
    std::string ComboItem(int id, int index) const;
    // As chosen from the list (CBN_SELCHANGE follows).
    void SelectCombo(int id, int index);
    bool SelectComboText(int id, const std::string& text);

    int ListCount(int id) const;
    std::string ListText(int id, int row, int column = 0) const;
    std::vector<int> ListSelection(int id) const;
    int ListSelectionMark(int id) const;
    // row -1: a click on no row; keys: MK_CONTROL / MK_SHIFT held.
    void ClickListRow(int id, int row, unsigned keys = 0);
    void DoubleClickListRow(int id, int row);
    void DoubleClickListHeader(int id, int column);

    int TabCount(int id) const;
    int TabSelection(int id) const;
    std::string TabText(int id, int index) const;
    void SelectTab(int id, int index); // as clicked

    std::uint32_t IpAddress(int id) const;
    void SetIpAddress(int id, std::uint32_t address);

    int UpDownPosition(int id) const;
    void StepUpDown(int id, int steps); // arrow clicks, up for positive steps

    // What the window looks like now.
    Bitmap Picture() const;
    bool SavePicture(const std::string& pngPath) const;

  protected:
    void Pump() const;
    virtual bool Acting() const { return true; }

  private:
    HWND m_parent;
};

class RunningDialog : public DialogItems {
  public:
    explicit RunningDialog(Dialog& dialog);
    Dialog& GetDialog() const { return m_dialog; }
    HWND Handle() const;
    int TemplateId() const;
    std::string Caption() const;
    bool IsEnded() const;
    int Result() const;

    // A key pressed and released where the focus is (or on the dialog), with Shift and Ctrl held as
    // given (MK_SHIFT, MK_CONTROL).
    void PressKey(unsigned vk, unsigned modifiers = 0);
    void PressEscape() { PressKey(0x1B); }
    void PressEnter() { PressKey(0x0D); }
    // Characters typed where the focus is.
    void TypeChars(const std::string& text);
    // The close box.
    void Close();
    // WM_TIMER for one of the dialog's timers (or a child's, with its handle) at once.
    void FireTimer(std::uintptr_t id, HWND hwnd = 0);
    // Moves the layer's clock on, firing due timers; stops once the dialog has ended.
    void AdvanceClock(std::int64_t ms);
    // Dispatches what is queued.
    void Pump() const { DialogItems::Pump(); }
    // Ends the dialog as its code would (EndDialog).
    void End(int result);
    // For a program's own driver: runs the dialog on the real clock (pumping, and moving the layer's
    // clock with real time so that its timers fire) until it ends, until the quit message is posted (the
    // dialog then ends with -1, as a modal loop ends on WM_QUIT), or until maxMs have passed (0: no limit).
    void RunRealTime(std::int64_t maxMs = 0);

  protected:
    bool Acting() const override { return !IsEnded(); }

  private:
    Dialog& m_dialog;
};

} // namespace platform
