#pragma once
// The editor's connection to the host's runtime middleware for the online view: the connection, the
// project opened on it and the ids subscribed there. Handles are pointer-sized; 0 means none.
#include <cstdint>
#include <unordered_set>

class CQ7Dbg {
  public:
    CQ7Dbg() = default;
    virtual ~CQ7Dbg();
    CQ7Dbg(const CQ7Dbg&) = delete;
    CQ7Dbg& operator=(const CQ7Dbg&) = delete;

    // Forgets the subscriptions (closing the project drops them at the middleware), closes the project
    // and disconnects; nothing is called for a handle that is 0.
    void Close();
    // Both a connection and a project: only then is the middleware asked anything about values.
    bool IsOpen() const { return m_hConnection != 0 && m_hProject != 0; }

    std::intptr_t m_hConnection = 0;
    std::intptr_t m_hProject = 0;
    std::unordered_set<std::intptr_t> m_mapSubscribed; // online ids subscribed at the middleware
};
