/*
 * Keeps a process-wide table from windows to drop targets and plays one drag at a time against it.
 * DoDragDrop builds a DragSession and hands it to the installed driver, which moves it with MoveTo
 * and ends it with Drop or Cancel; the session turns this into enter, over, leave and drop calls
 * on the target under the pointer. The table holds plain pointers, so a target must outlive its
 * registration. One mutex guards table and driver, and it is released before a target, source or
 * driver is called.
 */
#include "platform/ui/DragDrop.h"

#include "platform/ui/WindowManager.h"

#include <mutex>

namespace platform {

namespace {

struct DragDropState {
    std::mutex mutex;
    std::map<HWND, DropTarget*> targets;
    DragDriver driver;
};

DragDropState& State() {
    // Never deleted, so the table can still be used while other statics are destroyed at exit.
    static DragDropState* state = new DragDropState();
    return *state;
}

} // namespace

bool RegisterDragDrop(HWND hwnd, DropTarget* target) {
    if (!target || !WindowManager::Instance().IsWindow(hwnd)) return false;
    std::lock_guard lock(State().mutex);
    State().targets[hwnd] = target;
    return true;
}

bool RevokeDragDrop(HWND hwnd) {
    std::lock_guard lock(State().mutex);
    return State().targets.erase(hwnd) != 0;
}

DropTarget* FindDropTarget(HWND hwnd, HWND* registeredWindow) {
    WindowManager& wm = WindowManager::Instance();
    // Climbs from child to parent and stops after the first window without WS_CHILD. The lock is
    // taken afresh for each window, so the style and parent lookups between steps run without it.
    for (HWND h = hwnd; h; h = (wm.GetStyle(h) & WS_CHILD) ? wm.GetParent(h) : 0) {
        std::lock_guard lock(State().mutex);
        auto it = State().targets.find(h);
        if (it == State().targets.end()) continue;
        if (!wm.IsWindow(h)) { // a window that went without revoking: forget it
            State().targets.erase(it);
            return nullptr;
        }
        if (registeredWindow) *registeredWindow = h;
        return it->second;
    }
    return nullptr;
}

DragSession::DragSession(const DataObject& data, int allowedEffects, DropSource* source)
    : m_data(data), m_allowed(allowedEffects), m_source(source) {}

DragSession::~DragSession() {
    if (!m_over) Cancel();
}

int DragSession::MoveTo(Point screen, UINT keyState) {
    if (m_over) return DROPEFFECT_NONE;
    WindowManager& wm = WindowManager::Instance();
    wm.SetCursorPos(screen);
    HWND registered = 0;
    DropTarget* target = FindDropTarget(wm.WindowFromPoint(screen), &registered);
    // The old target is left before the new one is entered. It is looked up again by window,
    // because it may have been revoked since the last move, and clearing m_window makes the next
    // target count as entered.
    if (registered != m_window && m_window) {
        if (DropTarget* old = FindDropTarget(m_window)) old->OnDragLeave(m_window);
        m_window = 0;
    }
    m_effect = DROPEFFECT_NONE;
    m_point = screen;
    if (target) {
        const Point client = wm.ScreenToClient(registered, screen);
        const bool entering = registered != m_window;
        m_window = registered;
        const int effect = entering ? target->OnDragEnter(registered, m_data, keyState, client)
                                    : target->OnDragOver(registered, m_data, keyState, client);
        // A target may offer more than the source allows: an answer of copy and move (3) with only
        // copy (1) allowed leaves 1.
        m_effect = effect & m_allowed;
    }
    if (m_source) m_feedback = m_source->GiveFeedback(m_effect);
    return m_effect;
}

int DragSession::Drop() {
    if (m_over) return m_result;
    // Set before the target runs, so a MoveTo or Cancel made from inside OnDrop has no effect.
    m_over = true;
    DropTarget* target = m_window ? FindDropTarget(m_window) : nullptr;
    if (!target) return m_result = DROPEFFECT_NONE;
    if (m_effect == DROPEFFECT_NONE) {
        target->OnDragLeave(m_window);
        return m_result = DROPEFFECT_NONE;
    }
    const Point client = WindowManager::Instance().ScreenToClient(m_window, m_point);
    m_result = target->OnDrop(m_window, m_data, m_effect, client) ? m_effect : DROPEFFECT_NONE;
    return m_result;
}

void DragSession::Cancel() {
    if (m_over) return;
    m_over = true;
    m_result = DROPEFFECT_NONE;
    if (DropTarget* target = m_window ? FindDropTarget(m_window) : nullptr) target->OnDragLeave(m_window);
}

void SetDragDriver(DragDriver driver) {
    std::lock_guard lock(State().mutex);
    State().driver = std::move(driver);
}

int DoDragDrop(const DataObject& data, int allowedEffects, DropSource* source) {
    // Copied out so that the driver runs unlocked: targets it reaches may register or revoke
    // windows, which takes the same mutex.
    DragDriver driver;
    {
        std::lock_guard lock(State().mutex);
        driver = State().driver;
    }
    DragSession session(data, allowedEffects, source);
    if (driver) driver(session);
    // A driver that returns without ending the drag, or no driver at all, counts as a cancel. Drop
    // then only hands back the stored result.
    if (!session.IsOver()) session.Cancel();
    return session.Drop();
}

bool DropFiles(HWND hwnd, const std::vector<std::string>& paths) {
    WindowManager& wm = WindowManager::Instance();
    for (HWND h = hwnd; h; h = (wm.GetStyle(h) & WS_CHILD) ? wm.GetParent(h) : 0)
        if (wm.GetExStyle(h) & WS_EX_ACCEPTFILES) {
            // wParam carries the address of the caller's vector, so the receiver must copy the
            // paths before it returns.
            wm.SendMessage(h, WM_DROPFILES, reinterpret_cast<WPARAM>(&paths), 0);
            return true;
        }
    return false;
}

void ResetDragDrop() {
    std::lock_guard lock(State().mutex);
    State().targets.clear();
    State().driver = nullptr;
}

} // namespace platform
