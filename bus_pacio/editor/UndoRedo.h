#pragma once
// The editor's undo and redo lists: whole configurations as snapshot texts, the newest at the head, at
// most 16 in each list. A new edit leaves the redo list alone.
#include <deque>
#include <string>

class CQ7UndoRedo {
  public:
    static constexpr std::size_t kMaxSnapshots = 16;

    CQ7UndoRedo() = default;
    virtual ~CQ7UndoRedo() = default;

    // At the head; the oldest goes when the list then holds more than 16.
    void PushUndoSnapshot(std::string snapshot) { Push(m_undo, std::move(snapshot)); }
    void PushRedoSnapshot(std::string snapshot) { Push(m_redo, std::move(snapshot)); }
    // The newest, taken out of its list; "" for an empty list.
    std::string PopUndoSnapshot() { return Pop(m_undo); }
    std::string PopRedoSnapshot() { return Pop(m_redo); }
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }
    void Clear() {
        m_undo.clear();
        m_redo.clear();
    }

  private:
    static void Push(std::deque<std::string>& list, std::string snapshot) {
        list.push_front(std::move(snapshot));
        if (list.size() > kMaxSnapshots) list.pop_back();
    }
    static std::string Pop(std::deque<std::string>& list) {
        if (list.empty()) return std::string();
        std::string newest = std::move(list.front());
        list.pop_front();
        return newest;
    }

    std::deque<std::string> m_undo; // newest first
    std::deque<std::string> m_redo; // newest first
};
