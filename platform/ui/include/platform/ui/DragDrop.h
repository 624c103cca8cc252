#pragma once
// Drag and drop as OLE does it, headless. A drag carries a DataObject (data by clipboard format). Windows
// that accept drops register a DropTarget; while a drag moves over such a window (or a window inside it)
// the target hears enter, over, leave and drop with the pointer in its window's client coordinates and
// answers drop effects. A drag started by code (DoDragDrop) is run by the drag driver that a test
// installed, which moves the pointer and drops or cancels; without a driver it is cancelled at once, so
// nothing waits for a mouse. A test can also run a drag from outside with a DragSession of its own.
//
// Registrations and the driver are process-wide (kept in the window system library). A target must stay
// alive while registered; RevokeDragDrop, or the window's end, takes it out.
#include "platform/ui/Export.h"
#include "platform/ui/Types.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr int DROPEFFECT_NONE = 0;
inline constexpr int DROPEFFECT_COPY = 1;
inline constexpr int DROPEFFECT_MOVE = 2;
inline constexpr int DROPEFFECT_LINK = 4;

// The data of a drag (OLE's data object), by clipboard format, as bytes.
class DataObject {
  public:
    void SetData(UINT format, std::string data) { m_data[format] = std::move(data); }
    bool IsFormatAvailable(UINT format) const { return m_data.count(format) != 0; }
    std::optional<std::string> GetData(UINT format) const {
        auto it = m_data.find(format);
        return it == m_data.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::vector<UINT> Formats() const {
        std::vector<UINT> formats;
        for (const auto& [f, d] : m_data)
            formats.push_back(f);
        return formats;
    }
    void Empty() { m_data.clear(); }

  private:
    std::map<UINT, std::string> m_data;
};

class DropTarget {
  public:
    virtual ~DropTarget() = default;
    // Answer the effect the drop would have here (DROPEFFECT_...); keyState carries MK_ flags.
    virtual int OnDragEnter(HWND hwnd, const DataObject& data, UINT keyState, Point client) = 0;
    virtual int OnDragOver(HWND hwnd, const DataObject& data, UINT keyState, Point client) = 0;
    virtual void OnDragLeave(HWND hwnd) = 0;
    // The drop itself, with the effect of the last enter or over; answer whether it was taken.
    virtual bool OnDrop(HWND hwnd, const DataObject& data, int dropEffect, Point client) = 0;
};

// The side that started a drag (OLE's drop source): told the effect after every move of the pointer.
inline constexpr int DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
class DropSource {
  public:
    virtual ~DropSource() = default;
    // Shows what the effect means to the user; DRAGDROP_S_USEDEFAULTCURSORS leaves it to the default
    // cursors. The answer is recorded in the session (LastFeedback).
    virtual int GiveFeedback(int effect) = 0;
};

Q7_UI_EXPORT bool RegisterDragDrop(HWND hwnd, DropTarget* target); // false for a non-window or null target
Q7_UI_EXPORT bool RevokeDragDrop(HWND hwnd);
// The target of the window, or of the nearest window around it that has one; null when none has.
Q7_UI_EXPORT DropTarget* FindDropTarget(HWND hwnd, HWND* registeredWindow = nullptr);

class Q7_UI_EXPORT DragSession {
  public:
    // source, when given, must outlive the session.
    DragSession(const DataObject& data, int allowedEffects, DropSource* source = nullptr);
    ~DragSession(); // a target still entered hears leave
    DragSession(const DragSession&) = delete;
    DragSession& operator=(const DragSession&) = delete;

    const DataObject& Data() const { return m_data; }
    // Moves the pointer to a screen point with the keys held (MK_ flags): the window manager's cursor
    // position follows it first (what GetCursorPos tells a target), then a target newly under the
    // pointer hears enter (and the one left hears leave), the same one hears over. Answers the effect,
    // limited to the allowed ones; DROPEFFECT_NONE where no target is. The source gets the effect.
    int MoveTo(Point screen, UINT keyState = 0);
    // Drops where the pointer is: the target hears drop when its last answer allowed one, else leave.
    // Answers the effect of the drop (DROPEFFECT_NONE when nothing took it). The session is then over.
    int Drop();
    // Ends the drag without a drop (the target hears leave).
    void Cancel();
    bool IsOver() const { return m_over; }
    HWND CurrentWindow() const { return m_window; }
    int LastEffect() const { return m_effect; }
    int LastFeedback() const { return m_feedback; } // the source's last answer, 0 before any

  private:
    DataObject m_data;
    int m_allowed;
    HWND m_window = 0; // the registered window under the pointer
    Point m_point;
    int m_effect = DROPEFFECT_NONE;
    bool m_over = false;
    int m_result = DROPEFFECT_NONE;
    DropSource* m_source = nullptr;
    int m_feedback = 0;
};

// Runs a drag as the user's mouse would (installed per process; an empty function removes it).
using DragDriver = std::function<void(DragSession&)>;
Q7_UI_EXPORT void SetDragDriver(DragDriver driver);
// Starts a drag with the data and hands it to the drag driver; answers the effect of the drop, or
// DROPEFFECT_NONE when it was cancelled or there is no driver. Returns when the drag is over.
Q7_UI_EXPORT int DoDragDrop(const DataObject& data, int allowedEffects, DropSource* source = nullptr);
// Files dropped from outside (as from a file manager) onto a window: WM_DROPFILES (wParam: the list of
// paths) goes to the window, or the nearest window around it, that accepts files (WS_EX_ACCEPTFILES);
// false when none does.
Q7_UI_EXPORT bool DropFiles(HWND hwnd, const std::vector<std::string>& paths);
// For tests: forgets registrations and the driver.
Q7_UI_EXPORT void ResetDragDrop();

} // namespace platform
