/*
 * Runs a window system inside the process: records keyed by handle, one shared message queue, and
 * a bitmap for each top-level window on which its child windows also draw. A posted message waits
 * in the queue until PumpMessages takes it and sends it to the window's procedure, or to
 * DefWindowProc if there is none; once the queue is empty, invalid windows are painted. Everything
 * lives in State behind one recursive lock, which the methods let go before they run a window
 * procedure, since handlers call back in and may destroy the very window at hand. Code therefore
 * looks a handle up again after a message. Time is a counter that AdvanceClock and Sleep move, and
 * timers depend on it rather than on real time.
 */
#include "platform/ui/WindowManager.h"

#include "platform/ui/DragDrop.h"

#include "ProcessReporter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

namespace {

// Class names are matched without regard to case by comparing their upper-case forms.
std::string Upper(const std::string& s) {
    std::string u = s;
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // signed char above 127 would give.
    for (char& c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// Subtracts cut from every rectangle of the region, splitting them into at most four pieces each.
std::vector<Rect> Subtract(const std::vector<Rect>& region, const Rect& cut) {
    std::vector<Rect> out;
    for (const Rect& r : region) {
        const Rect i = r.Intersect(cut);
        // A rectangle the cut does not touch is kept whole.
        if (i.IsEmpty()) {
            out.push_back(r);
            continue;
        }
        // The top and bottom strips take the full width and the side pieces just the height of the
        // overlap, so the pieces never overlap. Cutting {2,3,6,7} from {0,0,10,10} gives
        // {0,0,10,3}, {0,7,10,10}, {0,3,2,7} and {6,3,10,7}; a cut covering r entirely leaves
        // nothing.
        if (i.top > r.top) out.push_back({r.left, r.top, r.right, i.top});
        if (i.bottom < r.bottom) out.push_back({r.left, i.bottom, r.right, r.bottom});
        if (i.left > r.left) out.push_back({r.left, i.top, i.left, i.bottom});
        if (i.right < r.right) out.push_back({i.right, i.top, r.right, i.bottom});
    }
    return out;
}

// Upper bound on the messages handled by one PumpMessages call, so that handlers which keep
// posting to each other cannot hold the pump forever.
constexpr std::size_t kPumpLimit = 100000;
// White, the colour a top-level window's bitmap starts with and the fill passed along when it is
// resized.
constexpr COLORREF kFreshScreen = RGB(255, 255, 255);

} // namespace

// State::windows owns these records, and they refer to each other by handle rather than by
// pointer, so a handle whose window has gone is simply not found.
struct WindowRecord {
    HWND handle = 0;
    std::string className;
    UINT classStyle = 0;
    // Without a value the default WM_ERASEBKGND handling fills nothing and answers 0.
    std::optional<COLORREF> background;
    WNDPROC proc = nullptr;
    void* object = nullptr;
    HWND parent = 0; // child windows only
    HWND owner = 0;  // top-level windows only
    int id = 0;
    std::string text;
    // Relative to the parent's client area for a child, in screen coordinates for a top-level
    // window. Windows have no frame here, so its width and height are also the client size.
    Rect rect;
    UINT style = 0;
    UINT exStyle = 0;
    // Raw bytes reached through GetWindowLongPtr and SetWindowLongPtr with an offset of zero or
    // more; the size is fixed at creation.
    std::vector<unsigned char> extra;
    std::intptr_t userData = 0;
    // The creating thread. SendMessage from another thread is handed to the pump instead of
    // calling the procedure directly.
    std::thread::id thread;
    bool invalid = false;
    bool erase = false;
    // In client coordinates, and meaningful only while invalid is set.
    Rect invalidRect;
    // While false, UpdateWindow skips this window together with its children.
    bool redraw = true;
    // Set once when destruction begins and not taken back; it keeps a handler from starting the
    // same destruction twice.
    bool destroying = false;
    // Bottom to top in creation order; WindowFromPoint searches it from the back.
    std::vector<HWND> children;
    std::unique_ptr<Bitmap> screen; // top-level windows only
    // The window's own copy of the font; GetStoredFont hands out a pointer to it.
    std::optional<Font> font;
};

// A repeating timer on the manager's clock, identified by the pair of hwnd and id.
struct Timer {
    HWND hwnd = 0;
    std::uintptr_t id = 0;
    UINT elapse = 1;
    std::int64_t due = 0;
    // True while this timer's WM_TIMER waits in the queue, so a slow consumer finds one message
    // instead of a pile of them.
    bool posted = false;
    // Creation order, which decides between timers due at the same moment.
    std::uint64_t order = 0;
};

// Shared by the sending thread, which waits for the result, and the pump, which runs the message
// and sets it.
struct CrossThreadSend {
    HWND hwnd = 0;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::promise<LRESULT> result;
};

struct WindowManager::State {
    // Recursive because locked methods call each other, as SetWindowLongPtr does with
    // GetWindowLongPtr.
    mutable std::recursive_mutex mutex;
    // The _any variant is needed because std::condition_variable works with std::mutex alone.
    std::condition_variable_any arrived;
    std::map<std::string, WindowClass> classes;
    std::map<HWND, std::unique_ptr<WindowRecord>> windows;
    std::vector<HWND> topLevels; // bottom to top
    // Grows by 0x10 for each window and is not wound back by Reset, so a stale handle never comes
    // to mean a newer window.
    HWND nextHandle = 0x10010;
    // One queue for the windows of all threads.
    std::deque<MSG> queue;
    std::deque<std::shared_ptr<CrossThreadSend>> sends;
    std::vector<Timer> timers;
    // Incremented before use, so the first generated id is 0x7001.
    std::uintptr_t nextTimerId = 0x7000;
    std::uint64_t timerOrder = 0;
    std::int64_t now = 0;
    HWND focus = 0;
    HWND capture = 0;
    HWND active = 0;
    int cursor = IDC_ARROW;
    Point cursorPos;
    // Indexed by the low byte of the virtual key; entries 1 and 2 hold the left and right mouse
    // buttons.
    std::array<bool, 256> keys{};
    bool quit = false;
    int quitCode = 0;
    std::map<int, DialogDriver> drivers;
    std::deque<ModalRecord> modalRecords;
    std::uint64_t modalRuns = 0; // modal runs started, for ModalRecord::order
    // Windows marked invalid: with none, a pump has nothing to paint.
    std::size_t invalidCount = 0;

    // The pointer stays good while other windows come and go, because the map holds unique_ptrs,
    // but it dies with its own window. Use it only under the lock, and find it again after sending
    // a message.
    WindowRecord* Find(HWND h) const {
        auto it = windows.find(h);
        return it == windows.end() ? nullptr : it->second.get();
    }
    // Follows parents but not owners, so an owned dialog is its own root. An unknown handle gives
    // 0.
    HWND Root(HWND h) const {
        const WindowRecord* r = Find(h);
        while (r && r->parent)
            r = Find(r->parent);
        return r ? r->handle : 0;
    }
    // Where the window's client (0, 0) lies on its root's screen.
    Point OriginOnScreen(HWND h) const {
        // The root's own position is left out because its bitmap begins at its client corner. With
        // a child at (10,20) in the root and a grandchild at (3,4) in that child, the grandchild's
        // origin is (13,24).
        Point o;
        for (const WindowRecord* r = Find(h); r && r->parent; r = Find(r->parent)) {
            o.x += r->rect.left;
            o.y += r->rect.top;
        }
        return o;
    }
    // A window shows only if it and all its ancestors have WS_VISIBLE. An unknown handle skips the
    // loop, and the last line turns that into false.
    bool Visible(HWND h) const {
        for (const WindowRecord* r = Find(h); r; r = r->parent ? Find(r->parent) : nullptr)
            if (!(r->style & WS_VISIBLE)) return false;
        return Find(h) != nullptr;
    }
    bool Enabled(HWND h) const {
        for (const WindowRecord* r = Find(h); r; r = r->parent ? Find(r->parent) : nullptr)
            if (r->style & WS_DISABLED) return false;
        return Find(h) != nullptr;
    }
    // The part of the root's screen where the window shows, in screen-bitmap coordinates.
    std::vector<Rect> VisibleRegion(HWND h) const {
        // Starts from the window's full rectangle, narrows it by every ancestor and finally cuts
        // out the children if the style asks for it. The result is empty for a hidden or unknown
        // window.
        const WindowRecord* rec = Find(h);
        if (!rec || !Visible(h)) return {};
        const Point o = OriginOnScreen(h);
        Rect r = Rect::FromSize(o.x, o.y, rec->rect.Width(), rec->rect.Height());
        for (const WindowRecord* a = rec->parent ? Find(rec->parent) : nullptr; a;
             a = a->parent ? Find(a->parent) : nullptr) {
            const Point ao = OriginOnScreen(a->handle);
            // A child may reach beyond its parent, and what lies outside any ancestor must not be
            // drawn on the shared bitmap.
            r = r.Intersect(Rect::FromSize(ao.x, ao.y, a->rect.Width(), a->rect.Height()));
        }
        std::vector<Rect> region;
        if (!r.IsEmpty()) region.push_back(r);
        // Without WS_CLIPCHILDREN the parent draws across its children, which MarkInvalid makes
        // good by having them paint again.
        if (rec->style & WS_CLIPCHILDREN)
            for (HWND c : rec->children) {
                const WindowRecord* cr = Find(c);
                // A child's rectangle is in this window's client coordinates, so it is shifted by
                // o to match the region.
                if (cr && (cr->style & WS_VISIBLE)) region = Subtract(region, cr->rect.Offset(o.x, o.y));
            }
        return region;
    }
    // Needs the lock. The part is clipped to the client area, and one outside it changes nothing.
    // Repeated calls gather into a single rectangle, and an erase request sticks until the window
    // is painted or validated.
    void MarkInvalid(WindowRecord* rec, const Rect& clientPart, bool erase) {
        const Rect r = clientPart.Intersect(Rect{0, 0, rec->rect.Width(), rec->rect.Height()});
        if (r.IsEmpty()) return;
        rec->invalidRect = rec->invalid ? rec->invalidRect.Union(r) : r;
        // Must come before the flag is set: just the change from valid to invalid counts,
        // otherwise invalidCount would never return to zero.
        if (!rec->invalid) ++invalidCount;
        rec->invalid = true;
        rec->erase = rec->erase || erase;
        // Children lie on the same screen: what the parent paints over them they paint again.
        for (HWND c : rec->children)
            if (WindowRecord* cr = Find(c)) {
                // Moves the part into the child's coordinates. With r {0,0,50,50} and a child at
                // {40,40,60,60} the overlap {40,40,50,50} becomes {0,0,10,10}, and the call
                // carries on down to the grandchildren.
                const Rect inChild = r.Intersect(cr->rect).Offset(-cr->rect.left, -cr->rect.top);
                if (!inChild.IsEmpty()) MarkInvalid(cr, inChild, true);
            }
    }
    // The back of the list is the top of the stack. A handle that is not a top-level window leaves
    // the order alone.
    void BringToTop(HWND root) {
        auto it = std::find(topLevels.begin(), topLevels.end(), root);
        if (it != topLevels.end()) {
            topLevels.erase(it);
            topLevels.push_back(root);
        }
    }
    // Builds the MK_ bits of a mouse message from the keys table, where 1 and 2 are the mouse
    // buttons.
    UINT MouseKeyFlags() const {
        UINT k = 0;
        if (keys[1]) k |= MK_LBUTTON;
        if (keys[2]) k |= MK_RBUTTON;
        if (keys[VK_SHIFT]) k |= MK_SHIFT;
        if (keys[VK_CONTROL]) k |= MK_CONTROL;
        return k;
    }
};

WindowManager& WindowManager::Instance() {
    // Never destroyed: windows of libraries that are unloaded late may still reach it at exit.
    static WindowManager* manager = new WindowManager();
    return *manager;
}

// The constructor and destructor are defined here because State is complete at this point, which
// unique_ptr needs to delete it.
WindowManager::WindowManager() : m_state(std::make_unique<State>()) {}
WindowManager::~WindowManager() = default;

// The upper-case name is the key while the stored class keeps its spelling, so "Edit" and "EDIT"
// are one class and the second registration fails. An empty name is refused as well.
bool WindowManager::RegisterClass(const WindowClass& wc) {
    std::lock_guard lock(m_state->mutex);
    if (wc.name.empty() || m_state->classes.count(Upper(wc.name))) return false;
    m_state->classes[Upper(wc.name)] = wc;
    return true;
}

bool WindowManager::UnregisterClass(const std::string& name) {
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->classes.find(Upper(name));
    if (it == m_state->classes.end()) return false;
    // A class stays while a window carries its name, and that includes windows made by
    // CreateObjectWindow under the same name.
    for (const auto& [h, rec] : m_state->windows)
        if (Upper(rec->className) == it->first) return false;
    m_state->classes.erase(it);
    return true;
}

// Hands back a copy, so the caller can go on using it after the lock is gone and even after the
// class is unregistered.
std::optional<WindowClass> WindowManager::GetClassInfo(const std::string& name) const {
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->classes.find(Upper(name));
    if (it == m_state->classes.end()) return std::nullopt;
    return it->second;
}

std::string WindowManager::GetClassName(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r ? r->className : std::string();
}

namespace {

// What differs between a window of a registered class and one made for an object; CreateCommon
// treats both alike from there on.
struct NewWindow {
    void* object = nullptr;
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    std::optional<COLORREF> background;
    int windowExtra = 0;
};

} // namespace

// Links the new record under the lock, then sends WM_CREATE, WM_SIZE and WM_MOVE without it. The
// result is 0 for an unknown parent, a child style without a parent, a WM_CREATE answered with -1,
// or a window that a handler destroyed on the way.
static HWND CreateCommon(WindowManager& wm, WindowManager::State& s, const NewWindow& nw, UINT exStyle,
                         const std::string& className, const std::string& text, UINT style, const Rect& rect,
                         HWND parent, int id, void* createParams) {
    HWND h = 0;
    {
        std::lock_guard lock(s.mutex);
        if (parent && !s.Find(parent)) return 0;
        if ((style & WS_CHILD) && !parent) return 0;
        auto rec = std::make_unique<WindowRecord>();
        h = s.nextHandle;
        s.nextHandle += 0x10;
        rec->handle = h;
        rec->className = className;
        rec->classStyle = nw.classStyle;
        rec->background = nw.background;
        rec->proc = nw.proc;
        rec->object = nw.object;
        rec->id = id;
        rec->text = text;
        rec->rect = rect;
        rec->style = style;
        rec->exStyle = exStyle;
        // A negative size counts as zero; converted directly to size_t it would become enormous.
        rec->extra.assign(static_cast<std::size_t>(std::max(0, nw.windowExtra)), 0);
        rec->thread = std::this_thread::get_id();
        // WS_CHILD alone decides what the parent argument means: the place in the tree for a
        // child, the owner for a top-level window.
        if (style & WS_CHILD) {
            rec->parent = parent;
            s.Find(parent)->children.push_back(h);
        } else {
            // Ownership goes to the root even if a child was passed, so the window is destroyed
            // along with that top-level window.
            rec->owner = parent ? s.Root(parent) : 0;
            rec->screen = std::make_unique<Bitmap>(rect.Width(), rect.Height(), 32, kFreshScreen);
            s.topLevels.push_back(h);
        }
        s.windows[h] = std::move(rec);
    }
    // Lives on this stack frame, so a handler may use the pointer it gets in lParam only during
    // WM_CREATE.
    CreateStruct cs{createParams, parent, id, rect, style, exStyle, text, className};
    // A refusal still runs the full destruction, so the procedure also gets WM_DESTROY and
    // WM_NCDESTROY.
    if (wm.SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        wm.DestroyWindow(h);
        return 0;
    }
    // WM_CREATE can destroy its own window and still return something other than -1.
    if (!wm.IsWindow(h)) return 0;
    // No check is needed between these two, as SendMessage to a window that has gone just returns
    // 0.
    wm.SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.Width(), rect.Height()));
    wm.SendMessage(h, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
    // The style is read again because a handler may have shown or hidden the window since it was
    // created.
    if (wm.IsWindow(h) && (wm.GetStyle(h) & WS_VISIBLE)) {
        wm.InvalidateRect(h, nullptr, true);
        if (!(style & WS_CHILD)) reports::TopLevelWindowShown(h, className);
    }
    return wm.IsWindow(h) ? h : 0;
}

// The window gets the name as registered, not as the caller spelled it. The class settings are
// copied into the record, so the window does not look the class up again.
HWND WindowManager::CreateWindowEx(UINT exStyle, const std::string& className, const std::string& text,
                                   UINT style, const Rect& rect, HWND parent, int id, void* createParams) {
    const std::optional<WindowClass> wc = GetClassInfo(className);
    if (!wc || !wc->proc) return 0;
    NewWindow nw{nullptr, wc->proc, wc->style, wc->background, wc->windowExtra};
    return CreateCommon(*this, *m_state, nw, exStyle, wc->name, text, style, rect, parent, id, createParams);
}

// Needs no registered class; className is merely the label that GetClassName and FindWindow see.
// Such a window accepts double clicks, has no background and no extra bytes.
HWND WindowManager::CreateObjectWindow(void* object, WNDPROC proc, UINT exStyle, const std::string& className,
                                       const std::string& text, UINT style, const Rect& rect, HWND parent,
                                       int id, void* createParams) {
    if (!proc) return 0;
    NewWindow nw{object, proc, CS_DBLCLKS, std::nullopt, 0};
    return CreateCommon(*this, *m_state, nw, exStyle, className, text, style, rect, parent, id, createParams);
}

bool WindowManager::IsWindow(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    return m_state->Find(hwnd) != nullptr;
}

std::size_t WindowManager::WindowCount() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->windows.size();
}

