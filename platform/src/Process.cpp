/*
 * Starts a program with fork and execve and follows it until it ends. Start checks the folder and
 * the program, prepares arguments and environment, and returns an object only when the child has
 * reported no failure before its exec. From then on Poll does the reaping: it stores the exit code
 * under m_mutex, and the waiting, asking and killing methods all go through it. Once stored, the
 * code stays and the pid is not used again.
 */
#include "platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileHelpers.h"
#include "platform/Clock.h"
#include "platform/Path.h"

namespace platform {

namespace {

void SetError(FileError* error, FileError value) {
    if (error != nullptr) *error = value;
}

int StatusToExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // As shells do it: a child ended by SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The inherited environment with the given entries added, each replacing an inherited one of its name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& added) {
    std::vector<std::string> env;
    // "PATH=/bin" gives "PATH"; an entry without '=' counts as a name in full.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const bool replaced = std::any_of(added.begin(), added.end(),
                                          [&](const std::string& a) { return nameOf(a) == nameOf(entry); });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), added.begin(), added.end());
    return env;
}

} // namespace

std::unique_ptr<Process> Process::Start(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& workingFolder, FileError* error,
                                        const std::vector<std::string>& environment) {
    const std::string path = ToNativePath(program);
    const std::string folder = NativeFilePath(workingFolder);
    if (path.empty()) {
        SetError(error, FileError::FileNotFound);
        return nullptr;
    }
    if (!folder.empty() && !FolderExists(folder)) {
        SetError(error, FileError::DirectoryInvalid);
        return nullptr;
    }
    // A relative program is found from the working folder's point of view only after chdir, so resolve it
    // against our own folder first, as CreateProcess does.
    std::string resolved = path;
    if (resolved.front() != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) != nullptr) resolved = JoinPath(cwd, resolved);
    }
    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0) {
        SetError(error, FileErrorFromErrno(errno, resolved));
        return nullptr;
    }
    if (S_ISDIR(st.st_mode) || ::access(resolved.c_str(), X_OK) != 0) {
        SetError(error, FileError::AccessDenied);
        return nullptr;
    }

    // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
    std::vector<std::string> argStrings;
    argStrings.reserve(args.size() + 1);
    argStrings.push_back(resolved);
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    // These pointers lead into the strings of argStrings, so that vector must be complete by now
    // and stay unchanged until the exec. The same goes for envStrings and envp.
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = ChildEnvironment(environment);
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // The child reports a failed exec through this pipe; a successful exec closes it unseen.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        SetError(error, FileError::Other);
        return nullptr;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        SetError(error, FileError::Other);
        return nullptr;
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        int err = 0;
        if (!folder.empty() && ::chdir(folder.c_str()) != 0)
            err = errno;
        else {
            ::execve(argv[0], argv.data(), envp.data());
            err = errno;
        }
        ssize_t ignored = ::write(pipeFds[1], &err, sizeof err);
        (void)ignored;
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    int childErr = 0;
    ssize_t n;
    // A successful exec closes the child's end, and read returns 0. That works only because the
    // parent closed its own write end first; otherwise the read would wait forever.
    do {
        n = ::read(pipeFds[0], &childErr, sizeof childErr);
    } while (n < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    if (n == static_cast<ssize_t>(sizeof childErr)) {
        // The failed child leaves with 127 and no Process object will exist for it, so it is
        // reaped here.
        int status = 0;
        ::waitpid(pid, &status, 0);
        SetError(error, childErr == ENOENT || childErr == ENOTDIR ? FileError::FileNotFound
                                                                  : FileError::AccessDenied);
        return nullptr;
    }
    SetError(error, FileError::None);
    return std::unique_ptr<Process>(new Process(pid));
}

Process::~Process() {
    // Reaps a child that has already ended; one still running is neither waited for nor killed.
    Poll();
}

bool Process::Poll() {
    std::lock_guard lock(m_mutex);
    if (m_exitCode) return true;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(m_pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    // A result of 0 means that the child still runs, and the exit code stays unset.
    if (r == m_pid)
        m_exitCode = StatusToExitCode(status);
    else if (r < 0)
        m_exitCode = -1; // not our child any more (someone else reaped it)
    return m_exitCode.has_value();
}

bool Process::Wait(int timeoutMs) {
    const std::int64_t start = MonotonicMilliseconds();
    int pause = 1;
    while (!Poll()) {
        // A negative timeout waits without end, and 0 gives a single Poll.
        if (timeoutMs >= 0) {
            const std::int64_t left = timeoutMs - (MonotonicMilliseconds() - start);
            if (left <= 0) return false;
            pause = static_cast<int>(std::min<std::int64_t>(pause, left));
        }
        SleepMilliseconds(pause);
        // The pauses grow from 1 ms over 2, 4 and 8 to 10 ms, so a short-lived child is noticed
        // quickly and a long one costs little. Near the deadline the pause is cut to the time
        // left.
        pause = std::min(pause * 2, 10);
    }
    return true;
}

bool Process::IsRunning() {
    return !Poll();
}

std::optional<int> Process::ExitCode() {
    // Brings the stored code up to date first; the result is empty while the child runs.
    Poll();
    std::lock_guard lock(m_mutex);
    return m_exitCode;
}

bool Process::Kill() {
    if (Poll()) return false;
    // Reaping happens under the lock only, so while the exit code is unset the pid still names our child.
    std::lock_guard lock(m_mutex);
    // Looked at again under the lock, since another thread may have reaped the child after the
    // Poll above. True means only that the signal was sent; a later Poll or Wait collects the exit
    // code.
    return !m_exitCode && ::kill(m_pid, SIGKILL) == 0;
}

} // namespace platform
