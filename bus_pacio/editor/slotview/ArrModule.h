#pragma once
// The slot view: the picture of the controller (slot 0) and its I/O modules (slots 1, 2, ...) side by
// side, each with a caption, the selected slot marked by two bars, a status line naming the selected
// module and a strip of scroll buttons along the bottom. An owner-drawn child control of the editor dialog.
//
// The view keeps the slot items and owns them (each owns its module node and picture). The editor dialog
// fills and reorders the list (directly through m_items or with the operations below), sets m_nZoom and
// m_bNotify, and reacts to the notifications the view posts; the view itself changes nothing of the
// configuration: it selects, scrolls, hit-tests points for drag and drop and reports clicks.
//
// Notifications are posted to the parent as WM_COMMAND with MAKEWPARAM(control id, code) and the view's
// window in lParam.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Module.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/Font.h"

inline constexpr int IDC_SLOT_VIEW = 10000;

inline constexpr unsigned SVN_DBLCLK = 1;      // double click on a slot
inline constexpr unsigned SVN_CONTEXTMENU = 2; // context menu over the view
inline constexpr unsigned SVN_SELCHANGE = 3;   // the selected slot changed (only while m_bNotify is set)
inline constexpr unsigned SVN_SETFOCUS = 8;    // the view took the focus by a click or a context menu
inline constexpr unsigned SVN_BEGINDRAG = 14;  // the mouse moved more than 5 pixels with the button down

// Answers of HitTestScrollStrip.
inline constexpr int SVHT_FIRST = 0;     // first-slot button
inline constexpr int SVHT_PREVIOUS = 1;  // previous button
inline constexpr int SVHT_NEXT = 2;      // next and last-slot buttons
inline constexpr int SVHT_PAGELEFT = 3;  // track left of the thumb
inline constexpr int SVHT_PAGERIGHT = 4; // track right of the thumb
inline constexpr int SVHT_THUMB = 5;     // on the resting thumb: the caller starts a thumb drag
inline constexpr int SVHT_TRACK = 6;     // on the track, nothing to page
inline constexpr int SVHT_NOWHERE = -1;  // not in the scroll strip

class CArrModule : public platform::Static {
  public:
    CArrModule();
    ~CArrModule() override;

    // A visible child window with a border and the notify style, no text, 100 x 100 until the dialog lays
    // it out; false when it cannot be made.
    bool Create(platform::HWND parent, int id = IDC_SLOT_VIEW);

    // The slot list. Indexes outside the list give null, 0 or nothing, as each operation says.
    int GetSlotCount() const { return static_cast<int>(m_items.size()); }
    CModule* GetSlotItem(int index) const;
    // Inserts the item at index (the slots from there on move one place right); -1 or an index past the
    // end appends. Answers the index used. No repaint.
    int InsertSlot(int index, std::unique_ptr<CModule> item);
    // Takes the item out of the list without deleting it or its module (a move puts it back elsewhere);
    // null for an index outside the list. The selection and the first visible slot stay inside the list.
    std::unique_ptr<CModule> TakeOutSlot(int index);
    // Moves the item from one index to another (both inside the list); the module stays where it is in
    // the node tree. Answers whether it moved. No repaint.
    bool MoveSlot(int from, int to);

    // For an index inside the list: the three texts, the catalogue id (passed to the module when the item
    // has one) and the picture, which the item takes (freeing the one it held); answers 1. Otherwise 0,
    // and the caller keeps the bitmap. No repaint.
    int SetSlotItem(int index, const std::string& name, const std::string& caption, const std::string& status,
                    platform::HBITMAP bitmap, std::uint32_t catalogId);
    // The same for the picture alone.
    int SetSlotBitmap(int index, platform::HBITMAP bitmap);
    // Index -1 means the selected slot. Only for 0 < index < count: detaches the module from its parent,
    // deletes the item with its module and picture, keeps the selection and the first visible slot inside
    // the list, repaints; answers 1, else 0 (slot 0 is never removed).
    int RemoveSlot(int index);
    // Deletes every item; selection -1, first visible slot 0; no repaint.
    void RemoveAllSlots();

    // Clamps the index to the list (-1 for an empty list); when the selection changes, posts SVN_SELCHANGE
    // (while m_bNotify is set) and repaints. Answers whether it changed.
    bool SelectSlot(int index);
    // Scrolls so that the selected slot is drawn; repaints when the first visible slot changed.
    void EnsureSelectionVisible();
    // The last slot that fits into the client area from the first visible slot on; the first visible slot
    // when none fits.
    int GetLastVisibleSlot() const;
    // One slot right while the first visible slot is not the last one: clears the drop mark, repaints,
    // answers 1; else 0.
    int ScrollRight();