void* WindowManager::GetWindowObject(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r ? r->object : nullptr;
}

WNDPROC WindowManager::GetWindowProc(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r ? r->proc : nullptr;
}

// Swaps the object and the procedure as a pair, so messages meant for one do not reach the other.
// A null procedure is refused.
bool WindowManager::SetWindowObject(HWND hwnd, void* object, WNDPROC proc) {
    if (!IsWindow(hwnd) || !proc) return false;
    // Sent while the old procedure is still installed, so it is the old one that hears of the
    // change.
    SendMessage(hwnd, WM_Q7_DETACH, 0, 0);
    std::lock_guard lock(m_state->mutex);
    WindowRecord* r = m_state->Find(hwnd);
    // The handler of the message above may have destroyed the window.
    if (!r) return false;
    r->object = object;
    r->proc = proc;
    return true;
}

namespace {

// WM_DESTROY goes to a parent before its children, while the whole tree still exists.
void SendDestroy(WindowManager& wm, WindowManager::State& s, HWND h) {
    wm.SendMessage(h, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        std::lock_guard lock(s.mutex);
        // Works on a copy, since a handler may destroy children and so change the list during the
        // loop.
        if (WindowRecord* r = s.Find(h)) children = r->children;
    }
    for (HWND c : children) {
        {
            std::lock_guard lock(s.mutex);
            WindowRecord* cr = s.Find(c);
            // A child that a handler has already begun to destroy gets its messages from that
            // call, not a second time from here.
            if (!cr || cr->destroying) continue;
            cr->destroying = true;
        }
        SendDestroy(wm, s, c);
    }
}

// The second pass goes the other way, children before their parent, and removes each record after
// its WM_NCDESTROY.
void SendNcDestroyAndForget(WindowManager& wm, WindowManager::State& s, HWND h) {
    std::vector<HWND> children;
    {
        std::lock_guard lock(s.mutex);
        if (WindowRecord* r = s.Find(h)) children = r->children;
    }
    for (HWND c : children)
        if (wm.IsWindow(c)) SendNcDestroyAndForget(wm, s, c);
    // A handler run for one of the children may already have brought about this window's removal.
    if (!wm.IsWindow(h)) return;
    // The record is still in place, so the handler can ask about its window one last time.
    wm.SendMessage(h, WM_NCDESTROY, 0, 0);
    RevokeDragDrop(h);
    std::lock_guard lock(s.mutex);
    WindowRecord* r = s.Find(h);
    if (!r) return;
    if (r->parent) {
        // Unlinking from the parent or from the top-level list keeps later walks from meeting a
        // dead handle.
        if (WindowRecord* p = s.Find(r->parent)) std::erase(p->children, h);
    } else {
        std::erase(s.topLevels, h);
    }
    // Timers and waiting messages go with the window, so the pump has nothing left to deliver to
    // it.
    std::erase_if(s.timers, [h](const Timer& t) { return t.hwnd == h; });
    std::erase_if(s.queue, [h](const MSG& m) { return m.hwnd == h; });
    if (s.focus == h) s.focus = 0;
    if (s.capture == h) s.capture = 0;
    if (s.active == h) s.active = 0;
    // Must precede the erase: a window that goes while invalid would otherwise leave the count too
    // high, and pumps would walk the windows for nothing.
    if (r->invalid) --s.invalidCount;
    s.windows.erase(h);
}

} // namespace

