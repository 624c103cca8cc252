#pragma once
// What the window system of a started program tells the program that started it: a top-level window of
// class C was shown, and the message loop waits with an empty queue (idle for input). On Windows a
// program learns both about any process through a window-event hook and WaitForInputIdle; our window
// system lives inside each process, so the starting program opens a channel and names it to its child.
//
// The design:
// - The starting program opens a ReportListener: a Unix-domain stream socket "reports" in a new folder
//   that only the user can enter (mode 0700, under $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp). The
//   socket's path goes into the environment of the one child it starts (ChildEnvironment(), variable
//   Q7_REPORT_SOCKET), never into the starting program's own environment.
// - The window system of a process whose environment names a socket connects to it on its first report
//   (close-on-exec, so the connection is not inherited) and writes one line per report:
//   "shown <window> <class>\n" whenever a top-level window becomes visible (created visible or shown),
//   "idle\n" the first time its message loop waits with an empty queue (WindowManager::WaitForMessage).
//   Writes never block; a socket that cannot be reached or is full loses the report, never the program.
// - The listener serves its connections on a thread of its own and takes each peer's process and user id
//   from the socket itself (SO_PEERCRED), which a peer cannot forge. Only the process named with
//   AcceptFrom counts: reports of any other process (a grandchild that inherited the environment, a
//   process of another user) are dropped. Reports that arrive before AcceptFrom wait for it.
// - Shown windows reach the hook on the thread that opened the listener, from its message loop (a message
//   posted to a hidden window of the listener), as an out-of-context window-event hook delivers them;
//   WaitForInputIdle answers, on any thread, whether the accepted process has been idle.
// The folder and socket go when the listener is destroyed.
#include "platform/ui/Export.h"
#include "platform/ui/Types.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

inline constexpr const char* kReportSocketVariable = "Q7_REPORT_SOCKET";

// A top-level window that another process showed. The handle is that process's own; it names no window
// of this process.
struct ShownWindow {
    int processId = 0;
    HWND window = 0;
    std::string className;
};

enum class InputIdleResult { Idle, Timeout, Failed };

class Q7_UI_EXPORT ReportListener {
  public:
    // Null when the folder, the socket or the hidden window cannot be made. Call on the thread whose
    // message loop is to run the hook.
    static std::unique_ptr<ReportListener> Open();
    ~ReportListener();
    ReportListener(const ReportListener&) = delete;
    ReportListener& operator=(const ReportListener&) = delete;

    // "Q7_REPORT_SOCKET=<path>", for the child's environment.
    std::string ChildEnvironment() const;
    const std::string& SocketPath() const;

    // From now on only this process's reports count.
    void AcceptFrom(int processId);
    // Called for each window the accepted process shows, on the opening thread, while it pumps messages.
    // An empty function removes the hook.
    void SetWindowShownHook(std::function<void(const ShownWindow&)> hook);
    // Waits up to timeoutMs (real time) for the accepted process to be idle for input: Idle once it has
    // reported so (also long before), Timeout when it has not, Failed when no process was accepted.
    InputIdleResult WaitForInputIdle(int timeoutMs);

    struct State;

  private:
    explicit ReportListener(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace platform