    // The slot under a point in client coordinates or -1; after (may be null) is set when the point lies
    // in the right half of the slot, or right of all slots.
    int HitTestSlot(platform::Point p, bool* after = nullptr) const;
    // The drop mark follows the point (slot 0 always gets the after flag); repaints when it changed.
    // Answers the slot.
    int UpdateDropMark(platform::Point p);
    // No drop mark: slot -1, after flag clear, no bar on record; repaints when a mark was set.
    void ClearDropMark();

    // The scroll strip, in client coordinates. The thumbs are empty when every slot is visible.
    platform::Rect GetFirstButtonRect() const;
    platform::Rect GetPreviousButtonRect() const;
    platform::Rect GetNextButtonRect() const;
    platform::Rect GetLastButtonRect() const;
    platform::Rect GetScrollTrackRect() const;
    platform::Rect GetScrollThumbRect() const;     // moved by a thumb drag
    platform::Rect GetScrollThumbBaseRect() const; // where the thumb rests
    // Acts on a click at a point in client coordinates; answers one of the SVHT_ codes.
    int HitTestScrollStrip(platform::Point p);

    // A grey copy of a 24- or 32-bit picture (40 % of the luminance; white stays white), or null for any
    // other depth.
    std::unique_ptr<platform::Bitmap> CreateGrayBitmap(platform::DeviceContext& dc,
                                                       const platform::Bitmap& bitmap) const;
    // Draws the text with m_font on a transparent background in the colour; the context is left as it was.
    void DrawSlotText(platform::DeviceContext& dc, const std::string& text, platform::Rect rect,
                      unsigned format, platform::COLORREF colour) const;

    std::vector<std::unique_ptr<CModule>> m_items; // slot order; index 0 is the controller
    int m_nFirstVisible = 0;                       // leftmost slot drawn
    int m_nSelected = -1;                          // -1 for none
    int m_nZoom = 100;                             // percent; the dialog keeps it between 20 and 100
    platform::Font m_font;
    platform::COLORREF m_crBackground = platform::RGB(255, 255, 255);
    bool m_bNotify = true; // a selection change is posted to the parent
    int m_nDropSlot = -1;  // the drop mark while something is dragged over the view
    bool m_bDropAfter = false;
    platform::Rect m_rcDropMark;            // the bar last drawn
    platform::Point m_ptDragStart{-1, -1};  // left button down on a module slot
    platform::Point m_ptThumbStart{-1, -1}; // left button down on the thumb
    int m_nThumbOffset = 0;                 // horizontal distance the thumb has been dragged
    bool m_bPainted = false;                // set at the end of every paint
    bool m_bSelectionOnly = false;          // the next paint redraws only bars, captions and status line

  protected:
    void OnPaint() override;
    bool OnEraseBkgnd(platform::DeviceContext& dc) override;
    void OnSize(platform::UINT type, int cx, int cy) override;
    void OnSetFocus(platform::HWND oldFocus) override;
    void OnKillFocus(platform::HWND newFocus) override;
    void OnKeyDown(platform::UINT vk, platform::UINT repeat, platform::UINT flags) override;
    void OnDestroy() override;
    void OnLButtonDown(platform::UINT flags, platform::Point p) override;
    void OnLButtonUp(platform::UINT flags, platform::Point p) override;
    void OnLButtonDblClk(platform::UINT flags, platform::Point p) override;
    void OnMouseMove(platform::UINT flags, platform::Point p) override;
    void OnContextMenu(platform::HWND hwnd, platform::Point screen) override;

  private:
    // Picture size of slot i at the current zoom.
    int SlotWidth(int index) const;
    int SlotHeight(int index) const;
    // The client area shrunk by 7 pixels on every side.
    platform::Rect DrawingArea() const;
    bool HasFocus() const;
    bool IsThumbDragging() const { return m_ptThumbStart.x != -1 || m_ptThumbStart.y != -1; }
    void Repaint();
    void Notify(unsigned code) const;
    // Selects the slot under a point as a click does (only the selection is repainted when it changes).
    void SelectSlotAt(platform::Point p);
    // Moves the first visible slot, repainting when it changed.
    void SetFirstVisible(int first);
    // Keeps the selection and the first visible slot inside the list after slots left it.
    void ClampToSlots();

    void PaintSlots(platform::DeviceContext& dc);
    void PaintDropMark(platform::DeviceContext& dc);
    void PaintScrollStrip(platform::DeviceContext& dc);
};