// Works in stages: gives up focus and capture, destroys owned windows, sends WM_DESTROY downwards,
// sends WM_NCDESTROY upwards while removing records, then repaints the parent where the window
// was.
bool WindowManager::DestroyWindow(HWND hwnd) {
    std::vector<HWND> owned;
    HWND parent = 0;
    Rect rect;
    bool wasVisible = false;
    {
        std::lock_guard lock(m_state->mutex);
        WindowRecord* r = m_state->Find(hwnd);
        if (!r) return false;
        // Destruction is already under way further up the call stack, so a handler calling this
        // again gets true and nothing happens.
        if (r->destroying) return true;
        r->destroying = true;
        parent = r->parent;
        rect = r->rect;
        // Position and visibility are noted now, because the record no longer exists when the
        // parent is invalidated.
        wasVisible = m_state->Visible(hwnd);
        // A window going away loses the focus and the capture without messages: its parent may be going
        // too, and no one should hear of a focus change in the middle of that.
        if (m_state->focus && (m_state->focus == hwnd || IsChild(hwnd, m_state->focus))) m_state->focus = 0;
        if (m_state->capture && (m_state->capture == hwnd || IsChild(hwnd, m_state->capture)))
            m_state->capture = 0;
        // Collected here and destroyed after the lock is gone. These are direct possessions; the
        // recursive call reaches windows owned by those in turn.
        for (HWND t : m_state->topLevels)
            if (const WindowRecord* tr = m_state->Find(t); tr && tr->owner == hwnd) owned.push_back(t);
    }
    for (HWND o : owned)
        DestroyWindow(o);
    SendDestroy(*this, *m_state, hwnd);
    SendNcDestroyAndForget(*this, *m_state, hwnd);
    // Uncovers what lay beneath. A window that was not visible covered nothing.
    if (parent && wasVisible && IsWindow(parent)) InvalidateRect(parent, &rect, true);
    return true;
}

