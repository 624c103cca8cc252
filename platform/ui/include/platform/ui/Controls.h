#pragma once
// The built-in controls. Each keeps its own state in the object and answers the Windows messages of its
// kind (the numbers in Messages.h), so that code in another library, or a test driving a dialog, can
// read and set it through its window handle alone. Notifications go to the parent as WM_COMMAND with
// MAKEWPARAM(id, code) and the control's handle. Changes made by code (BM_SETCHECK, CB_SETCURSEL,
// TCM_SETCURSEL, LB_SETSEL) notify nothing, as with Windows; the Q7 user messages act as a user would and
// notify. Text limits of edits bind what is typed, not WM_SETTEXT.
#include "platform/ui/Window.h"

#include <array>
#include <string>
#include <vector>

namespace platform {

// A static text, picture (SS_BITMAP) or owner-drawn (SS_OWNERDRAW) control. The picture set with
// STM_SETIMAGE is not owned: its owner deletes it after the control is gone or has another picture.
class Static : public Window {
  public:
    bool Create(const std::string& text, UINT style, const Rect& rect, HWND parent, int id = 0xFFFF);
    HBITMAP SetBitmap(HBITMAP bitmap); // answers the previous picture
    HBITMAP GetBitmap() const { return m_bitmap; }

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(DeviceContext& dc) override;
    void OnLButtonDown(UINT flags, Point p) override;
    void OnLButtonDblClk(UINT flags, Point p) override;

  private:
    HBITMAP m_bitmap = 0;
};

// A single- or multi-line edit. EN_CHANGE follows every change of the text, by typing or by WM_SETTEXT.
class Edit : public Window {
  public:
    bool Create(UINT style, const Rect& rect, HWND parent, int id);
    void SetLimitText(int limit); // 0: the default limit
    int GetLimitText() const { return m_limit; }
    // Types text as a user would: replaces the selection (all after a focus by Tab or EM_SETSEL 0, -1),
    // within the limit, unless read-only.
    void ReplaceSel(const std::string& text);

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(DeviceContext& dc) override;
    void OnSetFocus(HWND oldFocus) override;
    void OnKillFocus(HWND newFocus) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, Point p) override;

  private:
    void Type(const std::string& text);
    int m_limit = 0x7FFFFFFE;
    bool m_allSelected = false;
    HWND m_upDown = 0;
};

// Push button, default push button, check box, radio button or group box, by BS_ type.
class Button : public Window {
  public:
    bool Create(const std::string& text, UINT style, const Rect& rect, HWND parent, int id);
    int GetCheck() const { return m_check; }
    void SetCheck(int check);

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(DeviceContext& dc) override;
    void OnLButtonDown(UINT flags, Point p) override;
    void OnLButtonUp(UINT flags, Point p) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;

  private:
    void Click();
    int m_check = BST_UNCHECKED;
    bool m_pressed = false;
};

struct ListItem {
    std::string text;
    LPARAM data = 0;
};

// A drop-down list (CBS_DROPDOWNLIST: the text is the chosen item's) or a combo with its own edit text.
class ComboBox : public Window {
  public:
    bool Create(UINT style, const Rect& rect, HWND parent, int id);
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetCurSel() const { return m_selected; }
    int SetCurSel(int index);
    std::string GetLBText(int index) const;

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(DeviceContext& dc) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, Point p) override;

  private:
    bool IsDropDownList() const;
    int FindExact(int after, const std::string& text) const;
    std::vector<ListItem> m_items;
    int m_selected = -1;
};

// Text and value of one cell of a list in report mode (LB_Q7_GETCELL / LB_Q7_SETCELL).
struct ListCell {
    int column = 0;
    std::string text;
};

