/*
 * Simulates the online runtime in memory: connections own projects, projects own subscriptions,
 * and one table of values is shared by them all. A value change gathers a post for each matching
 * subscription under m_mutex; the posts are sent and logged after the lock is released. Handles
 * must be opened in that order, and each project call checks that the project belongs to the
 * connection given. Symbols match without regard to case.
 */
#include "OnlineRuntime.h"

#include "MwError.h"

#include <platform/ui/WindowManager.h>

#include <algorithm>
#include <cctype>

namespace mw {

namespace {

// Above 32 bits, and told apart by kind at a glance.
constexpr std::intptr_t kConnectionBase = std::intptr_t{0x130000000};
// The counters are raised before use, so the first project is 0x140000001, and 0 stays free to
// mean failure.
constexpr std::intptr_t kProjectBase = std::intptr_t{0x140000000};
// wParam of a value change.
constexpr std::uintptr_t kValueChanged = 1;

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool IsEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}

constexpr int Code(MwError e) {
    return static_cast<int>(e);
}

} // namespace

OnlineRuntime& TheRuntime() {
    static OnlineRuntime runtime;
    return runtime;
}

// Accepts any window and message. With either of them 0 the connection works, but ChangeValue
// makes no posts for it.
std::intptr_t OnlineRuntime::Connect(std::intptr_t hWnd, unsigned message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::intptr_t handle = kConnectionBase + ++m_nextConnection;
    m_connections[handle] = Connection{hWnd, message};
    return handle;
}

std::intptr_t OnlineRuntime::OpenProject(std::intptr_t connection, const char* path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_connections.count(connection) == 0 || IsEmpty(path)) return 0;
    const std::intptr_t handle = kProjectBase + ++m_nextProject;
    m_projects[handle] = Project{connection, path, {}};
    return handle;
}

// A project named with another connection's handle stays open.
void OnlineRuntime::CloseProject(std::intptr_t connection, std::intptr_t project) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (FindProject(connection, project) != nullptr) m_projects.erase(project);
}

void OnlineRuntime::Disconnect(std::intptr_t connection) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_connections.erase(connection) == 0) return;
    // The projects must go with their connection: ChangeValue looks up each project's connection
    // with at(), which would throw for one left behind.
    for (auto it = m_projects.begin(); it != m_projects.end();)
        it = it->second.connection == connection ? m_projects.erase(it) : std::next(it);
}

// The caller must hold m_mutex and use the pointer under that same lock, since closing the project
// destroys what it points to.
OnlineRuntime::Project* OnlineRuntime::FindProject(std::intptr_t connection, std::intptr_t project) {
    const auto it = m_projects.find(project);
    return it != m_projects.end() && it->second.connection == connection ? &it->second : nullptr;
}

int OnlineRuntime::Subscribe(std::intptr_t connection, std::intptr_t project, std::intptr_t id,
                             const char* symbol) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Project* p = FindProject(connection, project);
    if (p == nullptr) return Code(MwError::InvalidHandle);
    if (IsEmpty(symbol)) return Code(MwError::InvalidArgument);
    // Assignment replaces the symbol of an id already in use. The spelling is kept as given, for
    // Subscriptions; comparisons use upper case.
    p->subscriptions[id] = symbol;
    return 0;
}

int OnlineRuntime::Unsubscribe(std::intptr_t connection, std::intptr_t project, std::intptr_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Project* p = FindProject(connection, project);
    if (p == nullptr) return Code(MwError::InvalidHandle);
    return p->subscriptions.erase(id) == 1 ? 0 : Code(MwError::NotSubscribed);
}

// Goes from id to symbol to value. A subscription to a symbol without a value is allowed and reads
// as nullopt until the value is set.
std::optional<std::string> OnlineRuntime::ValueOfId(std::intptr_t connection, std::intptr_t project,
                                                    std::intptr_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Project* p = FindProject(connection, project);
    if (p == nullptr) return std::nullopt;
    const auto sub = p->subscriptions.find(id);
    if (sub == p->subscriptions.end()) return std::nullopt;
    const auto value = m_values.find(Upper(sub->second));
    if (value == m_values.end()) return std::nullopt;
    return value->second;
}

// Reads the shared table, so every open project sees the same value for a symbol.
std::optional<std::string> OnlineRuntime::ValueOf(std::intptr_t connection, std::intptr_t project,
                                                  const char* symbol) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (FindProject(connection, project) == nullptr || IsEmpty(symbol)) return std::nullopt;
    const auto value = m_values.find(Upper(symbol));
    if (value == m_values.end()) return std::nullopt;
    return value->second;
}

// Flips a boolean value, then informs its subscribers. All checks come before the change, so a
// refused command alters nothing.
int OnlineRuntime::Execute(std::intptr_t connection, std::intptr_t project, const char* command) {
    std::vector<Post> posts;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (FindProject(connection, project) == nullptr) return Code(MwError::InvalidHandle);
        if (command == nullptr) return Code(MwError::InvalidArgument);
        const std::string text = command;
        const std::string prefix = "Toggle:";
        // The prefix is matched with its case: "toggle:x" is an unknown command, while "Toggle:"
        // without a symbol is an invalid argument.
        if (text.compare(0, prefix.size(), prefix) != 0) return Code(MwError::UnknownCommand);
        const std::string symbol = text.substr(prefix.size());
        const auto value = m_values.find(Upper(symbol));
        if (symbol.empty() || value == m_values.end()) return Code(MwError::InvalidArgument);
        const std::string upper = Upper(value->second);
        if (upper.find("TRUE") == std::string::npos && upper.find("FALSE") == std::string::npos)
            return Code(MwError::InvalidArgument);
        // The words are searched within the text and the whole text is replaced: "x = True"
        // becomes "FALSE", without the "x = ". A text holding both words counts as true.
        posts = ChangeValue(symbol, upper.find("TRUE") != std::string::npos ? "FALSE" : "TRUE");
    }
    // Deliver takes m_mutex itself, and std::mutex cannot be locked twice by one thread, so the
    // block above must have ended.
    Deliver(posts);
    return 0;
}