// Standard behaviour for a window without a procedure, and for procedures that pass on what they
// do not handle. Text, font and background come from the record, so a control that keeps its own
// text has to answer those messages itself.
LRESULT WindowManager::DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETTEXT: {
        std::lock_guard lock(m_state->mutex);
        WindowRecord* r = m_state->Find(hwnd);
        if (!r) return 0;
        const char* text = reinterpret_cast<const char*>(lParam);
        // A null pointer empties the text.
        r->text = text ? text : "";
        return 1;
    }
    case WM_GETTEXT: {
        std::lock_guard lock(m_state->mutex);
        WindowRecord* r = m_state->Find(hwnd);
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!r || !buffer || wParam == 0) return 0;
        // wParam is the size of the buffer including the terminator: for "Hello" and a size of 4,
        // three characters and a zero are written and 3 is returned. A size of 0 is turned away
        // above, since wParam - 1 would wrap around.
        const std::size_t n = std::min<std::size_t>(r->text.size(), wParam - 1);
        std::memcpy(buffer, r->text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
        std::lock_guard lock(m_state->mutex);
        WindowRecord* r = m_state->Find(hwnd);
        return r ? static_cast<LRESULT>(r->text.size()) : 0;
    }
    case WM_SETFONT: {
        std::lock_guard lock(m_state->mutex);
        if (WindowRecord* r = m_state->Find(hwnd)) {
            // wParam points to a Font that is copied, so the sender may drop its own afterwards;
            // null removes the stored font.
            const Font* f = reinterpret_cast<const Font*>(wParam);
            r->font = f ? std::optional<Font>(*f) : std::nullopt;
        }
        if (lParam) InvalidateRect(hwnd, nullptr, true);
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetStoredFont(hwnd));
    case WM_SETREDRAW:
        SetRedraw(hwnd, wParam != 0);
        return 0;
    case WM_PAINT:
        // The returned paint info is dropped, because the call itself erases the background if
        // needed and marks the window valid.
        BeginPaint(hwnd);
        return 0;
    case WM_ERASEBKGND: {
        std::optional<COLORREF> background;
        {
            std::lock_guard lock(m_state->mutex);
            if (WindowRecord* r = m_state->Find(hwnd)) background = r->background;
        }
        // BeginPaint passes the address of its device context in wParam. A return of 0 reports
        // that the background was not erased.
        DeviceContext* dc = reinterpret_cast<DeviceContext*>(wParam);
        if (!background || !dc) return 0;
        dc->FillSolidRect(GetClientRect(hwnd), *background);
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_RBUTTONUP: {
        // lParam holds client coordinates, while WM_CONTEXTMENU carries screen coordinates.
        const Point screen = ClientToScreen(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        SendMessage(hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
        return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        // Unhandled, these travel up to the parent, as with Windows.
        if (GetStyle(hwnd) & WS_CHILD) return SendMessage(GetParent(hwnd), msg, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

// For a top-level window this is the owner, so the result does not prove that the window is a
// child.
HWND WindowManager::GetParent(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r ? (r->parent ? r->parent : r->owner) : 0;
}

HWND WindowManager::GetRoot(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    return m_state->Root(hwnd);
}

// The list is a copy, so callers can destroy or create windows while going through it.
std::vector<HWND> WindowManager::GetChildren(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r ? r->children : std::vector<HWND>{};
}

std::vector<HWND> WindowManager::GetTopLevelWindows() const {
    std::lock_guard lock(m_state->mutex);
    std::vector<HWND> all = m_state->topLevels;
    std::sort(all.begin(), all.end()); // handles grow with creation
    return all;
}

// Looks at direct children only and returns the first with the id, so with duplicates the one
// created earlier wins.
HWND WindowManager::GetDlgItem(HWND parent, int id) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(parent);
    if (!r) return 0;
    for (HWND c : r->children)
        if (const WindowRecord* cr = m_state->Find(c); cr && cr->id == id) return c;
    return 0;
}

int WindowManager::GetDlgCtrlID(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r ? r->id : 0;
}

// True at any depth, but a window is not its own child and ownership does not count.
bool WindowManager::IsChild(HWND parent, HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    while (r && r->parent) {
        if (r->parent == parent) return true;
        r = m_state->Find(r->parent);
    }
    return false;
}

// A null text matches any title. The search runs in creation order, so of several matches the
// oldest is returned, whatever the stacking.
HWND WindowManager::FindWindow(const std::string& className, const std::string* text) const {
    std::lock_guard lock(m_state->mutex);
    for (HWND t : GetTopLevelWindows()) {
        const WindowRecord* r = m_state->Find(t);
        if (r && Upper(r->className) == Upper(className) && (!text || r->text == *text)) return t;
    }
    return 0;
}

// Goes through WM_SETTEXT instead of the record, so that a control's own procedure can take the
// text.
bool WindowManager::SetWindowText(HWND hwnd, const std::string& text) {
    if (!IsWindow(hwnd)) return false;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

std::string WindowManager::GetWindowText(HWND hwnd) {
    if (!IsWindow(hwnd)) return {};
    const LRESULT length = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    // One more than the length, for the terminator that WM_GETTEXT writes.
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        SendMessage(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    // Both answers come from a procedure that may give inconsistent values. With a length of 5, a
    // reported 9 is cut to 5 and a negative result becomes an empty string.
    buffer.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return buffer;
}

UINT WindowManager::GetStyle(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r ? r->style : 0;
}

UINT WindowManager::GetExStyle(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r ? r->exStyle : 0;
}

std::intptr_t WindowManager::GetWindowLongPtr(HWND hwnd, int index) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    if (!r) return 0;
    switch (index) {
    case GWL_ID:
        return r->id;
    case GWL_STYLE:
        return static_cast<std::intptr_t>(r->style);
    case GWL_EXSTYLE:
        return static_cast<std::intptr_t>(r->exStyle);
    case GWLP_USERDATA:
        return r->userData;
    default:
        break;
    }
    // The whole value must fit in the extra bytes: with 12 of them and an 8-byte intptr_t, offset
    // 4 works and offset 5 returns 0. The check on index comes first, because the cast would turn
    // a negative one into a huge offset.
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(std::intptr_t) > r->extra.size()) return 0;
    std::intptr_t v = 0;
    // Copied byte by byte because the offset need not be aligned.
    std::memcpy(&v, r->extra.data() + index, sizeof v);
    return v;
}

// Returns the previous value. Changing a style here just writes the bits: no message is sent and
// nothing is repainted, unlike ShowWindow and EnableWindow.
std::intptr_t WindowManager::SetWindowLongPtr(HWND hwnd, int index, std::intptr_t value) {
    std::lock_guard lock(m_state->mutex);
    WindowRecord* r = m_state->Find(hwnd);
    if (!r) return 0;
    const std::intptr_t old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_ID:
        r->id = static_cast<int>(value);
        return old;
    case GWL_STYLE:
        r->style = static_cast<UINT>(value);
        return old;
    case GWL_EXSTYLE:
        r->exStyle = static_cast<UINT>(value);
        return old;
    case GWLP_USERDATA:
        r->userData = value;
        return old;
    default:
        break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(std::intptr_t) > r->extra.size()) return 0;
    std::memcpy(r->extra.data() + index, &value, sizeof value);
    return old;
}

// Points into the window's record, so it becomes invalid when the font is removed or the window is
// destroyed.
const Font* WindowManager::GetStoredFont(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r && r->font ? &*r->font : nullptr;
}

Rect WindowManager::GetWindowRect(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    if (!r) return {};
    const Point p = ClientToScreen(hwnd, Point{0, 0});
    return Rect::FromSize(p.x, p.y, r->rect.Width(), r->rect.Height());
}

Rect WindowManager::GetClientRect(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r ? Rect{0, 0, r->rect.Width(), r->rect.Height()} : Rect{};
}

Rect WindowManager::GetRectInParent(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r ? r->rect : Rect{};
}

// The record is updated first, so WM_SIZE and WM_MOVE handlers already see the new rectangle. Each
// is sent only if its part of the rectangle changed.
bool WindowManager::MoveWindow(HWND hwnd, const Rect& rectInParent, bool repaint) {
    Rect old;
    HWND parent = 0;
    {
        std::lock_guard lock(m_state->mutex);
        WindowRecord* r = m_state->Find(hwnd);
        if (!r) return false;
        old = r->rect;
        parent = r->parent;
        r->rect = rectInParent;
        // Only top-level windows have a bitmap. A change of size alters it, so the window is
        // marked for repainting even when repaint is false.
        if (r->screen && (old.Width() != rectInParent.Width() || old.Height() != rectInParent.Height())) {
            r->screen->Resize(std::max(0, rectInParent.Width()), std::max(0, rectInParent.Height()),
                              kFreshScreen);
            m_state->MarkInvalid(r, GetClientRect(hwnd), true);
        }
    }
    if (old.Width() != rectInParent.Width() || old.Height() != rectInParent.Height())
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rectInParent.Width(), rectInParent.Height()));
    if (old.left != rectInParent.left || old.top != rectInParent.top)
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(rectInParent.left, rectInParent.top));
    // The handlers above may have destroyed the window.
    if (repaint && IsWindow(hwnd)) {
        if (parent && IsWindow(parent) && !(old == rectInParent)) {
            // The old place has to be filled in and the new one brought up to date.
            InvalidateRect(parent, &old, true);
            InvalidateRect(parent, &rectInParent, true);
        }
        InvalidateRect(hwnd, nullptr, true);
    }
    return true;
}

