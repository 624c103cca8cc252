#pragma once
// The simulated controller runtime behind the middleware's online functions: connections (each with
// the window and message to post value changes to), projects opened on them, subscriptions of online
// ids to symbols, and the symbols' values, which tests set. A value change is posted, never sent, to
// every subscription of its symbol; posts go through the window layer's queue and are recorded.
// Every operation takes the runtime's lock; posting happens after it is released.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class OnlineRuntime {
  public:
    // Handles are never 0 and never used twice in a process; they lie above 32 bits, so a caller that
    // keeps them in an int loses them.
    std::intptr_t Connect(std::intptr_t hWnd, unsigned message);
    std::intptr_t OpenProject(std::intptr_t connection, const char* path);
    void CloseProject(std::intptr_t connection, std::intptr_t project);
    void Disconnect(std::intptr_t connection);

    // 0 or an MwError code.
    int Subscribe(std::intptr_t connection, std::intptr_t project, std::intptr_t id, const char* symbol);
    int Unsubscribe(std::intptr_t connection, std::intptr_t project, std::intptr_t id);
    // The value of the subscribed symbol or of the symbol; none for a bad handle, an unknown id or a
    // symbol without value.
    std::optional<std::string> ValueOfId(std::intptr_t connection, std::intptr_t project, std::intptr_t id);
    std::optional<std::string> ValueOf(std::intptr_t connection, std::intptr_t project, const char* symbol);
    // "Toggle:<symbol>" turns a value holding TRUE into FALSE and any other boolean into TRUE.
    int Execute(std::intptr_t connection, std::intptr_t project, const char* command);
    // The user's change of a value: the scripted value, when a test gave one, becomes the symbol's.
    int Control(std::intptr_t connection, std::intptr_t project, const char* symbol);

    // Test control. SetValue answers the number of posts made (a value equal to the old one is no
    // change); a null value forgets the symbol's value.
    int SetValue(const std::string& symbol, const char* value);
    std::optional<std::string> Value(const std::string& symbol) const;
    void ScriptControl(std::optional<std::string> value);
    std::size_t ConnectionCount() const;
    std::size_t ProjectCount() const;
    std::size_t SubscriptionCount() const;
    // "<connection>\t<project>\t<id>\t<symbol>\n" for each subscription, in handle and id order.
    std::string Subscriptions() const;
    // "connection\t<handle>\t<window>\t<message>\n" and "project\t<handle>\t<connection>\t<path>\n".
    std::string OpenHandles() const;
    // "<window>\t<message>\t<wParam>\t<lParam>\t<posted 1|0>\n" for each post.
    std::string PostLog() const;
    void ClearPostLog();
    void Reset();

  private:
    struct Post {
        std::intptr_t hWnd;
        unsigned message;
        std::intptr_t id;
    };
    struct Connection {
        std::intptr_t hWnd = 0;
        unsigned message = 0;
    };
    struct Project {
        std::intptr_t connection = 0;
        std::string path;
        std::map<std::intptr_t, std::string> subscriptions; // id -> symbol as given
    };

    Project* FindProject(std::intptr_t connection, std::intptr_t project);
    // Changes a value under the lock and gives the posts it causes.
    std::vector<Post> ChangeValue(const std::string& symbol, std::optional<std::string> value);
    int Deliver(const std::vector<Post>& posts);

    mutable std::mutex m_mutex;
    std::intptr_t m_nextConnection = 0;
    std::intptr_t m_nextProject = 0;
    std::map<std::intptr_t, Connection> m_connections;
    std::map<std::intptr_t, Project> m_projects;
    std::map<std::string, std::string> m_values; // upper-case symbol -> value
    std::optional<std::string> m_controlValue;
    std::string m_postLog;
};

// The one runtime of the loaded library.
OnlineRuntime& TheRuntime();

} // namespace mw
