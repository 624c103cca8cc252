/*
 * Answers message boxes without drawing a window itself. MessageBox takes the next queued answer,
 * else asks the installed responder, else picks the default button, and adds a record of the box
 * to a bounded list. Hooks, queue and records share one state behind one mutex.
 */
#include "platform/MessageBox.h"
#include "platform/ui/WindowManager.h"

#include <deque>
#include <mutex>

namespace platform {

namespace {

struct MessageBoxState {
    std::mutex mutex;
    MessageBoxResponder responder;
    MessageBoxOwnerResolver ownerResolver;
    std::deque<int> answers;
    std::deque<MessageBoxRecord> records;
};

MessageBoxState& State() {
    static MessageBoxState state;
    return state;
}

} // namespace

std::vector<int> MessageBoxButtons(int type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
        return {IDOK};
    }
}

int MessageBoxDefaultAnswer(int type) {
    const std::vector<int> buttons = MessageBoxButtons(type);
    // The default button's position sits in bits 8 to 11: MB_YESNO with MB_DEFBUTTON2 gives index
    // 1, so IDNO. A position past the last button falls back to the first.
    const std::size_t index = static_cast<std::size_t>((type & MB_DEFMASK) >> 8);
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBox(std::intptr_t owner, const std::string& text, const std::string& caption, int type) {
    MessageBoxState& s = State();
    MessageBoxRecord record{owner, text, caption, type, 0};
    // Hooks run without the lock held so that they may show boxes or read the record themselves.
    MessageBoxOwnerResolver resolver;
    MessageBoxResponder responder;
    bool scripted = false;
    {
        std::lock_guard lock(s.mutex);
        resolver = s.ownerResolver;
        // Taken and removed under one lock, so two threads can't get the same answer. It is
        // returned as queued, without a check against the box's buttons.
        if (!s.answers.empty()) {
            record.result = s.answers.front();
            s.answers.pop_front();
            scripted = true;
        } else {
            responder = s.responder;
        }
    }
    // The owner is resolved for queued answers too, and before the responder is asked, so both the
    // responder and the record see the resolved one.
    if (resolver) record.owner = resolver(owner);
    if (!scripted) {
        MessageBoxRecord asked = record;
        record.result = responder ? responder(asked) : MessageBoxDefaultAnswer(type);
    }
    std::lock_guard lock(s.mutex);
    // At the limit the oldest record makes room. A box is recorded after its answer, so one shown
    // from inside a responder comes before the box that caused it.
    if (s.records.size() >= kMaxMessageBoxRecords) s.records.pop_front();
    s.records.push_back(record);
    return record.result;
}

void SetMessageBoxResponder(MessageBoxResponder responder) {
    std::lock_guard lock(State().mutex);
    State().responder = std::move(responder);
}

void QueueMessageBoxAnswers(const std::vector<int>& answers) {
    std::lock_guard lock(State().mutex);
    // Added behind answers that are still waiting, so repeated calls play in order.
    State().answers.insert(State().answers.end(), answers.begin(), answers.end());
}

void SetMessageBoxOwnerResolver(MessageBoxOwnerResolver resolver) {
    std::lock_guard lock(State().mutex);
    State().ownerResolver = std::move(resolver);
}

void SetMessageBoxOwnersFromWindows() {
    // A live owner is replaced by its root window; a null or dead one becomes 0.
    SetMessageBoxOwnerResolver([](std::intptr_t owner) -> std::intptr_t {
        WindowManager& wm = WindowManager::Instance();
        return owner && wm.IsWindow(owner) ? wm.GetRoot(owner) : 0;
    });
}

std::vector<MessageBoxRecord> GetMessageBoxRecords() {
    std::lock_guard lock(State().mutex);
    return {State().records.begin(), State().records.end()};
}

void ClearMessageBoxRecords() {
    std::lock_guard lock(State().mutex);
    State().records.clear();
}

void ResetMessageBoxes() {
    std::lock_guard lock(State().mutex);
    State().responder = nullptr;
    State().ownerResolver = nullptr;
    State().answers.clear();
    State().records.clear();
}

} // namespace platform