// Unlike OriginOnScreen this includes the root's own position. With a root at (100,50) and a child
// at (10,20), the child's point (1,2) becomes (111,72). An unknown handle returns the point
// unchanged.
Point WindowManager::ClientToScreen(HWND hwnd, Point p) const {
    std::lock_guard lock(m_state->mutex);
    for (const WindowRecord* r = m_state->Find(hwnd); r; r = r->parent ? m_state->Find(r->parent) : nullptr) {
        p.x += r->rect.left;
        p.y += r->rect.top;
    }
    return p;
}

// Subtracts the screen position of the client corner, so it undoes ClientToScreen.
Point WindowManager::ScreenToClient(HWND hwnd, Point p) const {
    const Point o = ClientToScreen(hwnd, Point{0, 0});
    return {p.x - o.x, p.y - o.y};
}

Rect WindowManager::ClientToScreenRect(HWND hwnd, const Rect& r) const {
    const Point o = ClientToScreen(hwnd, Point{0, 0});
    return r.Offset(o.x, o.y);
}

Rect WindowManager::ScreenToClientRect(HWND hwnd, const Rect& r) const {
    const Point o = ClientToScreen(hwnd, Point{0, 0});
    return r.Offset(-o.x, -o.y);
}

HWND WindowManager::WindowFromPoint(Point screen) const {
    std::lock_guard lock(m_state->mutex);
    // Runs from the top of the stack down, so the first window containing the point wins.
    for (auto it = m_state->topLevels.rbegin(); it != m_state->topLevels.rend(); ++it) {
        const WindowRecord* r = m_state->Find(*it);
        if (!r || !(r->style & WS_VISIBLE) || !r->rect.Contains(screen)) continue;
        if (r->style & WS_DISABLED) return 0; // a window disabled by a modal dialog swallows the pointer
        Point local{screen.x - r->rect.left, screen.y - r->rect.top};
        // Each round goes one level deeper, into the topmost visible and enabled child under the
        // point, and stops when there is none. Disabled children are passed over, so what lies
        // beneath them or their parent is found.
        for (bool descended = true; descended;) {
            descended = false;
            for (auto c = r->children.rbegin(); c != r->children.rend(); ++c) {
                const WindowRecord* cr = m_state->Find(*c);
                if (cr && (cr->style & WS_VISIBLE) && !(cr->style & WS_DISABLED) &&
                    cr->rect.Contains(local)) {
                    local = {local.x - cr->rect.left, local.y - cr->rect.top};
                    // From here r names a different child list than the one being walked, so the
                    // inner loop must be left at once.
                    r = cr;
                    descended = true;
                    break;
                }
            }
        }
        return r->handle;
    }
    return 0;
}

// Returns whether the window was visible before. Commands other than SW_HIDE are treated alike and
// just show it.
bool WindowManager::ShowWindow(HWND hwnd, int cmd) {
    const bool show = cmd != SW_HIDE;
    bool was = false;
    HWND parent = 0;
    Rect rect;
    {
        std::lock_guard lock(m_state->mutex);
        WindowRecord* r = m_state->Find(hwnd);
        if (!r) return false;
        was = (r->style & WS_VISIBLE) != 0;
        // With nothing to change, no message goes out and nothing is repainted.
        if (was == show) return was;
        r->style = show ? (r->style | WS_VISIBLE) : (r->style & ~WS_VISIBLE);
        parent = r->parent;
        rect = r->rect;
    }
    SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
    if (show && !parent) reports::TopLevelWindowShown(hwnd, GetClassName(hwnd));
    if (show)
        InvalidateRect(hwnd, nullptr, true);
    else if (parent && IsWindow(parent))
        InvalidateRect(parent, &rect, true);
    return was;
}

bool WindowManager::IsWindowVisible(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    return m_state->Visible(hwnd);
}

// The return value tells whether the window was disabled before, not whether the call worked; an
// unknown handle also gives false.
bool WindowManager::EnableWindow(HWND hwnd, bool enable) {
    bool wasDisabled = false;
    {
        std::lock_guard lock(m_state->mutex);
        WindowRecord* r = m_state->Find(hwnd);
        if (!r) return false;
        wasDisabled = (r->style & WS_DISABLED) != 0;
        if (wasDisabled == !enable) return wasDisabled;
        r->style = enable ? (r->style & ~WS_DISABLED) : (r->style | WS_DISABLED);
    }
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    InvalidateRect(hwnd, nullptr, true);
    return wasDisabled;
}

// Looks at the window's own flag and not at its ancestors.
bool WindowManager::IsWindowEnabled(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r && !(r->style & WS_DISABLED);
}

// The new focus is stored before either message, so GetFocus is already right inside the handlers.
// Focusing a window also activates its root and raises it; passing 0 clears the focus but leaves
// the active window.
HWND WindowManager::SetFocus(HWND hwnd) {
    HWND old = 0;
    {
        std::lock_guard lock(m_state->mutex);
        old = m_state->focus;
        if (hwnd && !m_state->Find(hwnd)) return 0;
        if (hwnd == old) return old;
        m_state->focus = hwnd;
        if (hwnd) {
            m_state->active = m_state->Root(hwnd);
            m_state->BringToTop(m_state->active);
        }
    }
    if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
    // A WM_KILLFOCUS handler may have moved the focus elsewhere, and then this window must not be
    // told that it has it.
    if (hwnd && GetFocus() == hwnd) SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old), 0);
    return old;
}

