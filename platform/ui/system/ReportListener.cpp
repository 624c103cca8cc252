/*
 * Receives report lines from a started process over a Unix socket in a folder of its own. A
 * listener thread accepts peers, splits their bytes into lines and stores the results under the
 * mutex; for a shown window it also posts a message to a sink window, whose procedure calls the
 * hook from the message loop. Reports are stored by process id until AcceptFrom names the process
 * that counts. The order is Open, start the child with ChildEnvironment, then AcceptFrom, and only
 * then WaitForInputIdle.
 */
#include "platform/ui/ProcessReports.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Only a wake-up for the sink window; the data itself waits in State::pending.
constexpr UINT kReportsArrived = WM_USER + 0x300;
constexpr std::size_t kMaxConnections = 16;
constexpr std::size_t kMaxLine = 1024;

// Copied freely inside a vector, so it doesn't close fd itself: Serve does. The buffer holds the
// start of a line whose end hasn't arrived.
struct Connection {
    int fd = -1;
    int pid = 0;
    std::string buffer;
};

std::string ReportFolderBase() {
    // A variable that is set but empty counts as unset.
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return "/tmp";
}

} // namespace

struct ReportListener::State {
    std::string folder;
    std::string socketPath;
    int listenFd = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    HWND sink = 0;
    std::thread thread;

    // Guards the members below. Those above are set by Open before the thread starts, and the
    // thread reads them without a lock.
    std::mutex mutex;
    std::condition_variable idleChanged;
    int accepted = 0;
    std::set<int> idle;
    std::vector<ShownWindow> pending;
    std::function<void(const ShownWindow&)> hook;

    // Also cleans up after an Open that failed halfway, hence the test before each step. The byte
    // wakes poll so that the thread ends; it must be joined before its descriptors are closed and
    // its sink destroyed. The socket file goes before the folder, as rmdir needs it empty.
    ~State() {
        if (wakeWrite >= 0) {
            const char c = 0;
            ssize_t ignored = ::write(wakeWrite, &c, 1);
            (void)ignored;
        }
        if (thread.joinable()) thread.join();
        for (int fd : {listenFd, wakeRead, wakeWrite})
            if (fd >= 0) ::close(fd);
        if (!socketPath.empty()) ::unlink(socketPath.c_str());
        if (!folder.empty()) ::rmdir(folder.c_str());
        if (sink) WindowManager::Instance().DestroyWindow(sink);
    }

    // Listener thread: one report line from a peer.
    void Report(int pid, const std::string& line) {
        std::lock_guard lock(mutex);
        // While accepted is 0 the process isn't known yet, so reports from every kept peer are
        // stored.
        if (accepted != 0 && pid != accepted) return;
        if (line == "idle") {
            idle.insert(pid);
            idleChanged.notify_all();
            return;
        }
        if (line.rfind("shown ", 0) != 0) return;
        // In "shown 42 Edit box" the number starts at index 6, the blank is at 8 and the class
        // name is the rest, blanks included. The number must end exactly at that blank, or the
        // line is dropped.
        const std::size_t blank = line.find(' ', 6);
        if (blank == std::string::npos) return;
        char* end = nullptr;
        const long long window = std::strtoll(line.c_str() + 6, &end, 10);
        if (end != line.c_str() + blank) return;
        pending.push_back({pid, static_cast<HWND>(window), line.substr(blank + 1)});
        // Posted rather than sent: a send would wait for Deliver, which needs the mutex held here.
        WindowManager::Instance().PostMessage(sink, kReportsArrived, 0, 0);
    }

    // Listener thread: false when the connection is to be closed.
    bool Read(Connection& c) {
        char data[4096];
        ssize_t n;
        do {
            n = ::recv(c.fd, data, sizeof data, 0);
        } while (n < 0 && errno == EINTR);
        // 0 means the peer closed its end. Having nothing to read right now is no reason to close.
        if (n <= 0) return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        c.buffer.append(data, static_cast<std::size_t>(n));
        std::size_t start = 0, eol;
        // Handles each complete line and keeps the remainder: "idle\nsho" reports "idle" and
        // leaves "sho" for the next read.
        while ((eol = c.buffer.find('\n', start)) != std::string::npos) {
            Report(c.pid, c.buffer.substr(start, eol - start));
            start = eol + 1;
        }
        c.buffer.erase(0, start);
        return c.buffer.size() <= kMaxLine; // a peer that never ends its line is not one of ours
    }

