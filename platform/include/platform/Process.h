#pragma once
// Programs started by path, without a shell: the arguments reach the program exactly as given.
#include "platform/Files.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Process {
  public:
    // Starts program (through ToNativePath, so "Z9Main.exe" names "Z9Main"; relative to the current
    // folder unless absolute) with these arguments (not counting the program itself) in workingFolder
    // ("" keeps the current folder). The environment is inherited. Null on failure, with error (may be
    // null): FileNotFound/PathNotFound for a missing program, AccessDenied for one that cannot be run,
    // DirectoryInvalid for a working folder that does not exist. Each "NAME=value" of environment is added
    // to the program's environment (replacing an inherited NAME) and to no one else's.
    static std::unique_ptr<Process> Start(const std::string& program, const std::vector<std::string>& args,
                                          const std::string& workingFolder, FileError* error = nullptr,
                                          const std::vector<std::string>& environment = {});

    // As with closing a Windows process handle, the program is not ended; a program that has already
    // ended is reaped.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Waits until the program ends, at most timeoutMs milliseconds (negative: without limit).
    // True when it has ended. Safe to call from a second thread while another asks ExitCode/IsRunning.
    bool Wait(int timeoutMs = -1);
    bool IsRunning();
    // The exit status once ended: the program's exit code, or 128 + signal number when a signal ended it.
    // nullopt while it runs.
    std::optional<int> ExitCode();
    // Ends the program at once (SIGKILL); false when it had already ended. Wait for it afterwards.
    bool Kill();

    int Id() const { return m_pid; }

  private:
    explicit Process(int pid) : m_pid(pid) {}
    bool Poll(); // reaps the program when it has ended; true once ended
    const int m_pid;
    std::mutex m_mutex;
    std::optional<int> m_exitCode; // set once reaped
};

} // namespace platform