HWND WindowManager::GetFocus() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->focus;
}

// An unknown handle, 0 included, leaves the capture as it was; giving it up is the job of
// ReleaseCapture.
HWND WindowManager::SetCapture(HWND hwnd) {
    HWND old = 0;
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->Find(hwnd)) return 0;
        old = m_state->capture;
        m_state->capture = hwnd;
    }
    // Capturing again with the same window is no change and sends nothing.
    if (old && old != hwnd && IsWindow(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd));
    return old;
}

bool WindowManager::ReleaseCapture() {
    HWND old = 0;
    {
        std::lock_guard lock(m_state->mutex);
        old = m_state->capture;
        m_state->capture = 0;
    }
    if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND WindowManager::GetCapture() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->capture;
}

// Changes the active window and the stacking order without sending messages or touching the focus.
HWND WindowManager::SetActiveWindow(HWND hwnd) {
    std::lock_guard lock(m_state->mutex);
    const HWND old = m_state->active;
    if (hwnd && !m_state->Find(hwnd)) return 0;
    m_state->active = hwnd ? m_state->Root(hwnd) : 0;
    if (m_state->active) m_state->BringToTop(m_state->active);
    return old;
}

HWND WindowManager::GetActiveWindow() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->active;
}

int WindowManager::SetCursor(int cursorId) {
    std::lock_guard lock(m_state->mutex);
    return std::exchange(m_state->cursor, cursorId);
}

int WindowManager::GetCursor() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->cursor;
}

Point WindowManager::GetCursorPos() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->cursorPos;
}

void WindowManager::SetCursorPos(Point screen) {
    std::lock_guard lock(m_state->mutex);
    m_state->cursorPos = screen;
}

// On the window's own thread this is a plain call of the procedure. From another thread the
// message is queued, and the caller blocks until a pump has run it. An unknown window gives 0.
LRESULT WindowManager::SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    std::shared_ptr<CrossThreadSend> cross;
    {
        std::lock_guard lock(m_state->mutex);
        const WindowRecord* r = m_state->Find(hwnd);
        if (!r) return 0;
        // Taken under the lock but called after it is released, so that the handler does not keep
        // other threads out.
        proc = r->proc;
        if (r->thread != std::this_thread::get_id()) {
            cross = std::make_shared<CrossThreadSend>();
            *cross = CrossThreadSend{hwnd, msg, wParam, lParam, {}};
            m_state->sends.push_back(cross);
            m_state->arrived.notify_all();
        }
    }
    // Waits without the lock, as the pump needs it to pick up the message.
    if (cross) return cross->result.get_future().get();
    return proc ? proc(hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}

// The message is stamped with the current clock and cursor position. A handle of 0 is accepted,
// but such a message can reach only the pump's filter, because DispatchMessage ignores it.
bool WindowManager::PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::lock_guard lock(m_state->mutex);
    if (hwnd && !m_state->Find(hwnd)) return false;
    m_state->queue.push_back(MSG{hwnd, msg, wParam, lParam, m_state->now, m_state->cursorPos});
    m_state->arrived.notify_all();
    return true;
}

LRESULT WindowManager::DispatchMessage(const MSG& msg) {
    if (!msg.hwnd) return 0;
    return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

// Sends from other threads come first, because someone is blocked on them, then queued messages,
// and painting when both are empty. It returns the number of messages handled, paints not
// included.
std::size_t WindowManager::PumpMessages(const MessageFilter& filter) {
    std::size_t handled = 0;
    while (handled < kPumpLimit) {
        std::shared_ptr<CrossThreadSend> send;
        std::optional<MSG> next;
        {
            std::lock_guard lock(m_state->mutex);
            if (!m_state->sends.empty()) {
                send = m_state->sends.front();
                m_state->sends.pop_front();
            } else if (!m_state->queue.empty()) {
                next = m_state->queue.front();
                m_state->queue.pop_front();
                // Cleared as soon as the message leaves the queue, so the timer can post again
                // while its handler runs.
                if (next->message == WM_TIMER)
                    for (Timer& t : m_state->timers)
                        if (t.hwnd == next->hwnd && t.id == next->wParam) t.posted = false;
            }
        }
        if (send) {
            // The procedure is called directly, since SendMessage would queue the message again if
            // the pumping thread is not the window's own.
            WNDPROC proc = GetWindowProc(send->hwnd);
            LRESULT r = 0;
            if (IsWindow(send->hwnd))
                r = proc ? proc(send->hwnd, send->msg, send->wParam, send->lParam)
                         : DefWindowProc(send->hwnd, send->msg, send->wParam, send->lParam);
            // Set even if the window has gone, with 0, because the sender is waiting for an
            // answer.
            send->result.set_value(r);
            ++handled;
            continue;
        }
        if (next) {
            ++handled;
            // A filter that returns true has consumed the message, and it goes no further.
            if (filter && filter(*next)) continue;
            DispatchMessage(*next);
            continue;
        }
        PaintInvalidWindows();
        std::lock_guard lock(m_state->mutex);
        // Paint handlers may have posted something new, in which case the loop goes on.
        if (m_state->queue.empty() && m_state->sends.empty()) break;
    }
    return handled;
}

std::vector<MSG> WindowManager::QueuedMessages() const {
    std::lock_guard lock(m_state->mutex);
    return {m_state->queue.begin(), m_state->queue.end()};
}

// Returns true as soon as a message or a send is waiting, false once the timeout has run out. The
// timeout is real time, not the manager's clock.
bool WindowManager::WaitForMessage(int timeoutMs) {
    std::unique_lock lock(m_state->mutex);
    if (m_state->queue.empty() && m_state->sends.empty()) {
        // The lock is let go around the call that reports idleness. The queue may fill meanwhile,
        // which does no harm as the wait tests its condition before sleeping.
        lock.unlock();
        reports::MessageLoopIdle();
        lock.lock();
    }
    return m_state->arrived.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                                     [this] { return !m_state->queue.empty() || !m_state->sends.empty(); });
}

// Puts no message in the queue; the loop has to ask IsQuitPosted, which stays true until Reset.
void WindowManager::PostQuitMessage(int exitCode) {
    std::lock_guard lock(m_state->mutex);
    m_state->quit = true;
    m_state->quitCode = exitCode;
    m_state->arrived.notify_all();
}

bool WindowManager::IsQuitPosted() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->quit;
}

int WindowManager::QuitCode() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->quitCode;
}

std::uintptr_t WindowManager::SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs) {
    std::lock_guard lock(m_state->mutex);
    if (hwnd && !m_state->Find(hwnd)) return 0;
    // A timer without a window, or with id 0, gets a generated id, which the caller needs for
    // KillTimer.
    if (!hwnd || id == 0) id = ++m_state->nextTimerId;
    // At least 1 ms, since a period of 0 would never move the due time on and AdvanceClock would
    // not finish.
    const UINT elapse = std::max<UINT>(1, elapseMs);
    for (Timer& t : m_state->timers)
        if (t.hwnd == hwnd && t.id == id) {
            // Setting an existing timer restarts its period from now and keeps its place in the
            // order.
            t.elapse = elapse;
            t.due = m_state->now + elapse;
            return id;
        }
    m_state->timers.push_back(Timer{hwnd, id, elapse, m_state->now + elapse, false, ++m_state->timerOrder});
    return id;
}