    // Listener thread: a new peer, kept when it runs under our user and may still be the accepted one.
    void Accept(std::vector<Connection>& connections) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        ucred cred{};
        socklen_t len = sizeof cred;
        // The kernel supplies these credentials, so the process id used for filtering doesn't
        // depend on what the peer writes.
        bool keep = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid() &&
                    connections.size() < kMaxConnections;
        if (keep) {
            std::lock_guard lock(mutex);
            keep = accepted == 0 || cred.pid == accepted;
        }
        if (!keep) {
            ::close(fd);
            return;
        }
        connections.push_back({fd, static_cast<int>(cred.pid), {}});
    }

    void Serve() {
        std::vector<Connection> connections;
        for (;;) {
            // Rebuilt each round: slot 0 is the wake pipe, slot 1 the listening socket, and
            // connection i sits in slot i + 2.
            std::vector<pollfd> fds{{wakeRead, POLLIN, 0}, {listenFd, POLLIN, 0}};
            for (const Connection& c : connections)
                fds.push_back({c.fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[0].revents) break;
            // Runs backwards so that erasing one connection doesn't shift those still to be
            // visited out of step with fds.
            for (std::size_t i = connections.size(); i-- > 0;) {
                const short ev = fds[i + 2].revents;
                if (!ev) continue;
                // A peer that has hung up may still have unread data; POLLIN is then set as well,
                // and the data is read first.
                if (!(ev & POLLIN) || !Read(connections[i])) {
                    ::close(connections[i].fd);
                    connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            // Accepted last, because a new connection has no slot in this round's fds.
            if (fds[1].revents & POLLIN) Accept(connections);
        }
        for (const Connection& c : connections)
            ::close(c.fd);
    }

    // Opening thread, from its message loop: hands the accepted process's windows to the hook.
    void Deliver() {
        std::vector<ShownWindow> shown;
        std::function<void(const ShownWindow&)> call;
        {
            std::lock_guard lock(mutex);
            // The windows stay in pending, and AcceptFrom posts the message again.
            if (accepted == 0) return; // kept until the started process is known
            for (ShownWindow& w : pending)
                if (w.processId == accepted) shown.push_back(std::move(w));
            // Cleared even when no hook is set, so the hook should be in place before AcceptFrom
            // or early windows are lost. It is called after the lock is released and may therefore
            // use the listener itself.
            pending.clear();
            call = hook;
        }
        if (call)
            for (const ShownWindow& w : shown)
                call(w);
    }

    static LRESULT SinkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        WindowManager& wm = WindowManager::Instance();
        if (msg == kReportsArrived) {
            if (auto* self = static_cast<State*>(wm.GetWindowObject(hwnd))) self->Deliver();
            return 0;
        }
        return wm.DefWindowProc(hwnd, msg, wParam, lParam);
    }
};

std::unique_ptr<ReportListener> ReportListener::Open() {
    auto s = std::make_unique<State>();
    // mkdtemp writes the final name over the X's, so it needs a buffer of our own.
    std::string folder = ReportFolderBase() + "/q7-reports-XXXXXX";
    if (!::mkdtemp(folder.data())) return nullptr; // made with mode 0700
    s->folder = folder;
    const std::string path = folder + "/reports";
    sockaddr_un addr{};
    // The path must leave room for its terminating zero in the fixed-size field.
    if (path.size() >= sizeof addr.sun_path) return nullptr;
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    s->listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s->listenFd < 0) return nullptr;
    if (::bind(s->listenFd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return nullptr;
    // Recorded only after bind has created the file, so that ~State removes nothing that this
    // object didn't make.
    s->socketPath = path;
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(s->listenFd, 8) != 0) return nullptr;
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) return nullptr;
    s->wakeRead = wake[0];
    s->wakeWrite = wake[1];
    s->sink = WindowManager::Instance().CreateObjectWindow(s.get(), &State::SinkProc, 0, "Q7ReportSink", "",
                                                           WS_POPUP, Rect{}, 0, 0);
    if (!s->sink) return nullptr;
    // Started last, when all it reads is set. The raw pointer stays good because only the
    // unique_ptr moves, not the State, and ~State joins the thread.
    s->thread = std::thread([state = s.get()] { state->Serve(); });
    return std::unique_ptr<ReportListener>(new ReportListener(std::move(s)));
}

ReportListener::ReportListener(std::unique_ptr<State> state) : m_state(std::move(state)) {}
ReportListener::~ReportListener() = default;

std::string ReportListener::ChildEnvironment() const {
    return std::string(kReportSocketVariable) + "=" + m_state->socketPath;
}

const std::string& ReportListener::SocketPath() const {
    return m_state->socketPath;
}

void ReportListener::AcceptFrom(int processId) {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->accepted = processId;
    }
    // Reports that came before are delivered now, from the message loop.
    WindowManager::Instance().PostMessage(m_state->sink, kReportsArrived, 0, 0);
}

void ReportListener::SetWindowShownHook(std::function<void(const ShownWindow&)> hook) {
    std::lock_guard lock(m_state->mutex);
    m_state->hook = std::move(hook);
}

InputIdleResult ReportListener::WaitForInputIdle(int timeoutMs) {
    std::unique_lock lock(m_state->mutex);
    if (m_state->accepted == 0) return InputIdleResult::Failed;
    // The idle set remembers past reports, so a process that was idle before this call returns at
    // once. A negative timeout counts as 0. No messages are dispatched while waiting, so a caller
    // on the message loop's thread holds up the hook.
    const bool idle =
        m_state->idleChanged.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                                      [this] { return m_state->idle.count(m_state->accepted) != 0; });
    return idle ? InputIdleResult::Idle : InputIdleResult::Timeout;
}

} // namespace platform