// A list box: one column, or several in report mode (as soon as a column is inserted) with a header.
// Single selection unless LBS_MULTIPLESEL or LBS_EXTENDEDSEL. The selection mark is the row a user
// clicked last (the list view's selection mark): it stays when a click on no row clears the selection.
class ListBox : public Window {
  public:
    bool Create(UINT style, const Rect& rect, HWND parent, int id);
    int InsertColumn(const std::string& title, int width);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    bool DeleteString(int index);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    bool SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column = 0) const;
    bool SetItemData(int row, LPARAM data);
    LPARAM GetItemData(int row) const;
    bool SetSel(int row, bool select); // row -1: every row
    bool GetSel(int row) const;
    std::vector<int> GetSelectedRows() const;
    int GetCurSel() const;
    int SetCurSel(int row);
    int GetSelectionMark() const { return m_mark; }
    void SetSelectionMark(int row) { m_mark = row; }

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(DeviceContext& dc) override;
    void OnLButtonDown(UINT flags, Point p) override;
    void OnLButtonDblClk(UINT flags, Point p) override;
    void OnSetFocus(HWND oldFocus) override;
    void OnKillFocus(HWND newFocus) override;

  private:
    struct Row {
        std::vector<std::string> cells;
        LPARAM data = 0;
        bool selected = false;
    };
    struct Column {
        std::string title;
        int width = 0;
    };
    bool Multiple() const;
    bool Report() const { return !m_columns.empty(); }
    int RowHeight() const;
    int HeaderHeight() const;
    int RowAt(Point p) const;
    void UserClick(int row, UINT keys);
    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    int m_mark = -1;
    int m_anchor = -1;
};

// A tab control: a strip of tabs along the top over a display area (TCM_ADJUSTRECT).
class TabControl : public Window {
  public:
    bool Create(UINT style, const Rect& rect, HWND parent, int id);
    int InsertItem(int index, const std::string& text);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    int GetCurSel() const { return m_selected; }
    int SetCurSel(int index); // answers the previous selection; no notification
    Rect GetItemRect(int index) const;
    // larger false: the display area of a window rectangle; true: the window rectangle of a display area.
    void AdjustRect(bool larger, Rect& r) const;

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(DeviceContext& dc) override;
    void OnLButtonDown(UINT flags, Point p) override;

  private:
    void UserSelect(int index);
    std::vector<std::string> m_items;
    int m_selected = -1;
};

// An IP address control: four fields of 0 to 255, each possibly blank. Its text is "a.b.c.d" (a blank
// field shows as nothing); WM_SETTEXT with that form sets the fields.
class IpAddress : public Window {
  public:
    bool Create(UINT style, const Rect& rect, HWND parent, int id);
    void SetAddress(std::uint32_t address);
    int GetAddress(std::uint32_t& address) const; // answers the number of non-blank fields
    void ClearAddress();
    bool IsBlank() const;
    std::string GetText() const;

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(DeviceContext& dc) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnSetFocus(HWND oldFocus) override;
    void OnLButtonDown(UINT flags, Point p) override;

  private:
    void Changed();
    std::array<int, 4> m_fields{-1, -1, -1, -1};
    int m_current = 0;
};

// An up-down control. With UDS_SETBUDDYINT it writes its position into its buddy (with thousands
// separators unless UDS_NOTHOUSANDS) and reads it back from there: a text that is not a whole number
// within the range leaves the last valid position. UDS_AUTOBUDDY takes the control made just before it;
// UDS_ARROWKEYS lets the buddy's Up and Down keys step it.
class UpDown : public Window {
  public:
    bool Create(UINT style, const Rect& rect, HWND parent, int id);
    void SetRange(int low, int high);
    int SetPos(int pos); // clamped; answers the previous position
    int GetPos(bool* error = nullptr);
    HWND SetBuddy(HWND buddy);
    HWND GetBuddy() const { return m_buddy; }

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(const CreateStruct& cs) override;
    void OnPaint() override;
    bool OnEraseBkgnd(DeviceContext& dc) override;
    void OnLButtonDown(UINT flags, Point p) override;

  private:
    void WriteBuddy();
    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    HWND m_buddy = 0;
};

// Copies text into a WM_GETTEXT buffer; answers the characters copied.
LRESULT CopyTextToBuffer(const std::string& text, WPARAM size, LPARAM buffer);

} // namespace platform