// A WM_TIMER already waiting is removed as well, so the handler is not called for a timer that has
// been stopped.
bool WindowManager::KillTimer(HWND hwnd, std::uintptr_t id) {
    std::lock_guard lock(m_state->mutex);
    const std::size_t before = m_state->timers.size();
    std::erase_if(m_state->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    std::erase_if(m_state->queue,
                  [&](const MSG& m) { return m.hwnd == hwnd && m.message == WM_TIMER && m.wParam == id; });
    return m_state->timers.size() != before;
}

bool WindowManager::HasTimer(HWND hwnd, std::uintptr_t id) const {
    std::lock_guard lock(m_state->mutex);
    return std::any_of(m_state->timers.begin(), m_state->timers.end(),
                       [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

std::int64_t WindowManager::Now() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->now;
}

// The earliest due time on the manager's clock, or no value if there are no timers.
std::optional<std::int64_t> WindowManager::NextTimerDue() const {
    std::lock_guard lock(m_state->mutex);
    std::optional<std::int64_t> due;
    for (const Timer& t : m_state->timers)
        if (!due || t.due < *due) due = t.due;
    return due;
}

// Steps from one due timer to the next and pumps in between, so a handler sees the time at which
// its timer fell due and may set or kill timers. With a 100 ms timer set at 0, advancing by 250
// fires it at 100 and 200 and ends at 250.
void WindowManager::AdvanceClock(std::int64_t ms, const MessageFilter& filter) {
    std::int64_t target = 0;
    {
        std::lock_guard lock(m_state->mutex);
        target = m_state->now + std::max<std::int64_t>(0, ms);
    }
    for (;;) {
        {
            std::lock_guard lock(m_state->mutex);
            Timer* next = nullptr;
            // Chosen afresh in each round, because handlers may have changed the timers; the
            // earliest wins, and the older one on a tie.
            for (Timer& t : m_state->timers)
                if (t.due <= target &&
                    (!next || t.due < next->due || (t.due == next->due && t.order < next->order)))
                    next = &t;
            if (!next) break;
            // A handler may itself have moved the clock past this due time, and it must not run
            // backwards.
            m_state->now = std::max(m_state->now, next->due);
            next->due += next->elapse;
            // The due time moves on even if a message is still waiting, so the loop makes progress
            // without posting twice.
            if (!next->posted) {
                next->posted = true;
                m_state->queue.push_back(
                    MSG{next->hwnd, WM_TIMER, next->id, 0, m_state->now, m_state->cursorPos});
            }
        }
        PumpMessages(filter);
    }
    {
        std::lock_guard lock(m_state->mutex);
        m_state->now = std::max(m_state->now, target);
    }
    // Pumps once more at the final time, so waiting messages and paints are handled even if no
    // timer was due.
    PumpMessages(filter);
}

// Moves the clock without pumping: due timers are merely queued, and their handlers run at the
// next pump.
void WindowManager::Sleep(std::int64_t ms) {
    std::lock_guard lock(m_state->mutex);
    const std::int64_t target = m_state->now + std::max<std::int64_t>(0, ms);
    // These pointers into the timers stay good because the lock is held and no timer is added or
    // removed until the end.
    std::vector<Timer*> due; // queued in the order they fall due, as AdvanceClock would
    for (Timer& t : m_state->timers)
        if (t.due <= target) due.push_back(&t);
    std::sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (Timer* timer : due) {
        Timer& t = *timer;
        if (!t.posted) {
            t.posted = true;
            m_state->queue.push_back(MSG{t.hwnd, WM_TIMER, t.id, 0, t.due, m_state->cursorPos});
        }
        // A 100 ms timer set at 0 and slept over for 350 ms posts one message stamped 100 and is
        // next due at 400.
        while (t.due <= target) // coalesced, as a timer that was due several times posts once
            t.due += std::max<std::int64_t>(1, t.elapse);
    }
    m_state->now = target;
}

// The key table changes when the message is posted, not when it is handled, and even if there is
// no window to receive it. The message goes to the focus window, or else to the active one.
bool WindowManager::PostKeyMessage(UINT msg, UINT vk) {
    HWND target = 0;
    {
        std::lock_guard lock(m_state->mutex);
        const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        const bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
        if (down || up) m_state->keys[vk & 0xFF] = down;
        target = m_state->focus ? m_state->focus : m_state->active;
    }
    if (!target) return false;
    const bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
    // The repeat count is 1; for a release the two top bits are set too, as Windows does.
    return PostMessage(target, msg, vk, up ? static_cast<LPARAM>(0xC0000001u) : 1);
}

// Characters need a focus window; they do not fall back on the active one.
bool WindowManager::PostCharMessage(unsigned ch) {
    const HWND target = GetFocus();
    return target && PostMessage(target, WM_CHAR, ch, 1);
}

void WindowManager::SetKeyState(UINT vk, bool down) {
    std::lock_guard lock(m_state->mutex);
    m_state->keys[vk & 0xFF] = down;
}

bool WindowManager::IsKeyDown(UINT vk) const {
    std::lock_guard lock(m_state->mutex);
    return m_state->keys[vk & 0xFF];
}

// The high bit means pressed, which makes the result negative; the toggle bit is not kept.
short WindowManager::GetKeyState(UINT vk) const {
    return IsKeyDown(vk) ? static_cast<short>(0x8000) : 0;
}

// The keys table is updated even if no window takes the message. Without a capture, the target is
// whatever lies under the point.
bool WindowManager::PostMouseMessage(UINT msg, Point screen, UINT keys, int wheelDelta) {
    HWND target = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->cursorPos = screen;
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) m_state->keys[1] = true;
        if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK) m_state->keys[2] = true;
        // Worked out after a press is recorded and before a release is, so both messages carry the
        // flag of their own button.
        const UINT flags = keys | m_state->MouseKeyFlags();
        if (msg == WM_LBUTTONUP) m_state->keys[1] = false;
        if (msg == WM_RBUTTONUP) m_state->keys[2] = false;
        if (msg == WM_MOUSEWHEEL) {
            // The wheel follows the focus rather than the pointer, and its position stays in
            // screen coordinates.
            target = m_state->focus ? m_state->focus : m_state->active;
            wParam = MAKEWPARAM(flags, static_cast<unsigned>(wheelDelta));
            lParam = MAKELPARAM(screen.x, screen.y);
        } else {
            // A captured window gets mouse messages wherever the pointer is, so the client
            // coordinates below may be negative or beyond its size.
            target = m_state->capture ? m_state->capture : WindowFromPoint(screen);
            if (!target) return false;
            const WindowRecord* r = m_state->Find(target);
            // A window without CS_DBLCLKS sees the second click as an ordinary press.
            if (!(r->classStyle & CS_DBLCLKS)) {
                if (msg == WM_LBUTTONDBLCLK) msg = WM_LBUTTONDOWN;
                if (msg == WM_RBUTTONDBLCLK) msg = WM_RBUTTONDOWN;
            }
            const Point client = ScreenToClient(target, screen);
            wParam = flags;
            lParam = MAKELPARAM(client.x, client.y);
        }
    }
    return target && PostMessage(target, msg, wParam, lParam);
}

// A null rect means the whole client area. This just marks; the painting happens in UpdateWindow
// or when a pump has run out of messages.
bool WindowManager::InvalidateRect(HWND hwnd, const Rect* rect, bool erase) {
    std::lock_guard lock(m_state->mutex);
    WindowRecord* r = m_state->Find(hwnd);
    if (!r) return false;
    m_state->MarkInvalid(r, rect ? *rect : Rect{0, 0, r->rect.Width(), r->rect.Height()}, erase);
    return true;
}

