#include "ProcessReporter.h"

#include "platform/ui/ProcessReports.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::reports {

namespace {

struct Reporter {
    std::mutex mutex;
    bool tried = false;
    int fd = -1;
    std::atomic<bool> idleSent{false};

    // Connects on first use; -1 when the process has no channel or it cannot be reached.
    int Connection() {
        if (tried) return fd;
        tried = true;
        const char* path = std::getenv(kReportSocketVariable);
        if (!path || !*path) return -1;
        sockaddr_un addr{};
        if (std::strlen(path) >= sizeof addr.sun_path) return -1;
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, path);
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return -1;
        int r;
        do {
            r = ::connect(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
        } while (r != 0 && errno == EINTR);
        if (r != 0) {
            ::close(s);
            return -1;
        }
        fd = s;
        return fd;
    }

    void Send(const std::string& line) {
        std::lock_guard lock(mutex);
        const int s = Connection();
        if (s < 0) return;
        // Non-blocking: a listener that stopped reading must never hold the program up.
        const ssize_t n = ::send(s, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            ::close(s);
            fd = -1; // the listener is gone: no further reports
        }
    }
};

Reporter& TheReporter() {
    static Reporter* reporter = new Reporter(); // kept to the end: windows are shown until exit
    return *reporter;
}

bool HasChannel() {
    const char* path = std::getenv(kReportSocketVariable);
    return path && *path;
}

} // namespace

void TopLevelWindowShown(HWND window, const std::string& className) {
    if (!HasChannel()) return;
    // The class name is the rest of the line; a line end inside it would start a forged report.
    std::string name = className;
    for (char& c : name)
        if (c == '\r' || c == '\n') c = '?';
    TheReporter().Send("shown " + std::to_string(window) + " " + name + "\n");
}

void MessageLoopIdle() {
    if (!HasChannel()) return;
    Reporter& r = TheReporter();
    if (r.idleSent.exchange(true)) return;
    r.Send("idle\n");
}

} // namespace platform::reports