// Plays the user's input in a control dialog: a scripted value is written to the symbol, and
// without one the call succeeds with no change.
int OnlineRuntime::Control(std::intptr_t connection, std::intptr_t project, const char* symbol) {
    std::vector<Post> posts;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (FindProject(connection, project) == nullptr) return Code(MwError::InvalidHandle);
        if (IsEmpty(symbol)) return Code(MwError::InvalidArgument);
        if (m_controlValue) posts = ChangeValue(symbol, *m_controlValue);
        // A scripted value serves one successful call, even if it equals the present value. The
        // early returns above leave it for the next call.
        m_controlValue.reset();
    }
    Deliver(posts);
    return 0;
}

// Changes the table and returns the posts due, without sending them; the caller holds m_mutex and
// passes them to Deliver after unlocking. Removing a value makes no posts.
std::vector<OnlineRuntime::Post> OnlineRuntime::ChangeValue(const std::string& symbol,
                                                            std::optional<std::string> value) {
    const std::string key = Upper(symbol);
    const auto old = m_values.find(key);
    if (!value) {
        if (old != m_values.end()) m_values.erase(old);
        return {};
    }
    // Writing the same text again is no change and stays silent. The comparison minds case, so
    // "TRUE" to "true" does post.
    if (old != m_values.end() && old->second == *value) return {};
    m_values[key] = *value;
    std::vector<Post> posts;
    for (const auto& [handle, project] : m_projects) {
        const Connection& connection = m_connections.at(project.connection);
        if (connection.hWnd == 0 || connection.message == 0) continue;
        // One post for each subscription: two ids on "Main.Run" and "MAIN.RUN" in one project give
        // two posts, each with its own id.
        for (const auto& [id, subscribed] : project.subscriptions)
            if (Upper(subscribed) == key) posts.push_back(Post{connection.hWnd, connection.message, id});
    }
    return posts;
}

// Must be called without m_mutex held. The result counts the posts tried, including those the
// window system refused, which the log marks with "0".
int OnlineRuntime::Deliver(const std::vector<Post>& posts) {
    std::string log;
    for (const Post& post : posts) {
        const bool posted = platform::PostMessage(post.hWnd, post.message, kValueChanged, post.id);
        log += std::to_string(post.hWnd) + "\t" + std::to_string(post.message) + "\t" +
               std::to_string(kValueChanged) + "\t" + std::to_string(post.id) + "\t" + (posted ? "1" : "0") +
               "\n";
    }
    // The lines are gathered first and appended in one step, so the posts of two threads do not
    // mix within the log.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_postLog += log;
    return static_cast<int>(posts.size());
}

// A null value removes the symbol and gives 0, as an empty symbol does.
int OnlineRuntime::SetValue(const std::string& symbol, const char* value) {
    std::vector<Post> posts;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (symbol.empty()) return 0;
        posts = ChangeValue(symbol, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    return Deliver(posts);
}

std::optional<std::string> OnlineRuntime::Value(const std::string& symbol) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto value = m_values.find(Upper(symbol));
    if (value == m_values.end()) return std::nullopt;
    return value->second;
}

// Replaces a value not yet used; there is no queue of them.
void OnlineRuntime::ScriptControl(std::optional<std::string> value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_controlValue = std::move(value);
}

std::size_t OnlineRuntime::ConnectionCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections.size();
}

std::size_t OnlineRuntime::ProjectCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_projects.size();
}

std::size_t OnlineRuntime::SubscriptionCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t count = 0;
    for (const auto& [handle, project] : m_projects)
        count += project.subscriptions.size();
    return count;
}

// One line for each subscription: connection, project, id and the symbol as the subscriber wrote
// it, parted by tabs.
std::string OnlineRuntime::Subscriptions() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string lines;
    for (const auto& [handle, project] : m_projects)
        for (const auto& [id, symbol] : project.subscriptions)
            lines += std::to_string(project.connection) + "\t" + std::to_string(handle) + "\t" +
                     std::to_string(id) + "\t" + symbol + "\n";
    return lines;
}

// Connections come first, then projects; the leading word tells the two line forms apart.
std::string OnlineRuntime::OpenHandles() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string lines;
    for (const auto& [handle, connection] : m_connections)
        lines += "connection\t" + std::to_string(handle) + "\t" + std::to_string(connection.hWnd) + "\t" +
                 std::to_string(connection.message) + "\n";
    for (const auto& [handle, project] : m_projects)
        lines += "project\t" + std::to_string(handle) + "\t" + std::to_string(project.connection) + "\t" +
                 project.path + "\n";
    return lines;
}

std::string OnlineRuntime::PostLog() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_postLog;
}

void OnlineRuntime::ClearPostLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_postLog.clear();
}

// The handle counters run on, so a handle kept from before the reset is unknown afterwards and
// does not match a new one. Connections and projects are cleared under one lock, so no project is
// seen without its connection.
void OnlineRuntime::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connections.clear();
    m_projects.clear();
    m_values.clear();
    m_controlValue.reset();
    m_postLog.clear();
}

} // namespace mw