bool WindowManager::ValidateRect(HWND hwnd) {
    std::lock_guard lock(m_state->mutex);
    WindowRecord* r = m_state->Find(hwnd);
    if (!r) return false;
    // Guarded so that validating a window twice does not lower the count twice.
    if (r->invalid) --m_state->invalidCount;
    r->invalid = false;
    r->erase = false;
    r->invalidRect = {};
    return true;
}

bool WindowManager::IsInvalid(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    return r && r->invalid;
}

bool WindowManager::SetRedraw(HWND hwnd, bool redraw) {
    std::lock_guard lock(m_state->mutex);
    WindowRecord* r = m_state->Find(hwnd);
    if (!r) return false;
    r->redraw = redraw;
    return true;
}

// Paints at once instead of waiting for the pump, parents before children so that the children end
// up on top.
bool WindowManager::UpdateWindow(HWND hwnd) {
    bool paint = false;
    {
        std::lock_guard lock(m_state->mutex);
        const WindowRecord* r = m_state->Find(hwnd);
        if (!r) return false;
        // The children are not visited either, and the window stays marked, so it is painted once
        // it is shown or its redraw is switched on again.
        if (!m_state->Visible(hwnd) || !r->redraw) return true;
        paint = r->invalid;
    }
    if (paint) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        ValidateRect(hwnd); // a handler that painted nothing must not be asked again and again
    }
    for (HWND c : GetChildren(hwnd))
        UpdateWindow(c);
    return true;
}

// Gives a device context on the root's bitmap, with its origin at this window and clipped to the
// part that is both visible and invalid. The window counts as valid from here on.
PaintInfo WindowManager::BeginPaint(HWND hwnd) {
    // Gives an unknown handle something to refer to; its clip list is empty.
    static Bitmap nowhere;
    Bitmap* screen = &nowhere;
    Point origin;
    std::vector<Rect> clip;
    Rect paintRect;
    bool erase = false;
    {
        std::lock_guard lock(m_state->mutex);
        WindowRecord* r = m_state->Find(hwnd);
        if (r) {
            WindowRecord* root = m_state->Find(m_state->Root(hwnd));
            screen = root->screen.get();
            origin = m_state->OriginOnScreen(hwnd);
            // Painting a window that is not invalid covers its whole client area.
            paintRect = r->invalid ? r->invalidRect : Rect{0, 0, r->rect.Width(), r->rect.Height()};
            for (const Rect& v : m_state->VisibleRegion(hwnd)) {
                // The paint rectangle is in client coordinates and the visible region in bitmap
                // coordinates, so it is shifted before the two are compared.
                const Rect part = v.Intersect(paintRect.Offset(origin.x, origin.y));
                if (!part.IsEmpty()) clip.push_back(part);
            }
            // Read before the reset below, because the erase message is sent later, outside the
            // lock.
            erase = r->erase;
            if (r->invalid) --m_state->invalidCount;
            r->invalid = false;
            r->erase = false;
            r->invalidRect = {};
        }
    }
    PaintInfo info{DeviceContext(*screen, origin, clip), paintRect, false};
    // The message gets the address of the very context that is returned. erased tells the caller
    // whether the procedure filled the background.
    if (erase) info.erased = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&info.dc), 0) != 0;
    return info;
}

// Clipped to the visible region rather than the invalid part, and the invalid mark is left alone.
DeviceContext WindowManager::GetDC(HWND hwnd) {
    static Bitmap nowhere;
    std::lock_guard lock(m_state->mutex);
    if (!m_state->Find(hwnd)) return DeviceContext(nowhere, {0, 0}, {});
    WindowRecord* root = m_state->Find(m_state->Root(hwnd));
    return DeviceContext(*root->screen, m_state->OriginOnScreen(hwnd), m_state->VisibleRegion(hwnd));
}

void WindowManager::PaintInvalidWindows() {
    {
        // Every pump asks; most of the time nothing is invalid, and the walk of every window is skipped.
        std::lock_guard lock(m_state->mutex);
        if (m_state->invalidCount == 0) return;
    }
    for (HWND t : GetTopLevelWindows())
        UpdateWindow(t);
}

// Pending paints are done first so the picture is current. It is cut from the root's bitmap, so it
// also shows whatever else was drawn within that rectangle.
Bitmap WindowManager::GetWindowPicture(HWND hwnd) {
    if (!IsWindow(hwnd)) return {};
    PaintInvalidWindows();
    std::lock_guard lock(m_state->mutex);
    const WindowRecord* r = m_state->Find(hwnd);
    // Painting runs handlers, which may have destroyed the window since the first check.
    if (!r) return {};
    const WindowRecord* root = m_state->Find(m_state->Root(hwnd));
    const Point o = m_state->OriginOnScreen(hwnd);
    return root->screen->Crop(Rect::FromSize(o.x, o.y, r->rect.Width(), r->rect.Height()));
}

bool WindowManager::SaveWindowPicture(HWND hwnd, const std::string& pngPath) {
    if (!IsWindow(hwnd)) return false;
    return GetWindowPicture(hwnd).SavePng(pngPath);
}

// One driver per template; a second replaces the first, and an empty one removes the entry.
void WindowManager::SetDialogDriver(int templateId, DialogDriver driver) {
    std::lock_guard lock(m_state->mutex);
    if (driver)
        m_state->drivers[templateId] = std::move(driver);
    else
        m_state->drivers.erase(templateId);
}

// Returns a copy, empty if there is none, so it can be run without the lock and even after the
// drivers were cleared.
DialogDriver WindowManager::FindDialogDriver(int templateId) const {
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->drivers.find(templateId);
    return it == m_state->drivers.end() ? DialogDriver{} : it->second;
}

void WindowManager::ClearDialogDrivers() {
    std::lock_guard lock(m_state->mutex);
    m_state->drivers.clear();
}

void WindowManager::RecordModal(const ModalRecord& record) {
    std::lock_guard lock(m_state->mutex);
    // Once the limit is reached the oldest record makes room, so the history cannot grow without
    // end.
    if (m_state->modalRecords.size() >= kMaxModalRecords) m_state->modalRecords.pop_front();
    m_state->modalRecords.push_back(record);
}

// Counts from 1 and goes on across ClearModalRecords and Reset, so a number is not given out
// twice.
std::uint64_t WindowManager::BeginModalRun() {
    std::lock_guard lock(m_state->mutex);
    return ++m_state->modalRuns;
}

std::vector<ModalRecord> WindowManager::GetModalRecords() const {
    std::lock_guard lock(m_state->mutex);
    return {m_state->modalRecords.begin(), m_state->modalRecords.end()};
}

void WindowManager::ClearModalRecords() {
    std::lock_guard lock(m_state->mutex);
    m_state->modalRecords.clear();
}

// Windows go first, through the normal destruction, so their handlers still find classes and
// timers in place; what they post on the way is dropped with the queue. The counters for handles,
// timer ids and modal runs carry on.
void WindowManager::Reset() {
    for (HWND t : GetTopLevelWindows())
        DestroyWindow(t);
    std::lock_guard lock(m_state->mutex);
    m_state->classes.clear();
    m_state->queue.clear();
    m_state->timers.clear();
    m_state->now = 0;
    m_state->focus = m_state->capture = m_state->active = 0;
    m_state->cursor = IDC_ARROW;
    m_state->cursorPos = {};
    m_state->keys.fill(false);
    m_state->quit = false;
    m_state->quitCode = 0;
    m_state->drivers.clear();
    m_state->modalRecords.clear();
}

} // namespace platform
